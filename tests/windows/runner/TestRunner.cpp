/*
 * Gathers tests as their static Registration objects are built, then runs those of one group and
 * turns the totals into an exit code. RunGroup gives each test its own Cases and reads the totals
 * only after Finish, since a case is counted when the next one starts or the test ends. A failed
 * check prints at once and marks its case, so two failures in one case count as one.
 */
#include "TestRunner.h"

#include <stdio.h>

#include <exception>
#include <vector>

namespace wintest {
namespace {
struct Test {
    const char* group;
    const char* name;
    TestFunction run;
};

// Built at the first call, so that a registration in another unit can add to it in whatever order
// the units' static objects are built.
std::vector<Test>& Tests() {
    static std::vector<Test> tests;
    return tests;
}
}  // namespace

std::string Shown(const std::string& text) { return "\"" + text + "\""; }
std::string Shown(std::string_view text) { return Shown(std::string(text)); }
std::string Shown(const char* text) { return text ? Shown(std::string(text)) : "null"; }
std::string Shown(const std::u16string& text) { return Shown(vx::Utf16ToUtf8(text)); }
std::string Shown(const DtString& text) { return Shown(text.ToUTF8()); }
std::string Shown(const void* pointer) {
    char text[32];
    snprintf(text, sizeof text, "%p", pointer);
    return text;
}

void Cases::Case(std::string name) {
    // A table of three rows with no earlier failure counts two cases here and the third in Finish.
    if (!fUnnamed || fCaseFailed) Count();
    fCase = std::move(name);
    fUnnamed = false;
    fCaseFailed = false;
}

void Cases::Expect(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

void Cases::Fail(const std::string& what) {
    fCaseFailed = true;
    printf("FAILED %s%s%s: %s\n", fTest.c_str(), fCase.empty() ? "" : "/", fCase.c_str(), what.c_str());
}

void Cases::Count() { (fCaseFailed ? fFailed : fPassed) += 1; }

void Cases::Finish() { Count(); }

Registration::Registration(const char* group, const char* name, TestFunction run) {
    Tests().push_back({group, name, run});
}

int RunGroup(std::string_view group) {
    int passed = 0;
    int failed = 0;
    for (const Test& test : Tests()) {
        if (!group.empty() && group != test.group) continue;
        Cases cases(std::string(test.group) + "." + test.name);
        try {
            test.run(cases);
        } catch (const std::exception& fault) {
            cases.Fail(std::string("threw: ") + fault.what());
        }
        cases.Finish();
        passed += cases.Passed();
        failed += cases.Failed();
    }
    printf("%d passed, %d failed\n", passed, failed);
    // A group name that matches no test passes nothing and so gives 1, not a silent success.
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace wintest
