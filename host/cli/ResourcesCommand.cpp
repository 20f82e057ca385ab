/*
 * Opens a plug-in library and writes either the bytes of one resource or a readable dump of them
 * all; a ResourceError on the way becomes a message and status 1.
 */
#include "cli/ResourcesCommand.h"

#include <ostream>

#include "characters/TerminalText.h"
#include "cli/IdNames.h"
#include "objects/ClassTable.h"
#include "resources/Records.h"
#include "resources/ResourceDump.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

int RunResources(const std::filesystem::path& library, std::optional<std::pair<std::uint32_t, std::uint32_t>> raw,
                 std::ostream& out, std::ostream& err) {
    try {
        const auto store = OpenLibraryResources(library);
        if (raw) {
            const std::vector<std::uint8_t> bytes = RawResource(*store, raw->first, raw->second);
            // The bytes go out unchanged, without ShownLines, since escaping would alter the data.
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return 0;
        }
        // The file's own classes are named as its descriptions name them.
        ClassTable classes;
        for (const ResourceEntry* entry : store->OfType(kClassDescriptionResourceType)) {
            // The inner try keeps one description that cannot be parsed or added from ending the
            // command: its class goes without a stored name, and the dump still runs.
            try {
                classes.Add(ParseClassDescription(*entry, store->FileName()), store->FileName());
            } catch (const ResourceError&) {
            }
        }
        out << ShownLines(DumpResources(*store, PublishedNames(&classes)));
        return 0;
    } catch (const ResourceError& error) {
        err << "vellix: " << Shown(error.what()) << '\n';
        return 1;
    }
}

}  // namespace vellix
