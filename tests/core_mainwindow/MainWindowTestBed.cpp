/*
 * Sets up and takes down the session of the main window tests, and writes the rows and settings
 * they ask for. Windows are found by class name in one table, which both the menu targets and the
 * main window read through lambdas at the moment of use. A fake therefore goes into that table and
 * into the targets, and calling its set-up records the arguments for the test to check.
 */
#include "MainWindowTestBed.h"

#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "platform/data/Query.h"
#include "tests/support_ui/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace testsupport {

FakeWindow::FakeWindow(const QString& className)
{
    // Tests recognise an open modal window by its object name, so it equals the class name the
    // window is registered under.
    setObjectName(className);
    setWindowTitle(className);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("eMezo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field_);
    layout->addWidget(pendingMark());
    trackChanges(field_);
}

void FakeWindow::Init(const mainmenu::SetUpCall& call)
{
    beginSetUp();
    calls.append(call);
}

void FakeWindow::windowShown()
{
    // Recorded before the hook runs, since the hook may close the window.
    shownModal.append(windowModality() != Qt::NonModal);
    if (whileShown)
        whileShown();
}

void MainWindowTestBed::SetUp()
{
    SessionFixture::SetUp();
    // The open-form count outlives a single test, so it is cleared here and again in TearDown.
    ResetOpenForms();
    windows.insert(QStringLiteral("Tfplacebo"), &placeholder);
    windows.insert(QStringLiteral("TfAllapot"), &status);
    windows.insert(QStringLiteral("TfNevjegy"), &about);
    windows.insert(QStringLiteral("TfUjPeldany"), &instanceSwitch);
    windows.insert(QStringLiteral("TfSzt1_rep"), &printer);
    // An unknown class name gives a null pointer, the default that QHash::value returns.
    targets.setLocator([this](const QString& className) { return windows.value(className); });
    targets.add(QStringLiteral("TfUjPeldany"));
    targets.add(QStringLiteral("TfNevjegy"));
}

void MainWindowTestBed::TearDown()
{
    // The main window goes first, while the targets and windows its context refers to still exist.
    main_.reset();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Closes previews that a test left open. inherits() compares the class name as text, so
        // the type need not be included.
        if (w->isVisible() && w->inherits("platform::ReportPreview"))
            w->close();
    }
    fakes.clear();
    ResetOpenForms();
    SessionFixture::TearDown();
}

// The window lives on the heap, so the returned reference holds when the vector grows. A class
// name already in the table now leads to the fake.
FakeWindow& MainWindowTestBed::fake(const QString& className)
{
    auto window = std::make_unique<FakeWindow>(className);
    FakeWindow* w = window.get();
    fakes.push_back(std::move(window));
    windows.insert(className, w);
    targets.add(className, [w](QWidget&, const mainmenu::SetUpCall& call) { w->Init(call); });
    return *w;
}

TfZolvatrix& MainWindowTestBed::createMain(const QStringList& arguments)
{
    WindowContext context = windowContext();
    context.targets = &targets;
    context.windows = [this](const QString& className) { return windows.value(className); };
    // A second call builds the new window before the old one is destroyed, and references to the
    // old one end there.
    main_ = std::make_unique<TfZolvatrix>(MainWindowContext{arguments, context});
    return *main_;
}

void MainWindowTestBed::setting(const QString& key, const QString& value)
{
    dm().StoreSetting(key, QStringLiteral("C"), value, 10);
}

void MainWindowTestBed::period(int year, int month)
{
    // The numbers are stored without padding: month 3 is written as "3", though the title shows
    // 2024.03.
    setting(QStringLiteral("PWNAPEV"), QString::number(year));
    setting(QStringLiteral("PWNAPHO"), QString::number(month));
}

void MainWindowTestBed::code(const char* type, int kod)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :t, :k, 'x')"));
    q.bind(QStringLiteral("id"), dm().NextId())
        .bind(QStringLiteral("t"), QString::fromLatin1(type))
        .bind(QStringLiteral("k"), kod);
    q.execSql();
}

// szemId fills both szem_id and szemely. leaving is an ISO date; null stores 9999-12-31, which
// does not count as having left.
void MainWindowTestBed::person(int szemId, const char* leaving)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, kilep, szamfa, szamfb) "
                                     "VALUES (:id, :id, 'Minta Anna', :kilep, 'N', 'N')"));
    q.bind(QStringLiteral("id"), szemId);
    q.bind(QStringLiteral("kilep"),
           leaving ? QVariant(QDate::fromString(QString::fromLatin1(leaving), Qt::ISODate))
                   : QVariant(QDate(9999, 12, 31)));
    q.execSql();
}

void MainWindowTestBed::payElement(int jogcim)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (:j, 'Alapbér')"));
    q.bind(QStringLiteral("j"), jogcim);
    q.execSql();
}

// The item belongs to person 1 and pay element 100. closing goes into fokifsz: the month closing
// tests use 0 for an open item and 7 for a closed one.
void MainWindowTestBed::payItem(int id, int year, int month, int closing)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (:id, 1, 100, :ev, :ho, 'A', 0, :fok, 1000)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("fok"), closing);
    q.execSql();
}

MenuJobContext MainWindowTestBed::jobContext()
{
    return {dm(), dialogs, messagePoint, [this](const QString& className, const mainmenu::SetUpCall& call) {
                // A null window means not available, and the job gets false. Otherwise the modal
                // show returns after the window has closed.
                QWidget* window = targets.setUp(className, call);
                if (window)
                    mainmenu::ShowTargetWindow(*window, true);
                return window != nullptr;
            }};
}

// Needs createMain first. RunHandler blocks while the placeholder is open, so the timer closes it
// from within the modal loop and opened is final when the handler returns.
bool MainWindowTestBed::runAnsweringPlaceholder(const QString& handler)
{
    bool opened = false;
    QObject guard;
    // Closes the placeholder when it opens (polled while its modal loop runs).
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &guard, [this, &opened] {
        if (placeholder.isVisible()) {
            opened = true;
            placeholder.close();
        }
    });
    poll.start();
    main_->RunHandler(handler);
    return opened;
}

} // namespace testsupport
