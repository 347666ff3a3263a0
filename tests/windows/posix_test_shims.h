#pragma once
// The three POSIX calls that the model's and the imaging's suites and the shared scratch
// directory use, so that they build for Windows unchanged. Forced into those targets only (the
// suites declared with POSIX_SHIMS, cmake/OrbelinTestSuite.cmake, and tests/support).
#include <direct.h>
#include <stdlib.h>

#include <cstring>

inline char* mkdtemp(char* pattern)
{
    if (_mktemp_s(pattern, std::strlen(pattern) + 1) != 0 || _mkdir(pattern) != 0)
        return nullptr;
    return pattern;
}

inline int setenv(const char* name, const char* value, int)
{
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name)
{
    return _putenv_s(name, "");
}
