#include "vx/formats/ElfSymbols.h"

#include <algorithm>
#include <span>

#include "vx/formats/ByteReader.h"

namespace vx::formats {
namespace {
// A symbol's section index that says the symbol is defined elsewhere (SHN_UNDEF).
constexpr std::uint16_t kUndefinedSection = 0;
}  // namespace

std::vector<std::string> UndefinedDynamicSymbols(const ElfImage& image) {
    const std::vector<ElfSection> sections = image.Sections();
    const auto symbols = std::find_if(sections.begin(), sections.end(),
                                      [](const ElfSection& s) { return s.type == kElfDynamicSymbols; });
    if (symbols == sections.end()) image.Fail(image.Header().sectionHeaderOffset, "no dynamic symbol table");
    if (symbols->entrySize != kElfSymbolSize || symbols->size % kElfSymbolSize != 0) {
        image.Fail(symbols->headerOffset, "expected the dynamic symbol table " + symbols->name +
                                              " to hold entries of " + std::to_string(kElfSymbolSize) +
                                              " bytes, found entries of " + std::to_string(symbols->entrySize) +
                                              " bytes in " + std::to_string(symbols->size));
    }
    if (symbols->link >= sections.size() || sections[symbols->link].type != kElfStringTable) {
        image.Fail(symbols->headerOffset, "expected the names of the dynamic symbol table " + symbols->name +
                                              " in a string table, found section index " +
                                              std::to_string(symbols->link));
    }
    const ElfSection& namesSection = sections[symbols->link];
    const std::vector<std::uint8_t> table = image.SectionBytes(*symbols);
    const std::vector<std::uint8_t> names = image.SectionBytes(namesSection);

    std::vector<std::string> undefined;
    ByteReader reader(table, image.Name(), static_cast<std::size_t>(symbols->offset));
    // The first entry is the null symbol.
    reader.Bytes(kElfSymbolSize, "the null symbol");
    while (reader.Remaining() > 0) {
        const std::size_t entry = reader.Offset();
        const std::uint32_t nameOffset = reader.U32("the symbol name");
        reader.U8("the symbol type and binding");
        reader.U8("the symbol visibility");
        const std::uint16_t section = reader.U16("the symbol's section index");
        reader.U64("the symbol value");
        reader.U64("the symbol size");
        if (section != kUndefinedSection || nameOffset == 0) continue;
        if (nameOffset >= names.size()) {
            image.Fail(entry, "expected a symbol name at offset " + std::to_string(nameOffset) + " of " +
                                  namesSection.name + " of " + std::to_string(names.size()) + " bytes");
        }
        ByteReader name(std::span<const std::uint8_t>(names).subspan(nameOffset), image.Name(),
                        static_cast<std::size_t>(namesSection.offset) + nameOffset);
        undefined.push_back(name.CString("a symbol name"));
    }
    return undefined;
}

}  // namespace vx::formats
