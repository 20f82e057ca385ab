#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "stories/JsonText.h"

namespace vellix {
namespace {

TEST(JsonTextTest, TextsAreWrittenAsAJsonDumpWritesThemAndReadBack) {
    // The explicit length 12 keeps the text whole past its NUL, where a plain literal would end
    // after 4 characters.
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\" and back\\slash",
        "\b\f\n\r\t",
        std::string("\x01\x1f\x7f", 3),
        std::string("nul \0 inside", 12),
        "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x96",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(nlohmann::json(text).dump());
        // The leading "x" shows that the call appends and keeps what was there; substr(1) drops it
        // before parsing.
        std::string written = "x";

        AppendJsonString(written, text);

        EXPECT_EQ(written, "x" + nlohmann::json(text).dump());
        EXPECT_EQ(nlohmann::json::parse(written.substr(1)).get<std::string>(), text);
    }
}

TEST(JsonTextTest, ATextThatIsNoUtf8IsRefusedAsTheJsonLibraryRefusesIt) {
    // In order: a lead byte without its continuation, an overlong "/", the surrogate U+D800, and a
    // byte UTF-8 never uses, after sound text.
    for (const char* text : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "ok \xFF"}) {
        SCOPED_TRACE(text);
        std::string written;
        EXPECT_THROW(AppendJsonString(written, text), nlohmann::json::type_error);
    }
}

// The bytes that need an escape or a UTF-8 check are found eight at a time: one at every
// place of a word, and beyond the first word, is still written as the JSON library does.
TEST(JsonTextTest, ABytePastARunOfPlainOnesIsFoundWhereverItStands) {
    const std::string specials[] = {
        "\"", "\\", "\n", "\x01", "\x7f", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x93\x96", "\xC2\x85"};
    for (const std::string& special : specials) {
        for (std::size_t before = 0; before <= 17; ++before) {
            const std::string text = std::string(before, 'a') + special + std::string(9, 'b') + special;
            SCOPED_TRACE(nlohmann::json(text).dump());
            std::string written;

            AppendJsonString(written, text);

            EXPECT_EQ(written, nlohmann::json(text).dump());
        }
    }
    for (const std::string broken : {"\xC3",
                                     "\xC2"
                                     "A",
                                     "\xC1\x81", "\xDF", "\xE2\x82", "\x80"}) {
        for (std::size_t before = 0; before <= 17; ++before) {
            const std::string text = std::string(before, 'a') + "\xC3\xA9 " + broken;
            SCOPED_TRACE(testing::PrintToString(text));
            std::string written;
            EXPECT_THROW(AppendJsonString(written, text), nlohmann::json::type_error);
            EXPECT_THROW(AppendJsonString(written, text + std::string(9, 'b')), nlohmann::json::type_error);
        }
    }
}

// UTF-8 is checked past runs of ASCII taken eight bytes at a time: a character, or a byte
// of none, at every place of a word and beyond the first.
TEST(JsonTextTest, Utf8IsCheckedWhereverACharacterStands) {
    struct Sequence {
        std::string bytes;
        bool utf8;
    };
    const Sequence sequences[] = {
        {"\xC3\xA9", true}, {"\xE2\x80\x94", true}, {"\xF0\x9F\x93\x96", true}, {"\xC3", false},
        {"\xA9", false},    {"\xC0\xAF", false},    {"\xED\xA0\x80", false},    {"\xF4\x90\x80\x80", false}};
    for (const Sequence& sequence : sequences) {
        for (std::size_t before = 0; before <= 17; ++before) {
            const std::string text = std::string(before, 'a') + sequence.bytes + std::string(9, 'b');
            SCOPED_TRACE(testing::PrintToString(text));
            EXPECT_EQ(IsUtf8(text), sequence.utf8);
            EXPECT_EQ(IsUtf8(text + "\xC3\xA9" + text), sequence.utf8);
        }
    }
}

}  // namespace
}  // namespace vellix
