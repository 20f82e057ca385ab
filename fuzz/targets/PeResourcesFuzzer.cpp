// A whole Windows library file: its PE headers, section table and resource tree, as the
// host reads a DLL's resources on any system; and its import directory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzedResource.h"
#include "TouchEntries.h"
#include "vx/formats/PeImage.h"
#include "vx/formats/PeImports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const vx::formats::PeImage image(std::span<const std::uint8_t>(data, size), fuzz::kFuzzedFileName);
        try {
            vx::formats::Imports(image);
        } catch (const ResourceError&) {
        }
        fuzz::TouchEntries(image.Resources());
    } catch (const ResourceError&) {
    }
    return 0;
}
