#pragma once
// A POSIX file descriptor closed when it goes out of scope; a negative one is none.
#include <unistd.h>

namespace orbelin::files {

class UniqueDescriptor {
public:
    explicit UniqueDescriptor(int fd) : fd_(fd) {}
    ~UniqueDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace orbelin::files
