/*
 * Builds objects and hands them out with a single reference, lists the class bindings that no
 * factory serves, and passes on reports.
 */
#include "objects/ObjectModel.h"

#include <cstdio>

#include "characters/TerminalText.h"
#include "objects/HostObject.h"
#include "vx/FaultInjection.h"
#include "vx/InterfacePtr.h"

namespace vellix {

IDtUnknown* ObjectModel::CreateAs(ClassID classID, InterfaceID iid) {
    vx::FaultPoint("CreateObject");
    auto* object = new HostObject(*this, classID);
    // This reference is dropped when root leaves scope. What QueryInterface returned then keeps
    // the object alive; after a null result the object is destroyed.
    object->AddRef();
    const auto root = InterfacePtr<IDtUnknown>::Adopt(object);
    return root->QueryInterface(iid);
}

std::vector<ObjectModel::UnresolvedBinding> ObjectModel::UnresolvedBindings() const {
    std::vector<UnresolvedBinding> unresolved;
    for (const auto& [classID, entry] : fClasses.All()) {
        for (const ClassBinding& binding : entry.description.bindings) {
            if (!fFactories.Find(binding.implementation)) {
                unresolved.push_back({classID, binding.iid, binding.implementation});
            }
        }
    }
    return unresolved;
}

void ObjectModel::Report(const std::string& message) {
    // Count and text are set first, so a reporter that asks for them finds this report.
    ++fReports;
    fLastReport = message;
    if (fReporter) {
        fReporter(message);
    } else {
        std::fprintf(stderr, "vellix: %s\n", Shown(message).c_str());
    }
}

}  // namespace vellix
