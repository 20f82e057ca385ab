/*
 * Opens library files and connects their streams to ElfImage, which does the parsing.
 */
#include "resources/LibraryFile.h"

#include "resources/ResourceStore.h"

namespace vellix {

RegularFile OpenLibraryFile(const std::filesystem::path& file) {
    try {
        return OpenRegularFile(file, kMaxLibraryFileSize, "library file");
    } catch (const FileError& error) {
        throw ResourceError(error.what());
    }
}

vx::formats::ElfImage ElfImageOf(RegularFile& library, const std::filesystem::path& file) {
    std::ifstream& stream = library.stream;
    // The image reads through a reference to library's stream, so library must stay alive and open
    // as long as the image is read from.
    return vx::formats::ElfImage(
        file.string(), library.size, [&stream](std::uint64_t offset, std::span<std::uint8_t> into) {
            // Each request seeks for itself, whatever was read before; a short read returns false.
            stream.seekg(static_cast<std::streamoff>(offset));
            stream.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
            return static_cast<bool>(stream);
        });
}

std::vector<std::uint8_t> ReadElfSection(RegularFile& library, const std::filesystem::path& file,
                                         std::string_view sectionName) {
    const vx::formats::ElfImage image = ElfImageOf(library, file);
    return image.SectionBytes(image.Section(sectionName));
}

}  // namespace vellix
