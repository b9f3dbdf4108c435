/*
 * Lets the clerk pick a folder, then runs the import or the wipe to its end inside the button's
 * handler. A folder typed or chosen passes through `dEdit_`, whose change signal derives `folder_`
 * and `mask_` and refills the list. `Button1Click` hands the window itself to the run as progress
 * receiver, so `passStarted` and `lineReached` are called while `run` is still working;
 * `Button2Click` gets its steps through a lambda. Both show progress in the first bar and the
 * label, and let events through with `keepResponsive`.
 */
#include "dbadmin/conversion/Tkonvert.h"

#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "dbadmin/conversion/ConversionWipe.h"
#include "dbadmin/conversion/FixedFields.h"
#include "platform/data/DbError.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The bar has no parent yet; adding it to the page's grid gives it one. The range set here lasts
// until a run or a wipe sets its own.
QProgressBar* passBar(const QString& name)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(name);
    bar->setOrientation(Qt::Vertical);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setMinimumHeight(420);
    return bar;
}

} // namespace

Tkonvert::Tkonvert(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("Tkonvert"));
    setWindowTitle(QStringLiteral("Konvertálás"));
    // The hints name the title bar, system menu and close button, which leaves out minimize and
    // maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(800, 670);

    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* folderRow = new QHBoxLayout;
    dEdit_ = new QLineEdit;
    dEdit_->setObjectName(QStringLiteral("dEdit"));
    // The one path by which the folder changes: typing and `chooseFolder` both end in this signal,
    // so neither has to refresh the list itself.
    connect(dEdit_, &QLineEdit::textChanged, this, platform::guarded([this] { dEditChange(); }));
    browse_ = platform::NamedButton(QStringLiteral("..."), QStringLiteral("dEditBrowse"));
    browse_->setFixedWidth(32);
    browse_->setToolTip(QStringLiteral("Mappa választása"));
    connect(browse_, &QPushButton::clicked, this, platform::guarded([this] { chooseFolder(); }));
    folderRow->addWidget(dEdit_, 1);
    folderRow->addWidget(browse_);
    left->addLayout(folderRow);
    FileListBox1_ = new QListWidget;
    FileListBox1_->setObjectName(QStringLiteral("FileListBox1"));
    // The list is for viewing only; a run is given the folder, not a choice of files.
    FileListBox1_->setSelectionMode(QAbstractItemView::NoSelection);
    left->addWidget(FileListBox1_, 1);
    btnVissza_ = platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("btnVissza"));
    connect(btnVissza_, &QPushButton::clicked, this, [this] { close(); });
    left->addWidget(btnVissza_, 0, Qt::AlignLeft);
    root->addLayout(left, 2);

    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(page);
    Label1_ = new QLabel(QStringLiteral("ELvégzendő feladat"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1_->font();
    bold.setBold(true);
    bold.setPixelSize(20);
    Label1_->setFont(bold);
    Label1_->setWordWrap(true);
    Label1_->setMinimumHeight(60);
    grid->addWidget(Label1_, 0, 0, 1, 3);
    Button1_ = platform::NamedButton(QStringLiteral("Indít"), QStringLiteral("Button1"));
    connect(Button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
    grid->addWidget(Button1_, 1, 0, Qt::AlignTop);
    ProgressBar1_ = passBar(QStringLiteral("ProgressBar1"));
    ProgressBar2_ = passBar(QStringLiteral("ProgressBar2"));
    grid->addWidget(ProgressBar1_, 1, 1, Qt::AlignHCenter);
    grid->addWidget(ProgressBar2_, 1, 2, Qt::AlignHCenter);
    Button2_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("Button2"));
    // With click focus only, the Tab key passes over the button that starts the wipe.
    Button2_->setFocusPolicy(Qt::ClickFocus);
    connect(Button2_, &QPushButton::clicked, this, platform::guarded([this] { Button2Click(); }));
    grid->addWidget(Button2_, 2, 0, Qt::AlignBottom);
    grid->setRowStretch(1, 1);
    pages->addTab(page, QStringLiteral("Konvertálás"));
    root->addWidget(pages, 3);
}

void Tkonvert::Init()
{
    // Not counted among the open windows: no set-up step of the task window.
    Label1_->clear();
    // An empty mask is what makes `showFiles` leave the list empty. `folder_` and the edit's text
    // are untouched, so the folder of the last opening still stands.
    mask_.clear();
    showFiles();
}

void Tkonvert::dEditChange()
{
    folder_ = conversion::conversionFolder(dEdit_->text());
    // The two are joined without a separator, so the folder has to end in one. Elsewhere the mask
    // is only tested for being empty; `showFiles` filters with its own pattern.
    mask_ = folder_.isEmpty() ? QString() : folder_ + QStringLiteral("*.txt");
    showFiles();
}

void Tkonvert::chooseFolder()
{
    // A folder is chosen by picking a text file in it: "C:/adat/ypuy.txt" puts "C:/adat" into the
    // edit. An empty answer leaves the old folder in place.
    const QString chosen = context_.dialogs().openFile(
        {QStringLiteral("A konvertálandó fájlok mappája"), QStringLiteral("Szöveg (*.txt)"), folder_});
    if (!chosen.isEmpty())
        dEdit_->setText(QFileInfo(chosen).absolutePath());
}

void Tkonvert::showFiles()
{
    FileListBox1_->clear();
    if (mask_.isEmpty())
        return;
    // Name filters of QDir ignore case unless told otherwise, so "YPUY.TXT" is listed too.
    const QDir dir(folder_);
    const QStringList files =
        dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    FileListBox1_->addItems(files);
}

void Tkonvert::Button1Click()
{
    platform::Dialogs& dialogs = context_.dialogs();
    if (!MayChangeData()) {
        dialogs.information(QStringLiteral("A lekérdező felhasználó nem indíthat konvertálást."));
        return;
    }
    if (!dialogs.confirm(QStringLiteral("Mehet ? ")))
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A konvertálás adatbázis nélkül nem indítható."));
    // Rows are added beside those already there, so a count above 0 asks a second question. All
    // refusals come before the buttons are disabled and the run is built, so these returns have
    // nothing to restore.
    const int persons = conversion::ConversionRun::personCount(dm.adoPeldany);
    if (persons > 0 &&
        !dialogs.confirm(
            QStringLiteral("Az adatbázisban már %1 dolgozó van. A konvertálás melléjük írja be az "
                           "átvett adatokat. Folytatja ?")
                .arg(persons)))
        return;

    conversion::ConversionRun run(dm.adoPeldany, UserIdText(),
                                  [&dialogs](const QString& text) { dialogs.information(text); });
    Button1_->setEnabled(false);
    btnVissza_->setEnabled(false);
    // Works on each way out of the function, the two error returns included, so no path leaves the
    // buttons disabled.
    const auto enableAgain = qScopeGuard([this] {
        Button1_->setEnabled(true);
        btnVissza_->setEnabled(true);
    });
    // A provisional range: the first `passStarted` replaces the maximum with one taken from the
    // real number of the last pass.
    ProgressBar1_->setRange(0, 20);
    ProgressBar1_->setValue(1);
    ProgressBar2_->setMinimum(0);
    // Must come before `run`, because `lineReached` reads the elapsed time and a timer that was
    // never started has no defined value.
    sincePaint_.start();
    QStringList notes;
    // A failure shows its message and returns at once. The label and bars then keep the point that
    // was reached, since the clearing further down is only for a run that ended normally.
    try {
        notes = run.run(folder_, this);
    } catch (const conversion::ConversionError& e) {
        dialogs.error(e.message());
        return;
    } catch (const platform::DbError& e) {
        dialogs.error(e.message());
        return;
    }
    ProgressBar1_->setValue(19);
    QString done = QStringLiteral("Rendben lefutott !");
    if (!notes.isEmpty())
        done += QStringLiteral("\n\n") + notes.join(QLatin1Char('\n'));
    dialogs.information(done);
    Label1_->clear();
    // Both bars empty again (a range of 0 to 0 would show a busy bar).
    for (QProgressBar* bar : {ProgressBar1_, ProgressBar2_}) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
}

void Tkonvert::Button2Click()
{
    platform::Dialogs& dialogs = context_.dialogs();
    // Stricter than starting a conversion: the user has to be an administrator and also be allowed
    // to change data.
    if (!IsAdmin() || !MayChangeData()) {
        dialogs.information(QStringLiteral("A konvertált táblákat csak rendszergazda törölheti."));
        return;
    }
    if (!dialogs.confirm(QStringLiteral("Valóban töröljem ?\n\nTörlődik az összes beállítás, kód és jogcím, "
                                        "és minden dolgozó minden adata (címek, utalási célok, "
                                        "időadatok és a többi).")))
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A törlés adatbázis nélkül nem indítható."));
    Button2_->setText(QStringLiteral("kis türelmet"));
    Button1_->setEnabled(false);
    btnVissza_->setEnabled(false);
    // The captions and bars come back whether the wipe ended or was refused.
    const auto restore = qScopeGuard([this] {
        Button2_->setText(QStringLiteral("Törlés"));
        Button1_->setEnabled(true);
        btnVissza_->setEnabled(true);
        Label1_->clear();
        ProgressBar1_->setRange(0, 1);
        ProgressBar1_->setValue(0);
    });
    sincePaint_.start();
    try {
        conversion::ConversionWipe(dm.adoPeldany).run([this](int step, int steps, const QString& table) {
            // With 5 steps the range is 0 to 4, so a step counted from 0 fills the bar at the last
            // table.
            ProgressBar1_->setRange(0, steps - 1);
            ProgressBar1_->setValue(step);
            Label1_->setText(table);
            // `setText` only schedules painting; this draws the table's name at once.
            Label1_->repaint();
            keepResponsive();
        });
    } catch (const platform::DbError& e) {
        dialogs.error(e.message());
        return;
    }
    dialogs.information(QStringLiteral("Kész !"));
    // Enabled here ahead of the guard, because a disabled button does not take the focus and the
    // guard works only after `setFocus`.
    Button1_->setEnabled(true);
    Button1_->setFocus();
}

void Tkonvert::passStarted(int pass, int lastPass, const QString& path)
{
    // The maximum goes first, as QProgressBar ignores a value outside its range. With a last pass
    // of 17 it is 18, so pass 17 leaves the bar one step short of full.
    ProgressBar1_->setMaximum(lastPass + 1);
    ProgressBar1_->setValue(pass);
    Label1_->setText(path);
    repaint();
    keepResponsive();
}

void Tkonvert::lineReached(int index, int maximum)
{
    ProgressBar2_->setMaximum(maximum);
    ProgressBar2_->setValue(index);
    // Lines can follow each other far faster than the screen needs, so events are processed only
    // when 100 ms have gone by since the last time, at most about ten times a second.
    if (sincePaint_.elapsed() >= 100)
        keepResponsive();
}

// Timers and other events that are not user input are still delivered here, so their handlers can
// run in the middle of a conversion or a wipe.
void Tkonvert::keepResponsive()
{
    // The window repaints and the program stays alive; the clerk's input waits until the run ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after the events are handled, so the time they took does not count towards the
    // next 100 ms.
    sincePaint_.restart();
}
