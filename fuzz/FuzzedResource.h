// The fuzz input taken as the bytes of one resource, as the host finds it in a library file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "resources/ResourceStore.h"
#include "vx/ids/VellixIDs.h"

namespace vellix::fuzz {

// The library file that messages name.
inline const std::string kFuzzedFileName = "/fuzz/Fuzzed.so";

inline ResourceEntry FuzzedResource(std::uint32_t type, const std::uint8_t* data, std::size_t size) {
    return {type, 1, kResourceLanguageEnglishUS, std::span<const std::uint8_t>(data, size)};
}

}  // namespace vellix::fuzz
