// The bytes of a dependency record (type 117).
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/Records.h"

// Parses the input as a dependency record and drops the result; only ResourceError is caught, so
// other exceptions end the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        ParseDependency(fuzz::FuzzedResource(kDependencyResourceType, data, size), fuzz::kFuzzedFileName);
    } catch (const ResourceError&) {
    }
    return 0;
}
