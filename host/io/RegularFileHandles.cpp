// Regular files through the system's handles, for the Windows-layout build, whose C++
// library has neither a file system nor file streams: the handle's type tells the kind,
// and each read names its offset.
#include <windows.h>

#include <algorithm>

#include "io/RegularFile.h"
#include "io/WindowsError.h"

namespace vellix {
namespace {
// Called for types other than FILE_TYPE_DISK, so the default covers a type that the system cannot
// tell.
const char* KindOf(DWORD type) {
    switch (type) {
        case FILE_TYPE_PIPE:
            return "a FIFO or pipe";
        case FILE_TYPE_CHAR:
            return "a device";
        default:
            return "no regular file";
    }
}
}  // namespace

// Owns the handle and closes it once, hence no copies. The handle must be a valid one:
// OpenRegularFile tests it before making this.
struct RegularFile::Opened {
    explicit Opened(HANDLE opened) : handle(opened) {}
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened() { CloseHandle(handle); }
    HANDLE handle;
};

RegularFile::RegularFile(std::unique_ptr<Opened> opened, std::string name, std::string what, std::uint64_t size)
    : fOpened(std::move(opened)), fName(std::move(name)), fWhat(std::move(what)), fSize(size) {}
// Defaulted here, where Opened is complete, because the unique_ptr needs its destructor. A file
// that was moved from has no handle and must not be read.
RegularFile::RegularFile(RegularFile&&) noexcept = default;
RegularFile& RegularFile::operator=(RegularFile&&) noexcept = default;
RegularFile::~RegularFile() = default;

// Asks again until `into` is full, since a read may bring fewer bytes than wanted. On false, the
// front of `into` may already be overwritten. An empty `into` gives true without a read.
bool RegularFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        // The offset goes in as two halves of 32 bits: 5 GiB, 0x140000000, is 0x40000000 in Offset
        // and 1 in OffsetHigh.
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        // At most 1 GiB at a time, because the count must fit a DWORD.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(into.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(fOpened->handle, into.data() + done, wanted, &read, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) return false;
            throw FileError(fName + ": cannot read the " + fWhat + ": " + WindowsErrorText(error));
        }
        // The end can also show as a successful read of nothing; without this test the loop would
        // not end.
        if (read == 0) return false;
        done += read;
    }
    return true;
}

RegularFile OpenRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what) {
    const std::string name = file.string();
    regular_file::RequireName(name, what);
    const std::wstring wide = file.wstring();
    // Asked before opening, so that a directory is refused by its kind; CreateFileW without backup
    // semantics would just report that access is denied.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        throw FileError(name + ": cannot open the " + what + ": " + WindowsErrorText(GetLastError()));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) regular_file::RefuseKind(name, what, "a directory");
    // Sharing for reading alone keeps others from opening the file to write or delete it while
    // this handle is open.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw FileError(name + ": cannot open the " + what + ": " + WindowsErrorText(GetLastError()));
    }
    // Owned before the checks below, so that the handle is closed when one of them throws.
    auto opened = std::make_unique<RegularFile::Opened>(handle);
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) regular_file::RefuseKind(name, what, KindOf(type));
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        throw FileError(name + ": cannot open the " + what + ": " + WindowsErrorText(GetLastError()));
    }
    regular_file::RequireSize(name, what, static_cast<std::uint64_t>(size.QuadPart), maxSize);
    return RegularFile(std::move(opened), name, what, static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace vellix
