/*
 * Reads a library file through one opened handle, which ElfImageOf hands to the format layer as a
 * callback that fetches bytes by offset. A FileError from opening or reading becomes a
 * ResourceError with the same text, so callers have one type to catch.
 */
#include "resources/LibraryFile.h"

#include "resources/ResourceStore.h"

namespace vellix {

RegularFile OpenLibraryFile(const FilePath& file) {
    try {
        return OpenRegularFile(file, kMaxLibraryFileSize, "library file");
    } catch (const FileError& error) {
        throw ResourceError(error.what());
    }
}

bool ReadLibraryAt(RegularFile& library, std::uint64_t offset, std::span<std::uint8_t> into) {
    try {
        return library.ReadAt(offset, into);
    } catch (const FileError& error) {
        throw ResourceError(error.what());
    }
}

vx::formats::ElfImage ElfImageOf(RegularFile& library, const FilePath& file) {
    return vx::formats::ElfImage(file.string(), library.Size(),
                                 [&library](std::uint64_t offset, std::span<std::uint8_t> into) {
                                     // Going through ReadLibraryAt, not library.ReadAt, keeps a
                                     // FileError raised during the image's reads from reaching
                                     // callers unconverted.
                                     return ReadLibraryAt(library, offset, into);
                                 });
}

std::vector<std::uint8_t> ReadElfSection(RegularFile& library, const FilePath& file, std::string_view sectionName) {
    const vx::formats::ElfImage image = ElfImageOf(library, file);
    return image.SectionBytes(image.Section(sectionName));
}

}  // namespace vellix
