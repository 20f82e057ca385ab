// A thing the session tells, worded twice: for the console, which names its commands and
// controls as they are typed ("'with-next' refused \"9\"", "`unlock` it first"), and for a
// person at the page, who knows the controls by their labels and acts through buttons.
#pragma once

#include <string>

namespace vellix {

struct Words {
    std::string console;
    std::string person;

    // Words that name no command or control, told alike to both.
    static Words Alike(std::string text) { return {text, std::move(text)}; }
};

}  // namespace vellix
