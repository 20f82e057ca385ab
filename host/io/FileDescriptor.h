// An open file of the system, closed when its holder goes: a descriptor, or on Windows a
// handle. Close() closes it early for the writer that must know whether closing failed,
// which may be the first news of a write that did not reach the disk.
#pragma once

#include <cstdint>
#include <system_error>
#include <utility>

namespace vellix {

class FileDescriptor {
public:
#ifdef _WIN32
    using Native = void*;  // a HANDLE
    // INVALID_HANDLE_VALUE
    static Native None() { return reinterpret_cast<Native>(static_cast<std::intptr_t>(-1)); }
#else
    using Native = int;
    static constexpr Native None() { return -1; }
#endif

    FileDescriptor() = default;
    explicit FileDescriptor(Native native) : fNative(native) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fNative(std::exchange(other.fNative, None())) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fNative = std::exchange(other.fNative, None());
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    Native Get() const { return fNative; }
    bool IsOpen() const { return fNative != None(); }
    // Closes the file now; the system's reason when that fails. Nothing to do when closed.
    std::error_code Close();

private:
    Native fNative = None();
};

}  // namespace vellix
