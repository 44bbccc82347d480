// krvbench: every benchmark of the program next to its reference, then one table.
#include <QApplication>

#include "benchpairs.h"
#include "platform/allocatortuning.h"

int main(int argc, char** argv) {
    // The allocator set up as the editor sets it up.
    TuneAllocator();
    // A widget application, for the main window's refresh (scripts/bench runs it offscreen).
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
