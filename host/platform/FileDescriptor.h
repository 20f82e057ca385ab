// One open file descriptor of the system, closed when its holder ends; it moves and is
// never copied.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vellix {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over an open descriptor, or -1 (what a failed open gives) for none.
    explicit FileDescriptor(int descriptor) : fDescriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fDescriptor(std::exchange(other.fDescriptor, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fDescriptor = std::exchange(other.fDescriptor, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // A close that fails here goes unheard: a writer that must know closes with Close.
    ~FileDescriptor() { Close(); }

    int Get() const { return fDescriptor; }
    explicit operator bool() const { return fDescriptor >= 0; }

    // Closes the descriptor now: the system's error number when that fails (written data
    // may then be lost), else 0; 0 also when none is held.
    int Close() {
        if (fDescriptor < 0) return 0;
        return close(std::exchange(fDescriptor, -1)) == 0 ? 0 : errno;
    }

private:
    int fDescriptor = -1;
};

}  // namespace vellix
