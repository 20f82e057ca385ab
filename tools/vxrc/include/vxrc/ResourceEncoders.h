// One encoder per resource kind. Each reads the fields of one resource (a map that also
// holds its 'id') and fills the resource's bytes and any references to other resources.
#pragma once

#include "vxrc/Resource.h"
#include "vxrc/SourceNode.h"

namespace vxrc {

// Type 100: name, class, parent, bindings, 0.
void EncodeClassDescription(const SourceNode& fields, Resource& resource);
// Type 119: the plug-in version record.
void EncodePlugInVersion(const SourceNode& fields, Resource& resource);
// Type 117: the plug-in that this one needs.
void EncodeDependency(const SourceNode& fields, Resource& resource);
// Type 16: version information laid out as Windows stores it.
void EncodeVersionInfo(const SourceNode& fields, Resource& resource);
// Type 501: a widget tree.
void EncodeView(const SourceNode& fields, Resource& resource);
// Type 503: resource per locale code.
void EncodeLocaleIndex(const SourceNode& fields, Resource& resource);
// Type 504: key and translation pairs of one locale.
void EncodeStringTable(const SourceNode& fields, Resource& resource);
// Type 505: a counted list of IDs.
void EncodeIDList(const SourceNode& fields, Resource& resource);

}  // namespace vxrc
