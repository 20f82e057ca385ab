// The descriptor holder closes what it holds exactly once, on every path, and hands it on
// when it moves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "io/FileDescriptor.h"

namespace {

using vellix::FileDescriptor;

// Asks the system, not the holder: F_GETFD fails for a number that is not open. The answer is only
// about the number, which a later open may use again.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

// Element 0 is the reading end and element 1 the writing end. It throws because gtest's ASSERT
// macros work only in functions that return void.
std::array<int, 2> OpenPipe() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe");
    return ends;
}

TEST(FileDescriptor, ClosesWhenItsHolderEndsAlsoWhenAnExceptionPasses) {
    const auto [readEnd, writeEnd] = OpenPipe();
    {
        const FileDescriptor writing(writeEnd);
        EXPECT_TRUE(writing.IsOpen());
        EXPECT_EQ(writing.Get(), writeEnd);
    }
    EXPECT_FALSE(IsOpen(writeEnd));
    // The reader hears the end of the stream: the writing end is really gone.
    char byte = 0;
    EXPECT_EQ(read(readEnd, &byte, 1), 0);
    try {
        const FileDescriptor reading(readEnd);
        throw std::runtime_error("passing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(IsOpen(readEnd));
}

TEST(FileDescriptor, MovingHandsTheDescriptorOnAndAssigningClosesTheOldOne) {
    const auto [first, second] = OpenPipe();
    FileDescriptor held(first);
    FileDescriptor moved(std::move(held));
    EXPECT_FALSE(held.IsOpen());  // a moved-from holder holds none
    EXPECT_EQ(moved.Get(), first);
    FileDescriptor other(second);
    // The target already holds a descriptor, so the assignment must close second before it takes
    // over first.
    other = std::move(moved);
    EXPECT_FALSE(IsOpen(second));
    EXPECT_TRUE(IsOpen(first));
    // Close returns an error code, which converts to false on success.
    EXPECT_FALSE(other.Close());
    EXPECT_FALSE(IsOpen(first));
}

TEST(FileDescriptor, CloseReportsTheSystemsErrorAndClosesOnlyOnce) {
    struct Case {
        const char* what;
        int descriptor;
        int firstClose;
    };
    const auto [readEnd, writeEnd] = OpenPipe();
    // Closed behind the holder's back, so that the second row's Close meets a number that is no
    // longer open and gets EBADF.
    close(writeEnd);
    const Case cases[] = {
        {"an open descriptor", readEnd, 0},
        {"a descriptor that is not open", writeEnd, EBADF},
        {"none", -1, 0},
    };
    for (const Case& row : cases) {
        FileDescriptor held(row.descriptor);
        EXPECT_EQ(held.Close().value(), row.firstClose) << row.what;
        EXPECT_FALSE(held.IsOpen()) << row.what;
        // The holder lets go even when the close failed, so a second Close has nothing to do and
        // reports no error. For -1 that is so from the start.
        EXPECT_FALSE(held.Close()) << row.what << ": closed again";
    }
    EXPECT_FALSE(IsOpen(readEnd));
}

}  // namespace
