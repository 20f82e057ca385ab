/*
 * Supplies the tests with the real resources in compiled form. The path functions collect ID
 * headers and YAML sources below the source root, vxrc::CompileContainer turns them into bytes,
 * and ReadContainer parses these into entries. CorvalleContainerBytes, Corvalle and Scrivel keep
 * their results in function-local statics, so the work is done at the first call and later calls
 * share it. Resource then finds a single entry by type and ID.
 */
#include "CompiledResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ExpectedBytes.h"
#include "vxrc/Compiler.h"

namespace rescomp_test {

namespace {
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kEntrySize = 20;

[[noreturn]] void Malformed(const std::string& what, std::size_t offset) {
    throw std::runtime_error("container: " + what + " at offset " + std::to_string(offset));
}
}  // namespace

// A miss records a non-fatal failure and the test goes on with an empty vector. That vector is
// static because the caller receives a reference.
const std::vector<std::uint8_t>& Container::Resource(std::uint32_t type, std::uint32_t id) const {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const ContainerEntry& e) { return e.type == type && e.id == id; });
    if (it == entries.end()) {
        ADD_FAILURE() << "no resource of type " << type << " ID " << id;
        static const std::vector<std::uint8_t> none;
        return none;
    }
    return it->data;
}

Container ReadContainer(const std::vector<std::uint8_t>& bytes) {
    // This has to come first: the signature and the two header numbers are read from these 12
    // bytes.
    if (bytes.size() < kHeaderSize) Malformed("header of 12 bytes expected", 0);
    if (!std::equal(bytes.begin(), bytes.begin() + 4, "VXRS")) Malformed("\"VXRS\" expected", 0);
    Container container;
    container.formatVersion = ReadU32(bytes, 4);
    const std::uint32_t count = ReadU32(bytes, 8);
    // Dividing the remaining size avoids a product that could overflow. With 52 bytes, (52 - 12) /
    // 20 allows 2 entries, so a count of 3 is refused.
    if (count > (bytes.size() - kHeaderSize) / kEntrySize) Malformed("directory of " + std::to_string(count), 8);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + kEntrySize * i;
        ContainerEntry entry{ReadU32(bytes, at),      ReadU32(bytes, at + 4),  ReadU32(bytes, at + 8),
                             ReadU32(bytes, at + 12), ReadU32(bytes, at + 16), {}};
        // Compared by subtraction because both fields are 32 bits wide: offset 16 plus size
        // 0xFFFFFFFF could wrap to 15 and pass. The first condition keeps the subtraction from
        // going below zero.
        if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset) {
            Malformed("resource data beyond the end", at + 12);
        }
        entry.data.assign(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size);
        container.entries.push_back(std::move(entry));
    }
    return container;
}

std::filesystem::path SourceRoot() { return VX_SOURCE_DIR; }

namespace {
std::vector<std::filesystem::path> PublishedIDHeaders() {
    return {SourceRoot() / "sdk/include/vx/ids/VellixIDs.h", SourceRoot() / "sdk/include/vx/ids/ScrivelIDs.h"};
}
}  // namespace

std::vector<std::filesystem::path> ScrivelHeaders() {
    auto headers = PublishedIDHeaders();
    headers.push_back(SourceRoot() / "scrivel/ScrivelImplIDs.h");
    return headers;
}

std::vector<std::filesystem::path> CorvalleHeaders() {
    auto headers = PublishedIDHeaders();
    headers.push_back(SourceRoot() / "plugin/CorvalleID.h");
    return headers;
}

std::vector<std::filesystem::path> CorvalleSources() {
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot() / "resources")) {
        if (entry.path().extension() == ".yaml") sources.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting gives the compiler the same sequence on
    // every machine.
    std::sort(sources.begin(), sources.end());
    return sources;
}

std::vector<std::filesystem::path> ScrivelSources() { return {SourceRoot() / "scrivel/resources/Scrivel.yaml"}; }

const std::vector<std::uint8_t>& CorvalleContainerBytes() {
    // If compiling throws, the static stays uninitialized and the next caller tries again, so each
    // test that needs the container reports the error.
    static const auto bytes = vxrc::CompileContainer(CorvalleHeaders(), CorvalleSources());
    return bytes;
}

const Container& Corvalle() {
    static const Container container = ReadContainer(CorvalleContainerBytes());
    return container;
}

const Container& Scrivel() {
    // The compiled bytes are a temporary, which works because every entry holds its own copy of
    // its data.
    static const Container container = ReadContainer(vxrc::CompileContainer(ScrivelHeaders(), ScrivelSources()));
    return container;
}

}  // namespace rescomp_test
