// The undefined symbols of an ELF library's dynamic symbol table, on a small file built
// here field by field, and on copies of it broken in one place, each refused naming the
// offset and what was expected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Bytes.h"
#include "support/CaseName.h"
#include "vx/formats/ElfSymbols.h"
#include "vx/formats/FormatError.h"

namespace vx::formats {
namespace {

// A header, four section headers (null, .dynsym, .dynstr, .shstrtab), then the symbols:
// the null symbol, one defined, two undefined (one of them weak).
constexpr std::size_t kSectionHeaders = 64;
// Symbols are 24 bytes, so the symbols start at 320 and their names at 416. The section headers
// are written from these constants before the data exists, so they must match the order in which
// SmallLibrary appends it.
constexpr std::size_t kSymbols = kSectionHeaders + 4 * 64;
constexpr std::size_t kSymbolNames = kSymbols + 4 * kElfSymbolSize;
// The explicit length keeps the embedded zeros, the first of which would otherwise end the string.
// The names start at 1, 9 and 20, the offsets that the symbols below give.
const std::string kNames("\0defined\0undefinedA\0undefinedB\0", 31);
const std::string kSectionNames("\0.dynsym\0.dynstr\0.shstrtab\0", 27);
constexpr std::size_t kDynsymHeader = kSectionHeaders + 64;

std::vector<std::uint8_t> SmallLibrary() {
    vellix::test::Bytes file;
    file.U8(0x7F).Raw("ELF").U8(2).U8(1).U8(1).Zeros(9);
    file.U16(3).U16(62).U32(1).U64(0).U64(0).U64(kSectionHeaders).U32(0);
    // No program headers, four section headers of 64 bytes, and index 3 for the section names.
    // This completes a 64-byte header, so the section headers begin at kSectionHeaders.
    file.U16(64).U16(56).U16(0).U16(64).U16(4).U16(3);
    const auto section = [&](std::uint32_t name, std::uint32_t type, std::uint64_t offset, std::uint64_t size,
                             std::uint32_t link, std::uint64_t entrySize) {
        // Within a header the type is at 4, the size at 32, the link at 40 and the entry size at
        // 56; the broken cases patch these places.
        file.U32(name).U32(type).U64(0).U64(0).U64(offset).U64(size).U32(link).U32(1).U64(8).U64(entrySize);
    };
    section(0, 0, 0, 0, 0, 0);
    // Link 2 is the index of .dynstr, the table that the symbols' name offsets count from.
    section(1, kElfDynamicSymbols, kSymbols, 4 * kElfSymbolSize, 2, kElfSymbolSize);
    section(9, kElfStringTable, kSymbolNames, kNames.size(), 0, 0);
    section(17, kElfStringTable, kSymbolNames + kNames.size(), kSectionNames.size(), 0, 0);
    const auto symbol = [&](std::uint32_t name, std::uint8_t info, std::uint16_t sectionIndex) {
        file.U32(name).U8(info).U8(0).U16(sectionIndex).U64(sectionIndex ? 0x1000 : 0).U64(0);
    };
    symbol(0, 0, 0);
    // Only a zero section index marks a symbol as undefined, so this one must stay out of the
    // result. The high half of the info byte is the binding: 1 is global, 2 weak.
    symbol(1, 0x12, 7);
    symbol(9, 0x12, 0);
    symbol(20, 0x22, 0);
    file.Raw(kNames).Raw(kSectionNames);
    return file.Data();
}

void PutAt(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int width) {
    // Low byte first, as the file stores its fields; at() throws if a patch would fall outside the
    // file.
    for (int i = 0; i < width; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ElfSymbols, AreTheUndefinedDynamicSymbolsInTableOrder) {
    const std::vector<std::uint8_t> file = SmallLibrary();
    EXPECT_EQ(UndefinedDynamicSymbols(ElfImage::InMemory(file, "small.so")),
              (std::vector<std::string>{"undefinedA", "undefinedB"}));
}

struct BrokenTable {
    std::string name;
    std::function<void(std::vector<std::uint8_t>&)> breakIt;
    std::string message;  // the whole message
};

// The size 95 is no multiple of 24. Link 1 is .dynsym itself, and 9 is past the four sections.
// Name offset 31 is the first one past the 31 bytes of names. In the last case the name at 436
// loses its zero at 446; the next byte, in .shstrtab, is zero, so the search has to stop at the
// end of .dynstr for the error to appear.
const BrokenTable kBroken[] = {
    {"NoDynamicSymbolTable", [](auto& f) { PutAt(f, kDynsymHeader + 4, kElfStringTable, 4); },
     "small.so, offset 64: no dynamic symbol table"},
    {"OtherEntrySize", [](auto& f) { PutAt(f, kDynsymHeader + 56, 16, 8); },
     "small.so, offset " + std::to_string(kDynsymHeader) +
         ": expected the dynamic symbol table .dynsym to hold entries of 24 bytes, found entries of 16 bytes in 96"},
    {"PartOfAnEntry", [](auto& f) { PutAt(f, kDynsymHeader + 32, 4 * kElfSymbolSize - 1, 8); },
     "small.so, offset " + std::to_string(kDynsymHeader) +
         ": expected the dynamic symbol table .dynsym to hold entries of 24 bytes, found entries of 24 bytes in 95"},
    {"NamesNotAStringTable", [](auto& f) { PutAt(f, kDynsymHeader + 40, 1, 4); },
     "small.so, offset " + std::to_string(kDynsymHeader) +
         ": expected the names of the dynamic symbol table .dynsym in a string table, found section index 1"},
    {"NamesPastTheSections", [](auto& f) { PutAt(f, kDynsymHeader + 40, 9, 4); },
     "small.so, offset " + std::to_string(kDynsymHeader) +
         ": expected the names of the dynamic symbol table .dynsym in a string table, found section index 9"},
    {"NameOffsetPastTheNames", [](auto& f) { PutAt(f, kSymbols + 2 * kElfSymbolSize, 31, 4); },
     "small.so, offset " + std::to_string(kSymbols + 2 * kElfSymbolSize) +
         ": expected a symbol name at offset 31 of .dynstr of 31 bytes"},
    {"NameWithoutItsZero", [](auto& f) { f[kSymbolNames + kNames.size() - 1] = 'x'; },
     "small.so, offset " + std::to_string(kSymbolNames + 20) + ": expected a symbol name: no terminating zero byte"},
};

class ElfSymbolsBroken : public testing::TestWithParam<BrokenTable> {};

TEST_P(ElfSymbolsBroken, IsRefusedNamingTheOffsetAndWhatWasExpected) {
    std::vector<std::uint8_t> bytes = SmallLibrary();
    GetParam().breakIt(bytes);
    try {
        UndefinedDynamicSymbols(ElfImage::InMemory(bytes, "small.so"));
        // Reached only when nothing was thrown, so a broken table that is read without complaint
        // fails the test.
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ElfSymbolsBroken, testing::ValuesIn(kBroken), vxtest::CaseName());

}  // namespace
}  // namespace vx::formats
