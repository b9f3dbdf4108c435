// Start-up time of the window list: every task window of the start-up list created hidden, as the
// program does after the login, on a signed-in session over fresh demo-sized databases. The engine is
// SQLite, or the PostgreSQL server that ZRK_TEST_SERVER names.
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/startup/StartupWindows.h"
#include "core/startup/Subsystems.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TDataModule1* dataModule = nullptr;

void CreateStartupWindows(benchmark::State& state)
{
    ProgramRegistry registry;
    RegisterSubsystems(registry);
    const QList<StartupWindowEntry> entries = StartupWindowEntries(StartupWindowOrder(), registry);
    for (auto _ : state) {
        StartupWindows windows;
        WindowContext context;
        context.dataModule = dataModule;
        context.windows = [&windows](const QString& className) { return windows.find(className); };
        windows.create(entries, context);
        benchmark::DoNotOptimize(windows.createdNames().size());
    }
    state.counters["windows"] = static_cast<double>(entries.size());
}

} // namespace

BENCHMARK(CreateStartupWindows)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    testsupport::SchemaDatabase common(testsupport::SchemaDatabase::Kind::Common, QStringLiteral("zw"));
    testsupport::SchemaDatabase instance(testsupport::SchemaDatabase::Kind::Instance, QStringLiteral("zw"));
    SetSessionConnection(testsupport::TestServer::server(), common.name(), instance.name(),
                         testsupport::TestServer::login(), testsupport::TestServer::password());
    ProgramRegistry registry;
    RegisterSubsystems(registry);
    auto dm = std::make_unique<TDataModule1>(registry.procedures());
    dm->DataModuleCreate();
    dataModule = dm.get();

    benchmark::RunSpecifiedBenchmarks();

    dataModule = nullptr;
    dm.reset();
    benchmark::Shutdown();
    return 0;
}
