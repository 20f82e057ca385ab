// A real number returned by value from host interfaces.
#pragma once

class DtReal {
public:
    constexpr DtReal(double value = 0.0) : fValue(value) {}  // NOLINT(google-explicit-constructor): a number
    constexpr operator double() const { return fValue; }     // NOLINT(google-explicit-constructor)
    constexpr double Value() const { return fValue; }

private:
    double fValue;
};
