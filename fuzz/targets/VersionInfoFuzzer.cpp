// The bytes of a version information resource (type 16).
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        ParseVersionInfo(fuzz::FuzzedResource(kVersionInfoResourceType, data, size), fuzz::kFuzzedFileName);
    } catch (const ResourceError&) {
    }
    return 0;
}
