#pragma once
// Exceptions that carry a text meant for the user (UTF-8). The default error report shows what().
#include <stdexcept>
#include <string>

namespace orbelin {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold an integer does not: "'<text>' is not a valid integer value".
class ConvertError : public Error {
public:
    using Error::Error;
};

// A line that a file was expected to have is missing: "List index out of bounds (<index>)".
class ListIndexError : public Error {
public:
    using Error::Error;
};

// A file could not be opened or read; the text names the file and the reason.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A file could not be written; the text names the file and the reason.
class FileWriteError : public Error {
public:
    using Error::Error;
};

}  // namespace orbelin
