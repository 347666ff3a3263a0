#pragma once
// An environment variable of this process set for the life of the object, then as it was (unset
// again when it was unset): for a server or a lookup under a value of the test's own.
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>

namespace orbelin::testing {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Unset for the life of the object.
    ScopedVariable(const char* name, std::nullptr_t)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

}  // namespace orbelin::testing
