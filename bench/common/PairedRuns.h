#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <benchmark/benchmark.h>

#include <span>
#include <string>

// A benchmark of ours against the bare SQL it needs: each operation runs both ways per company size,
// and the fastest round of each is printed as a table of pairs with their ratio at the end.
namespace bench {

struct Operation {
    const char* name;
    void (*ours)(benchmark::State&);
    void (*bare)(benchmark::State&);
};

// The rounds of each run: three, or the number that ZRK_BENCH_ROUNDS gives (1 for the quick run that
// only shows a program still works).
int rounds();

// Whether a reported run is the fastest round of its benchmark: the "min" aggregate, or the only round.
bool isFastest(const benchmark::BenchmarkReporter::Run& run);

// "<operation> ours/<persons>" or "<operation> bare/<persons>".
QString runName(const Operation& op, bool ours, int persons);

// Registers both runs of every operation for one company size: rounds() rounds, the fastest kept.
void registerPairs(std::span<const Operation> operations, int persons);

// Keeps the fastest round of each run so that the pairs can be printed as a table at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void printTable(const char* engine, std::span<const Operation> operations, const QList<int>& sizes) const;

private:
    QMap<QString, double> milliseconds_;
};

// Keeps the fastest round of one run of ours (its name begins with `oursPrefix`) and of its bare
// counterpart (any other run), for a benchmark that runs the two apart.
class FastestPairReporter : public benchmark::ConsoleReporter {
public:
    explicit FastestPairReporter(std::string oursPrefix) : oursPrefix_(std::move(oursPrefix)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    double oursMs() const { return oursMs_; }
    double bareMs() const { return bareMs_; }

private:
    std::string oursPrefix_;
    double oursMs_ = -1;
    double bareMs_ = -1;
};

} // namespace bench
