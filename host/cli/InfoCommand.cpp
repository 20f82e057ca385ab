/*
 * Loads the plug-ins of a folder into a local Application and prints a report on them: each
 * plug-in with its registrations and class descriptions, then the creator records, then the class
 * bindings left unresolved. The print helpers write names and paths as they are into one string
 * stream, and the whole text passes through ShownLines once on its way to the caller's stream.
 * Load errors do not stop the report; they follow it on the error stream and decide the exit code.
 */
#include "cli/InfoCommand.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/Application.h"
#include "characters/TerminalText.h"
#include "cli/IdNames.h"
#include "resources/DumpFormat.h"
#include "resources/Hex.h"
#include "session/ViewCreators.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IScrivelViews.h"

namespace vellix {
namespace {
void PrintClass(std::ostream& out, const ClassDescription& description, const NameLookup& names) {
    out << "    " << Named(names, IdKind::Class, description.classID);
    if (description.name.empty()) out << " (unnamed)";
    // A parent ID of 0 stands for no parent, so nothing is printed for it.
    if (description.parent != 0) out << ", parent " << Named(names, IdKind::Class, description.parent);
    out << '\n';
    for (const ClassBinding& binding : description.bindings) {
        out << "      " << Named(names, IdKind::Interface, binding.iid) << " -> "
            << Named(names, IdKind::Implementation, binding.implementation) << '\n';
    }
}

void PrintPlugIn(std::ostream& out, const LoadedPlugIn& plugIn, const Application& app, const NameLookup& names) {
    const PlugInVersionRecord& version = plugIn.version;
    out << version.name << ' ' << version.majorVersion << '.' << version.minorVersion << " (plug-in ID "
        << Hex(static_cast<std::uint32_t>(version.plugInID)) << ")\n";
    out << "  library:       " << plugIn.library.string() << '\n';
    out << "  resource file: " << plugIn.resourceFile << '\n';
    if (plugIn.dependency) {
        out << "  needs:         " << plugIn.dependency->name << ' ' << plugIn.dependency->majorVersion << '.'
            << plugIn.dependency->minorVersion << " (plug-in ID "
            << Hex(static_cast<std::uint32_t>(plugIn.dependency->plugInID)) << ")\n";
    } else {
        out << "  needs:         no other plug-in\n";
    }
    // The application holds the registrations of all plug-ins in one list, so this plug-in's are
    // picked out by its ref. They are collected first because the line prints their count before
    // the IDs, and they keep the order of that list.
    std::vector<ImplementationID> registered;
    for (const Registration& registration : app.Registrations()) {
        if (registration.plugIn == plugIn.ref) registered.push_back(registration.implementation);
    }
    out << "  registered " << registered.size() << " implementations, in this order:";
    for (ImplementationID id : registered) out << ' ' << Hex(id);
    out << '\n';
    out << "  " << plugIn.classes.size() << " class descriptions:\n";
    for (const ClassDescription& description : plugIn.classes) PrintClass(out, description, names);
}
// What Scrivel reads from the creator records: which views and which ID list.
void PrintCreatorRecords(std::ostream& out, Application& app, const NameLookup& names) {
    out << "\nCreator records, as Scrivel reads them:\n";
    std::string noViews;
    const InterfacePtr<IScrivelViews> views = CreateScrivelViews(app.Objects(), noViews);
    // Without the views no ID list can be asked for, so the section ends here with the reason that
    // CreateScrivelViews left in noViews.
    if (!views) {
        out << "  none read: " << noViews << '\n';
        return;
    }
    const std::vector<CreatorRecord> records = ReadCreatorRecords(app.Objects());
    if (records.empty()) out << "  none: no class binds kViewCreatorDataIID\n";
    for (const CreatorRecord& record : records) {
        const std::string creator = Named(names, IdKind::Class, record.creatorClass);
        // A record with a fault is shown by that text alone: its index, kind and ID list are not
        // printed, and GetIDList is not called for its class.
        if (!record.fault.empty()) {
            out << "  " << creator << ": " << record.fault << '\n';
            continue;
        }
        UIDList ids;
        const bool listed = views->GetIDList(record.creatorClass, &ids) != 0;
        out << "  " << creator << ": view locale index " << record.viewIndex << " of plug-in "
            << Hex(static_cast<std::uint32_t>(record.plugIn)) << ", kind " << record.kind << ", ID list "
            << record.idList << ":";
        // A zero return from GetIDList and an empty list both read as "none".
        if (!listed || ids.IsEmpty()) out << " none";
        for (UID id : ids.IDs()) out << ' ' << Hex(id);
        out << '\n';
    }
}
}  // namespace

int RunInfo(const std::filesystem::path& plugInFolder, std::ostream& shown, std::ostream& err) {
    Application app;
    const std::vector<std::string> errors = app.LoadPlugIns(plugInFolder);
    // This has to follow LoadPlugIns: the lookup is given the application's class table, which
    // holds the descriptions of the plug-ins' classes, and names them by it.
    const NameLookup names = PublishedNames(&app.Objects().Classes());
    // The names and paths come from the plug-ins' files: shown as a terminal may show them.
    std::ostringstream out;
    out << "Plug-in folder: " << plugInFolder.string() << '\n';
    out << app.PlugIns().PlugIns().size() << " plug-ins loaded, in this order:\n\n";
    for (const auto& plugIn : app.PlugIns().PlugIns()) {
        PrintPlugIn(out, *plugIn, app, names);
        out << '\n';
    }
    PrintCreatorRecords(out, app, names);
    out << '\n';
    const auto unresolved = app.Objects().UnresolvedBindings();
    if (unresolved.empty()) {
        out << "Every class binding is served by a registered implementation.\n";
    } else {
        out << "Unresolved bindings (no plug-in registered the implementation):\n";
        for (const auto& binding : unresolved) {
            out << "  " << app.Objects().Classes().Describe(binding.classID) << ": "
                << Named(names, IdKind::Interface, binding.iid) << " -> "
                << Named(names, IdKind::Implementation, binding.implementation) << '\n';
        }
    }
    shown << ShownLines(out.str());
    for (const std::string& error : errors) err << "vellix: " << Shown(error) << '\n';
    // One load error is enough for status 1. Unresolved bindings and faults in creator records are
    // only reported and leave the status at 0.
    return errors.empty() ? 0 : 1;
}

}  // namespace vellix
