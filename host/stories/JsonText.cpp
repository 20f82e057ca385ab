#include "stories/JsonText.h"

#include <simdjson.h>

#include <nlohmann/json.hpp>

namespace vellix {

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    unsigned char seen = 0;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        seen |= byte;
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            out += character;
            continue;
        }
        out += '\\';
        switch (byte) {
            case '"':
            case '\\':
                out += character;
                break;
            case '\b':
                out += 'b';
                break;
            case '\f':
                out += 'f';
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                out += "u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            }
        }
    }
    out += '"';
    // A text beyond ASCII that is not UTF-8 is refused as the JSON library refuses it.
    if (seen >= 0x80 && !simdjson::validate_utf8(text.data(), text.size())) {
        out.resize(start);
        out += nlohmann::json(text).dump();
    }
}

}  // namespace vellix
