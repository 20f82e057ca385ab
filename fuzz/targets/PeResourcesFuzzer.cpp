// A whole Windows library file: its PE headers, section table and resource tree, as the
// host reads a DLL's resources on any system.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzedResource.h"
#include "TouchEntries.h"
#include "vx/formats/PeImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        fuzz::TouchEntries(
            vx::formats::PeImage(std::span<const std::uint8_t>(data, size), fuzz::kFuzzedFileName).Resources());
    } catch (const ResourceError&) {
    }
    return 0;
}
