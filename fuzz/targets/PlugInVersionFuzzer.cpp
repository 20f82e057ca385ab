// The bytes of a plug-in version record (type 119).
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        ParsePlugInVersion(fuzz::FuzzedResource(kPlugInVersionResourceType, data, size), fuzz::kFuzzedFileName);
    } catch (const ResourceError&) {
    }
    return 0;
}
