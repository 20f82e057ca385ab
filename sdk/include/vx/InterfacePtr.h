// Holds one reference on a counted interface and releases it on every path.
#pragma once

#include <type_traits>
#include <utility>

#include "vx/IDtUnknown.h"

template <typename Interface>
class InterfacePtr {
    static_assert(std::is_base_of_v<IDtUnknown, Interface>, "InterfacePtr holds host interfaces");

public:
    InterfacePtr() = default;
    // Queries `from` for the interface's own ID; null when `from` is null or lacks it.
    explicit InterfacePtr(IDtUnknown* from) : InterfacePtr(from, Interface::kIID) {
        static_assert(std::is_same_v<Interface, IDtUnknown> || Interface::kIID != IDtUnknown::kIID,
                      "the interface names no ID of its own (static constexpr InterfaceID kIID)");
    }
    // A pointer to the interface itself has a reference to adopt (Adopt) or is borrowed;
    // querying it for its own ID is never what was meant.
    template <typename Own,
              typename = std::enable_if_t<std::is_same_v<Own, Interface> && !std::is_same_v<Own, IDtUnknown>>>
    explicit InterfacePtr(Own*) = delete;
    // Queries `from` for `iid`, an ID known only at run time; null when `from` is null or
    // lacks the interface. A class description may bind `iid` to an implementation of
    // another interface: that one is no `Interface`, and counts as missing rather than
    // being used as one.
    InterfacePtr(IDtUnknown* from, InterfaceID iid) : fInterface(Typed(from ? from->QueryInterface(iid) : nullptr)) {}
    // Adopts a reference that a creation or a query for some interface ID gave: null, and
    // the reference given back, when it is no `Interface`.
    static InterfacePtr Adopt(IDtUnknown* referenced) { return InterfacePtr(Adopting{}, Typed(referenced)); }
    InterfacePtr(const InterfacePtr&) = delete;
    InterfacePtr& operator=(const InterfacePtr&) = delete;
    InterfacePtr(InterfacePtr&& other) noexcept : fInterface(std::exchange(other.fInterface, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr&& other) noexcept {
        if (this != &other) InterfacePtr(std::move(other)).swap(*this);
        return *this;
    }
    ~InterfacePtr() { reset(); }

    Interface* get() const { return fInterface; }
    Interface* operator->() const { return fInterface; }
    Interface& operator*() const { return *fInterface; }
    explicit operator bool() const { return fInterface != nullptr; }

    // Releases the held reference.
    void reset() {
        if (Interface* old = std::exchange(fInterface, nullptr)) old->Release();
    }
    void swap(InterfacePtr& other) noexcept { std::swap(fInterface, other.fInterface); }
    // Hands the reference to the caller.
    [[nodiscard]] Interface* release() { return std::exchange(fInterface, nullptr); }

private:
    struct Adopting {};
    InterfacePtr(Adopting, Interface* referenced) : fInterface(referenced) {}

    static Interface* Typed(IDtUnknown* found) {
        if constexpr (std::is_same_v<Interface, IDtUnknown>) {
            return found;
        } else {
            auto* typed = dynamic_cast<Interface*>(found);
            if (found && !typed) found->Release();
            return typed;
        }
    }

    Interface* fInterface = nullptr;
};
