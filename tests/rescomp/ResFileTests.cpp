// The .res form: the same resources as the container, entry by entry, in the layout that
// windres reads.
#include <gtest/gtest.h>

#include <algorithm>

#include "CompiledResources.h"
#include "ExpectedBytes.h"
#include "vxrc/CompileError.h"
#include "vxrc/Compiler.h"
#include "vxrc/ResFile.h"

namespace rescomp_test {
namespace {

// Reads little-endian: the bytes 09 04 give 0x0409. An offset past the end throws through at()
// instead of reading stray memory.
std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

struct ResEntry {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint16_t flags = 0;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

// Reads every entry, checking the fixed parts of each header and the zero padding after it.
std::vector<ResEntry> ReadResFile(const std::vector<std::uint8_t>& bytes) {
    std::vector<ResEntry> entries;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint32_t dataSize = ReadU32(bytes, at);
        EXPECT_EQ(ReadU32(bytes, at + 4), 32u) << "header size at " << at;
        EXPECT_EQ(ReadU16(bytes, at + 8), 0xFFFF) << "numbered type at " << at;
        EXPECT_EQ(ReadU16(bytes, at + 12), 0xFFFF) << "numbered ID at " << at;
        EXPECT_EQ(ReadU32(bytes, at + 16), 0u) << "data version at " << at;
        EXPECT_EQ(ReadU32(bytes, at + 24), 0u) << "version at " << at;
        EXPECT_EQ(ReadU32(bytes, at + 28), 0u) << "characteristics at " << at;
        ResEntry entry{
            ReadU16(bytes, at + 10), ReadU16(bytes, at + 14), ReadU16(bytes, at + 20), ReadU16(bytes, at + 22), {}};
        const std::size_t data = at + 32;
        // Must come before the copy below, whose iterators would otherwise run past the buffer.
        // After the break the caller still gets the entries read so far.
        if (dataSize > bytes.size() - data) {
            ADD_FAILURE() << "entry at " << at << " reaches past the end";
            break;
        }
        entry.data.assign(bytes.begin() + data, bytes.begin() + data + dataSize);
        // Entries start at multiples of 4. Data of 46 bytes starting at 64 ends at 110, so the
        // next entry starts at 113 / 4 * 4 = 112, after 2 bytes of padding.
        const std::size_t next = (data + dataSize + 3) / 4 * 4;
        EXPECT_LE(next, bytes.size());
        // The smaller bound keeps the loop inside the buffer when the padding of the last entry is
        // cut short, which the check above has already reported.
        for (std::size_t pad = data + dataSize; pad < std::min(next, bytes.size()); ++pad) EXPECT_EQ(bytes[pad], 0);
        entries.push_back(std::move(entry));
        at = next;
    }
    return entries;
}

TEST(ResFile, HoldsAnEmptyEntryThenEveryResourceOfTheContainerWithTheSameBytes) {
    // The containers are passed as pointers because std::tuple would copy them if given the
    // objects.
    for (const auto& [name, headers, sources, container] :
         {std::tuple{"Corvalle", CorvalleHeaders(), CorvalleSources(), &Corvalle()},
          std::tuple{"Scrivel", ScrivelHeaders(), ScrivelSources(), &Scrivel()}}) {
        SCOPED_TRACE(name);
        const auto entries = ReadResFile(vxrc::Compile(headers, sources, vxrc::OutputForm::kResFile));
        // Stops the test on a mismatch, since the loop below indexes both lists by the container's
        // count.
        ASSERT_EQ(entries.size(), container->entries.size() + 1);
        EXPECT_EQ(entries[0].type, 0u);
        EXPECT_EQ(entries[0].id, 0u);
        EXPECT_EQ(entries[0].flags, 0u);
        EXPECT_TRUE(entries[0].data.empty());
        // Resources must come in the container's order: entry i of the container is compared with
        // entry i + 1 here, as the empty entry takes place 0.
        for (std::size_t i = 0; i < container->entries.size(); ++i) {
            const ContainerEntry& expected = container->entries[i];
            const ResEntry& entry = entries[i + 1];
            SCOPED_TRACE("type " + std::to_string(expected.type) + " ID " + std::to_string(expected.id));
            EXPECT_EQ(entry.type, expected.type);
            EXPECT_EQ(entry.id, expected.id);
            EXPECT_EQ(entry.language, expected.language);
            EXPECT_EQ(entry.flags, vxrc::kResMemoryFlags);
            EXPECT_EQ(entry.data, expected.data);
        }
    }
}

TEST(ResFile, ANumberWiderThanSixteenBitsIsAnErrorAtItsResource) {
    // The largest number that fits is 0xFFFF, so 0x10000 is the first one too wide. The pairs
    // widen the type and the ID separately, to show that both are checked.
    for (const auto& [type, id] : {std::pair{0x10000u, 1u}, std::pair{501u, 0x10000u}}) {
        vxrc::Resource wide;
        wide.type = type;
        wide.id = id;
        wide.language = 0x0409;
        wide.where = {"wide.yaml", 3, 5};
        try {
            vxrc::WriteResFile({wide});
            ADD_FAILURE() << "no error for type " << type << " ID " << id;
        } catch (const vxrc::CompileError& error) {
            // The line comes from the resource's own position, so the error leads back to the
            // source that declared the number.
            EXPECT_EQ(error.Where().line, 3);
            EXPECT_NE(std::string(error.what()).find("does not fit the 16 bits"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace rescomp_test
