// Vellix's string: Unicode text with the script it was built in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vx/Types.h"

// The script that 8-bit text is read in. Roman is Windows code page 1252.
enum class ScriptCode : std::int32_t { kRoman = 0 };

// The system script of this platform: Roman (code page 1252).
ScriptCode GetSystemScript();

class DtString {
public:
    DtString() = default;
    explicit DtString(ScriptCode script) : fScript(script) {}

    // Replaces the text with 8-bit text in the string's script: 0x92 becomes U+2019.
    void SetCString(const char* text);
    void SetCString(std::string_view text);
    // A copy of another string's text and script.
    void SetString(const DtString& other);
    void SetUTF8(std::string_view utf8);

    // The text read as a number: leading blanks, an optional sign, digits with an
    // optional fraction and exponent; 0 where no number starts.
    double GetAsDouble() const;

    ScriptCode GetScript() const { return fScript; }
    const std::u16string& GetText() const { return fText; }
    std::size_t Length() const { return fText.size(); }
    bool IsEmpty() const { return fText.empty(); }
    void Clear() { fText.clear(); }

    std::string ToUTF8() const;
    // The text in the string's script; characters that the script lacks become '?'.
    std::string ToCString() const;

    static DtString FromUTF8(std::string_view utf8);
    static DtString FromCString(std::string_view text);

    friend bool operator==(const DtString& a, const DtString& b) { return a.fText == b.fText; }

private:
    ScriptCode fScript = ScriptCode::kRoman;
    std::u16string fText;
};

// The platform's file reference: on this platform a path.
using SysFile = DtString;

namespace vx {
// Code page 1252 to Unicode, and back (returns false where the character has no byte).
char16_t Cp1252ToUnicode(unsigned char byte);
bool UnicodeToCp1252(char16_t ch, unsigned char& byte);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
}  // namespace vx
