// The real resource sources compiled with the real ID headers, and a reader of the container
// that checks every offset and size before it reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace rescomp_test {

struct ContainerEntry {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint32_t language = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
};

struct Container {
    std::uint32_t formatVersion = 0;
    std::vector<ContainerEntry> entries;

    // The resource's bytes; fails the current test when it is missing.
    const std::vector<std::uint8_t>& Resource(std::uint32_t type, std::uint32_t id) const;
};

// Throws std::runtime_error on a malformed container.
Container ReadContainer(const std::vector<std::uint8_t>& bytes);

std::filesystem::path SourceRoot();
std::vector<std::filesystem::path> CorvalleHeaders();
// Every .yaml below resources/, in name order.
std::vector<std::filesystem::path> CorvalleSources();
std::vector<std::filesystem::path> ScrivelHeaders();
std::vector<std::filesystem::path> ScrivelSources();

// Compiled once per test program.
const std::vector<std::uint8_t>& CorvalleContainerBytes();
const Container& Corvalle();
const Container& Scrivel();

}  // namespace rescomp_test
