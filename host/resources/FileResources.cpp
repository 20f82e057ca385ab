/*
 * Borrows the store that the lookup finds, or opens one and owns it in fRead.
 */
#include "resources/FileResources.h"

namespace vellix {

FileResources::FileResources(const std::string& file, const LoadedResources& loaded)
    : fStore(loaded ? loaded(file) : nullptr) {
    if (!fStore) {
        fRead = OpenLibraryResources(file);
        fStore = fRead.get();
    }
}

}  // namespace vellix
