// The bytes of a class description (type 100).
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/Records.h"

// Wraps the input as a resource and parses it; ResourceError is an accepted refusal, while any
// other exception escapes to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        ParseClassDescription(fuzz::FuzzedResource(kClassDescriptionResourceType, data, size), fuzz::kFuzzedFileName);
    } catch (const ResourceError&) {
    }
    return 0;
}
