/*
 * Points fStore at the store of the running application's loader, or else at one it opens and owns
 * in fRead.
 */
#include "app/FileResources.h"

#include "app/Application.h"

namespace vellix {

FileResources::FileResources(const std::string& file) : fStore(nullptr) {
    if (Application* app = Application::Running()) fStore = app->PlugIns().ResourcesOf(file);
    if (!fStore) {
        fRead = OpenLibraryResources(file);
        fStore = fRead.get();
    }
}

}  // namespace vellix
