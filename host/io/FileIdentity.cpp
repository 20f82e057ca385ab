/*
 * Takes the identity of a file just read, and tells whether two names lead to one file, both
 * through the system's own record of it.
 */
#include "io/FileIdentity.h"

#include "io/ContentHash.h"
#include "io/RegularFile.h"
#include "io/ReplacementSteps.h"

namespace vellix {

FileIdentity IdentifyReadFile(const FilePath& name, std::string_view bytes) {
    FileIdentity identity;
    identity.file = ResolvedPath(name, "cannot open it");
    if (const std::error_code error = replacement::ReadIdentity(identity.file, identity)) {
        throw FileError(name.string() + ": cannot open it: reading what it is: " + error.message());
    }
    identity.hash = ContentHash::Of(bytes);
    return identity;
}

bool SameFile(const FilePath& a, const FilePath& b) {
    if (a == b) return true;
    FileIdentity first;
    FileIdentity second;
    // An error code counts as true on failure, so two different names match only when both
    // identities could be read.
    return !replacement::ReadIdentity(a, first) && !replacement::ReadIdentity(b, second) &&
           first.device == second.device && first.index == second.index;
}

}  // namespace vellix
