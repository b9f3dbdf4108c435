/*
 * Runs the posting window: the clerk picks a period, an order and a grouping, sees the rows in a
 * grid, and prints or writes them. Init() must come first, because its letter decides the source
 * table, the starting phase and the files. Letters A and C start in the list phase, where the main
 * button prints the list, locks the selection and turns into the write button; other letters start
 * at writing. The phase is held in that button's caption alone, and refresh() reads it to show or
 * drop the total. Each query goes through a fresh PostingRows on the data module's connection.
 */
#include "posting/run/TfKonyvfelad1.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "posting/run/PostingFileSaver.h"
#include "posting/run/PostingFiles.h"
#include "posting/run/PostingListReport.h"
#include "reference/settings/CompanySettings.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A főkönyvi feladáshoz nincs adatkapcsolat.");
// Also the mark of the list phase: listPhase() compares the button's text with this constant, so
// set the caption from here and not from a literal.
const QString listCaption = QStringLiteral("Lista indul");
const QString writeCaption = QStringLiteral("Lemezreírás");

QGroupBox* radioGroup(const QString& name, const QStringList& items, QButtonGroup* buttons, QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        radio->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        // The id is the item's index, and grouping() and order() cast it to their enums, so the
        // items must be listed in the order of the enum values.
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    layout->addStretch();
    return box;
}

} // namespace

TfKonyvfelad1::TfKonyvfelad1(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), PageControl1_(new QTabWidget(this)),
      DBGrid5_(platform::MakeListTable(
          QStringLiteral("DBGrid5"), {QStringLiteral("Könyvelt idöszak"), QStringLiteral("Készítés dátuma")},
          this)),
      lIdoszak_(new QLabel(this)), order_(new QButtonGroup(this)), grouping_(new QButtonGroup(this)),
      btnOkKifh_(new QPushButton(listCaption, this)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), this)),
      Button1_(new QPushButton(QStringLiteral("Fájlba írás"), this))
{
    setObjectName(QStringLiteral("TfKonyvfelad1"));
    setWindowTitle(QStringLiteral("Főkönyvi feladás LibraCom mérlegnek"));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    lIdoszak_->setObjectName(QStringLiteral("lIdoszak"));
    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnNemKifh_->setObjectName(QStringLiteral("btnNemKifh"));
    Button1_->setObjectName(QStringLiteral("Button1"));

    auto* choice = new QWidget(this);
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(DBGrid5_);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("Kiválasztott időszak : "), choice));
    chosen->addWidget(lIdoszak_);
    chosen->addStretch();
    choiceLayout->addLayout(chosen);
    PageControl1_->addTab(choice, QStringLiteral("  Kiválasztás  "));
    PageControl1_->addTab(
        radioGroup(QStringLiteral("RadioGroup1"),
                   {QStringLiteral("Eredeti sorrend"), QStringLiteral("Főkönyvi szám szerint"),
                    QStringLiteral("Jogcím szerint"), QStringLiteral("Névsorban")},
                   order_, this),
        QStringLiteral("   Rendezettség  "));
    PageControl1_->addTab(radioGroup(QStringLiteral("RadioGroup2"),
                                     {QStringLiteral("Tételes"), QStringLiteral("Összevont"),
                                      QStringLiteral("Jogcímre összevont")},
                                     grouping_, this),
                          QStringLiteral(" Csoportosítás  "));
    // Disabling the pages' controls leaves the tabs usable, so their bar is watched separately by
    // eventFilter().
    PageControl1_->tabBar()->installEventFilter(this);

    // Eight headings for the eight accounts of a row, in the order in which refresh() fills the
    // cells.
    const QStringList accounts{QStringLiteral("Számla"),      QStringLiteral("Ellenszla"),
                               QStringLiteral("Számla"),      QStringLiteral("Ellenszla"),
                               QStringLiteral("3. dimenzió"), QStringLiteral("3. dimenzió"),
                               QStringLiteral("4. dimenzió"), QStringLiteral("4. dimenzió")};
    // refresh() indexes this list with the Grouping value, so the grids must stay in the order
    // itemised, merged, by element.
    grids_ << platform::MakeListTable(QStringLiteral("DBGrid0"),
                                      QStringList{QStringLiteral("Szöveg")} + accounts +
                                          QStringList{QStringLiteral("Tartozik")},
                                      this)
           << platform::MakeListTable(QStringLiteral("DBGrid1"),
                                      accounts + QStringList{QStringLiteral("Tartozik")}, this)
           << platform::MakeListTable(QStringLiteral("DBGrid2"),
                                      QStringList{QStringLiteral("Jogcím")} + accounts +
                                          QStringList{QStringLiteral("Tartozik")},
                                      this);
    // Hangs on the itemised grid only, which is why aQueryTextExecute() shows the itemised
    // statement.
    auto* queryText = new QAction(QStringLiteral("QueryText"), grids_.first());
    queryText->setObjectName(QStringLiteral("aQueryText"));
    grids_.first()->addAction(queryText);
    grids_.first()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(queryText, &QAction::triggered, this, platform::guarded([this] { aQueryTextExecute(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1_);
    DBGrid5_->setColumnWidth(
        0, DBGrid5_->fontMetrics().horizontalAdvance(QStringLiteral("Könyvelt idöszak")) + 24);
    for (QTableWidget* grid : grids_) {
        grid->setMinimumSize(900, 300);
        grid->setWordWrap(false);
        layout->addWidget(grid);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1_);
    buttons->addStretch();
    buttons->addWidget(btnOkKifh_);
    buttons->addWidget(btnNemKifh_);
    layout->addLayout(buttons);

    connect(DBGrid5_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { periodChanged(); }));
    // idClicked comes from clicks and not from setChecked(), so Init() and refresh() can check
    // buttons in code without starting another refresh.
    connect(order_, &QButtonGroup::idClicked, this, platform::guarded([this] { refresh(); }));
    connect(grouping_, &QButtonGroup::idClicked, this, platform::guarded([this] { refresh(); }));
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, &QWidget::close);
    connect(Button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
}

bool TfKonyvfelad1::eventFilter(QObject* watched, QEvent* event)
{
    // The pages cannot be changed once the list has been printed.
    if (watched == PageControl1_->tabBar() && !selectionAllowed_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
         event->type() == QEvent::Wheel))
        return true;
    return TaskWindow::eventFilter(watched, event);
}

platform::ReportPreview* TfKonyvfelad1::lastPreview() const
{
    return preview_;
}

bool TfKonyvfelad1::allocated() const
{
    // The letters named here read the plain items; any other letter, B and D among them, reads the
    // allocated ones.
    return letter_ != QLatin1Char('A') && letter_ != QLatin1Char('C') && letter_ != QLatin1Char('K') &&
           letter_ != QLatin1Char('S');
}

bool TfKonyvfelad1::listPhase() const
{
    // No separate flag exists: changing the button's caption changes the phase, and with it what
    // refresh() shows and the button does.
    return btnOkKifh_->text() == listCaption;
}

posting::PostingRows TfKonyvfelad1::rows() const
{
    return posting::PostingRows(context_.requireDataModule(noConnection).adoPeldany, allocated());
}

std::optional<QList<posting::PostingFileSaver::File>>
TfKonyvfelad1::ownFiles(const QList<posting::PostingRow>&, const QString&)
{
    // Without a list writeFiles() builds the standard files. A list returned here, even an empty
    // one, takes their place and PostingFiles::build() is not run.
    return std::nullopt;
}

platform::Connection& TfKonyvfelad1::instance() const
{
    return context_.requireDataModule(noConnection).adoPeldany;
}

QDate TfKonyvfelad1::period() const
{
    const int row = DBGrid5_->currentRow();
    // The table shows periods_ in the same order, so the row number is the index. With no current
    // row, -1, the date is invalid, which callers test with isValid().
    return row >= 0 && row < periods_.size() ? periods_.at(row).date : QDate();
}

posting::Grouping TfKonyvfelad1::grouping() const
{
    // checkedId() is -1 when no button is checked; qMax turns that into 0, the itemised grouping.
    return static_cast<posting::Grouping>(qMax(0, grouping_->checkedId()));
}

posting::Order TfKonyvfelad1::order() const
{
    return static_cast<posting::Order>(qMax(0, order_->checkedId()));
}

// Together with eventFilter(), which reads the same flag, this freezes period, order and grouping,
// so what is written after printing is the selection that was printed.
void TfKonyvfelad1::setSelectionAllowed(bool allowed)
{
    selectionAllowed_ = allowed;
    for (QAbstractButton* b : order_->buttons())
        b->setEnabled(allowed);
    for (QAbstractButton* b : grouping_->buttons())
        b->setEnabled(allowed);
    DBGrid5_->setEnabled(allowed);
}

void TfKonyvfelad1::Init(QChar letter)
{
    context_.requireDataModule(noConnection);
    beginSetUp();
    // Set before rows() is used below, since the letter chooses the table that the periods are
    // read from.
    letter_ = letter;
    setSelectionAllowed(true);
    setWindowTitle(FunctionCaption(26));
    btnOkKifh_->setText(letter == QLatin1Char('A') || letter == QLatin1Char('C') ? listCaption
                                                                                 : writeCaption);
    PageControl1_->setCurrentIndex(0);
    order_->button(0)->setChecked(true);
    // D and K start with the merged grouping, button 1; the others start itemised.
    grouping_->button(letter == QLatin1Char('D') || letter == QLatin1Char('K') ? 1 : 0)->setChecked(true);
    periods_ = rows().periods();
    // Filling the table and setting its current cell would emit currentCellChanged and query for
    // each change; with the signals blocked, the one periodChanged() call at the end does it once.
    const QSignalBlocker block(DBGrid5_);
    DBGrid5_->setRowCount(static_cast<int>(periods_.size()));
    for (int i = 0; i < periods_.size(); ++i)
        platform::SetRowTexts(
            DBGrid5_, i,
            {periods_.at(i).date.toString(QStringLiteral("yyyy.MM.dd")), periods_.at(i).created});
    // The periods come newest first, so row 0 selects the latest; -1 leaves no current row when
    // there are none.
    DBGrid5_->setCurrentCell(periods_.isEmpty() ? -1 : 0, 0);
    periodChanged();
}

void TfKonyvfelad1::periodChanged()
{
    // An invalid date gives an empty text, which clears the label when no period is selected.
    lIdoszak_->setText(period().toString(QStringLiteral("yyyy.MM.dd")));
    refresh();
}

// Reads the selection and the phase anew on every call, so it can be called after any change. One
// of the three grids is visible afterwards, emptied when no period is selected.
void TfKonyvfelad1::refresh()
{
    for (QTableWidget* grid : grids_)
        grid->hide();
    const posting::Grouping g = grouping();
    // The summed groupings have a fixed sort in PostingRows::sql(), so the order button is moved
    // to a set position. It stays there when the clerk returns to the itemised list, which then
    // comes in that order.
    if (g == posting::Grouping::Merged)
        order_->button(static_cast<int>(posting::Order::Account))->setChecked(true);
    else if (g == posting::Grouping::ByElement)
        order_->button(static_cast<int>(posting::Order::Element))->setChecked(true);
    QTableWidget* grid = grids_.at(static_cast<int>(g));
    grid->setRowCount(0);
    if (period().isValid()) {
        // The total row is requested in the list phase only, so the grid in the write phase shows
        // just the rows that go into the files.
        const QList<posting::PostingRow> list = rows().rows(period(), g, order(), listPhase());
        grid->setRowCount(static_cast<int>(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            const posting::PostingRow& row = list.at(i);
            QStringList cells;
            if (g == posting::Grouping::Itemised)
                cells << row.text;
            else if (g == posting::Grouping::ByElement)
                cells << row.element;
            for (const QString& account : row.accounts)
                cells << account;
            cells << row.amount;
            // The amount is the last cell in each grouping: index 9 with a text or element column
            // in front, 8 in the merged grid.
            platform::SetRowTexts(grid, i, cells, static_cast<int>(cells.size()) - 1);
        }
        grid->resizeColumnsToContents();
    }
    grid->show();
}

void TfKonyvfelad1::btnOkKifhClick()
{
    refresh();
    if (listPhase()) {
        // The list shows the selection with its total; what is written comes without it.
        if (period().isValid()) {
            // The report takes its total from the row marked as total, so the rows are read with
            // it here.
            std::optional<platform::ReportDocument> document = posting::PostingListReport::build(
                context_.requireDataModule(noConnection).adoPeldany, period(), grouping(),
                rows().rows(period(), grouping(), order(), true));
            // Without a layout there is no document and no preview; the switch to the write phase
            // below happens all the same.
            if (document)
                preview_ = platform::ReportPreview::showReport(std::move(*document));
        }
        // The caption changes before the second refresh(), because listPhase() must already be
        // false for the total row to disappear from the grid.
        btnOkKifh_->setText(writeCaption);
        setSelectionAllowed(false);
        refresh();
        return;
    }
    writeFiles();
}

// Works in three stages: read the settings, build all contents in memory, then save. A failure in
// building is reported before any file is saved, and the window stays open after each refusal so
// the clerk can try again; it closes only after a successful save.
void TfKonyvfelad1::writeFiles()
{
    if (!period().isValid()) {
        context_.dialogs().warning(QStringLiteral("Nincs kiválasztott könyvelt időszak."));
        return;
    }
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const auto read = [&dm](const char* key) {
        return companysettings::ReadSetting(dm.adoPeldany, QString::fromLatin1(key));
    };
    posting::PostingFileSettings settings;
    settings.primaryClass6 = read("PWFK6") == QLatin1String("I");
    settings.dimension2Classes = read("PWDIM2SOR");
    settings.dimension3Classes = read("PWDIM3SOR");
    settings.dimension4Classes = read("PWDIM4SOR");
    const bool allocation = letter_ == QLatin1Char('B') || letter_ == QLatin1Char('D');
    // Used in two ways: for K as the prefix from which three names are formed, for other letters
    // as the path of the single file.
    const QString location = allocation ? read("PWFELODIR") : read("PWFKDIR");

    posting::PostingFiles files(letter_, grouping(), settings);
    std::optional<QList<posting::PostingFileSaver::File>> own;
    try {
        // Read without the total row, which would otherwise be written out as one more item.
        const QList<posting::PostingRow> list = rows().rows(period(), grouping(), order(), false);
        own = ownFiles(list, location);
        // The standard lists are built only when ownFiles() gave none, so their checks cannot stop
        // a run that brings its own files.
        if (!own)
            files.build(list);
    } catch (const posting::PostingFileError& error) {
        context_.dialogs().error(error.message());
        return;
    }
    QList<posting::PostingFileSaver::File> out;
    if (own) {
        out = *own;
    } else if (letter_ == QLatin1Char('K')) {
        // kulcsNames() returns .csv, .001 and .002 in this order, and they take the vouchers,
        // lines and closings in turn. Passing them to one save() call keeps the three together:
        // all are put in place or none.
        const QStringList names = posting::PostingFileSaver::kulcsNames(location, period());
        out << posting::PostingFileSaver::File{names.at(0),
                                               posting::PostingFiles::bytes(files.kulcsVouchers())}
            << posting::PostingFileSaver::File{names.at(1), posting::PostingFiles::bytes(files.kulcsLines())}
            << posting::PostingFileSaver::File{names.at(2),
                                               posting::PostingFiles::bytes(files.kulcsClosings())};
    } else {
        out << posting::PostingFileSaver::File{location, posting::PostingFiles::bytes(files.singleFile())};
    }
    const posting::PostingFileSaver::Result saved = posting::PostingFileSaver::save(out);
    if (!saved.ok()) {
        context_.dialogs().error(saved.error);
        return;
    }
    context_.dialogs().information(QStringLiteral("Az állomány a ") + location +
                                   QStringLiteral(" -ban található !"));
    close();
}

// Works in either phase and changes neither the phase nor the selection. The export depends on
// period and grouping; the chosen order plays no part, and the window stays open afterwards.
void TfKonyvfelad1::Button1Click()
{
    if (!period().isValid())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QStringList lines = posting::SemicolonExport(dm.adoPeldany, period(), grouping());
    platform::FileRequest request;
    request.filter = QStringLiteral("Szövegfájl (*.txt);;Minden fájl (*.*)");
    const QString name = context_.dialogs().saveFile(request);
    // An empty name means that no file was chosen, so nothing is saved and no message appears.
    if (name.isEmpty())
        return;
    const posting::PostingFileSaver::Result saved =
        posting::PostingFileSaver::save({{name, posting::PostingFiles::bytes(lines)}});
    if (!saved.ok())
        context_.dialogs().error(saved.error);
}

void TfKonyvfelad1::aQueryTextExecute()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The statement is shown only where the data module allows it; otherwise the action ends
    // without a message.
    if (!dm.IdebeEnabled())
        return;
    // Shows the text with its :telj placeholders, for the current order and with the total part
    // only in the list phase, as refresh() would run it for the itemised grid.
    context_.dialogs().information(rows().sql(posting::Grouping::Itemised, order(), listPhase()));
}
