/*
 * Holds AppendJsonString to the nlohmann library's own output, byte for byte, and to its
 * type_error on malformed UTF-8.
 */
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

}  // namespace
}  // namespace vellix
