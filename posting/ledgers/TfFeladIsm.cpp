/*
 * Lists the posted periods, previews the ledger rows of the selected one under the chosen
 * grouping, and turns the same rows into a printed list or an import file. The mode letter set by
 * Init decides the row order and the file format. Period and grouping are read from the widgets
 * whenever they are needed, and a change of either reloads the preview. Printing and file writing
 * query the rows again instead of reading the preview table. The constructor loads no periods and
 * checks no grouping, so Init has to run before the window has anything to show.
 */
#include "posting/ledgers/TfFeladIsm.h"

#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "posting/lists/PeripheryReports.h"
#include "posting/run/PostingFileSaver.h"
#include "posting/run/PostingFiles.h"
#include "reference/settings/CompanySettings.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A főkönyvi feladáshoz nincs adatkapcsolat.");

// The parent owns the button. The object name repeats the member's name, so the widget can be
// found by it through Qt's object tree.
QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The window is the first parent of the widgets and of the button group, so Qt deletes them with
// it and no destructor is needed. Putting the grouping page into the tab widget later moves it
// under that widget.
TfFeladIsm::TfFeladIsm(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      gBal_(platform::MakeListTable(
          QStringLiteral("gBal"),
          {QStringLiteral("Teljesítés dátuma"), QStringLiteral("Crd"), QStringLiteral("DB")}, this)),
      Label2_(new QLabel(this)), Button1_(button(QStringLiteral("Button1"), QStringLiteral("File"), this)),
      PageControl1_(new QTabWidget(this)), RadioGroup2_(new QButtonGroup(this)),
      gJobb_(platform::MakeListTable(QStringLiteral("gJobb"),
                                     {QStringLiteral("Telj"), QStringLiteral("Szöveg"),
                                      QStringLiteral("Szla"), QStringLiteral("Eszla"),
                                      QStringLiteral("Tartozik"), QStringLiteral("Bizonylat")},
                                     this)),
      BitBtn1_(button(QStringLiteral("BitBtn1"), QStringLiteral("Lista indul"), this)),
      BitBtn3_(button(QStringLiteral("BitBtn3"), QStringLiteral("File írás"), this)),
      BitBtn2_(button(QStringLiteral("BitBtn2"), QStringLiteral("Mégsem"), this)),
      DateEdit1_(new platform::DateField(QStringLiteral("DateEdit1"), QStringLiteral("Dátum"), this))
{
    setObjectName(QStringLiteral("TfFeladIsm"));
    setWindowTitle(QStringLiteral("Főkönyvi feladás Kontir2000-nek"));
    Label2_->setObjectName(QStringLiteral("Label2"));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    // The field is in no layout and stays hidden; the list and file handlers set it to the day of
    // the run.
    DateEdit1_->hide();
    gBal_->setMinimumSize(360, 300);
    gJobb_->setMinimumSize(640, 300);
    gJobb_->setWordWrap(false);

    auto* groupingPage = new QWidget(this);
    auto* choices = new QVBoxLayout(groupingPage);
    const QStringList captions{QStringLiteral("Tételes"), QStringLiteral("Összevont"),
                               QStringLiteral("Jogcímre összevont")};
    // The loop index becomes the button id, and grouping() casts that id straight to
    // posting::Grouping. The captions must therefore stay in the order of the enum's values: 0
    // itemised, 1 merged by accounts, 2 by pay element and accounts.
    for (int i = 0; i < captions.size(); ++i) {
        auto* choice = new QRadioButton(captions.at(i), groupingPage);
        choice->setObjectName(QStringLiteral("RadioGroup2_%1").arg(i));
        RadioGroup2_->addButton(choice, i);
        choices->addWidget(choice);
    }
    choices->addStretch();
    PageControl1_->addTab(groupingPage, QStringLiteral(" Csoportosítás  "));

    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("Cél :"), this));
    target->addWidget(Label2_, 1);
    target->addWidget(Button1_);
    auto* left = new QVBoxLayout;
    left->addWidget(gBal_);
    left->addLayout(target);
    left->addWidget(PageControl1_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(gJobb_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1_);
    buttons->addWidget(BitBtn3_);
    buttons->addWidget(BitBtn2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // currentCellChanged also fires when the current cell moves to another column of the same row,
    // so that reloads the rows too.
    connect(gBal_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { dsBalDataChange(); }));
    // idClicked comes from clicks, not from setChecked, so presetting a choice in Init does not
    // query the rows by itself.
    connect(RadioGroup2_, &QButtonGroup::idClicked, this, platform::guarded([this] { dsBalDataChange(); }));
    connect(Button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
    connect(BitBtn1_, &QPushButton::clicked, this, platform::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn3_, &QPushButton::clicked, this, platform::guarded([this] { BitBtn3Click(); }));
    connect(BitBtn2_, &QPushButton::clicked, this, &QWidget::close);
}

// The result refers to the data module's connection, so callers use it at once and do not store
// it. Because it is built anew on each call, it follows the current mode.
posting::LedgerRows TfFeladIsm::ledgerRows() const
{
    return posting::LedgerRows(context_.requireDataModule(noConnection).adoPeldany,
                               mode_ == QLatin1Char('V'));
}

// Letters other than 'V' count as 'K', so mode_ holds one of these two values and later code needs
// to test for 'V' alone. A repeated call starts afresh: periods, target name and grouping are all
// reset.
void TfFeladIsm::Init(QChar mode)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    mode_ = mode == QLatin1Char('V') ? QLatin1Char('V') : QLatin1Char('K');
    setWindowTitle(FunctionCaption(mode_ == QLatin1Char('V') ? 68 : 27));
    // Grouping by both columns gives one line per date and creation time. A period whose items
    // carry two creation times appears twice, each line with its own count. The creation time is
    // for display; the rows are requested by date.
    platform::Query q(
        dm.adoPeldany,
        QStringLiteral(
            "SELECT telj, crd, COUNT(*) AS db FROM zrk_pftet GROUP BY telj, crd ORDER BY telj, crd"));
    q.open();
    periods_.clear();
    for (; !q.eof(); q.next())
        periods_.append({q[QStringLiteral("telj")].asDate(),
                         DateTimeText(q[QStringLiteral("crd")].asDateTime()),
                         q[QStringLiteral("db")].asInt()});
    Label2_->clear();
    PageControl1_->setCurrentIndex(0);
    RadioGroup2_->button(1)->setChecked(true);
    {
        // Filling the table and moving the current cell would otherwise emit currentCellChanged
        // and query the rows here as well. With the signals blocked, the explicit call below the
        // block does the one load.
        const QSignalBlocker block(gBal_);
        gBal_->setRowCount(static_cast<int>(periods_.size()));
        for (int i = 0; i < periods_.size(); ++i)
            platform::SetRowTexts(gBal_, i,
                                  {DateText(periods_.at(i).date), periods_.at(i).created,
                                   QString::number(periods_.at(i).count)},
                                  2);
        // Without periods, row -1 leaves no current cell; period() then gives an invalid date and
        // the preview stays empty.
        gBal_->setCurrentCell(periods_.isEmpty() ? -1 : 0, 0);
    }
    dsBalDataChange();
    gBal_->setFocus();
}

// Table rows and periods_ share their index. With no current row the result is a null date, which
// the callers test with isValid() before they query.
QDate TfFeladIsm::period() const
{
    const int row = gBal_->currentRow();
    return row >= 0 && row < periods_.size() ? periods_.at(row).date : QDate();
}

// checkedId() is -1 while no button is checked; qMax turns that into 0, the itemised grouping, so
// the cast does not receive a negative number.
posting::Grouping TfFeladIsm::grouping() const
{
    return static_cast<posting::Grouping>(qMax(0, RadioGroup2_->checkedId()));
}

// The old rows are removed before the period is tested, so losing the selection empties the
// preview instead of leaving another period's rows in it.
void TfFeladIsm::dsBalDataChange()
{
    gJobb_->setRowCount(0);
    if (!period().isValid())
        return;
    const QList<posting::LedgerRow> rows = ledgerRows().rows(period(), grouping());
    gJobb_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const posting::LedgerRow& r = rows.at(i);
        platform::SetRowTexts(gJobb_, i, {DateText(r.date), r.text, r.debit, r.credit, r.amount}, 4);
    }
    gJobb_->resizeColumnsToContents();
}

// Only the target name is chosen here; nothing is written. A cancelled dialog gives an empty name,
// and the earlier target is then kept.
void TfFeladIsm::Button1Click()
{
    platform::FileRequest request;
    request.filter = QStringLiteral("Szövegfájl (*.txt);;Minden fájl (*.*)");
    request.defaultName = Label2_->text();
    const QString name = context_.dialogs().saveFile(request);
    if (!name.isEmpty())
        Label2_->setText(name);
}

// The rows reach the report through the work list: they are stored under a new list id, and
// ledgerItems reads them back by that id, so the writing must come first. If the report has no
// layout, no document comes back and no preview opens.
void TfFeladIsm::BitBtn1Click()
{
    if (!period().isValid())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QDate today = platform::Clock::today();
    DateEdit1_->setDate(today);
    const int listId = dm.NextId();
    ledgerRows().writeWorkList(period(), grouping(), listId, today);
    std::optional<platform::ReportDocument> document =
        posting::PeripheryReports::ledgerItems(dm.adoPeldany, listId);
    if (document)
        preview_ = platform::ReportPreview::showReport(std::move(*document));
}

// The target is tested before the period, so a missing file name is reported even when no period
// is selected. All lines are formatted before the save begins, so a row that does not fit its
// format ends the run with no call to the saver.
void TfFeladIsm::BitBtn3Click()
{
    const QString target = Label2_->text();
    if (target.isEmpty()) {
        context_.dialogs().warning(QStringLiteral("Cél könyvtárat + filet meg kell adni !"));
        return;
    }
    if (!period().isValid())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QDate today = platform::Clock::today();
    DateEdit1_->setDate(today);
    const QList<posting::LedgerRow> rows = ledgerRows().rows(period(), grouping());
    QStringList lines;
    // In Varial mode an account of nine characters, for example, raises PostingFileError, and its
    // message is shown to the user. The PWHN setting supplies the company name and is read for the
    // Kontír format alone.
    try {
        lines =
            mode_ == QLatin1Char('V')
                ? posting::VarialLines(rows, period())
                : posting::KontirLines(rows, period(), today,
                                       companysettings::ReadSetting(dm.adoPeldany, QStringLiteral("PWHN")));
    } catch (const posting::PostingFileError& error) {
        context_.dialogs().error(error.message());
        return;
    }
    const posting::PostingFileSaver::Result saved =
        posting::PostingFileSaver::save({{target, posting::PostingFiles::bytes(lines)}});
    if (!saved.ok()) {
        context_.dialogs().error(saved.error);
        return;
    }
    context_.dialogs().information(QStringLiteral("A file ") + target + QStringLiteral("-ra elmentve !"));
}

// The pointer is a QPointer, so it turns null by itself once the preview window has been
// destroyed.
platform::ReportPreview* TfFeladIsm::lastPreview() const
{
    return preview_;
}
