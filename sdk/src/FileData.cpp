/*
 * Holds a file path with a flag for whether one was set, and transfers it through a stream.
 */
#include "vx/ISysFileData.h"

void WSysFileData::Set(const SysFile& file) {
    fFile.SetString(file);
    fHasFile = true;
}

const SysFile* WSysFileData::GetSysFile() { return fHasFile ? &fFile : nullptr; }

PlugInFileData::PlugInFileData(IDtUnknown* owner) : WSysFileData(owner) {}

PlugInFileData::~PlugInFileData() = default;

void PlugInFileData::ReadWrite(IDtStream* stream, ImplementationID) {
    if (!stream) return;
    if (stream->IsReading()) {
        SysFile file;
        stream->XferStoredString(file);
        Set(file);
    } else {
        SysFile file;
        // With no file set, a default SysFile is written, so the stream holds one string either
        // way.
        if (const SysFile* current = GetSysFile()) file.SetString(*current);
        stream->XferStoredString(file);
    }
}
