/*
 * Runs the window from which a month's 08 return is prepared. The chosen month_ drives everything
 * shown: Init and the date picker set it, then showMonth, openPersons and openPayElements read it,
 * so it must be set before they are called. persons_ and elements_ run parallel to the table rows,
 * and the handlers use the current row as an index into them. Edited codes are held in the four
 * edits until they are saved or dropped, and a run is handed over through a stored work-list row.
 */
#include "efiling/returnwindow/Tf08ossz.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "efiling/collection/Tf08ossz_csik.h"
#include "efiling/picker/Tf08datum.h"
#include "efiling/returns/ReturnError.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

const QString noConnection = QStringLiteral("A 08-as bevallás ablakához nincs adatkapcsolat.");
const QString codeHint = QStringLiteral("A jogcímet a 08-as bevallásban ebbe a sorba kell gyűjteni");
const QString unknownRow = QStringLiteral("Hibás érték - nem létező 08-as sor");
const QString unknownRowWithItems =
    QStringLiteral("Hibás érték - nem létező 08-as sor van rá gyűjtendő rekord!");
const QColor windowGrey(215, 215, 215);
const QColor lightRed(255, 196, 196);
const QColor strongRed(255, 100, 100);

// The year label: a click asks to let the XML file be written without a check.
class ClickLabel : public QLabel {
public:
    // The callback is stored and called only on a press, so it may capture a window that is still
    // being constructed.
    ClickLabel(std::function<void()> clicked, QWidget* parent) : QLabel(parent), clicked_(std::move(clicked))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        // The callback goes through guarded because an exception must not escape from a Qt event
        // handler.
        platform::guarded(clicked_)();
    }

private:
    std::function<void()> clicked_;
};

} // namespace

// The widgets are made in the initializer list and named, arranged and connected in the body. No
// data is read here; the tables stay empty until Init.
Tf08ossz::Tf08ossz(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lEv_(new ClickLabel([this] { yearClicked(); }, this)),
      lHo_(new QLabel(this)), lHonap_(new QLabel(this)), ProgressBar1_(new QProgressBar(this)),
      lNev_(new QLabel(this)),
      aDatum_(platform::NamedButton(QStringLiteral("Dátum"), QStringLiteral("aDatum"))),
      aGyujt_2_(platform::NamedButton(QStringLiteral("Gyüjtés"), QStringLiteral("aGyujt_2"))),
      aHalmozas_2_(platform::NamedButton(QStringLiteral("Halmozás"), QStringLiteral("aHalmozas_2"))),
      aEllenor_2_(platform::NamedButton(QStringLiteral("Ellenőrzés"), QStringLiteral("aEllenor_2"))),
      aXml_file_2_(platform::NamedButton(QStringLiteral("Xml file írása"), QStringLiteral("aXml_file_2"))),
      aHXml_(platform::NamedButton(QStringLiteral("Helyesbítő Xml"), QStringLiteral("aHXml"))),
      bVissza_(platform::NamedButton(QStringLiteral("Vissza"), QStringLiteral("bVissza"))),
      pages_(new QTabWidget(this)),
      dbgKszt_(platform::MakeListTable(QStringLiteral("dbgKszt"),
                                       {QStringLiteral("Dolgozó"), QStringLiteral("Név"), QString()}, this)),
      dbgJt_(platform::MakeListTable(QStringLiteral("dbgJt"),
                                     {QStringLiteral("Jogcím"), QStringLiteral("Megnevezése"),
                                      QStringLiteral("Típus"), QStringLiteral("Sor"), QStringLiteral("Sor"),
                                      QStringLiteral("Sor"), QStringLiteral("Sor")},
                                     this)),
      lJogcim_(new QLabel(this)), lJtNev_(new QLabel(this)), lHint_(new QLabel(this)), pJt_(new QWidget(this))
{
    setObjectName(QStringLiteral("Tf08ossz"));
    setWindowTitle(QStringLiteral("08 összesen"));
    lEv_->setObjectName(QStringLiteral("lEv"));
    lEv_->setToolTip(QStringLiteral("Az xml fájl ellenőrzés nélküli írásának engedélyezése"));
    lHo_->setObjectName(QStringLiteral("lHo"));
    lHonap_->setObjectName(QStringLiteral("lHonap"));
    lHonap_->hide();
    QFont big = lEv_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lEv_->setFont(big);
    lHo_->setFont(big);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    aHalmozas_2_->hide();
    aHalmozas_2_->setEnabled(false);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    dbgKszt_->setMinimumSize(460, 360);
    dbgKszt_->setColumnWidth(0, 80);
    dbgKszt_->setColumnWidth(1, 320);
    dbgJt_->setMinimumSize(700, 360);
    dbgJt_->setColumnWidth(0, 60);
    dbgJt_->setColumnWidth(1, 280);
    dbgJt_->setColumnWidth(2, 150);
    for (int c = 3; c < 7; ++c)
        dbgJt_->setColumnWidth(c, 50);
    lJogcim_->setObjectName(QStringLiteral("lJogcim"));
    lJtNev_->setObjectName(QStringLiteral("lJtNev"));
    lHint_->setObjectName(QStringLiteral("lHint"));

    // The persons' page.
    auto* personsPage = new QWidget(pages_);
    auto* personsLayout = new QVBoxLayout(personsPage);
    personsLayout->addWidget(dbgKszt_);
    pages_->addTab(personsPage, QStringLiteral("Dolgozók"));

    // The pay elements' page.
    auto* elementsPage = new QWidget(pages_);
    auto* elementsLayout = new QVBoxLayout(elementsPage);
    elementsLayout->addWidget(dbgJt_);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(lJogcim_);
    chosen->addWidget(lJtNev_, 1);
    elementsLayout->addLayout(chosen);
    auto* codes = new QHBoxLayout;
    codes->addWidget(new QLabel(QStringLiteral("08-as bevallás :"), elementsPage));
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(elementsPage);
        edit->setObjectName(QStringLiteral("e08%1").arg(i + 1));
        edit->setMaxLength(4);
        // Both bounds are four characters long, matching the edit's maximum length and the limit
        // in parseCodes. Negative codes are allowed because they take an item off a row. A
        // validator lets unfinished input such as a lone "-" stand in the edit, so the text is
        // still parsed on saving.
        edit->setValidator(new QIntValidator(-999, 9999, edit));
        edit->setToolTip(codeHint);
        edit->setFixedWidth(60);
        edit->setAlignment(Qt::AlignRight);
        // textEdited is sent for typing only, not for setText. With textChanged, filling the edits
        // for a newly chosen element would look like an edit and lock the table.
        connect(edit, &QLineEdit::textEdited, this, [this] { codesEdited(); });
        edits_[i] = edit;
        codes->addWidget(edit);
    }
    pJt_->setObjectName(QStringLiteral("pJt"));
    auto* panel = new QHBoxLayout(pJt_);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* ok = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnOkJt"));
    auto* cancel = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnNemJt"));
    panel->addWidget(ok);
    panel->addWidget(cancel);
    // The panel appears with the first edit, so its visibility tells that there are codes not yet
    // saved.
    pJt_->hide();
    codes->addWidget(pJt_);
    codes->addStretch(1);
    elementsLayout->addLayout(codes);
    elementsLayout->addWidget(lHint_);
    pages_->addTab(elementsPage, QStringLiteral("Jogcímek 08-as sorai"));

    auto* head = new QHBoxLayout;
    head->addWidget(lEv_);
    head->addWidget(lHo_);
    head->addWidget(lHonap_);
    head->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(
        platform::ButtonRow({aDatum_, aGyujt_2_, aHalmozas_2_, aEllenor_2_, aXml_file_2_, aHXml_, bVissza_}));
    layout->addWidget(ProgressBar1_);
    layout->addWidget(lNev_);
    layout->addWidget(pages_, 1);

    QPalette grey = palette();
    grey.setColor(QPalette::Window, windowGrey);
    grey.setColor(QPalette::Button, windowGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    connect(aDatum_, &QPushButton::clicked, this, platform::guarded([this] { aDatumExecute(); }));
    connect(aGyujt_2_, &QPushButton::clicked, this, platform::guarded([this] { aGyujt_2Execute(); }));
    connect(aHalmozas_2_, &QPushButton::clicked, this, platform::guarded([this] { aHalmozas_2Execute(); }));
    connect(aEllenor_2_, &QPushButton::clicked, this, platform::guarded([this] { aEllenor_2Execute(); }));
    connect(aXml_file_2_, &QPushButton::clicked, this, platform::guarded([this] { aXml_file_2Execute(); }));
    connect(aHXml_, &QPushButton::clicked, this, platform::guarded([this] { aHXmlExecute(); }));
    connect(bVissza_, &QPushButton::clicked, this, [this] { close(); });
    connect(ok, &QPushButton::clicked, this, platform::guarded([this] { btnOkJtClick(); }));
    connect(cancel, &QPushButton::clicked, this, platform::guarded([this] { btnNemJtClick(); }));
    // The signal also comes when only the column changes; the edits are then filled again with the
    // same element's codes.
    connect(dbgJt_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { payElementChosen(); }));
}

// Puts the window into its starting state and can be called again for a new opening. The XML
// button starts disabled; the check or a confirmed click on the year enables it.
void Tf08ossz::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(40));
    aXml_file_2_->setEnabled(false);
    // The month is worked out from the payroll period settings before anything is shown, since the
    // three calls at the end all read it.
    month_ = efiling::DefaultReturnMonth(dm.GetSetting(QStringLiteral("PWNAPEV")).toInt(),
                                         dm.GetSetting(QStringLiteral("PWNAPHO")).toInt());
    aDatum_->setEnabled(true);
    bVissza_->setEnabled(true);
    aGyujt_2_->setEnabled(true);
    ProgressBar1_->hide();
    lNev_->hide();
    showMonth();
    openPersons();
    openPayElements(0);
}

void Tf08ossz::showMonth()
{
    lEv_->setText(month_.yearText());
    lHo_->setText(MonthName(month_.month));
    lHonap_->setText(month_.monthText());
}

// Reads the persons again and rebuilds the table, so it also serves as the refresh after a toggle
// or a run. The selection returns to the first row each time.
void Tf08ossz::openPersons()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The id source is required by the constructor but not used by persons. It captures dm by
    // reference, which holds because the temporary object ends with this statement.
    persons_ = efiling::ReturnWindowData(dm.adoPeldany, [&dm] { return dm.NextId(); }).persons(month_);
    dbgKszt_->setRowCount(static_cast<int>(persons_.size()));
    // Row r must stay persons_.at(r): aJelolExecute finds the person by the row number, so sorting
    // the table alone would toggle somebody else.
    for (int r = 0; r < persons_.size(); ++r) {
        const efiling::ReturnWindowPerson& p = persons_.at(r);
        platform::SetRowTexts(dbgKszt_, r,
                              {p.personnelNumber, p.name, p.leftOut ? QStringLiteral("N") : QString()});
    }
    if (!persons_.isEmpty())
        dbgKszt_->setCurrentCell(0, 0);
}

// Reloads the pay elements with their marks and puts the selection at keepRow, a position and not
// an element number.
void Tf08ossz::openPayElements(int keepRow)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    elements_ = efiling::PayElementReturnRows(dm.adoPeldany).rows(month_);
    // Without the blocker, changing the row count or the current cell could call payElementChosen
    // while the table and elements_ do not yet match.
    const QSignalBlocker blocker(dbgJt_);
    dbgJt_->setRowCount(static_cast<int>(elements_.size()));
    for (int r = 0; r < elements_.size(); ++r) {
        const efiling::PayElementRow& e = elements_.at(r);
        QStringList cells{QString::number(e.element), e.name, e.typeName};
        for (int code : e.codes)
            cells << QString::number(code);
        platform::SetRowTexts(dbgJt_, r, cells, 3);
        // The colouring follows SetRowTexts because item() returns null for a cell without an
        // item. Three texts and four codes fill all seven columns.
        if (!e.unknownCode)
            continue;
        for (int c = 0; c < dbgJt_->columnCount(); ++c) {
            QTableWidgetItem* item = dbgJt_->item(r, c);
            item->setBackground(e.unknownWithItems ? strongRed : lightRed);
            item->setToolTip(e.unknownWithItems ? unknownRowWithItems : unknownRow);
        }
    }
    // The position is clamped to the list: with 50 elements, 60 becomes 49, and the -1 of a table
    // without a current cell becomes 0.
    if (!elements_.isEmpty())
        dbgJt_->setCurrentCell(qBound(0, keepRow, static_cast<int>(elements_.size()) - 1), 0);
    // The signal is still blocked here, so the edits and labels are brought up to date by a direct
    // call. It also clears them when the list is empty.
    payElementChosen();
}

// Shows the current element and ends any editing: the edits are overwritten from elements_, the
// panel is hidden and the table is enabled. This makes it the common last step of choosing, saving
// and cancelling.
void Tf08ossz::payElementChosen()
{
    const int row = dbgJt_->currentRow();
    lHint_->clear();
    // currentRow is -1 when no cell is current; the labels and edits are then emptied instead of
    // reading elements_ out of range.
    const bool has = row >= 0 && row < elements_.size();
    lJogcim_->setText(has ? QString::number(elements_.at(row).element) : QString());
    lJtNev_->setText(has ? elements_.at(row).name : QString());
    for (int i = 0; i < 4; ++i)
        edits_[i]->setText(has ? QString::number(elements_.at(row).codes[i]) : QString());
    if (has && elements_.at(row).unknownCode)
        lHint_->setText(unknownRow);
    pJt_->hide();
    dbgJt_->setEnabled(true);
}

// Locks the table at the first typed character. The current row then cannot be changed by the user
// before saving, so the codes go to the element they were typed for.
void Tf08ossz::codesEdited()
{
    pJt_->show();
    dbgJt_->setEnabled(false);
}

// Takes all four texts, parses them and only then touches the database, so either all four codes
// are stored or none. Unchanged codes are written again with the rest.
void Tf08ossz::btnOkJtClick()
{
    const int row = dbgJt_->currentRow();
    if (row < 0 || row >= elements_.size())
        return;
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = edits_[i]->text();
    std::array<int, 4> codes{};
    try {
        codes = efiling::PayElementReturnRows::parseCodes(texts);
    } catch (const efiling::ReturnError& e) {
        // Returning here leaves the typed texts, the panel and the table lock as they are, so the
        // user can correct the code named in the message.
        context_.dialogs().error(e.message());
        return;
    }
    TDataModule1& dm = context_.requireDataModule(noConnection);
    efiling::PayElementReturnRows(dm.adoPeldany)
        .save(elements_.at(row).element, codes, UserIdText(), platform::Clock::now());
    // Reading again recomputes the marks for the new codes and, through payElementChosen, hides
    // the panel and frees the table.
    openPayElements(row);
}

// The old codes come back from elements_, which typing never changes, so no query is needed.
void Tf08ossz::btnNemJtClick()
{
    payElementChosen();
}

// Lets the user pick another month and reloads both lists for it. A picker closed without
// confirmation leaves the month and the tables untouched.
void Tf08ossz::aDatumExecute()
{
    // A window placed in own is destroyed when this method returns, so the pointer from findOrMake
    // must not be kept beyond it.
    std::unique_ptr<Tf08datum> own;
    Tf08datum* picker = context_.findOrMake(own);
    const PeriodChoice choice = picker->choosePeriod(month_.year, month_.month, 1);
    if (!choice.confirmed)
        return;
    month_ = {choice.year, choice.period};
    showMonth();
    openPersons();
    // The elements and their order do not depend on the month, only their marks do, so the same
    // position still means the same element unless the pay elements changed meanwhile.
    openPayElements(dbgJt_->currentRow());
}

// Step 3 is the check. The XML button is enabled after run has returned; an exception out of run
// skips that line and leaves the button as it was.
void Tf08ossz::aEllenor_2Execute()
{
    run(3, QLatin1Char(' '));
    aXml_file_2_->setEnabled(true);
}

// Asks only while the XML button is disabled, since there is nothing to permit otherwise. A
// refusal changes nothing, and the next click asks again.
void Tf08ossz::yearClicked()
{
    if (aXml_file_2_->isEnabled())
        return;
    if (context_.dialogs().confirm(QStringLiteral("Az xml fájl az ellenőrzés futtatása nélkül is megírható. "
                                                  "Engedélyezi az \"Xml file írása\" gombot ?")))
        aXml_file_2_->setEnabled(true);
}

// Switches the selected person between taking part and being left out, then reads the list again.
// As the list is ordered by that mark first, the person can move to another row.
void Tf08ossz::aJelolExecute()
{
    const int row = dbgKszt_->currentRow();
    if (row < 0 || row >= persons_.size())
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    efiling::ReturnWindowData(dm.adoPeldany, [&dm] {
        return dm.NextId();
    }).toggleLeftOut(persons_.at(row).id);
    openPersons();
}

// Carries out one step for the shown month. The month and step travel in the stored work-list row,
// the kind directly in the run window.
void Tf08ossz::run(int step, QChar kind)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The row is written first because the run window is initialised with its id.
    const int id =
        efiling::ReturnWindowData(dm.adoPeldany, [&dm] { return dm.NextId(); }).writeRunRow(month_, step);
    std::unique_ptr<Tf08ossz_csik> own;
    Tf08ossz_csik* runWindow = context_.findOrMake(own);
    runWindow->Init(id);
    // The kind has to be set before showModal, while the window is not yet shown; afterwards the
    // value would come too late for the run.
    runWindow->ReturnKind = kind;
    runWindow->showModal();
    // The persons are read again so that changes made during the run show up in the list; the pay
    // elements are not reloaded.
    openPersons();
}
