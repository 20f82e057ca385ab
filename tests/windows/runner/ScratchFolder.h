// A folder of its own in the system's temporary folder for one test's files, removed with
// the files in it when the test ends.
#pragma once

#include "io/FilePath.h"

namespace wintest {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const vellix::FilePath& Path() const { return fPath; }

private:
    vellix::FilePath fPath;
};

}  // namespace wintest
