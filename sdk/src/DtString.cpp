/*
 * Converts text between code page 1252, UTF-8 and UTF-16, and builds DtString on these
 * conversions. A DtString keeps its text as UTF-16: the setters decode into it and the To
 * functions encode from it. Text that cannot be converted does not stop the work, as the UTF
 * functions put in U+FFFD and ToCString a question mark.
 */
#include "vx/DtString.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace vx {
namespace {
// Code page 1252 bytes 0x80 to 0x9F; the five undefined bytes map to themselves.
constexpr std::array<char16_t, 32> kHighControlRange = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

// Outside 0x80 to 0x9F the code page matches the first 256 Unicode characters, so the byte is its
// own value. Byte 0x80 takes entry 0, the euro sign 0x20AC.
char16_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
    return byte;
}

// On false, `byte` is left untouched.
bool UnicodeToCp1252(char16_t ch, unsigned char& byte) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        byte = static_cast<unsigned char>(ch);
        return true;
    }
    // The table is searched backwards, from character to index: 0x20AC is found at 0 and gives
    // byte 0x80.
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == ch) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of `i`
            // skips its second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Half a surrogate pair has no UTF-8 form of its own.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // For 0x20AC the three bytes are E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes that the lead byte announces.
        std::size_t extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, starts no sequence.
            out += u'\uFFFD';
            ++i;
            continue;
        }
        bool valid = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off at the end of the text is not
            // read past it.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += u'\uFFFD';
            // Steps over the lead alone, so that the bytes after it are tried afresh: E2 82 41
            // gives two U+FFFD and then the letter A, which is not swallowed.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits give D83D and
            // lower ten bits DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += extra + 1;
    }
    return out;
}
}  // namespace vx

ScriptCode GetSystemScript() { return ScriptCode::kRoman; }

// A null pointer is taken as empty text.
void DtString::SetCString(const char* text) { SetCString(std::string_view(text ? text : "")); }

void DtString::SetCString(std::string_view text) {
    fText.clear();
    fText.reserve(text.size());
    for (char c : text) fText += vx::Cp1252ToUnicode(static_cast<unsigned char>(c));
}

void DtString::SetString(const DtString& other) {
    fScript = other.fScript;
    fText = other.fText;
}

void DtString::SetUTF8(std::string_view utf8) { fText = vx::Utf8ToUtf16(utf8); }

double DtString::GetAsDouble() const {
    std::string ascii;
    ascii.reserve(fText.size());
    // Characters outside ASCII become 0x7F, which ends the number for strtod: "12" followed by a
    // euro sign gives 12. Text that starts with no number gives 0.
    for (char16_t c : fText) ascii += c < 0x80 ? static_cast<char>(c) : '\x7F';
    return std::strtod(ascii.c_str(), nullptr);
}

std::string DtString::ToUTF8() const { return vx::Utf16ToUtf8(fText); }

std::string DtString::ToCString() const {
    std::string out;
    out.reserve(fText.size());
    for (char16_t c : fText) {
        unsigned char byte = 0;
        // Works per UTF-16 unit, so a character stored as a surrogate pair becomes two question
        // marks.
        out += vx::UnicodeToCp1252(c, byte) ? static_cast<char>(byte) : '?';
    }
    return out;
}

DtString DtString::FromUTF8(std::string_view utf8) {
    DtString s;
    s.SetUTF8(utf8);
    return s;
}

DtString DtString::FromCString(std::string_view text) {
    DtString s;
    s.SetCString(text);
    return s;
}
