// A whole library file: its resource section read through the ELF section headers, then
// the container in it, as the host opens a plug-in's resources; and the undefined symbols
// of its dynamic symbol table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzedResource.h"
#include "TouchEntries.h"
#include "vx/formats/Container.h"
#include "vx/formats/ElfImage.h"
#include "vx/formats/ElfSymbols.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const auto image =
            vx::formats::ElfImage::InMemory(std::span<const std::uint8_t>(data, size), fuzz::kFuzzedFileName);
        try {
            vx::formats::UndefinedDynamicSymbols(image);
        } catch (const ResourceError&) {
        }
        const std::vector<std::uint8_t> section = image.SectionBytes(image.Section(".vxrsrc"));
        fuzz::TouchEntries(vx::formats::ReadContainer(section, "section .vxrsrc of " + fuzz::kFuzzedFileName));
    } catch (const ResourceError&) {
    }
    return 0;
}
