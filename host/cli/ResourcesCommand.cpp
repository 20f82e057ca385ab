#include "cli/ResourcesCommand.h"

#include <ostream>

#include "cli/IdNames.h"
#include "resources/ResourceDump.h"

namespace vellix {

int RunResources(const std::filesystem::path& library, std::optional<std::pair<std::uint32_t, std::uint32_t>> raw,
                 std::ostream& out, std::ostream& err) {
    try {
        const auto store = OpenLibraryResources(library);
        if (raw) {
            const std::vector<std::uint8_t> bytes = RawResource(*store, raw->first, raw->second);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return 0;
        }
        out << DumpResources(*store, PublishedNames());
        return 0;
    } catch (const ResourceError& error) {
        err << "vellix: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace vellix
