// A whole library file: its resource section read through the ELF section headers, then
// the container in it, as the host opens a plug-in's resources.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzedResource.h"
#include "TouchEntries.h"
#include "resources/ElfSection.h"
#include "vx/formats/Container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const std::vector<std::uint8_t> section =
            ReadElfSection(std::span<const std::uint8_t>(data, size), ".vxrsrc", fuzz::kFuzzedFileName);
        fuzz::TouchEntries(vx::formats::ReadContainer(section, "section .vxrsrc of " + fuzz::kFuzzedFileName));
    } catch (const ResourceError&) {
    }
    return 0;
}
