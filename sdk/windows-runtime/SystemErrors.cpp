// The members of <system_error> that libc++'s headers leave to its compiled library: the
// base category's operations, an error code's message, and the system's category, whose
// values are Windows error codes and whose messages are the system's own texts, as the
// Windows compiler's library has them. Only a program links it: no DLL of the build keeps
// error codes.
#include <windows.h>

#include <string>
#include <system_error>

namespace {
class SystemCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "system"; }
    std::string message(int value) const override {
        char* text = nullptr;
        const DWORD length =
            FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(value), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                           reinterpret_cast<LPSTR>(&text), 0, nullptr);
        std::string message = length && text ? std::string(text, length) : std::string();
        LocalFree(text);
        // Without the line end that the system's text carries.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
            message.pop_back();
        }
        return message.empty() ? "error " + std::to_string(value) : message;
    }
};
}  // namespace

_LIBCPP_BEGIN_NAMESPACE_STD

error_category::~error_category() noexcept = default;

error_condition error_category::default_error_condition(int value) const noexcept {
    return error_condition(value, *this);
}

bool error_category::equivalent(int code, const error_condition& condition) const noexcept {
    return default_error_condition(code) == condition;
}

bool error_category::equivalent(const error_code& code, int condition) const noexcept {
    return *this == code.category() && code.value() == condition;
}

string error_code::message() const { return category().message(value()); }

const error_category& system_category() noexcept {
    static const SystemCategory category;
    return category;
}

_LIBCPP_END_NAMESPACE_STD
