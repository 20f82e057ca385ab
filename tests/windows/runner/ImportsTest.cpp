// What the built Corvalle.dll of this layout takes from other DLLs, read from its import
// directory with the format layer's reader and held to the same rows as the Linux and
// mingw-w64 libraries (cases/AllowedImports.h). The Windows compiler's names are undecorated
// by the C runtime and written as those rows write them. What the module runtime and
// formatted printing bring into every DLL of this build (ImportBaseline.dll) is taken as
// given.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "TestRunner.h"
#include "app/Application.h"
#include "cases/AllowedImports.h"
#include "io/RegularFile.h"
#include "vx/formats/PeImage.h"
#include "vx/formats/PeImports.h"

// The C runtime's undecorator, which the Windows compiler's runtime exports too.
extern "C" char* __cdecl __unDName(char* buffer, const char* decorated, int size, void*(__cdecl* allocate)(size_t),
                                   void(__cdecl* release)(void*), unsigned short flags);

namespace {

// The name and its parameters alone: no access, member kind, calling convention, return
// type, allocation model or throw signature.
constexpr unsigned short kNameAndParameters = 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0080 | 0x0100 | 0x0200 | 0x0400;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A decorated name as GCC's demangler writes the same declaration: "public: void __thiscall
// DtString::SetCString(char const *)" is "DtString::SetCString(char const*)". C names stay.
std::string Readable(const std::string& name) {
    if (!name.starts_with('?')) return name;
    char* undecorated = __unDName(nullptr, name.c_str(), 0, &std::malloc, &std::free, kNameAndParameters);
    if (!undecorated) return name;
    std::string readable = undecorated;
    std::free(undecorated);
    for (const char* kind : {"class ", "struct ", "enum ", "union "}) ReplaceAll(readable, kind, "");
    ReplaceAll(readable, "(void)", "()");
    ReplaceAll(readable, " *", "*");
    ReplaceAll(readable, " &", "&");
    ReplaceAll(readable, ",", ", ");
    ReplaceAll(readable, ")const", ") const");
    while (readable.ends_with(' ')) readable.pop_back();
    return readable;
}

// The names the DLL takes from others, readable; an import by ordinal is "DLL#ordinal".
std::set<std::string> ImportedNames(const vellix::FilePath& library) {
    const std::string text = vellix::ReadRegularFile(library, std::uint64_t{1} << 30, "library");
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::set<std::string> names;
    for (const vx::formats::PeImport& import : vx::formats::Imports(vx::formats::PeImage(bytes, library.string()))) {
        names.insert(import.name.empty() ? import.module + "#" + std::to_string(import.ordinal)
                                         : Readable(import.name));
    }
    return names;
}

}  // namespace

WINTEST(imports, UndecoratedNamesReadAsTheRowsWriteThem) {
    struct Undecorated {
        const char* decorated;
        const char* readable;
    };
    const Undecorated kNames[] = {
        {"?SetCString@DtString@@QAEXPBD@Z", "DtString::SetCString(char const*)"},
        {"?GetAsDouble@DtString@@QBENXZ", "DtString::GetAsDouble() const"},
        {"?SetString@DtString@@QAEXABV1@@Z", "DtString::SetString(DtString const&)"},
        {"??1WBaseResourceAccess@@UAE@XZ", "WBaseResourceAccess::~WBaseResourceAccess()"},
        {"??0WBaseResourceAccess@@QAE@PAUResourceFileInfo@0@@Z",
         "WBaseResourceAccess::WBaseResourceAccess(WBaseResourceAccess::ResourceFileInfo*)"},
        {"?AttrCompletelyEqual@AttributeBossUtilities@@SAFPAVIDtUnknown@@0@Z",
         "AttributeBossUtilities::AttrCompletelyEqual(IDtUnknown*, IDtUnknown*)"},
        {"?GetSystemScript@@YA?AW4ScriptCode@@XZ", "GetSystemScript()"},
        {"GetModuleFileNameA", "GetModuleFileNameA"},
    };
    for (const Undecorated& name : kNames) {
        cases.Case(name.decorated);
        cases.ExpectEqual(Readable(name.decorated), std::string(name.readable), "undecorated");
    }
}

WINTEST(imports, AreVellixsOperationsTheSystemsModuleNameAndTheLanguagesRuntime) {
    const std::set<std::string> imported = ImportedNames(vellix::Application::DefaultPlugInFolder() / "Corvalle.dll");
    const std::set<std::string> everyDll = ImportedNames(VX_IMPORT_BASELINE);
    for (const std::string& name : imported) {
        if (!everyDll.contains(name) && !tablecases::IsAllowedImport(name)) {
            cases.Fail("the plug-in imports what no row of cases/AllowedImports.cpp allows: " + name);
        }
    }
    // The plug-in asks the system itself, through no helper of Vellix's.
    cases.Expect(imported.contains("GetModuleFileNameA"), "the plug-in imports GetModuleFileNameA");
}
