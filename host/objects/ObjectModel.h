// Vellix's object model: an object of a class aggregates one implementation per interface,
// as the class and its parents bind them, and holds the one reference count that every
// interface of it shares.
#pragma once

#include <functional>
#include <string>

#include "objects/ClassTable.h"
#include "objects/FactoryTable.h"
#include "objects/ObjectAccounting.h"
#include "vx/IDtUnknown.h"
#include "vx/InterfacePtr.h"

namespace vellix {

class ObjectModel {
public:
    ClassTable& Classes() { return fClasses; }
    const ClassTable& Classes() const { return fClasses; }
    FactoryTable& Factories() { return fFactories; }
    const FactoryTable& Factories() const { return fFactories; }
    ObjectAccounting& Accounting() { return fAccounting; }
    const ObjectAccounting& Accounting() const { return fAccounting; }

    // A new object of the class as `Interface`, holding its one reference. Throws
    // ObjectError, naming the class and the implementation, for an unknown class, a binding
    // that no factory serves, or a create function that yields null; null when the object
    // lacks the interface (the object is then destroyed again).
    template <typename Interface>
    InterfacePtr<Interface> Create(ClassID classID) {
        return InterfacePtr<Interface>::Adopt(CreateAs(classID, Interface::kIID));
    }
    // The same for an interface ID known only at run time.
    InterfacePtr<IDtUnknown> Create(ClassID classID, InterfaceID iid) {
        return InterfacePtr<IDtUnknown>::Adopt(CreateAs(classID, iid));
    }

    // Bindings of described classes that no registered factory serves, for `vellix info`.
    struct UnresolvedBinding {
        ClassID classID;
        InterfaceID iid;
        ImplementationID implementation;
    };
    std::vector<UnresolvedBinding> UnresolvedBindings() const;

    // Where reports about objects that could not be built go (default: standard error).
    void SetReporter(std::function<void(const std::string&)> reporter) { fReporter = std::move(reporter); }
    void Report(const std::string& message);
    // How many reports were made, and the last of them: so that whoever builds many objects at
    // once (a view) can tell that one of them was not built.
    std::size_t CountReports() const { return fReports; }
    const std::string& LastReport() const { return fLastReport; }

private:
    // The new object's interface with its one reference, or null.
    IDtUnknown* CreateAs(ClassID classID, InterfaceID iid);

    ClassTable fClasses;
    FactoryTable fFactories;
    ObjectAccounting fAccounting;
    std::function<void(const std::string&)> fReporter;
    std::size_t fReports = 0;
    std::string fLastReport;
};

}  // namespace vellix
