// The one place with Windows file calls. The user's temporary directory is private to the user
// there, so no other account can plant links; what matters is that a file its writer still holds
// open is never read half-written.
#include "platform/files/local_temp_directory.h"

#include "model/errors.h"
#include "model/text_codec.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace orbelin::files {

// The model's file interface, errors and text conversion, which this layer implements and uses.
using namespace model;

namespace {

const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Paths as Windows shows them, for error texts: forward slashes become backslashes.
std::string DisplayPath(std::u16string path)
{
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return ToUtf8(path);
}

std::string SystemReason(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(buffer), length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
        text.pop_back();
    return text.empty() ? "System error " + std::to_string(error) + "." : ToUtf8(text);
}

[[noreturn]] void ThrowOpenError(const std::string& path, DWORD error)
{
    throw FileOpenError(ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". %2"), {path, SystemReason(error)});
}

[[noreturn]] void ThrowWriteError(const std::string& path, DWORD error)
{
    throw FileWriteError(ORBELIN_TRANSLATABLE("Error", "Cannot write file \"%1\". %2"), {path, SystemReason(error)});
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
    }

private:
    HANDLE handle_;
};

// ERROR_SUCCESS when every byte was written, else the error.
DWORD WriteAll(HANDLE file, const std::string& bytes)
{
    for (size_t written = 0; written < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 30));
        DWORD count = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &count, nullptr))
            return GetLastError();
        written += count;
    }
    return ERROR_SUCCESS;
}

class LockedHandle : public FileClaim {
public:
    explicit LockedHandle(HANDLE handle) : file_(handle) {}
    const FileHandle& File() const { return file_; }

private:
    FileHandle file_;
};

// Another instance holds a claim only while it reads and deletes the pair.
constexpr DWORD kClaimPatienceMs = 5000;

}  // namespace

std::u16string SystemTempPath()
{
    // GetTempPathW already ends the directory in a backslash.
    std::u16string path(MAX_PATH + 1, u'\0');
    DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), reinterpret_cast<wchar_t*>(path.data()));
    if (length > path.size()) {
        path.resize(length);
        length = GetTempPathW(static_cast<DWORD>(path.size()), reinterpret_cast<wchar_t*>(path.data()));
    }
    path.resize(std::min<size_t>(length, path.size()));
    return path;
}

LocalTempDirectory::LocalTempDirectory(std::u16string directory, Owners owners)
    : directory_(std::move(directory)), owners_(owners)
{}

std::string LocalTempDirectory::PathOf(const std::u16string& name) const
{
    return DisplayPath(directory_ + name);
}

bool LocalTempDirectory::Exists(const std::u16string& name)
{
    // The attributes of a link itself: a link whose target is gone still exists.
    return GetFileAttributesW(Wide(directory_ + name)) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Up to `maxBytes` of the file.
std::string ReadUpTo(const std::u16string& file16, const std::string& path, size_t maxBytes)
{
    // Sharing reading only: a file that another process holds open for writing fails to open
    // (and no one can start writing it while we read).
    FileHandle file(CreateFileW(Wide(file16), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsOpen())
        ThrowOpenError(path, GetLastError());
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        ThrowOpenError(path, ERROR_BAD_FILE_TYPE);

    std::string bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0)
        bytes.reserve(std::min(static_cast<size_t>(size.QuadPart), maxBytes));
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        DWORD count = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, maxBytes - bytes.size()));
        if (!ReadFile(file.Get(), buffer, wanted, &count, nullptr))
            ThrowOpenError(path, GetLastError());
        if (count == 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}

}  // namespace

std::string LocalTempDirectory::Read(const std::u16string& name)
{
    return ReadUpTo(directory_ + name, PathOf(name), static_cast<size_t>(-1));
}

std::optional<std::string> LocalTempDirectory::ReadOwnHead(const std::u16string& name, size_t maxBytes)
{
    if (!Exists(name))
        return std::nullopt;
    return ReadUpTo(directory_ + name, PathOf(name), maxBytes);
}

// The user's temporary directory is the user's alone: every file in it counts as theirs.
std::optional<std::string> LocalTempDirectory::ReadOwn(const std::u16string& name)
{
    return TempDirectory::ReadOwn(name);
}

bool LocalTempDirectory::BelongsToAnother(const std::u16string& /*name*/)
{
    return false;
}

std::unique_ptr<FileClaim> LocalTempDirectory::Claim(const std::u16string& name)
{
    // Deleting must stay possible while claimed, or the holder could not delete the pair.
    auto claim = std::make_unique<LockedHandle>(CreateFileW(Wide(directory_ + name), GENERIC_READ,
                                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!claim->File().IsOpen() || GetFileType(claim->File().Get()) != FILE_TYPE_DISK)
        return std::make_unique<FileClaim>();

    // The lock lies far past the end of any hand-over file, so it never stands in a reader's way.
    const DWORD start = GetTickCount();
    for (;;) {
        OVERLAPPED pastTheEnd{};
        pastTheEnd.OffsetHigh = 0x7FFFFFFF;
        if (LockFileEx(claim->File().Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &pastTheEnd))
            break;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return std::make_unique<FileClaim>();
        if (GetTickCount() - start > kClaimPatienceMs)
            throw FileOpenError(ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". Another program holds it."),
                                {PathOf(name)});
        Sleep(10);
    }
    FILE_STANDARD_INFO info{};
    if (GetFileInformationByHandleEx(claim->File().Get(), FileStandardInfo, &info, sizeof info) && info.DeletePending)
        return nullptr;
    return claim;
}

bool LocalTempDirectory::Remove(const std::u16string& name)
{
    return DeleteFileW(Wide(directory_ + name)) != 0;
}

void LocalTempDirectory::Replace(const std::u16string& name, const std::string& bytes)
{
    const std::u16string path = directory_ + name;
    // A fresh file of our own, moved over the name in one step: a reader sees the old content or
    // the new, never a half-written file.
    static std::atomic<unsigned> counter = 0;
    std::u16string scratch;
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        const std::string suffix = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + "-" +
                                   std::to_string(++counter);
        scratch = directory_ + u"." + name + u"." + FromUtf8(suffix);
        handle = CreateFileW(Wide(scratch), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    FileHandle file(handle);
    if (!file.IsOpen())
        ThrowWriteError(PathOf(name), error);

    error = WriteAll(file.Get(), bytes);
    // Only a file whose every byte reached the disk takes the name.
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.Get()))
        error = GetLastError();
    if (error == ERROR_SUCCESS && !file.Close())
        error = GetLastError();
    if (error == ERROR_SUCCESS && !MoveFileExW(Wide(scratch), Wide(path), MOVEFILE_REPLACE_EXISTING))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        file.Close();
        DeleteFileW(Wide(scratch));
        ThrowWriteError(PathOf(name), error);
    }
}

}  // namespace orbelin::files
