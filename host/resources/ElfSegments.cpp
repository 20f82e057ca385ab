#include "resources/ElfSegments.h"

#include <fstream>
#include <vector>

#include "resources/ElfSection.h"
#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kProgramHeaderSize = 56;
constexpr std::uint32_t kLoadSegment = 1;
constexpr std::size_t kMachineOffset = 18;
// The machine a library must be built for to load into this program (ELF e_machine); 0
// where the check is left to the system's loader.
#if defined(__x86_64__)
constexpr std::uint16_t kThisMachine = 62;
#elif defined(__aarch64__)
constexpr std::uint16_t kThisMachine = 183;
#else
constexpr std::uint16_t kThisMachine = 0;
#endif
}  // namespace

void CheckLoadableSegments(const std::filesystem::path& path) {
    const std::string name = path.string();
    RegularFile library = OpenLibraryFile(path);
    std::ifstream& file = library.stream;
    const std::uint64_t fileSize = library.size;
    auto read = [&](std::uint64_t offset, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        file.seekg(static_cast<std::streamoff>(offset));
        if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
            throw ResourceError(name + ", offset " + std::to_string(offset) + ": expected " + std::to_string(size) +
                                " bytes, the file has " + std::to_string(fileSize));
        }
        return bytes;
    };
    if (fileSize < kHeaderSize) {
        throw ResourceError(name + ", offset 0: expected an ELF header of 64 bytes, the file has " +
                            std::to_string(fileSize));
    }
    const std::vector<std::uint8_t> header = read(0, kHeaderSize);
    ByteReader elf(header, name);
    if (elf.Bytes(4, "the ELF mark")[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F' ||
        header[4] != 2 || header[5] != 1) {
        elf.FailAt(0, "expected a 64-bit little-endian ELF file");
    }
    // The system's loader would refuse a library of another machine with a reason that
    // names no machine at all.
    const auto machine = static_cast<std::uint16_t>(header[kMachineOffset] | header[kMachineOffset + 1] << 8);
    if (kThisMachine != 0 && machine != kThisMachine) {
        elf.FailAt(kMachineOffset, "expected a library for machine " + std::to_string(kThisMachine) +
                                       " (this program's), found one for machine " + std::to_string(machine));
    }
    ByteReader table(std::span<const std::uint8_t>(header).subspan(32), name, 32);
    const std::uint64_t programHeaders = table.U32("the program header offset") |
                                         static_cast<std::uint64_t>(table.U32("the program header offset")) << 32;
    ByteReader counts(std::span<const std::uint8_t>(header).subspan(54), name, 54);
    const std::uint16_t entrySize = counts.U16("the program header size");
    const std::uint16_t entries = counts.U16("the program header count");
    if (entries == 0) return;
    if (entrySize < kProgramHeaderSize || programHeaders > fileSize ||
        static_cast<std::uint64_t>(entrySize) * entries > fileSize - programHeaders) {
        throw ResourceError(name + ", offset " + std::to_string(programHeaders) + ": expected " +
                            std::to_string(entries) + " program headers of " + std::to_string(entrySize) +
                            " bytes inside the file of " + std::to_string(fileSize) + " bytes");
    }
    const std::vector<std::uint8_t> bytes = read(programHeaders, static_cast<std::size_t>(entrySize) * entries);
    for (std::uint16_t i = 0; i < entries; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * entrySize;
        ByteReader segment(std::span<const std::uint8_t>(bytes).subspan(at, entrySize), name, programHeaders + at);
        const std::uint32_t type = segment.U32("the segment type");
        segment.U32("the segment flags");
        const std::uint64_t offset =
            segment.U32("the segment offset") | static_cast<std::uint64_t>(segment.U32("the segment offset")) << 32;
        segment.Bytes(16, "the segment addresses");
        const std::uint64_t size =
            segment.U32("the segment size") | static_cast<std::uint64_t>(segment.U32("the segment size")) << 32;
        if (type == kLoadSegment && (offset > fileSize || size > fileSize - offset)) {
            throw ResourceError(name + ", offset " + std::to_string(programHeaders + at) + ": loadable segment " +
                                std::to_string(i) + " needs bytes " + std::to_string(offset) + " to " +
                                std::to_string(offset + size) + ", but the file has " + std::to_string(fileSize) +
                                ": it is cut short");
        }
    }
}

}  // namespace vellix
