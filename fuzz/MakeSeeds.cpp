// Writes the seed inputs of every fuzz target from a built plug-in library: the library's
// resource container whole and one container per resource type, each wrapped in a small
// ELF file too, and every resource alone for the target that reads its type.
//
//   fuzz_make_seeds LIBRARY CORPUS_DIRECTORY
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "SeedFiles.h"
#include "ViewInput.h"
#include "resources/LibraryFile.h"
#include "resources/Records.h"
#include "vx/formats/Container.h"
#include "vx/ids/VellixIDs.h"

namespace {

using namespace vellix;

// Types absent here still get container seeds; they only miss the seeds of single resources, since
// no target reads such a type alone.
const std::map<std::uint32_t, std::string> kTargetOfType = {
    {kVersionInfoResourceType, "version_info"}, {kClassDescriptionResourceType, "class_description"},
    {kDependencyResourceType, "dependency"},    {kPlugInVersionResourceType, "plugin_version"},
    {kViewResourceType, "view_tree"},           {kLocaleIndexResourceType, "locale_index"},
    {kStringTableResourceType, "string_table"}, {kIDListResourceType, "id_list"},
};

// Puts every seed in a folder named after its target and starts its file name with the library's
// stem, so that seeds from several libraries can share one corpus. With prefix Corvalle, a
// resource of type 7 and id 100 becomes Corvalle-type7-id100. Writing the same target and name
// again replaces the file but still raises the count.
class SeedWriter {
public:
    SeedWriter(std::filesystem::path corpus, std::string prefix)
        : fCorpus(std::move(corpus)), fPrefix(std::move(prefix)) {}

    void Write(const std::string& target, const std::string& name, std::span<const std::uint8_t> bytes) {
        const std::filesystem::path directory = fCorpus / target;
        std::filesystem::create_directories(directory);
        const std::filesystem::path file = directory / (fPrefix + name);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + file.string());
        ++fCount;
    }

    // The container for the targets that read containers, and inside an ELF file.
    void WriteContainer(const std::string& name, std::span<const std::uint8_t> container) {
        // Two targets take the same bare container bytes, so the file is written once under each;
        // a container therefore adds three to the count.
        Write("resource_container", name + ".vxrsrc", container);
        Write("resource_dump", name + ".vxrsrc", container);
        Write("elf_section", name + ".so", fuzz::BuildElfFile(container));
    }

    int Count() const { return fCount; }

private:
    std::filesystem::path fCorpus;
    std::string fPrefix;
    int fCount = 0;
};

// Collects class and parent pairs from the class descriptions, which a view resource does not
// carry itself. A class whose parent is 0 has no link to record and is left out.
fuzz::ParentTable ParentsInFile(const std::vector<ResourceEntry>& entries, const std::string& fileName) {
    fuzz::ParentTable parents;
    for (const ResourceEntry& entry : entries) {
        if (entry.type != kClassDescriptionResourceType) continue;
        const ClassDescription description = ParseClassDescription(entry, fileName);
        if (description.parent != 0) parents.emplace_back(description.classID, description.parent);
    }
    return parents;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_make_seeds LIBRARY CORPUS_DIRECTORY\n";
        return 2;
    }
    try {
        const std::filesystem::path library = argv[1];
        const std::string fileName = library.string();
        RegularFile file = OpenLibraryFile(library);
        // The entries refer to their bytes through spans, so this buffer has to outlive the last
        // seed written from them.
        const std::vector<std::uint8_t> container = ReadElfSection(file, library, ".vxrsrc");
        const std::vector<ResourceEntry> entries = vx::formats::ReadContainer(container, fileName);
        const fuzz::ParentTable parents = ParentsInFile(entries, fileName);

        SeedWriter seeds(argv[2], library.stem().string());
        // The empty name leaves just the stem: Corvalle.so gives Corvalle.vxrsrc and Corvalle.so
        // in the target folders.
        seeds.WriteContainer("", container);
        // Entries are sorted by type, so each type is one run of them.
        for (auto first = entries.begin(); first != entries.end();) {
            // Finds the end of the run that starts at first. Types 5, 5, 9 give a run of two
            // entries and then a run of one. Were a type split over two runs, the second container
            // would get the same name and replace the first.
            const auto last = std::find_if(first, entries.end(), [&](const auto& e) { return e.type != first->type; });
            const std::string typeName = "-type" + std::to_string(first->type);
            seeds.WriteContainer(typeName, vx::formats::WriteContainer(std::span(first, last)));
            const auto target = kTargetOfType.find(first->type);
            // The target is tested in the loop condition, so a type without one skips the loop and
            // the missing map entry is never dereferenced.
            for (auto entry = first; target != kTargetOfType.end() && entry != last; ++entry) {
                const std::string name = typeName + "-id" + std::to_string(entry->id);
                // A view's seed also carries the library's parent table, encoded in the form the
                // view target takes as its input; other types are stored as their plain bytes.
                if (entry->type == kViewResourceType) {
                    seeds.Write(target->second, name, fuzz::EncodeViewInput(parents, entry->data));
                } else {
                    seeds.Write(target->second, name, entry->data);
                }
            }
            first = last;
        }
        // A library with two types and four resources, all with a target, gives 3 containers times
        // 3 files plus 4 single seeds, 13 in all.
        std::cout << seeds.Count() << " seed files written\n";
    } catch (const std::exception& error) {
        std::cerr << "fuzz_make_seeds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
