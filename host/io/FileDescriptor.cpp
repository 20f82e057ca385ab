#include "io/FileDescriptor.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace vellix {

#ifdef _WIN32
std::error_code FileDescriptor::Close() {
    if (!IsOpen()) return {};
    if (CloseHandle(std::exchange(fNative, None()))) return {};
    return {static_cast<int>(GetLastError()), std::system_category()};
}
#else
std::error_code FileDescriptor::Close() {
    if (!IsOpen()) return {};
    // The descriptor is gone even when close reports a failure: it is never closed twice.
    if (close(std::exchange(fNative, None())) == 0) return {};
    return {errno, std::generic_category()};
}
#endif

}  // namespace vellix
