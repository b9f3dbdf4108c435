/*
 * Registers each operation as two benchmarks, ours and bare, and collects the fastest time of each
 * while the console report runs. The link between the steps is the name: registerPairs registers
 * under runName, RatioReporter stores times under the same text, and printTable builds it again to
 * find them. So printTable has results to show after the benchmarks have run with that reporter.
 * FastestPairReporter does without the table and sorts runs into two slots by name prefix.
 */
#include "bench/common/PairedRuns.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

double fastest(const std::vector<double>& v)
{
    // Needs at least one value; the library passes one per round.
    return *std::min_element(v.begin(), v.end());
}

} // namespace

bool isFastest(const benchmark::BenchmarkReporter::Run& run)
{
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate)
        return run.aggregate_name == "min";
    return run.repetitions <= 1;
}

int rounds()
{
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("ZRK_BENCH_ROUNDS", &ok);
    // Unset, not a number, zero or negative all fall back to 3.
    return ok && given > 0 ? given : 3;
}

QString runName(const Operation& op, bool ours, int persons)
{
    // "filter opening" for 10000 persons gives "filter opening ours/10000". This text is also the
    // key of RatioReporter's map, so registration and lookup must both come through here.
    return QStringLiteral("%1 %2/%3")
        .arg(QLatin1String(op.name), ours ? QStringLiteral("ours") : QStringLiteral("bare"))
        .arg(persons);
}

void registerPairs(std::span<const Operation> operations, int persons)
{
    for (const Operation& op : operations) {
        for (bool ours : {true, false}) {
            const std::string name = runName(op, ours, persons).toStdString();
            benchmark::internal::Benchmark* run =
                benchmark::RegisterBenchmark(name.c_str(), ours ? op.ours : op.bare)
                    ->Repetitions(rounds())
                    ->ComputeStatistics("min", fastest)
                    ->ReportAggregatesOnly(true)
                    ->Unit(benchmark::kMillisecond);
            // A single round runs each operation once; the measured rounds run it for 0.3 s each.
            if (rounds() == 1)
                run->Iterations(1);
            else
                run->MinTime(0.3);
        }
    }
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    // The key is function_name, which lacks the suffixes the library adds for minimum time and
    // repetitions, so it equals runName.
    for (const Run& run : runs) {
        // A single round has no aggregate: its one run is the fastest.
        if (isFastest(run))
            milliseconds_[QString::fromStdString(run.run_name.function_name)] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printTable(const char* engine, std::span<const Operation> operations,
                               const QList<int>& sizes) const
{
    std::printf("\n%-24s %8s %8s %12s %12s %7s\n", "operation", "engine", "persons", "ours ms", "bare ms",
                "ratio");
    for (int persons : sizes) {
        for (const Operation& op : operations) {
            // The -1 stands for a run that was not measured, for instance one left out by a
            // benchmark filter; its pair is skipped. A bare time of 0 is skipped too, as it is the
            // divisor. Ours 12 ms against bare 10 ms prints 1.20.
            const double ours = milliseconds_.value(runName(op, true, persons), -1);
            const double bare = milliseconds_.value(runName(op, false, persons), -1);
            if (ours < 0 || bare <= 0)
                continue;
            std::printf("%-24s %8s %8d %12.3f %12.3f %7.2f\n", op.name, engine, persons, ours, bare,
                        ours / bare);
        }
    }
}

void FastestPairReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& r : runs) {
        const double ms = r.GetAdjustedRealTime();
        // rfind from position 0 matches at the very start of the name or not at all. Aggregates
        // are passed over below, so the benchmark must report its single rounds, in milliseconds;
        // -1 means no round yet.
        double& slot = r.run_name.function_name.rfind(oursPrefix_, 0) == 0 ? oursMs_ : bareMs_;
        if (r.run_type == Run::RT_Iteration && (slot < 0 || ms < slot))
            slot = ms;
    }
    ConsoleReporter::ReportRuns(runs);
}

} // namespace bench
