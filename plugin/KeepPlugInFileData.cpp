/*
 * Copies the plug-in's resource file into the file data once, at construction, and registers the
 * class with a read-write function.
 */
#include "plugin/KeepPlugInFileData.h"

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "plugin/KeepResourceAccess.h"

KeepPlugInFileData::KeepPlugInFileData(IDtUnknown* owner) : PlugInFileData(owner) {
    KeepResourceAccess access;
    // When no file is available Set is not called, and the data stays as the base constructed it.
    if (const SysFile* file = access.GetResourceFile()) Set(*file);
}

KeepPlugInFileData::~KeepPlugInFileData() = default;

namespace {
// The fourth argument lets the registry's owner stream the object through its ReadWrite.
constinit ImplementationFactory gKeepPlugInFileDataFactory(kKeepPlugInFileDataImpl,
                                                           &ConstructForOwner<KeepPlugInFileData>,
                                                           &DestroyAndFree<KeepPlugInFileData>,
                                                           &ReadWriteObject<KeepPlugInFileData>);
}

ImplementationFactory* KeepPlugInFileDataFactory() { return &gKeepPlugInFileDataFactory; }
