// The bytes of a locale index (type 503), and a lookup in it.
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/LocaleIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const LocaleIndex index =
            ParseLocaleIndex(fuzz::FuzzedResource(kLocaleIndexResourceType, data, size), fuzz::kFuzzedFileName);
        if (!index.entries.empty()) index.ResourceFor(index.entries.back().locale);
    } catch (const ResourceError&) {
    }
    return 0;
}
