// What the keep benchmarks share: timing the parts of one iteration, and stopping the run
// when the work did not do what it is measured for.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace keepbench {

inline double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Each lap returns the seconds since the previous lap, or since the watch was made.
class Stopwatch {
public:
    double Lap() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = Seconds(now - fLast);
        fLast = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point fLast = std::chrono::steady_clock::now();
};

// A figure of work that failed would mislead, so the run ends with the reason instead.
inline void Require(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error(what);
}

// N = 1 for the fixed cost, then the scaling from 1 000 to 1 000 000; times are set by hand.
inline void ParagraphCounts(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t count : {1, 1000, 10000, 100000, 1000000}) benchmark->Arg(count);
    benchmark->UseManualTime();
}

}  // namespace keepbench
