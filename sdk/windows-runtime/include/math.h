// Wine's math.h, with the long double functions that libc++'s <cmath> names and the few
// functions of ucrtbase.dll that Wine's header leaves out. In the Windows compiler's
// layout long double is double, so each long double function is its double form.
#pragma once

#include_next <math.h>

extern "C" {
// These come before the macros because erfcl below is generated as a call to erfc, and nexttowardl
// calls nexttoward, so both must be declared by then.
double __cdecl erfc(double);
float __cdecl erfcf(float);
double __cdecl nexttoward(double, long double);
float __cdecl nexttowardf(float, long double);
}

// Pastes an l onto the name: VX_LONG_DOUBLE_1(acos) defines acosl, which returns acos of its
// argument. The cast makes the double form an exact match wherever overloads for other types are
// visible.
#define VX_LONG_DOUBLE_1(name) \
    inline long double name##l(long double x) { return name(static_cast<double>(x)); }
// The arguments keep their order, which matters to atan2, fmod and pow.
#define VX_LONG_DOUBLE_2(name)                                       \
    inline long double name##l(long double x, long double y) {       \
        return name(static_cast<double>(x), static_cast<double>(y)); \
    }
// A function fits these lists only if its arguments and result are all floating-point; those that
// take an int, a long or a pointer are written out further down.
VX_LONG_DOUBLE_1(acos)
VX_LONG_DOUBLE_1(acosh)
VX_LONG_DOUBLE_1(asin)
VX_LONG_DOUBLE_1(asinh)
VX_LONG_DOUBLE_1(atan)
VX_LONG_DOUBLE_2(atan2)
VX_LONG_DOUBLE_1(atanh)
VX_LONG_DOUBLE_1(cbrt)
VX_LONG_DOUBLE_1(ceil)
VX_LONG_DOUBLE_1(cos)
VX_LONG_DOUBLE_1(cosh)
VX_LONG_DOUBLE_1(erf)
VX_LONG_DOUBLE_1(erfc)
VX_LONG_DOUBLE_1(exp)
VX_LONG_DOUBLE_1(exp2)
VX_LONG_DOUBLE_1(expm1)
VX_LONG_DOUBLE_1(fabs)
VX_LONG_DOUBLE_2(fdim)
VX_LONG_DOUBLE_1(floor)
VX_LONG_DOUBLE_2(fmax)
VX_LONG_DOUBLE_2(fmin)
VX_LONG_DOUBLE_2(fmod)
VX_LONG_DOUBLE_2(hypot)
VX_LONG_DOUBLE_1(lgamma)
VX_LONG_DOUBLE_1(log)
VX_LONG_DOUBLE_1(log10)
VX_LONG_DOUBLE_1(log1p)
VX_LONG_DOUBLE_1(log2)
VX_LONG_DOUBLE_1(logb)
VX_LONG_DOUBLE_1(nearbyint)
VX_LONG_DOUBLE_2(nextafter)
VX_LONG_DOUBLE_2(pow)
VX_LONG_DOUBLE_2(remainder)
VX_LONG_DOUBLE_1(sin)
VX_LONG_DOUBLE_1(sinh)
VX_LONG_DOUBLE_1(sqrt)
VX_LONG_DOUBLE_1(tan)
VX_LONG_DOUBLE_1(tanh)
VX_LONG_DOUBLE_1(tgamma)
#undef VX_LONG_DOUBLE_1
#undef VX_LONG_DOUBLE_2

inline long double nexttowardl(long double x, long double y) { return nexttoward(static_cast<double>(x), y); }
// The exponent goes straight to the caller's int: 8.0 gives 0.5 with exponent 4, and ldexpl(0.5,
// 4) gives 8.0 back.
inline long double frexpl(long double x, int* exponent) { return frexp(static_cast<double>(x), exponent); }
inline long double ldexpl(long double x, int exponent) { return ldexp(static_cast<double>(x), exponent); }
inline int ilogbl(long double x) { return ilogb(static_cast<double>(x)); }
inline long double modfl(long double x, long double* integral) {
    // modf wants a double*, and a long double* is a different type even where the layouts agree,
    // so the whole part passes through this local. For -3.25 the result is -0.25 and *integral
    // becomes -3.
    double whole = 0;
    const double fraction = modf(static_cast<double>(x), &whole);
    *integral = whole;
    return fraction;
}
inline long double remquol(long double x, long double y, int* quotient) {
    return remquo(static_cast<double>(x), static_cast<double>(y), quotient);
}
inline long double scalblnl(long double x, long exponent) { return scalbln(static_cast<double>(x), exponent); }
inline long double scalbnl(long double x, int exponent) { return scalbn(static_cast<double>(x), exponent); }
