// Vellix starting with Scrivel and Corvalle and ending again, against opening and closing
// the two libraries alone. One cycle: loading both plug-ins (which registers them, reads
// their records and class descriptions and registers their strings), opening the Keep
// Options panel and dialog through Scrivel's views service (creator records, view locale
// indexes, views, widgets and observers) and reading their ID lists, then closing both and
// unloading everything. "start_s" is the part up to both views shown, "dlopen_s" the
// libraries' opening and closing alone, and "ratio" the whole cycle over that.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <filesystem>

#include "BenchTools.h"
#include "KeepSession.h"
#include "KeepViews.h"
#include "plugin/CorvalleID.h"

namespace keepbench {
namespace {

const std::array<std::filesystem::path, 2> kLibraries = {std::filesystem::path(VX_PLUGIN_DIR) / "Scrivel.so",
                                                         std::filesystem::path(VX_PLUGIN_DIR) / "Corvalle.so"};

// Opens and closes the libraries as the plug-in loader does, in its order.
void OpenAndCloseLibraries() {
    std::array<void*, kLibraries.size()> handles{};
    for (std::size_t index = 0; index < kLibraries.size(); ++index) {
        handles[index] = dlopen(kLibraries[index].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handles[index]) throw std::runtime_error(dlerror());
    }
    for (std::size_t index = handles.size(); index-- > 0;) dlclose(handles[index]);
}

void StartUp(benchmark::State& state) {
    EndSharedSession();
    double startSeconds = 0;
    double cycleSeconds = 0;
    double librarySeconds = 0;
    for (auto _ : state) {
        Stopwatch watch;
        double started = 0;
        {
            vellix::Application app;
            LoadBuiltPlugIns(app);
            InterfacePtr<IScrivelViews> views = ViewsService(app);
            OpenView panel(*views, KeepView::kPanel);
            OpenView dialog(*views, KeepView::kDialog);
            UIDList ids;
            views->GetIDList(kKeepDialogHookBoss, &ids);
            views->GetIDList(kKeepDialogBoss, &ids);
            started = watch.Lap();
            // The dialog's hook holds the panel content once the dialog is shown.
            dialog.Widget(kKeepWithNextLinesWidgetID);
        }
        const double cycle = started + watch.Lap();
        OpenAndCloseLibraries();
        librarySeconds += watch.Lap();
        startSeconds += started;
        cycleSeconds += cycle;
        state.SetIterationTime(cycle);
    }
    state.counters["start_s"] = benchmark::Counter(startSeconds, benchmark::Counter::kAvgIterations);
    state.counters["dlopen_s"] = benchmark::Counter(librarySeconds, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = cycleSeconds / librarySeconds;
}

BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keepbench
