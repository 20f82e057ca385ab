/*
 * Holds a Windows path as text in the system's ANSI code page and takes it apart by its characters
 * alone, without asking the disk. RootLength and NameStart find the boundaries that the other
 * methods cut at, so that no cut falls inside a drive or share root. Both slashes are accepted as
 * separators, while those added here are backslashes.
 */
#include "io/FilePath.h"

#include <windows.h>

#include <vector>

namespace vellix {
namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The length of the root: "C:", "C:\", "\" or "\\server\share\"; 0 for a relative path.
std::size_t RootLength(const std::string& text) {
    // "C:x" has the root "C:", since it is relative to the drive's current folder; "C:\x" has
    // "C:\".
    if (text.size() >= 2 && text[1] == ':') return text.size() >= 3 && IsSeparator(text[2]) ? 3 : 2;
    if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        std::size_t end = 2;
        // Two passes, for server and share: in "\\server\share\dir" the end moves from 2 to 9,
        // then to 15.
        for (int part = 0; part < 2 && end < text.size(); ++part) {
            while (end < text.size() && !IsSeparator(text[end])) ++end;
            if (end < text.size()) ++end;
        }
        return end;
    }
    return !text.empty() && IsSeparator(text[0]) ? 1 : 0;
}

// Where the file name starts: after the last separator, and never within the root.
std::size_t NameStart(const std::string& text) {
    const std::size_t root = RootLength(text);
    std::size_t start = text.size();
    while (start > root && !IsSeparator(text[start - 1])) --start;
    return start;
}

}  // namespace

FilePath::FilePath(const std::wstring& text) {
    if (text.empty()) return;
    const int length = static_cast<int>(text.size());
    // The first call only measures. As the length is given, no terminator is counted; when
    // measuring fails, the path stays empty.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return;
    fText.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, fText.data(), size, nullptr, nullptr);
}

std::wstring FilePath::wstring() const {
    if (fText.empty()) return {};
    const int length = static_cast<int>(fText.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, fText.data(), length, nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, fText.data(), length, wide.data(), size);
    return wide;
}

FilePath FilePath::filename() const { return FilePath(fText.substr(NameStart(fText))); }

FilePath FilePath::parent_path() const {
    const std::size_t root = RootLength(fText);
    // For "C:\a\b.txt" the name starts at 5 and the end steps back to 4, giving "C:\a". The parent
    // of "C:\a" keeps its root's separator: "C:\".
    std::size_t end = NameStart(fText);
    while (end > root && IsSeparator(fText[end - 1])) --end;
    return FilePath(fText.substr(0, end));
}

FilePath FilePath::extension() const {
    const std::string name = filename().string();
    if (name == "." || name == "..") return {};
    const std::size_t dot = name.rfind('.');
    // A name that only begins with a dot, such as ".profile", has no extension.
    if (dot == std::string::npos || dot == 0) return {};
    return FilePath(name.substr(dot));
}

FilePath FilePath::lexically_normal() const {
    if (fText.empty()) return {};
    const std::size_t rootLength = RootLength(fText);
    std::string normal = fText.substr(0, rootLength);
    for (char& c : normal) {
        if (c == '/') c = '\\';
    }
    // Past a root directory there is nothing for ".." to go up to.
    const bool rooted = !normal.empty() && normal.back() == '\\';
    // The names are views into fText, which must stay unchanged until they are joined below.
    std::vector<std::string_view> names;
    bool trailing = false;  // the path names a folder: it ends in a separator
    std::string_view rest = std::string_view(fText).substr(rootLength);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string_view name = rest.substr(0, end);
        rest.remove_prefix(end);
        const bool separated = !rest.empty();
        while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
        if (name.empty()) continue;
        if (name == ".") {
            trailing = true;
        } else if (name == ".." && !names.empty() && names.back() != "..") {
            // A ".." takes back the name before it, so "C:\a\..\b" becomes "C:\b". In a relative
            // path, a leading ".." has nothing to take back and is kept.
            names.pop_back();
            trailing = true;
        } else if (name == ".." && rooted) {
            trailing = true;
        } else {
            names.push_back(name);
            // A path that ends in ".." names no folder by a separator.
            trailing = separated && name != "..";
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) normal += '\\';
        normal += names[i];
    }
    // "a\b\.." becomes "a\", still marked as a folder. When no names are left no separator is
    // added, so "a\.." ends as "." and not as the root "\".
    if (trailing && !names.empty()) normal += '\\';
    return FilePath(normal.empty() ? std::string(".") : normal);
}

FilePath& FilePath::operator/=(const FilePath& tail) {
    // A tail with any root, even just "\" or "C:", replaces the whole path.
    if (RootLength(tail.fText) > 0 || fText.empty()) {
        fText = tail.fText;
    } else if (!tail.fText.empty()) {
        // No separator is put after a colon: "C:" with "a" gives "C:a", whereas "C:\a" would lead
        // to the drive's root folder.
        if (!IsSeparator(fText.back()) && fText.back() != ':') fText += '\\';
        fText += tail.fText;
    }
    return *this;
}

}  // namespace vellix
