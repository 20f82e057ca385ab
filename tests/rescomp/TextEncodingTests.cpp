/*
 * Checks the three text conversions one by one: characters to code page 1252 bytes, UTF-8 to
 * characters, and characters to UTF-16. Input that cannot be converted must give an empty
 * optional, not a substitute character.
 */
#include <gtest/gtest.h>

#include <string>

#include "vxrc/TextEncoding.h"

namespace rescomp_test {
namespace {

TEST(Cp1252, HighBytesMapTheTwentySevenCharactersOfTheCodePage) {
    const std::u32string characters = U"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    const std::string bytes =
        "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F";
    ASSERT_EQ(characters.size(), bytes.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The cast matters where char is signed: "\x80" would otherwise compare as -128.
        EXPECT_EQ(vxrc::Cp1252Byte(characters[i]), static_cast<std::uint8_t>(bytes[i])) << i;
    }
}

TEST(Cp1252, AsciiAndLatin1UpperHalfAreThemselvesAndNothingElseFits) {
    for (const char32_t same : {U'\0', U'A', U'\x7F', U'\xA0', U'\xE4', U'\xF9', U'\xFF'}) {
        EXPECT_EQ(vxrc::Cp1252Byte(same), static_cast<std::uint8_t>(same));
    }
    // The five bytes that the code page leaves undefined, and characters beyond it.
    for (const char32_t missing : {U'\x81', U'\x8D', U'\x8F', U'\x90', U'\x9D', U'\x100', U'\x2603', U'\x1F600'}) {
        EXPECT_EQ(vxrc::Cp1252Byte(missing), std::nullopt) << static_cast<unsigned>(missing);
    }
}

TEST(Utf8, RejectsMalformedInput) {
    // In order: two overlong forms of "/", a surrogate, a value above U+10FFFF, a cut-off
    // sequence, a lone continuation byte, a lead byte followed by "(", and a byte that UTF-8 never
    // uses.
    for (const char* malformed :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "a\xC3(", "\xFF"}) {
        EXPECT_EQ(vxrc::DecodeUtf8(malformed), std::nullopt) << malformed;
    }
    EXPECT_EQ(vxrc::DecodeUtf8("N\xE2\x80\x99importe o\xC3\xB9"), U"N’importe où");
    EXPECT_EQ(vxrc::DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

TEST(Utf16, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    // 0x1F600 - 0x10000 = 0xF600; its upper ten bits give 0xD83D, its lower ten 0xDE00.
    EXPECT_EQ(vxrc::ToUtf16(U"1.5\U0001F600"), u"1.5\xD83D\xDE00");
}

}  // namespace
}  // namespace rescomp_test
