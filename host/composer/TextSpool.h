// Lines of text set aside to be written after what comes before them, held in memory up to a
// limit and in an unnamed temporary file beyond it, so that a list that a layout gives early
// but writes late takes no more memory however long it grows.
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace vellix::composer {

class TextSpool {
public:
    bool Empty() const { return fEmpty; }
    void AppendLine(std::string_view line);  // a line of no line feed
    // Writes the lines in order with `separator` between them, a line at a time, and empties
    // the spool.
    void CopyTo(std::ostream& out, std::string_view separator);

private:
    void SpillToFile();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::string fHeld;  // lines, each ended by a line feed
    bool fEmpty = true;
    std::unique_ptr<std::FILE, FileCloser> fFile;
};

}  // namespace vellix::composer
