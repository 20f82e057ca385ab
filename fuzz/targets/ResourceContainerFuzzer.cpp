// The bytes of a resource container, whatever file carries it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzedResource.h"
#include "TouchEntries.h"
#include "vx/formats/Container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        fuzz::TouchEntries(
            vx::formats::ReadContainer(std::span<const std::uint8_t>(data, size), fuzz::kFuzzedFileName));
    } catch (const ResourceError&) {
    }
    return 0;
}
