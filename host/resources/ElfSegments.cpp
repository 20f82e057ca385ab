#include "resources/ElfSegments.h"

#include "resources/LibraryFile.h"
#include "resources/ResourceStore.h"

namespace vellix {
namespace {
// The machine a library must be built for to load into this program (ELF e_machine); 0
// where the check is left to the system's loader.
#if defined(__x86_64__)
constexpr std::uint16_t kThisMachine = 62;
#elif defined(__aarch64__)
constexpr std::uint16_t kThisMachine = 183;
#else
constexpr std::uint16_t kThisMachine = 0;
#endif
}  // namespace

void CheckLoadableSegments(const FilePath& path) {
    RegularFile library = OpenLibraryFile(path);
    vx::formats::ElfImage::ExpectRoomForHeader(path.string(), library.Size());
    const vx::formats::ElfImage image = ElfImageOf(library, path);
    // The system's loader would refuse a library of another machine with a reason that
    // names no machine at all.
    const vx::formats::ElfHeader& header = image.Header();
    if (kThisMachine != 0 && header.machine != kThisMachine) {
        image.Fail(header.machineField, "expected a library for machine " + std::to_string(kThisMachine) +
                                            " (this program's), found one for machine " +
                                            std::to_string(header.machine));
    }
    const std::vector<vx::formats::ElfSegment> segments = image.Segments();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const vx::formats::ElfSegment& segment = segments[i];
        if (segment.type == vx::formats::kElfLoadSegment &&
            (segment.offset > image.Size() || segment.fileSize > image.Size() - segment.offset)) {
            image.Fail(segment.headerOffset,
                       "loadable segment " + std::to_string(i) + " needs bytes " + std::to_string(segment.offset) +
                           " to " + std::to_string(segment.offset + segment.fileSize) + ", but the file has " +
                           std::to_string(image.Size()) + ": it is cut short");
        }
    }
}

}  // namespace vellix
