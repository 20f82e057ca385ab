/*
 * Turns a Windows error code into one line of text, with the number always first and the system's
 * words behind it when it has any.
 */
#include "io/WindowsError.h"

#include <windows.h>

namespace vellix {

std::string WindowsErrorText(std::uint32_t error) {
    char* text = nullptr;
    // Inserts are ignored because no arguments are passed for placeholders in the text.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : std::string();
    // FormatMessageA allocated the text itself, so it is copied first and then freed here.
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return "error " + std::to_string(error) + (message.empty() ? "" : ": " + message);
}

}  // namespace vellix
