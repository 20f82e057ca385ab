/*
 * Lines gather in a string and move as one batch to a temporary file when the string reaches its
 * limit, so the file holds the older lines and the string the newer. CopyTo therefore reads the
 * file first and the string last.
 */
#include "composer/TextSpool.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vellix::composer {
namespace {

constexpr std::size_t kHeldLimit = std::size_t{1} << 20;

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("the layout's temporary file: ") + what + ": " + std::strerror(errno));
}

}  // namespace

void TextSpool::AppendLine(std::string_view line) {
    // A flag of its own, since fHeld is also empty right after a spill.
    fEmpty = false;
    fHeld += line;
    fHeld += '\n';
    if (fHeld.size() >= kHeldLimit) SpillToFile();
}

void TextSpool::SpillToFile() {
    if (!fFile) {
        fFile.reset(std::tmpfile());
        if (!fFile) Fail("cannot create it");
    }
    if (std::fwrite(fHeld.data(), 1, fHeld.size(), fFile.get()) != fHeld.size()) Fail("cannot write it");
    fHeld.clear();
}

void TextSpool::CopyTo(std::ostream& out, std::string_view separator) {
    std::string line;
    bool first = true;
    // A read may end inside a line, so the unfinished piece waits in `line` until a later call
    // brings its line feed.
    const auto copy = [&](std::string_view text) {
        for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
            line += text.substr(0, end);
            if (!first) out << separator;
            first = false;
            out << line;
            line.clear();
            text.remove_prefix(end + 1);
        }
        line += text;
    };
    if (fFile) {
        // The flush brings late write errors to light before the rewind turns the stream to
        // reading.
        if (std::fflush(fFile.get()) != 0) Fail("cannot write it");
        std::rewind(fFile.get());
        std::array<char, 1 << 16> buffer{};
        std::size_t count = 0;
        while ((count = std::fread(buffer.data(), 1, buffer.size(), fFile.get())) > 0) {
            copy(std::string_view(buffer.data(), count));
        }
        if (std::ferror(fFile.get())) Fail("cannot read it");
        // Closing deletes the temporary file; a later spill creates a fresh one.
        fFile.reset();
    }
    copy(fHeld);
    fHeld.clear();
    fEmpty = true;
}

}  // namespace vellix::composer
