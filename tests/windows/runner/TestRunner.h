// A small test runner for the Windows-layout build, in place of GoogleTest, which needs
// the streams that this build's C++ library lacks. A test is a function that runs one case
// or a table of them; each check that does not hold prints one line naming the test, the
// case and what failed, and the last line counts the cases: "N passed, N failed".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "vx/DtString.h"

namespace wintest {

// Shows a value in a failure line.
std::string Shown(const std::string& text);
std::string Shown(std::string_view text);
std::string Shown(const char* text);
std::string Shown(const std::u16string& text);
std::string Shown(const DtString& text);
std::string Shown(const void* pointer);
template <typename Number>
requires std::is_arithmetic_v<Number> std::string Shown(Number number) { return std::to_string(number); }

class Cases {
public:
    explicit Cases(std::string test) : fTest(std::move(test)) {}

    // Starts the next case of a table, named in its failure lines.
    void Case(std::string name);
    // Fails the current case with `what` unless `holds`.
    void Expect(bool holds, const std::string& what);
    template <typename Actual, typename Expected>
    void ExpectEqual(const Actual& actual, const Expected& expected, const std::string& what) {
        if (!(actual == expected)) Fail(what + ": " + Shown(actual) + ", expected " + Shown(expected));
    }
    void Fail(const std::string& what);

    int Passed() const { return fPassed; }
    int Failed() const { return fFailed; }
    // Ends the last case.
    void Finish();

private:
    void Count();

    std::string fTest;
    std::string fCase;
    // The test runs as one case until it names its first; what failed before then counts.
    bool fUnnamed = true;
    bool fCaseFailed = false;
    int fPassed = 0;
    int fFailed = 0;
};

using TestFunction = void (*)(Cases& cases);

// Each test registers itself, in a group that one run of the runner runs.
struct Registration {
    Registration(const char* group, const char* name, TestFunction run);
};

// Runs every test of the group (all when empty), prints the failures and the count; the
// result for the program's exit: 0 when every case passed.
int RunGroup(std::string_view group);

}  // namespace wintest

#define WINTEST(group, name)                                                                          \
    static void group##_##name(wintest::Cases& cases);                                                \
    static const wintest::Registration group##_##name##_registration(#group, #name, &group##_##name); \
    static void group##_##name(wintest::Cases& cases)
