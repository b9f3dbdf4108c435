/*
 * Builds the tab pages of the leaving-employee window and moves data between their widgets and
 * plain structs. The constructors create the widgets, show() fills them from data the caller has
 * already read, and answers() or deducted() turn the typed text back into values, giving nothing
 * and an error text when a field cannot be read. The debt and income pages also keep a copy of the
 * rows they show, so the detail fields under the grid can follow its current row. The pages run no
 * queries and save nothing themselves; the debt page reports a row change or a press of its button
 * by signal.
 */
#include "returns/leaver/LeaverPages.h"

#include "database/SchemaModel.h"
#include "platform/data/NumberText.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ListTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// An invalid date gives an empty text, so a label shows blank. 5 March 2024 gives "2024.03.05".
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QLabel* valueLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setMinimumWidth(90);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// A width of zero or less sets no limit and leaves the line edit's own default length.
QLineEdit* textField(const QString& name, int width)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    if (width > 0)
        edit->setMaxLength(width);
    return edit;
}

// The length limit and the validator apply together: with 3 digits the highest number that can be
// typed is 999, and a minus sign is refused at the keyboard. The validator is a child of the field
// and is deleted with it.
QLineEdit* numberField(const QString& name, int digits)
{
    auto* edit = textField(name, digits);
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new QIntValidator(0, 999999999, edit));
    edit->setMaximumWidth(120);
    return edit;
}

// The order of the two items matters: the pages write and read the answer as an index, 0 for no
// and 1 for yes.
QComboBox* yesNo(const QString& name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems({QStringLiteral("Nem"), QStringLiteral("Igen")});
    return combo;
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Adds a caption and its field as the next row of the grid.
void addRow(QGridLayout* grid, const QString& caption, QWidget* field, int span = 1)
{
    // The row count is read once, before anything is added, because placing the caption already
    // raises it and the field would then land one row lower. An empty QGridLayout counts one row,
    // so the first pair goes to row 1 and row 0 stays empty.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(field, row, 1, 1, span);
}

// The panel's place at the bottom right of a page.
QWidget* bottomSlot(QVBoxLayout* layout)
{
    // The stretch is the first item of the row, so whatever is added after it is pushed to the
    // right edge. A widget inserted at index 0 ends up at the left instead, which the debt page
    // uses for its button.
    auto* slot = new QWidget;
    auto* row = new QHBoxLayout(slot);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    layout->addWidget(slot);
    return slot;
}

// Reads a field as a whole number of zero or more. An empty or blank field counts as 0 and is no
// error, so a caller that must tell "not given" from zero has to test the text first. "12" gives
// 12; "-5" or "abc" gives nothing and sets the error, which names the caption and the text. On
// success the error is left as it was.
std::optional<qint64> wholeNumber(const QLineEdit* field, const QString& caption, QString& error)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0;
    const std::optional<qint64> value = platform::WholeNumberFromText(text);
    if (!value || *value < 0)
        error = QStringLiteral("%1 a(z) \"%2\" nem egész szám.").arg(caption, text);
    return value && *value >= 0 ? value : std::nullopt;
}

} // namespace

QString GroupedAmount(qint64 value)
{
    return platform::GroupedWholeNumber(value);
}

LeaverContributionPage::LeaverContributionPage()
{
    setObjectName(QStringLiteral("tsIgazolas"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        heading(QStringLiteral("Járulékok, járulék alapok adatairól munkaviszony megszünésekor")));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Biztosítási időszak :")), 0, 0);
    // Each pair is a caption and the name of the sum shown beside it. The name serves both as the
    // end of the label's object name and as the key of the sum, so changing one here changes which
    // value show() asks for.
    static const QList<std::pair<const char*, const char*>> rows{
        {"Egészségbiztosítási járulék alap :", "nyjalape"},
        {"Levont egészségbiztosítási járulék :", "nyjleve"},
        {"Egészségbiztosítási jár alap pénz :", "nyjalapp"},
        {"Levont egészségbiz.járulék pénz  :", "nyjlevp"},
        {"Nyugdíjbiztosítási járulék alap :", "nyjalapn"},
        {"Levont nyugdíjbiztosítási járulék :", "nyjlevn"},
        {"Nyugdíjpénztári tagdíj alap :", "nyjalapt"},
        {"Levont nyugdíjpénztári tagdíj :", "nyjlevt"},
        {"Munkavállalói járulék alap :", "mvjalap"},
        {"Levont munkavállalói járulék :", "mvjlev"},
        {"Társadalombiztosítási járulék alap :", "dtbjalap"},
        {"Levont társadalombiztosítási járulék :", "dtbjlev"},
        {"Átutalt egészségügyi hozzájárulás :", "euh"}};
    for (const auto& [caption, column] : rows) {
        QLabel* value = valueLabel(QStringLiteral("l_") + QString::fromLatin1(column));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // show() finds the sum of a label by this property, so no second list of columns has to be
        // kept in step with the table above.
        value->setProperty("column", QString::fromLatin1(column));
        auto* captionLabel = new QLabel(QString::fromUtf8(caption));
        const int row = grid->rowCount();
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(value, row, 1);
        values_ << value;
        // Overwritten in every pass, so after the loop it points to the caption of the last row.
        // The "euh" pair must therefore stay last in the table, or the object name below goes to
        // another caption.
        euhCaption_ = captionLabel;
    }
    euhCaption_->setObjectName(QStringLiteral("lEuh"));
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch();
}

// Fills the labels from the sums in one pass, asking for each value under the column name stored
// on its label.
void LeaverContributionPage::show(const ContributionSums& sums)
{
    for (QLabel* value : values_)
        value->setText(GroupedAmount(sums.value(value->property("column").toString())));
}

LeaverEmploymentPage::LeaverEmploymentPage()
{
    setObjectName(QStringLiteral("tsIgazololap"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("A munkanélküli járadék megállapításhoz")));
    auto* grid = new QGridLayout;
    // The job code appears twice on this page: here as a read-only label and below in the field
    // feor_. Both are filled by show(); answers() reads only the field, and typing there does not
    // change this label.
    feorShown_ = valueLabel(QStringLiteral("lMunkakor"));
    entry_ = valueLabel(QStringLiteral("lBelepIg"));
    exit_ = valueLabel(QStringLiteral("lKilepIg"));
    reason_ = new QComboBox;
    reason_->setObjectName(QStringLiteral("cbKilepKod"));
    reason_->setToolTip(QStringLiteral("2017-től újra a nyomtatványon!"));
    reason_->setMinimumWidth(300);
    average_ = textField(QStringLiteral("eAtlkereset"), 19);
    average_->setAlignment(Qt::AlignRight);
    average_->setToolTip(QStringLiteral("Ez az összeg kerül a nyomtatványra"));
    average_->setMaximumWidth(140);
    // The length limit comes from the schema, so the user cannot type more characters than the
    // column's width given there. The same is done for row20_ below.
    feor_ = textField(QStringLiteral("eFeor"),
                      database::columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("feor")));
    feor_->setMaximumWidth(100);
    rehabilitation_ = yesNo(QStringLiteral("cbRehab"));
    severance_ = numberField(QStringLiteral("eVegkiegho"), 3);
    row20_ = textField(QStringLiteral("eSor20"),
                       database::columnWidth(QStringLiteral("zrk_kszt3"), QStringLiteral("kodch2")));
    addRow(grid, QStringLiteral("Munkaköre :"), feorShown_);
    addRow(grid, QStringLiteral("Munkaviszony kezdete :"), entry_);
    addRow(grid, QStringLiteral("Munkaviszony vége :"), exit_);
    addRow(grid, QStringLiteral("Munkaviszony megszűnésének jogcíme :"), reason_, 2);
    addRow(grid, QStringLiteral("Átlagkeresete :"), average_);
    // This caption has no field of its own and spans three columns, so it is added directly
    // instead of through addRow().
    grid->addWidget(
        new QLabel(QStringLiteral("Az utolsó legalább 6 hónapig betöltött munkakör megnevezése :")),
        grid->rowCount(), 0, 1, 3);
    addRow(grid, QStringLiteral("FEOR : "), feor_);
    addRow(grid, QStringLiteral("Részesült-e rehabilitációs kiegészítésben :"), rehabilitation_);
    addRow(grid, QStringLiteral("Végkielégítés hónapjainak száma :"), severance_);
    addRow(grid, QStringLiteral("20. sorba kerüljön :"), row20_, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Kieső idők :")));
    lostTimes_ = platform::MakeListTable(
        QStringLiteral("dbgKiesoIdok"),
        {QStringLiteral("Időtényező"), QStringLiteral("Év"), QStringLiteral("Hó"), QStringLiteral("Kezdet"),
         QStringLiteral("Vég"), QStringLiteral("Nap"), QStringLiteral("Munkanap")},
        this);
    lostTimes_->setColumnWidth(0, 220);
    for (int c = 1; c < 7; ++c)
        lostTimes_->setColumnWidth(c, 64);
    layout->addWidget(lostTimes_, 1);
    panelSlot_ = bottomSlot(layout);
}

void LeaverEmploymentPage::setReasons(const QStringList& reasons)
{
    // Keeps clear() and addItems() from announcing index changes the user did not make. Filling an
    // empty combo box selects its first item, so show() has to run after this to select the
    // person's own reason.
    const QSignalBlocker block(reason_);
    reason_->clear();
    reason_->addItems(reasons);
}

// Overwrites all the fields of the page, including text typed but not yet read through answers().
// The entry and exit dates are passed separately and shown as labels only.
void LeaverEmploymentPage::show(const LeaverCertificates::Employment& a, const QDate& entry,
                                const QDate& exit, const QList<LeaverCertificates::LostTime>& lostTimes)
{
    feorShown_->setText(a.feor);
    feor_->setText(a.feor);
    entry_->setText(dateText(entry));
    exit_->setText(dateText(exit));
    // Reasons are numbered from 1 and combo box entries from 0. With 12 reasons, reason 3 selects
    // index 2, reason 0 selects index 0 and reason 40 selects index 11. The empty list is handled
    // first because std::clamp requires a lower bound not above the upper one, and here they would
    // be 0 and -1.
    reason_->setCurrentIndex(reason_->count() == 0 ? -1 : std::clamp(a.reason - 1, 0, reason_->count() - 1));
    // A missing average stays an empty field, which answers() reads back as missing, not as zero.
    // Otherwise it is written with a decimal point and two places, so 412350.5 shows as
    // "412350.50".
    average_->setText(a.average ? QString::number(*a.average, 'f', 2) : QString());
    rehabilitation_->setCurrentIndex(a.rehabilitation ? 1 : 0);
    severance_->setText(QString::number(a.severanceMonths));
    row20_->setText(a.row20);
    lostTimes_->setRowCount(int(lostTimes.size()));
    for (int r = 0; r < lostTimes.size(); ++r) {
        const LeaverCertificates::LostTime& t = lostTimes.at(r);
        platform::SetRowTexts(lostTimes_, r,
                              {t.name, QString::number(t.year), QString::number(t.month),
                               QString::number(t.from), QString::number(t.to), t.days, t.workDays},
                              1);
    }
}

// Builds a new struct from the fields and stops at the first one that cannot be read, so at most
// one error is reported per call. Nothing on the page is changed, and the user can correct the
// text and try again.
std::optional<LeaverCertificates::Employment> LeaverEmploymentPage::answers(QString& error) const
{
    LeaverCertificates::Employment a;
    a.feor = feor_->text().trimmed();
    // Reverses the shift made in show(): index 2 is reason 3. With no entry selected the index is
    // -1 and the reason becomes 0.
    a.reason = reason_->currentIndex() + 1;
    const QString average = average_->text().trimmed();
    if (!average.isEmpty()) {
        bool ok = false;
        const double value = QString(average)
                                 .remove(QLatin1Char(' '))
                                 .replace(QLatin1Char(','), QLatin1Char('.'))
                                 .toDouble(&ok);
        if (!ok || value < 0) {
            error = QStringLiteral("Átlagkeresete : a(z) \"%1\" nem összeg.").arg(average);
            return std::nullopt;
        }
        a.average = value;
    }
    a.rehabilitation = rehabilitation_->currentIndex() == 1;
    const std::optional<qint64> months =
        wholeNumber(severance_, QStringLiteral("Végkielégítés hónapjainak száma :"), error);
    if (!months)
        return std::nullopt;
    // The field holds at most three characters, so the value fits an int. An empty field has
    // become 0 months here.
    a.severanceMonths = int(*months);
    a.row20 = row20_->text();
    return a;
}

// Lists the widgets the user can change; the labels and the grid of lost times are left out. A new
// input field on this page belongs here as well as in show() and answers().
QList<QWidget*> LeaverEmploymentPage::editors() const
{
    return {reason_, average_, feor_, rehabilitation_, severance_, row20_};
}

LeaverEmployerPage::LeaverEmployerPage()
{
    setObjectName(QStringLiteral("tsMunkaltatoiIg"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Munkáltatói igazolás a munkaviszony megszünésekor")));
    auto* grid = new QGridLayout;
    feor_ = textField(QStringLiteral("eMunkakor"),
                      database::columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("feor")));
    feor_->setMaximumWidth(100);
    entry_ = valueLabel(QStringLiteral("lBelepMig"));
    exit_ = valueLabel(QStringLiteral("lKilepMig"));
    sickLeave_ = numberField(QStringLiteral("eBetegszab"), 3);
    railway_ = yesNo(QStringLiteral("cbVasut50"));
    member_ = valueLabel(QStringLiteral("lMagannyugdij"));
    fundCode_ = valueLabel(QStringLiteral("lPenztarKod"));
    fundName_ = valueLabel(QStringLiteral("lPenztarNev"));
    fundName_->setMinimumWidth(280);
    debts_ = yesNo(QStringLiteral("cbTartozik"));
    debtText_ = textField(QStringLiteral("eTartozasLeiras"), 80);
    addRow(grid, QStringLiteral("Munkaköre :"), feor_);
    addRow(grid, QStringLiteral("Munkaviszony kezdete :"), entry_);
    addRow(grid, QStringLiteral("Munkaviszony vége :"), exit_);
    addRow(grid, QStringLiteral("A tárgyévben igénybe vett betegszabadság :"), sickLeave_);
    addRow(grid, QStringLiteral(" Az 50%-os vasúti kedvezményt igénybe vette : "), railway_);
    addRow(grid, QStringLiteral("Magánnyugdíjpénztári tag : "), member_);
    // This row has two value labels, the fund's code and its name, and addRow() places only one,
    // so the three cells are set by hand on one row number read beforehand.
    const int fundRow = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Pénztár :")), fundRow, 0);
    grid->addWidget(fundCode_, fundRow, 1);
    grid->addWidget(fundName_, fundRow, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("A munkavállaló munkabéréből jogerős határozat, vagy jogszabály alapján")),
        grid->rowCount(), 0, 1, 3);
    addRow(grid, QStringLiteral(" levonandó tartozás  fenn áll :"), debts_);
    addRow(grid, QStringLiteral("A tartozás leírása :  "), debtText_, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch();
    panelSlot_ = bottomSlot(layout);
}

// Membership, fund code and fund name are shown as labels, so the user sees them here but cannot
// change them.
void LeaverEmployerPage::show(const LeaverCertificates::Employer& a, const QDate& entry, const QDate& exit)
{
    feor_->setText(a.feor);
    entry_->setText(dateText(entry));
    exit_->setText(dateText(exit));
    // No number of days gives an empty field, while a stored zero shows as "0". answers() keeps
    // the two apart in the same way.
    sickLeave_->setText(a.sickLeaveDays ? QString::number(*a.sickLeaveDays) : QString());
    railway_->setCurrentIndex(a.railwayDiscount ? 1 : 0);
    // A person with a fund membership is shown as a member.
    member_->setText(a.fundCode.isEmpty() ? QStringLiteral("Nem") : QStringLiteral("Igen"));
    fundCode_->setText(a.fundCode);
    fundName_->setText(a.fundName);
    debts_->setCurrentIndex(a.debts ? 1 : 0);
    debtText_->setText(a.debtText);
}

// Returns only what the user can edit. The fund's code and name are not copied into the result, so
// a caller must not take their default values as the person's data.
std::optional<LeaverCertificates::Employer> LeaverEmployerPage::answers(QString& error) const
{
    LeaverCertificates::Employer a;
    a.feor = feor_->text().trimmed();
    // Tested before wholeNumber(), which would turn an empty field into 0 and lose the difference
    // between "not given" and no days taken.
    if (!sickLeave_->text().trimmed().isEmpty()) {
        const std::optional<qint64> days =
            wholeNumber(sickLeave_, QStringLiteral("A tárgyévben igénybe vett betegszabadság :"), error);
        if (!days)
            return std::nullopt;
        a.sickLeaveDays = int(*days);
    }
    a.railwayDiscount = railway_->currentIndex() == 1;
    a.debts = debts_->currentIndex() == 1;
    a.debtText = debtText_->text();
    return a;
}

QList<QWidget*> LeaverEmployerPage::editors() const
{
    return {feor_, sickLeave_, railway_, debts_, debtText_};
}

LeaverDebtPage::LeaverDebtPage()
{
    setObjectName(QStringLiteral("tsTartozas"));
    auto* layout = new QVBoxLayout(this);
    grid_ = platform::MakeListTable(QStringLiteral("dbgTartozas"),
                                    {QStringLiteral("hat_szam"), QStringLiteral("hat_kiado"),
                                     QStringLiteral("elozo"), QStringLiteral("torlesztve"),
                                     QStringLiteral("osszeg"), QStringLiteral("hatralek")},
                                    this);
    grid_->setColumnWidth(1, 200);
    // Only passes the change on. The detail fields below the grid are not refreshed by this
    // handler; that happens when showCurrent() runs. The signal also comes when the current cell
    // moves to another column of the same row.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { Q_EMIT currentChanged(); });
    layout->addWidget(grid_, 1);
    auto* fields = new QGridLayout;
    issuer_ = valueLabel(QStringLiteral("lHatKiado"));
    issuer_->setMinimumWidth(280);
    decision_ = valueLabel(QStringLiteral("lHatSzam"));
    total_ = valueLabel(QStringLiteral("lTeljesOsszeg"));
    minimum_ = valueLabel(QStringLiteral("lHaviMinimum"));
    rate_ = valueLabel(QStringLiteral("lSzazalek"));
    arrears_ = valueLabel(QStringLiteral("lHatralek"));
    payeeCode_ = new QComboBox;
    payeeCode_->setObjectName(QStringLiteral("cbKedvezmenyezett"));
    // Used for display only: showCurrent() gives it the one code of the current order, and the
    // user cannot open it.
    payeeCode_->setEnabled(false);
    payeeName_ = valueLabel(QStringLiteral("lKedvezmenyezettNev"));
    payeeName_->setMinimumWidth(240);
    deducted_ = numberField(QStringLiteral("eLevont"), 15);
    remaining_ = valueLabel(QStringLiteral("lMegLevonando"));
    for (QLabel* amount : {total_, minimum_, rate_, arrears_, remaining_})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(fields, QStringLiteral("Határozat kiadó :"), issuer_, 2);
    addRow(fields, QStringLiteral("Határozat száma :"), decision_);
    addRow(fields, QStringLiteral("Teljes összeg :"), total_);
    addRow(fields, QStringLiteral("Havi minimum összeg :"), minimum_);
    addRow(fields, QStringLiteral("Szazalékérték :"), rate_);
    addRow(fields, QStringLiteral("Hátralék összege :"), arrears_);
    const int payeeRow = fields->rowCount();
    fields->addWidget(new QLabel(QStringLiteral("Kedvezményezett :")), payeeRow, 0);
    fields->addWidget(payeeCode_, payeeRow, 1);
    fields->addWidget(payeeName_, payeeRow, 2);
    addRow(fields, QStringLiteral("Levont összeg: "), deducted_);
    addRow(fields, QStringLiteral("Még levonandó összeg: "), remaining_);
    fields->setColumnStretch(3, 1);
    layout->addLayout(fields);
    auto* recollect =
        platform::NamedButton(QStringLiteral("Törlesztés újragyűjtése"), QStringLiteral("bUjragyujtes"));
    connect(recollect, &QPushButton::clicked, this, [this] { Q_EMIT recollectAsked(); });
    panelSlot_ = bottomSlot(layout);
    // The cast relies on bottomSlot() giving its widget a QHBoxLayout; another layout there would
    // make it invalid. Index 0 lies before the stretch, which puts the button at the left and
    // leaves the right end for the panel.
    static_cast<QHBoxLayout*>(panelSlot_->layout())->insertWidget(0, recollect);
}

// Replaces the listed orders and selects the row the caller wants to keep, for example after the
// orders have been read again.
void LeaverDebtPage::show(const QList<LeaverDebts::Order>& orders, int keepRow)
{
    // Stored before the grid is filled, because currentRow() and current() check the grid's row
    // against this list.
    orders_ = orders;
    {
        // Without the block, setting the rows and the current cell could send currentChanged while
        // the grid is half filled. The block ends with this scope, and the details are then
        // refreshed once by the call below.
        const QSignalBlocker block(grid_);
        grid_->setRowCount(int(orders.size()));
        for (int r = 0; r < orders.size(); ++r) {
            const LeaverDebts::Order& o = orders.at(r);
            platform::SetRowTexts(grid_, r,
                                  {o.decision, o.issuer, GroupedAmount(o.carried), GroupedAmount(o.deducted),
                                   GroupedAmount(o.total), GroupedAmount(o.arrears)},
                                  2);
        }
        // Keeps the wanted row within the list: with three orders, 5 selects row 2 and -1 selects
        // row 0. An empty list has no valid range for the clamp and is left without a selection.
        if (!orders.isEmpty())
            grid_->setCurrentCell(std::clamp(keepRow, 0, int(orders.size()) - 1), 0);
    }
    showCurrent();
}

// Gives -1 both when the grid has no current row and when its row has no matching order, so
// callers need just one test before using orders_.
int LeaverDebtPage::currentRow() const
{
    const int row = grid_->currentRow();
    return row >= 0 && row < orders_.size() ? row : -1;
}

// Returns a copy of the order, which stays valid after show() replaces the list.
std::optional<LeaverDebts::Order> LeaverDebtPage::current() const
{
    const int row = currentRow();
    return row < 0 ? std::nullopt : std::optional<LeaverDebts::Order>(orders_.at(row));
}

void LeaverDebtPage::showCurrent()
{
    const std::optional<LeaverDebts::Order> o = current();
    // Cleared before either branch, so the box holds one code when there is an order and none
    // otherwise.
    payeeCode_->clear();
    // With no current order there is nothing an amount could belong to, so the field is locked as
    // well as emptied.
    deducted_->setEnabled(o.has_value());
    if (!o) {
        for (QLabel* l : {issuer_, decision_, total_, minimum_, rate_, arrears_, payeeName_, remaining_})
            l->clear();
        deducted_->clear();
        return;
    }
    issuer_->setText(o->issuer);
    decision_->setText(o->decision);
    total_->setText(GroupedAmount(o->total));
    minimum_->setText(GroupedAmount(o->minimum));
    rate_->setText(QString::number(o->rate, 'f', 2));
    arrears_->setText(GroupedAmount(o->arrears));
    payeeCode_->addItem(QString::number(o->payeeCode));
    payeeName_->setText(o->payeeName);
    // Written as plain digits, unlike the grouped labels around it, because this is an input field
    // with an integer validator and deducted() reads it back.
    deducted_->setText(QString::number(o->deducted));
    // Calculated from the stored order, not from the text in the field, so typing another deducted
    // amount does not move it.
    remaining_->setText(GroupedAmount(o->remaining()));
}

// An empty field counts as 0 here. The value is only read; the stored order keeps its own amount.
std::optional<qint64> LeaverDebtPage::deducted(QString& error) const
{
    return wholeNumber(deducted_, QStringLiteral("Levont összeg: "), error);
}

LeaverIncomePage::LeaverIncomePage()
{
    setObjectName(QStringLiteral("tsJovedelemIg"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControlJov"));
    auto* incomePage = new QWidget;
    auto* incomeLayout = new QVBoxLayout(incomePage);
    // The four amount columns start without titles because they are years, which show() sets.
    grid_ = platform::MakeListTable(QStringLiteral("dbgJovedelem"),
                                    {QStringLiteral("Hónap"), QString(), QString(), QString(), QString()},
                                    incomePage);
    grid_->setColumnWidth(0, 120);
    // Unlike the debt page, this page refreshes its detail fields directly, as they are read-only
    // and hold no typed text that could be lost.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showCurrentMonth(); });
    incomeLayout->addWidget(grid_, 1);
    auto* fields = new QGridLayout;
    month_ = valueLabel(QStringLiteral("lHonev"));
    regularPrevious_ = valueLabel(QStringLiteral("lRend1"));
    regular_ = valueLabel(QStringLiteral("lRend2"));
    nonRegularPrevious_ = valueLabel(QStringLiteral("lNrend1"));
    nonRegular_ = valueLabel(QStringLiteral("lNrend2"));
    previousYear_ = new QLabel;
    previousYear_->setObjectName(QStringLiteral("lEv1"));
    year_ = new QLabel;
    year_->setObjectName(QStringLiteral("lEv2"));
    for (QLabel* amount : {regularPrevious_, regular_, nonRegularPrevious_, nonRegular_})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(previousYear_, 0, 1);
    fields->addWidget(year_, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Hónap :")), 1, 0);
    fields->addWidget(month_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Rendszeres jövedelme : ")), 2, 0);
    fields->addWidget(regularPrevious_, 2, 1);
    fields->addWidget(regular_, 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("Nem rendszeres jövedelme : ")), 3, 0);
    fields->addWidget(nonRegularPrevious_, 3, 1);
    fields->addWidget(nonRegular_, 3, 2);
    fields->setColumnStretch(3, 1);
    incomeLayout->addLayout(fields);
    pages_->addTab(incomePage, QStringLiteral("Jövedelem"));
    lostGrid_ = platform::MakeListTable(QStringLiteral("dbgKiesoIdo"),
                                        {QStringLiteral("idoszak"), QStringLiteral("idonev")}, this);
    lostGrid_->setColumnWidth(0, 180);
    lostGrid_->setColumnWidth(1, 260);
    pages_->addTab(lostGrid_, QStringLiteral("Kieső idő"));
    layout->addWidget(pages_, 1);
}

void LeaverIncomePage::show(int year, const QList<IncomeMonths::Month>& months,
                            const QList<IncomeMonths::LostTime>& lost)
{
    // Must be set before showCurrentMonth() runs, which takes the amounts from this copy and not
    // from the grid's texts.
    months_ = months;
    const QString previous = QString::number(year - 1);
    const QString current = QString::number(year);
    // The years repeat because the row has two pairs of amounts: regular income, then non-regular
    // income, each with the previous year first. For 2024 the titles are 2023, 2024, 2023, 2024,
    // and the cells below must keep that order.
    grid_->setHorizontalHeaderLabels({QStringLiteral("Hónap"), previous, current, previous, current});
    previousYear_->setText(previous);
    year_->setText(current);
    {
        const QSignalBlocker block(grid_);
        grid_->setRowCount(int(months.size()));
        for (int r = 0; r < months.size(); ++r) {
            const IncomeMonths::Month& m = months.at(r);
            platform::SetRowTexts(grid_, r,
                                  {m.name, GroupedAmount(m.regularPrevious), GroupedAmount(m.regular),
                                   GroupedAmount(m.nonRegularPrevious), GroupedAmount(m.nonRegular)},
                                  1);
        }
        if (!months.isEmpty())
            grid_->setCurrentCell(0, 0);
    }
    // Called directly because the grid's signals were blocked. It is also needed when the first
    // cell was current before, since the position then does not change although the amounts may.
    showCurrentMonth();
    lostGrid_->setRowCount(int(lost.size()));
    for (int r = 0; r < lost.size(); ++r)
        platform::SetRowTexts(lostGrid_, r, {lost.at(r).period, lost.at(r).name});
}

void LeaverIncomePage::showCurrentMonth()
{
    const int row = grid_->currentRow();
    // Covers a grid without a current row as well as a row beyond the stored months; the labels
    // are emptied so that no amounts of an earlier person remain.
    if (row < 0 || row >= months_.size()) {
        for (QLabel* l : {month_, regularPrevious_, regular_, nonRegularPrevious_, nonRegular_})
            l->clear();
        return;
    }
    const IncomeMonths::Month& m = months_.at(row);
    month_->setText(m.name);
    regularPrevious_->setText(GroupedAmount(m.regularPrevious));
    regular_->setText(GroupedAmount(m.regular));
    nonRegularPrevious_->setText(GroupedAmount(m.nonRegularPrevious));
    nonRegular_->setText(GroupedAmount(m.nonRegular));
}
