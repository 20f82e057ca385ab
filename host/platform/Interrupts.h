// Ctrl-C in an interactive console: it never ends the program at once, and so never loses
// the person's unsaved work. At the prompt it drops the line being typed (and on an empty line
// the console hears of it); while a command runs, the command stops at its next safe point
// with Interrupted, and the console goes back to its prompt.
#pragma once

#include <stdexcept>

namespace vellix {

class Interrupted : public std::runtime_error {
public:
    Interrupted() : std::runtime_error("interrupted: the command stopped, and the story is as the command left it") {}
};

// While one lives, Ctrl-C is the console's, as above; before and after, it is the system's.
class InterruptHandling {
public:
    InterruptHandling();
    ~InterruptHandling();
    InterruptHandling(const InterruptHandling&) = delete;
    InterruptHandling& operator=(const InterruptHandling&) = delete;
};

// Throws Interrupted when Ctrl-C came since the last ForgetInterrupt; for the safe points of
// long commands. Nothing to do without an InterruptHandling.
void CheckInterrupt();
// Forgets a Ctrl-C that came while a command ran: the next prompt starts afresh.
void ForgetInterrupt();

namespace interrupts {
// For the line editor: a descriptor that becomes readable when Ctrl-C comes (-1 without an
// InterruptHandling, and on Windows), and the taking of what came.
int ReadableOnInterrupt();
bool TakeInterrupt();
}  // namespace interrupts

}  // namespace vellix
