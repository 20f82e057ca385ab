// The limits that bench/steps/edit_steps.py divides a person's steps on a story by, measured
// on the same story file: one gather ("gather_s", ReadStyledColumnsOnce over the story's six
// columns of settings, its set-masks and its style codes: what a show of all its paragraphs
// reads), the apply's raw write ("write_s", WriteColumnOnce: one setting written to every
// row and marked set), and, given a number of bytes, writing that many to a file with the
// system's write ("bytes_s"), as the console's answer to `story` needs at the least. Each is
// the fastest of seven. One JSON object on standard output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "keep/BenchStories.h"
#include "session/StoryBinding.h"
#include "stories/StoryFile.h"
#include "text/Document.h"

namespace {

constexpr int kRounds = 7;

template <typename Work>
double Fastest(Work work) {
    double fastest = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto begun = std::chrono::steady_clock::now();
        work();
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    }
    return fastest;
}

double WriteBytes(const std::filesystem::path& file, std::size_t bytes) {
    const std::vector<char> piece(std::size_t{1} << 20, 'x');
    return Fastest([&] {
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0) throw std::runtime_error(file.string() + ": cannot be made");
        for (std::size_t left = bytes; left > 0;) {
            const ssize_t written = ::write(descriptor, piece.data(), std::min(left, piece.size()));
            if (written <= 0) throw std::runtime_error(file.string() + ": cannot be written");
            left -= static_cast<std::size_t>(written);
        }
        ::close(descriptor);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: step_limits STORY-FILE [BYTES]\n");
        return 2;
    }
    try {
        const std::filesystem::path file = argv[1];
        vellix::Document document("limits");
        vellix::LoadStory(vellix::ReadStoryFile(file), document);
        const vellix::Story& story = document.GetStory();
        const double gather = Fastest([&] { benchmark::DoNotOptimize(keepbench::ReadStyledColumnsOnce(story)); });
        keepbench::ColumnBytes column(static_cast<std::size_t>(story.CountParagraphs()));
        std::int16_t value = 0;
        const double write = Fastest([&] { keepbench::WriteColumnOnce(column, ++value, 1u << 2); });
        double bytes = 0;
        if (argc == 3) {
            const std::filesystem::path target = file.string() + ".bytes";
            bytes = WriteBytes(target, std::stoull(argv[2]));
            std::filesystem::remove(target);
        }
        std::printf("{\"gather_s\": %.9f, \"write_s\": %.9f, \"bytes_s\": %.9f}\n", gather, write, bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "step_limits: %s\n", error.what());
        return 1;
    }
    return 0;
}
