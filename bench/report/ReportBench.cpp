// Work-list layout and export times: a list shaped like layout 'J' laid out at 1k, 10k and 100k
// rows (the time must grow linearly), and 10,000 rows laid out and written as PDF and XLSX,
// compared in the same run with writing the same rows as plain CSV; and the memory the laid-out
// report of 100,000 rows keeps per row.
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWriters.h"

#include <QBuffer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>

using namespace platform;

namespace {

// Loaded from the Qt resources on the first call and kept until the program ends, so later calls
// cost nothing and the returned reference stays valid.
const ReportTemplate& workListTemplate()
{
    static const ReportTemplate t = ReportTemplate::loadFile(QStringLiteral(":/reports/worklist_J.xml"));
    return t;
}

// The rows depend only on their index, so each benchmark with the same count, the CSV one
// included, works on identical data.
std::shared_ptr<MemoryDataSet> bodyRows(int count)
{
    auto body = std::make_shared<MemoryDataSet>(QStringList{"n0", "szemely", "nev", "ch0", "ch1", "ch2"});
    body->reserve(count);
    for (int i = 0; i < count; ++i) {
        // Three rows in a row share a szemely value, padded to six digits: rows 0 to 2 have
        // "010000" and row 3 has "010001". The name contains the index, so no two rows have the
        // same text there.
        body->addRow({1000 + i % 97, QStringLiteral("%1").arg(10000 + i / 3, 6, 10, QChar(u'0')),
                      QStringLiteral("Dolgozó Árpád %1").arg(i), QStringLiteral("%1").arg(150000 + i * 7),
                      QStringLiteral("%1").arg(i % 31), QStringLiteral("%1,00").arg(i % 11)});
    }
    return body;
}

// Only the body grows with the argument; the header has two rows and the variables are fixed.
// Growth in the layout time therefore comes from the body rows.
ReportData workListData(int rows)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), bodyRows(rows));
    auto header = std::make_shared<MemoryDataSet>(QStringList{"ch0"});
    header->addRow({QStringLiteral("Időszak: 2024. március")});
    header->addRow({QStringLiteral("Kifizetés: 1")});
    data.addDataSet(QStringLiteral("header"), header);
    data.setVariable(QStringLiteral("company1"), QStringLiteral("Minta Bérszámfejtő Kft."));
    data.setVariable(QStringLiteral("company2"), QStringLiteral("1111, Budapest Fő utca 1."));
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám: 12345678-2-42"));
    data.setVariable(QStringLiteral("listId"), 4711);
    data.setVariable(QStringLiteral("programVersion"), QStringLiteral("20.08"));
    data.setVariable(QStringLiteral("databaseVersion"), QStringLiteral("2024.1"));
    return data;
}

// Joins the values with semicolons and does no quoting, which suits the generated rows because
// none of their values contains a semicolon. Row 0 becomes "1000;010000;Dolgozó Árpád
// 0;150000;0;0,00". No line of field names is written.
void writeCsv(const ReportDataSet& rows, QIODevice& device)
{
    QByteArray line;
    const int fields = static_cast<int>(rows.fieldNames().size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        line.clear();
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                line += ';';
            line += rows.value(r, f).toString().toUtf8();
        }
        line += "\r\n";
        device.write(line);
    }
}

// The data is built before the loop and is not timed. The document is destroyed at the end of each
// iteration, so freeing it is part of the measured time.
void BM_Layout(benchmark::State& state)
{
    const ReportData data = workListData(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument doc = ReportEngine::run(workListTemplate(), data);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    // Gives the library the size that belongs to this time; the linear fit requested at
    // registration needs it for every size.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Layout)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The heap the laid-out report keeps, per body row: the bytes allocated and still held after the
// run minus those before it (glibc's count of allocated bytes, so shared data counts once).
void BM_LayoutBytesPerRow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const ReportData data = workListData(rows);
    // The returned document is dropped at once, so only what stays allocated beyond it is already
    // in the first count and is not charged to the measured document.
    ReportEngine::run(workListTemplate(), data); // fonts and caches of the first run
    double perRow = 0;
    for (auto _ : state) {
        malloc_trim(0);
        // mallinfo2 reports sizes as size_t, where the older mallinfo used int and would wrap on a
        // large heap.
        const size_t before = mallinfo2().uordblks;
        const ReportDocument doc = ReportEngine::run(workListTemplate(), data);
        // Read while doc is still alive; after the end of its scope the memory in question would
        // already be released.
        const size_t after = mallinfo2().uordblks;
        perRow = static_cast<double>(after - before) / rows;
        benchmark::DoNotOptimize(doc.pageCount());
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_LayoutBytesPerRow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The time covers layout and writing together. Each iteration starts with a new buffer, so bytes
// is the size of one file and not a sum over the iterations.
template <typename Writer> void layOutAndWrite(benchmark::State& state, Writer write)
{
    const ReportData data = workListData(static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const ReportDocument doc = ReportEngine::run(workListTemplate(), data);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        write(doc, buffer);
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WorkListPdf(benchmark::State& state)
{
    layOutAndWrite(state,
                   [](const ReportDocument& doc, QIODevice& out) { ReportPdfWriter::write(doc, out); });
}
// The argument becomes part of the reported name, "BM_WorkListPdf/10000". RatioReporter looks up
// that exact text, so a change of name or size here has to be made there too, or its line is no
// longer printed.
BENCHMARK(BM_WorkListPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WorkListXlsx(benchmark::State& state)
{
    layOutAndWrite(state,
                   [](const ReportDocument& doc, QIODevice& out) { ReportXlsxWriter::write(doc, out); });
}
BENCHMARK(BM_WorkListXlsx)->Arg(10000)->Unit(benchmark::kMillisecond);

// The yardstick for the two writers: the same body rows go straight to text, with no layout and
// without the header rows or variables.
void BM_WorkListCsv(benchmark::State& state)
{
    const auto rows = bodyRows(static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCsv(*rows, buffer);
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkListCsv)->Arg(10000)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the PDF and XLSX times against the CSV time of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Gathers what Finalize needs, then passes the runs on so that the usual table still appears.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Leaves out aggregate rows such as the results of the linear fit. The accumulated
            // time covers all iterations, so 2 s over 100 iterations is stored as 0.02 s.
            if (run.run_type == Run::RT_Iteration)
                seconds_[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            // Recognised by its counter, so the benchmark's name does not matter here.
            if (run.counters.count("bytes_per_row"))
                bytesRuns_.push_back(run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Run& run : bytesRuns_)
            std::printf("%s: %.0f bytes per row kept by the laid-out report\n", run.benchmark_name().c_str(),
                        run.counters.at("bytes_per_row").value);
        // Indexing a map adds a zero for a name that is missing. If the CSV benchmark was filtered
        // out there is nothing to divide by, and the method ends here, before the layout lines as
        // well.
        const double csv = seconds_["BM_WorkListCsv/10000"];
        if (csv <= 0)
            return;
        for (const char* name : {"BM_WorkListPdf/10000", "BM_WorkListXlsx/10000"}) {
            // count does not add an entry, so a benchmark that did not run is left out. With 0.4 s
            // against a CSV time of 0.004 s the printed ratio is 100.
            if (seconds_.count(name))
                std::printf("%s: %.1f ms, %.1f times the plain CSV (%.2f ms)\n", name, seconds_[name] * 1e3,
                            seconds_[name] / csv, csv * 1e3);
        }
        // Linear growth shows as factors near 10 and 100; clearly larger ones mean that the cost
        // per row rises with the size.
        const double small = seconds_["BM_Layout/1000"];
        if (small > 0) {
            for (const char* name : {"BM_Layout/10000", "BM_Layout/100000"}) {
                if (seconds_.count(name))
                    std::printf("%s: %.1f times the 1,000-row layout\n", name, seconds_[name] / small);
            }
        }
    }

private:
    // Seconds per iteration under the full benchmark name, argument included; a repeated name
    // overwrites the earlier value.
    std::map<std::string, double> seconds_;
    // Copies, because the runs are printed only in Finalize, after the call that supplied them has
    // returned.
    std::vector<Run> bytesRuns_;
};

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the application object, which picks its platform plugin when constructed.
    // Offscreen lets the program run without a display, and a value already set by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
