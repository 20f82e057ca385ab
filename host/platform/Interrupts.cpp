/*
 * Turns Ctrl-C into a flag that running commands poll through CheckInterrupt, and outside Windows
 * also into a byte in a pipe that a waiting reader can watch. InterruptHandling installs and
 * removes the handler; the state is global, because a handler receives no object, so one instance
 * should live at a time.
 */
#include "platform/Interrupts.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "io/FileDescriptor.h"
#endif

namespace vellix {
namespace {

std::atomic<bool> gInterrupted{false};

#ifdef _WIN32
// Windows calls this on a thread of its own, hence the atomic flag. FALSE passes other events on
// to the next handler.
BOOL WINAPI NoteInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT) return FALSE;
    gInterrupted = true;
    return TRUE;
}
#else
// Ctrl-C writes a byte here too, so that the key reader, waiting for the terminal and this
// pipe at once, hears of it whenever it comes.
int gInterruptPipe[2] = {-1, -1};

void NoteInterrupt(int) {
    gInterrupted = true;
    const char byte = 1;
    // The pipe does not block, so a full one makes this fail rather than hang; the bytes already
    // waiting wake the reader.
    [[maybe_unused]] const ssize_t written = write(gInterruptPipe[1], &byte, 1);
}

void DrainInterruptPipe() {
    char drained[16];
    while (gInterruptPipe[0] >= 0 && read(gInterruptPipe[0], drained, sizeof drained) > 0) {
    }
}

struct HandlerState {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
    struct sigaction previous {};
    bool catching = false;
};
HandlerState gHandler;
#endif

}  // namespace

#ifdef _WIN32
InterruptHandling::InterruptHandling() { SetConsoleCtrlHandler(NoteInterrupt, TRUE); }
InterruptHandling::~InterruptHandling() { SetConsoleCtrlHandler(NoteInterrupt, FALSE); }
int interrupts::ReadableOnInterrupt() { return -1; }
#else
InterruptHandling::InterruptHandling() {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
    gHandler.readEnd = FileDescriptor(ends[0]);
    gHandler.writeEnd = FileDescriptor(ends[1]);
    gInterruptPipe[0] = ends[0];
    gInterruptPipe[1] = ends[1];
    struct sigaction interrupt {};
    interrupt.sa_handler = NoteInterrupt;
    sigemptyset(&interrupt.sa_mask);
    interrupt.sa_flags = SA_RESTART;
    sigaction(SIGINT, &interrupt, &gHandler.previous);
    gHandler.catching = true;
}

InterruptHandling::~InterruptHandling() {
    if (!gHandler.catching) return;
    // The old handler returns before the ends close, so no signal writes to a closed descriptor.
    sigaction(SIGINT, &gHandler.previous, nullptr);
    gHandler.catching = false;
    // The ends close after this, once nothing reaches them any more.
    gInterruptPipe[0] = gInterruptPipe[1] = -1;
    gHandler.readEnd.Close();
    gHandler.writeEnd.Close();
}

int interrupts::ReadableOnInterrupt() { return gInterruptPipe[0]; }
#endif

bool interrupts::TakeInterrupt() {
#ifndef _WIN32
    // Drained before the flag is taken: in the other order, a Ctrl-C in between would leave the
    // flag set with no byte to wake the reader.
    DrainInterruptPipe();
#endif
    return gInterrupted.exchange(false);
}

void CheckInterrupt() {
    if (gInterrupted.load()) throw Interrupted();
}

void ForgetInterrupt() { interrupts::TakeInterrupt(); }

}  // namespace vellix
