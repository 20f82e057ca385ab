// The bytes of a string table (type 504); its texts are converted as the host shows them.
#include <cstddef>
#include <cstdint>

#include "FuzzedResource.h"
#include "resources/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const StringTable table =
            ParseStringTable(fuzz::FuzzedResource(kStringTableResourceType, data, size), fuzz::kFuzzedFileName);
        for (const StringPair& pair : table.pairs) {
            pair.key.ToUTF8();
            pair.translation.ToUTF8();
        }
    } catch (const ResourceError&) {
    }
    return 0;
}
