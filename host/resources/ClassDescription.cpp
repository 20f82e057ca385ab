/*
 * Decodes a class description in one forward pass: a name, two 32-bit IDs, then pairs of interface
 * and implementation IDs that run until a zero.
 */
#include "resources/Hex.h"
#include "resources/Records.h"
#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;

ClassDescription ParseClassDescription(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    ClassDescription description;
    description.name = reader.CString("the class name");
    description.classID = reader.U32("the class ID");
    description.parent = reader.U32("the parent class ID");
    for (;;) {
        // The closing zero has no implementation ID after it, so a class without bindings stores
        // just that zero.
        const std::uint32_t iid = reader.U32("an interface ID or the 0 that ends the bindings");
        if (iid == 0) break;
        description.bindings.push_back({iid, reader.U32("the implementation ID of interface " + Hex(iid))});
    }
    reader.ExpectEnd("the class description");
    return description;
}

}  // namespace vellix
