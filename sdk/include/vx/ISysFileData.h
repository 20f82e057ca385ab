// The file an object names as its own (kSysFileDataIID).
#pragma once

#include "vx/DtString.h"
#include "vx/IDtStream.h"
#include "vx/ImplementationOf.h"

class ISysFileData : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kSysFileDataIID;

    virtual void Set(const SysFile& file) = 0;  // 3
    // The object's file; null while none is set.
    virtual const SysFile* GetSysFile() = 0;  // 4
};

// Vellix's file data: keeps one file.
class WSysFileData : public ImplementationOf<ISysFileData> {
public:
    explicit WSysFileData(IDtUnknown* owner) : ImplementationOf(owner) {}
    void Set(const SysFile& file) override;
    const SysFile* GetSysFile() override;

protected:
    ~WSysFileData() = default;
    bool HasFile() const { return fHasFile; }

private:
    SysFile fFile;
    bool fHasFile = false;
};

// File data of a plug-in's object, with the file as its persistent data.
class PlugInFileData : public WSysFileData {
public:
    explicit PlugInFileData(IDtUnknown* owner);
    // Reads or writes the file as a stored string.
    virtual void ReadWrite(IDtStream* stream, ImplementationID implementation);
    virtual ~PlugInFileData();
};
