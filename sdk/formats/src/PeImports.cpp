#include "vx/formats/PeImports.h"

#include "vx/formats/ByteReader.h"

namespace vx::formats {
namespace {

constexpr std::size_t kImportDescriptorSize = 20;

struct ImportDescriptor {
    std::uint32_t lookupTable = 0;  // names or ordinals, by which the loader fills the address table
    std::uint32_t name = 0;
    std::uint32_t addressTable = 0;
    std::size_t lookupField = 0;
    std::size_t nameField = 0;

    bool IsEnd() const { return lookupTable == 0 && name == 0 && addressTable == 0; }
};

ImportDescriptor ReadDescriptor(ByteReader& reader) {
    ImportDescriptor descriptor;
    descriptor.lookupField = reader.Offset();
    descriptor.lookupTable = reader.U32("the import lookup table's address");
    reader.U32("the time stamp");
    reader.U32("the forwarder chain");
    descriptor.nameField = reader.Offset();
    descriptor.name = reader.U32("the address of the DLL's name");
    descriptor.addressTable = reader.U32("the import address table's address");
    return descriptor;
}

// The imports from one DLL: its lookup table's entries up to the zero entry, each a hint
// and a name or, with the top bit set, an ordinal.
void ReadModuleImports(const PeImage& image, const ImportDescriptor& descriptor, const std::string& module,
                       std::vector<PeImport>& imports) {
    const std::uint32_t table = descriptor.lookupTable != 0 ? descriptor.lookupTable : descriptor.addressTable;
    ByteReader entries = image.FromAddress(table, descriptor.lookupField, "the import lookup table of " + module);
    const std::uint64_t byOrdinal = image.IsWide() ? 1ull << 63 : 1ull << 31;
    for (;;) {
        const std::size_t entryField = entries.Offset();
        const std::uint64_t entry = image.IsWide() ? entries.U64("an import lookup entry of " + module)
                                                   : entries.U32("an import lookup entry of " + module);
        if (entry == 0) break;
        PeImport import{module, "", 0};
        if (entry & byOrdinal) {
            import.ordinal = static_cast<std::uint16_t>(entry);
        } else {
            const std::uint32_t hintAndName = static_cast<std::uint32_t>(entry & 0x7FFFFFFFu);
            ByteReader name = image.FromAddress(hintAndName, entryField, "the name of an import from " + module);
            name.U16("the import's hint");
            import.name = name.CString("the name of an import from " + module);
        }
        imports.push_back(std::move(import));
    }
}

}  // namespace

std::vector<PeImport> Imports(const PeImage& image) {
    const PeDataDirectory& directory = image.ImportDirectory();
    std::vector<PeImport> imports;
    if (directory.address == 0) return imports;
    ByteReader descriptors = image.FromAddress(directory.address, directory.field, "the import directory");
    for (;;) {
        descriptors.ExpectRoom(1, kImportDescriptorSize, "an import descriptor or the zero descriptor that ends them");
        const ImportDescriptor descriptor = ReadDescriptor(descriptors);
        if (descriptor.IsEnd()) break;
        const std::string module =
            image.FromAddress(descriptor.name, descriptor.nameField, "the name of an imported DLL")
                .CString("a DLL name");
        ReadModuleImports(image, descriptor, module, imports);
    }
    return imports;
}

}  // namespace vx::formats
