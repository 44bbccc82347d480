/*
 * Gathers the pairs given to RegisterPair, records each finished run's real time and counters as
 * the console reporter passes them on, and prints one table line per pair once every benchmark has
 * run. Pairs are printed in the order they were registered. Results are found again by the names
 * RegisterPair gave them, "<key>/subject" and "<key>/reference".
 */
#include "benchpairs.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct PairInfo {
    double target = 0;
    std::string what;
};

// Each table is a function-local static, built on first use, so a registration from any static
// initialiser finds it ready.
std::map<std::string, PairInfo>& pairs() {
    static std::map<std::string, PairInfo> p;
    return p;
}
std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
}
std::map<std::string, double>& times() {
    static std::map<std::string, double> t;
    return t;
}
std::map<std::string, std::map<std::string, double>>& counters() {
    static std::map<std::string, std::map<std::string, double>> c;
    return c;
}

}  // namespace

void RegisterPair(const char* name, void (*subject)(benchmark::State&),
                  void (*reference)(benchmark::State&), double targetRatio, const char* what, int arg) {
    std::string key = name;
    // With name "scroll" and arg 7, the key is "scroll/7" and the benchmarks are
    // "scroll/7/subject" and "scroll/7/reference".
    if (arg >= 0) key += "/" + std::to_string(arg);
    pairs()[key] = {targetRatio, what};
    // A key registered twice keeps only its latest info in pairs() but appears twice in order(),
    // so its line is printed twice.
    order().push_back(key);
    auto* s = benchmark::RegisterBenchmark((key + "/subject").c_str(), subject);
    // A null reference registers the subject alone; its table line then shows -1 as the reference
    // time and 0 as the ratio.
    auto* r = reference ? benchmark::RegisterBenchmark((key + "/reference").c_str(), reference) : nullptr;
    if (arg >= 0) {
        s->Arg(arg);
        if (r) r->Arg(arg);
    }
    s->Unit(benchmark::kMillisecond)->UseRealTime();
    if (r) r->Unit(benchmark::kMillisecond)->UseRealTime();
    // A figure without a reference (memory) is taken once.
    if (!r) s->Iterations(1);
}

void PairReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The registered name ("<pair>/subject"), without the library's argument and
        // option suffixes.
        const std::string base = run.run_name.function_name;
        // A later run with the same name overwrites an earlier one, so only the last repetition
        // reaches the table.
        times()[base] = run.GetAdjustedRealTime();
        for (const auto& [k, v] : run.counters) counters()[base][k] = v;
    }
}

void PairReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-34s %14s %14s %9s %8s  %s\n", "benchmark", "subject (ms)", "reference (ms)", "ratio",
                "target", "what");
    for (const std::string& key : order()) {
        const PairInfo& info = pairs()[key];
        // -1 marks a time that was never reported, such as a skipped benchmark or a pair with no
        // reference.
        const double s = times().count(key + "/subject") ? times()[key + "/subject"] : -1;
        const double r = times().count(key + "/reference") ? times()[key + "/reference"] : -1;
        // With 12 ms for the subject and 4 ms for the reference the ratio is 3.00; it is 0
        // whenever either time is missing.
        const double ratio = (s > 0 && r > 0) ? s / r : 0;
        // A target of 0 is printed as "-".
        char target[32] = "-";
        if (info.target > 0) std::snprintf(target, sizeof target, "%.2f", info.target);
        std::printf("%-34s %14.3f %14.3f %9.2f %8s  %s\n", key.c_str(), s, r, ratio, target, info.what.c_str());
        // The subject's counters, such as a memory figure, are printed on indented lines under the
        // pair's line.
        for (const auto& [k, v] : counters()[key + "/subject"])
            std::printf("%-34s %14s %s = %.1f\n", "", "", k.c_str(), v);
    }
}

