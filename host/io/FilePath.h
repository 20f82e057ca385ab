// The path of a file as the host hands it around. It is the standard library's path, but
// in the Windows-layout build, whose C++ library is libc++'s headers alone (no file
// system), it is a path in the system's code page with the few operations of the standard
// one that the host uses, under the same names, so that the same code builds with either.
#pragma once

#ifdef VX_WINDOWS_LAYOUT

#include <compare>
#include <string>
#include <string_view>

namespace vellix {

class FilePath {
public:
    // The names that the system's wide functions take, as the standard path has them on Windows.
    using string_type = std::wstring;
    using value_type = wchar_t;

    FilePath() = default;
    FilePath(std::string text) : fText(std::move(text)) {}
    FilePath(std::string_view text) : fText(text) {}
    FilePath(const char* text) : fText(text) {}
    // From the UTF-16 form of the system's wide functions.
    FilePath(const std::wstring& text);

    const std::string& string() const { return fText; }
    // The UTF-16 form that the system's wide functions take.
    std::wstring wstring() const;
    string_type native() const { return wstring(); }
    bool empty() const { return fText.empty(); }

    // What follows the last separator ("\" or "/", or the drive's colon).
    FilePath filename() const;
    // What comes before it, its root kept ("C:\").
    FilePath parent_path() const;
    // The file name's last dot and what follows it; none for "." and "..", and none when the
    // only dot starts the name.
    FilePath extension() const;
    // The same path with one "\" between its names, without "." and with each ".." taken
    // against the name before it, as the standard path makes it: "a/./b/../c" is "a\c",
    // "a/.." is ".". Nothing is asked of the system.
    FilePath lexically_normal() const;
    // `tail` below this path, or `tail` itself when it is absolute.
    FilePath& operator/=(const FilePath& tail);
    friend FilePath operator/(FilePath head, const FilePath& tail) { return head /= tail; }

    friend bool operator==(const FilePath&, const FilePath&) = default;
    friend std::strong_ordering operator<=>(const FilePath&, const FilePath&) = default;

private:
    std::string fText;
};

}  // namespace vellix

#else

#include <filesystem>

namespace vellix {
using FilePath = std::filesystem::path;
}  // namespace vellix

#endif
