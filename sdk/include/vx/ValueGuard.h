// Sets a variable for the length of a scope and restores its previous value on every
// path, also when an exception passes.
#pragma once

#include <utility>

template <typename T>
class ValueGuard {
public:
    ValueGuard(T& variable, T value) : fVariable(variable), fPrevious(std::exchange(variable, std::move(value))) {}
    ValueGuard(const ValueGuard&) = delete;
    ValueGuard& operator=(const ValueGuard&) = delete;
    ~ValueGuard() { fVariable = std::move(fPrevious); }

private:
    T& fVariable;
    T fPrevious;
};
