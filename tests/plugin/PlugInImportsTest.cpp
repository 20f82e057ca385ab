// What the built Corvalle library takes from other libraries, read from the library file
// (its dynamic symbol table, or its import directory on Windows), held to the rows of what
// it may use (cases/AllowedImports.h).
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cases/AllowedImports.h"
#include "support/FileContents.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"
#include "vx/formats/ElfSymbols.h"
#include "vx/formats/PeImage.h"
#include "vx/formats/PeImports.h"

namespace {

std::string Demangled(const std::string& symbol) {
    if (!symbol.starts_with("_Z")) return symbol;
    int status = 0;
    char* readable = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    if (status != 0) return symbol;
    std::string name(readable);
    std::free(readable);
    return name;
}

// The names the library takes from others, demangled; on Windows an import by ordinal is
// named "DLL#ordinal".
std::set<std::string> ImportedSymbols(const std::filesystem::path& library) {
    const std::string contents = vxtest::FileContents(library);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
    std::set<std::string> symbols;
    if (vx::formats::PeImage::Recognizes(bytes)) {
        for (const vx::formats::PeImport& import :
             vx::formats::Imports(vx::formats::PeImage(bytes, library.string()))) {
            symbols.insert(import.name.empty() ? import.module + "#" + std::to_string(import.ordinal)
                                               : Demangled(import.name));
        }
    } else {
        for (const std::string& symbol :
             vx::formats::UndefinedDynamicSymbols(vx::formats::ElfImage::InMemory(bytes, library.string()))) {
            symbols.insert(Demangled(symbol));
        }
    }
    return symbols;
}

TEST(PlugInImports, AreVellixsOperationsTheSystemsModuleNameAndTheLanguagesRuntime) {
    const std::set<std::string> imported =
        ImportedSymbols(vxtest::BuiltPlugInFolder() / vxtest::LibraryFile("Corvalle"));
    const std::set<std::string> startUp = ImportedSymbols(VX_IMPORT_BASELINE);
    std::string refused;
    for (const std::string& symbol : imported) {
        if (!startUp.contains(symbol) && !tablecases::IsAllowedImport(symbol)) refused += "\n  " + symbol;
    }
    EXPECT_EQ(refused, "") << "the plug-in imports what no row of cases/AllowedImports.cpp allows:" << refused;
    // The plug-in asks the system itself, through no helper of Vellix's.
    EXPECT_TRUE(imported.contains("GetModuleFileNameA"));
}

}  // namespace
