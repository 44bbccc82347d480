#pragma once

#include <benchmark/benchmark.h>

#include <QString>

// A measured pair: the program's operation ("subject") and the plain reference it is
// compared with, registered as "<name>/subject" and "<name>/reference" and reported as one
// line of the table with their ratio and the target ratio (0 = no target).
void RegisterPair(const char* name, void (*subject)(benchmark::State&),
                  void (*reference)(benchmark::State&), double targetRatio,
                  const char* what, int arg = -1);

// Prints the table of pairs from the results gathered by the reporter.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
};

