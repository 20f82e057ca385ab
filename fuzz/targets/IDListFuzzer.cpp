// The bytes of an ID list (type 505).
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/IDList.h"

// Hands the input to the ID list parser under the fuzzed file name; a list refused with
// ResourceError still returns normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        ParseIDList(fuzz::FuzzedResource(kIDListResourceType, data, size), fuzz::kFuzzedFileName);
    } catch (const ResourceError&) {
    }
    return 0;
}
