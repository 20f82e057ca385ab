// Searches of a widget tree: the widget and its descendants, depth first in stored order.
#pragma once

#include <vector>

#include "vx/IDtUnknown.h"

namespace scrivel {

// The first widget of the tree that has the interface, as that interface, referenced; or null.
IDtUnknown* QueryTreeFor(IDtUnknown* root, InterfaceID iid);

// The attribute classes that the observers of the tree's controls edit (their setup data,
// kAttributeObserverDataIID), each once, in order of first appearance.
std::vector<ClassID> ObservedAttributeClasses(IDtUnknown* root);

// Tells the setup data of every observer of the tree whether the target it is about to be
// shown may be changed, so that its enabling follows the coming target, not the last one.
void TellTargetReadOnly(IDtUnknown* root, bool readOnly);

}  // namespace scrivel
