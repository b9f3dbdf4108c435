/*
 * Shows and edits the records of one data year: a list of persons on the left and four pages for
 * the chosen person on the right. The caller sets Year before Init(), which fills the list;
 * betolt() then loads the current person, and loadRow() puts one row of a kind into the edit
 * fields. The parts meet in three maps: fields_ by column name, and grids_ and rows_ by record
 * kind. saveEdits() parses the fields of the open page, writes them through NyenyiData and reloads
 * the person. Collecting and exporting start from the buttons.
 */
#include "efiling/nyenyi/TfNyenyi.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "efiling/window/Tf08xml.h"
#include "platform/data/Connection.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using efiling::NyenyiData;

namespace {

const QString noConnection = QStringLiteral("A NYENYI adatokhoz nincs adatkapcsolat.");
// Used for showing and for parsing, so a date that was shown is accepted again unchanged.
const QString dateFormat = QStringLiteral("yyyy.MM.dd");

// How a value is shown and parsed is decided by its column name alone, so a new date column has to
// be entered here as well as in its kind's list.
const QStringList dateColumns{QStringLiteral("mtol"),    QStringLiteral("mig"),    QStringLiteral("feortol"),
                              QStringLiteral("feorig"),  QStringLiteral("enap"),   QStringLiteral("unap"),
                              QStringLiteral("kiestol"), QStringLiteral("kiesig"), QStringLiteral("pbelep"),
                              QStringLiteral("pkilep")};
// These are parsed as whole numbers like the amounts, but shown without grouping, so a year
// appears as 2009 and not as 2 009.
const QStringList wholeColumns{QStringLiteral("napok"), QStringLiteral("kiesok"), QStringLiteral("penztar"),
                               QStringLiteral("anyeba")};

bool isAmount(const QString& column)
{
    // The first three payment columns are two dates and the number of days; the rest are amounts.
    // A column of another kind gives -1 and so is no amount.
    return NyenyiData::paymentColumns().indexOf(column) >= 3;
}

// A value as its field shows it: dates yyyy.mm.dd, amounts whole with thousands grouping.
QString shown(const QString& column, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (dateColumns.contains(column))
        return value.toDate().toString(dateFormat);
    if (isAmount(column)) {
        QString digits = QString::number(qRound64(value.toDouble()));
        // The sign is set aside while grouping. Left in, -123456 would get a blank right after the
        // minus, because the sign would count as a digit.
        const bool negative = digits.startsWith(QLatin1Char('-'));
        if (negative)
            digits.remove(0, 1);
        // Goes from right to left, so an inserted blank does not shift the places still to come:
        // 1234567 becomes "1234 567", then "1 234 567".
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(' '));
        return negative ? QLatin1Char('-') + digits : digits;
    }
    return value.toString().trimmed();
}

// The field's text as the column's value; an empty text is null. False for a text the column cannot
// take.
bool parsed(const QString& column, const QString& text, QVariant& value)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        value = QVariant();
        return true;
    }
    if (dateColumns.contains(column)) {
        // The format wants two digits for month and day: 2009.03.05 is taken, 2009.3.5 is not.
        const QDate d = QDate::fromString(t, dateFormat);
        value = d;
        return d.isValid();
    }
    if (isAmount(column) || wholeColumns.contains(column)) {
        // Takes out the grouping that shown() puts in, and non-breaking blanks from pasted text,
        // so "1 234 567" reads as 1234567. A text with a decimal part such as "12.5" is refused.
        t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        value = n;
        return ok;
    }
    value = t;
    return true;
}

// "Munkaidő": T or R (lower case entered as capitals) and backspace; any other key enters "T" and beeps.
class WorkingTimeKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false hands the event on to the field; returning true means the key has been
        // dealt with here.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Keys without a printable character, such as the arrows or a Ctrl shortcut, go on to the
        // field, so moving and copying still work.
        if (!edit || key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || !key->text().at(0).isPrint())
            return false;
        const QChar c = key->text().at(0).toUpper();
        if (c != u'T' && c != u'R')
            QApplication::beep();
        // The letter is put in by hand, because the field itself never sees the key. A selected
        // text is replaced, as with ordinary typing.
        edit->insert(c == u'R' ? QStringLiteral("R") : QStringLiteral("T"));
        return true;
    }
};

// Whole rows are selected, one at a time, since the current row is what decides which record the
// fields show and save.
QTableWidget* readOnlyGrid(const QString& name, const QStringList& titles, QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setColumnCount(static_cast<int>(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

} // namespace

// Creates the widgets, pages and connections. Texts that depend on the year, and the data itself,
// come later with Init().
TfNyenyi::TfNyenyi(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lEv_(new QLabel(this)),
      lVarj_(new QLabel(QStringLiteral("kis türelmet ..."), this)), lKimarad_(new QLabel(this)),
      lHiba_(new QLabel(this)), bEgy_(new QPushButton(QStringLiteral("Gyűjtés"), this)),
      Button1_(new QPushButton(QStringLiteral("Export"), this)),
      bEgyeni_(new QPushButton(QStringLiteral("Egyéni Váll."), this)),
      bVissza_(new QPushButton(QStringLiteral("Vissza"), this)),
      DBGrid1_(readOnlyGrid(QStringLiteral("DBGrid1"),
                            {QStringLiteral("Dolgozó"), QStringLiteral("Név"), QStringLiteral("Előnév"),
                             QStringLiteral("Alk. min."), QStringLiteral("FEOR"), QStringLiteral("Év")},
                            this)),
      PageControl1_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TfNyenyi"));
    lEv_->setObjectName(QStringLiteral("lEv"));
    QFont big = lEv_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2);
    lEv_->setFont(big);
    lVarj_->setObjectName(QStringLiteral("lVarj"));
    lKimarad_->setObjectName(QStringLiteral("lKimarad"));
    lKimarad_->setText(QStringLiteral("Adatszolgáltatásból kimarad!"));
    lKimarad_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lHiba_->setObjectName(QStringLiteral("lHiba"));
    lHiba_->setStyleSheet(QStringLiteral("color: maroon"));
    bEgy_->setObjectName(QStringLiteral("bEgy"));
    Button1_->setObjectName(QStringLiteral("Button1"));
    bEgyeni_->setObjectName(QStringLiteral("bEgyeni"));
    bEgyeni_->hide();
    bVissza_->setObjectName(QStringLiteral("bVissza"));
    DBGrid1_->setMinimumWidth(380);
    DBGrid1_->setColumnWidth(1, 170);

    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    // The order of the tabs is fixed: saveEdits() works out the record kind from the page index, 0
    // to 3 for 'S', 'J', 'K' and 'T'.
    PageControl1_->addTab(buildBasePage(), QStringLiteral("Alapadatok"));
    // The nine titles stand for the first nine payment columns, in the same order. The six
    // start-card fields have no caption yet, because their percentages depend on the year; Init()
    // sets them.
    PageControl1_->addTab(
        buildRowsPage(
            u'J', QStringLiteral("dbJ"),
            {QStringLiteral("Első nap"), QStringLiteral("Utolsó nap"), QStringLiteral("Napok"),
             QStringLiteral("Nyj. alap"), QStringLiteral("Nyj. alap (jutalom)"), QStringLiteral("Levont"),
             QStringLiteral("Befizetett"), QStringLiteral("18% alap"), QStringLiteral("18% járulék")},
            {{QStringLiteral("enap"), QStringLiteral("Első nap :")},
             {QStringLiteral("unap"), QStringLiteral("Utolsó nap :")},
             {QStringLiteral("napok"), QStringLiteral("Napok :")},
             {QStringLiteral("nyjalap1"), QStringLiteral("Nyugdíjjárulék alap : ")},
             {QStringLiteral("nyjalap2"), QStringLiteral("Nyugdíjjárulék alap (jutalom) : ")},
             {QStringLiteral("nyjlev"), QStringLiteral("Levont járulék : ")},
             {QStringLiteral("nyjbef"), QStringLiteral("Befizetett járulék : ")},
             {QStringLiteral("tbjalapn"), QStringLiteral("24%-os alap : ")},
             {QStringLiteral("tbjlevn"), QStringLiteral("Járulék (24%) : ")},
             {QStringLiteral("k15_alap"), QString()},
             {QStringLiteral("k15_lev"), QString()},
             {QStringLiteral("k15_bef"), QString()},
             {QStringLiteral("k25_alap"), QString()},
             {QStringLiteral("k25_lev"), QString()},
             {QStringLiteral("k25_bef"), QString()}},
            QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"),
            QStringLiteral("Amennyiben itt több sor van a kelléténél, akkor a dologozó FEOR-ja többször "
                           "van felvéve")),
        QStringLiteral("Járulékok"));
    // Titles and fields follow the order of uncoveredColumns(), by which the grid is filled.
    PageControl1_->addTab(
        buildRowsPage(u'K', QStringLiteral("dbK"),
                      {QStringLiteral("Kezdete"), QStringLiteral("Vége"), QStringLiteral("Ok")},
                      {{QStringLiteral("kiestol"), QStringLiteral("Kezdete :")},
                       {QStringLiteral("kiesig"), QStringLiteral("Vége :")},
                       {QStringLiteral("kiesok"), QStringLiteral("Ok :")}},
                      QStringLiteral("BitBtn3"), QStringLiteral("BitBtn4")),
        QStringLiteral("Kieső idők"));
    // The same holds here for membershipColumns().
    PageControl1_->addTab(
        buildRowsPage(u'T', QStringLiteral("dbT"),
                      {QStringLiteral("Pénztár"), QStringLiteral("Belépés"), QStringLiteral("Kilépés")},
                      {{QStringLiteral("penztar"), QStringLiteral("Pénztár :")},
                       {QStringLiteral("pbelep"), QStringLiteral("Belépés :")},
                       {QStringLiteral("pkilep"), QStringLiteral("Kilépés :")}},
                      QStringLiteral("BitBtn5"), QStringLiteral("BitBtn6")),
        QStringLiteral("Magánnyugdíjpénztár"));

    connect(bEgy_, &QPushButton::clicked, this, platform::guarded([this] { bEgyClick(); }));
    connect(Button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
    connect(bEgyeni_, &QPushButton::clicked, this, platform::guarded([this] { exportFile(u'n'); }));
    connect(bVissza_, &QPushButton::clicked, this, &QWidget::close);
    // The signal also comes when only the column changes; the person is loaded again only for a
    // new row.
    connect(DBGrid1_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous, int) {
                if (row != previous)
                    betolt();
            }));

    auto* top = new QHBoxLayout;
    top->addWidget(lEv_);
    top->addWidget(pendingMark());
    top->addWidget(lVarj_);
    top->addStretch();
    top->addWidget(bEgy_);
    top->addWidget(Button1_);
    top->addWidget(bEgyeni_);
    top->addWidget(bVissza_);
    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1_);
    body->addWidget(PageControl1_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
}

// Creates the single field of a column and enters it in fields_, through which loading and saving
// find it. A column name can therefore have only one field in the whole window.
QLineEdit* TfNyenyi::addField(const QString& column, const QString& objectName, bool editable)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setMinimumWidth(column == QLatin1String("feornev") ? 260 : 130);
    fields_.insert(column, edit);
    if (editable) {
        trackChanges(edit);
        // Texts are limited to the width of their database column and dates to the ten characters
        // of yyyy.MM.dd. Whole numbers and amounts get no limit here.
        if (!dateColumns.contains(column) && !wholeColumns.contains(column) && !isAmount(column))
            edit->setMaxLength(database::columnWidth(QStringLiteral("zrk_nyedat"), column));
        else if (dateColumns.contains(column))
            edit->setMaxLength(10);
    } else {
        edit->setReadOnly(true);
    }
    if (isAmount(column))
        edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Lays out the page in two halves, each a caption and a field. Besides the base row it holds the
// person's master data and last year, which come from the person record.
QWidget* TfNyenyi::buildBasePage()
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("tsAlap"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Column 0 is the left half and column 2 the right one. Only the right half ends the row, so
    // fields have to be added in pairs, left first.
    const auto add = [&](const QString& caption, QLineEdit* edit, int column = 0) {
        grid->addWidget(new QLabel(caption, page), row, column);
        grid->addWidget(edit, row, column + 1);
        if (column == 2)
            ++row;
    };
    // These fields are kept by position, not by name: betolt() fills them in the order in which
    // they are created here.
    const auto masterField = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setMinimumWidth(180);
        masterFields_ << edit;
        return edit;
    };
    add(QStringLiteral("TAJ szám :"), masterField(QStringLiteral("eTaj")));
    add(QStringLiteral("Születési idő :"), masterField(QStringLiteral("eSzuldat")), 2);
    add(QStringLiteral("Születési hely :"), masterField(QStringLiteral("eSzulh")));
    add(QStringLiteral("Anyja neve :"), masterField(QStringLiteral("eAnev")), 2);
    add(QStringLiteral("Születési név :"), masterField(QStringLiteral("eLnev")));
    add(QStringLiteral("Állampolgárság :"), masterField(QStringLiteral("eAllamp")), 2);
    // The last year belongs to the person and is in none of the kinds' column lists. It is still
    // entered in fields_, so it is parsed and marked like the others.
    QLineEdit* lastYear = addField(QStringLiteral("anyeba"), QStringLiteral("eAnyeba"), true);
    lastYear->setMaxLength(4);
    add(QStringLiteral("Év :"), lastYear);
    // The label takes the right half of the row in place of a field, so the row has to be advanced
    // by hand.
    grid->addWidget(lKimarad_, row, 2, 1, 2);
    ++row;
    // Fields created as not editable, like this one, are passed over by readFields(), so saving
    // the page leaves their columns untouched.
    add(QStringLiteral("Alkalmazás minősége :"),
        addField(QStringLiteral("alkmin1"), QStringLiteral("eAlkmin1"), false));
    add(QStringLiteral("Neme :"), addField(QStringLiteral("neme"), QStringLiteral("eNeme"), false), 2);
    QLineEdit* workingTime = addField(QStringLiteral("munkaido"), QStringLiteral("eMunkaido"), true);
    // The filter has the field as its parent and is deleted together with it.
    workingTime->installEventFilter(new WorkingTimeKeys(workingTime));
    add(QStringLiteral("Munkaidő :"), workingTime);
    add(QStringLiteral("Óraszám :"), addField(QStringLiteral("oraszam"), QStringLiteral("eOraszam"), true),
        2);
    add(QStringLiteral("Munkaidő kezdete :"),
        addField(QStringLiteral("mtol"), QStringLiteral("eMtol"), true));
    add(QStringLiteral("Munkaidő vége :"), addField(QStringLiteral("mig"), QStringLiteral("eMig"), true), 2);
    add(QStringLiteral("FEOR :"), addField(QStringLiteral("feor"), QStringLiteral("eFeor"), true));
    add(QStringLiteral("FEOR megnevezése :"),
        addField(QStringLiteral("feornev"), QStringLiteral("eFeornev"), false), 2);
    add(QStringLiteral("FEOR kezdete :"),
        addField(QStringLiteral("feortol"), QStringLiteral("eFeortol"), true));
    add(QStringLiteral("FEOR vége :"), addField(QStringLiteral("feorig"), QStringLiteral("eFeorig"), true),
        2);
    grid->addWidget(lHiba_, row++, 0, 1, 4);
    platform::AcceptPanel* panel = createAcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnMegsem1"));
    grid->addWidget(panel, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    return page;
}

// Builds a page with a grid of the kind's rows above and the fields of the current row below. The
// titles must follow the order of columnsOf(kind); there may be fewer of them, and the remaining
// columns then show only as fields.
QWidget* TfNyenyi::buildRowsPage(QChar kind, const QString& gridName, const QStringList& titles,
                                 const QList<std::pair<QString, QString>>& fields, const QString& accept,
                                 const QString& cancel, const QString& hint)
{
    auto* page = new QWidget(PageControl1_);
    page->setObjectName(QStringLiteral("ts") + kind);
    auto* layout = new QVBoxLayout(page);
    QTableWidget* grid = readOnlyGrid(gridName, titles, page);
    grid->setToolTip(hint);
    grid->setMinimumHeight(120);
    grids_.insert(kind, grid);
    layout->addWidget(grid);
    auto* form = new QGridLayout;
    int at = 0;
    for (const auto& [column, caption] : fields) {
        // Matches k15_ and k25_ columns but not kiestol, kiesig or kiesok, which go on with an
        // "i". The start-card fields are read-only.
        const bool startCard =
            column.startsWith(QLatin1String("k1")) || column.startsWith(QLatin1String("k2"));
        // Forms the object name from the column: nyjalap1 gives eNyjalap1, and k15_alap gives
        // eK15alap.
        QString name = QStringLiteral("e") + column.left(1).toUpper() + column.mid(1);
        name.remove(QLatin1Char('_'));
        QLineEdit* edit = addField(column, name, !startCard);
        auto* label = new QLabel(caption, page);
        // Collected in the order of the fields; Init() picks each caption by its position in this
        // list.
        if (startCard)
            startLabels_ << label;
        // Two fields share a row: number 4 goes to row 2 on the left, number 5 to row 2 on the
        // right.
        form->addWidget(label, at / 2, (at % 2) * 2);
        form->addWidget(edit, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    layout->addLayout(form);
    layout->addWidget(createAcceptPanel(accept, cancel));
    layout->addStretch();
    // Choosing another row only refills the fields from the rows already read; there is no new
    // query.
    connect(grid, &QTableWidget::currentCellChanged, this,
            platform::guarded([this, kind](int row, int, int previous, int) {
                if (row != previous)
                    loadRow(kind);
            }));
    return page;
}

// Made anew on each call, so it takes the Year and the connection valid at that moment.
efiling::NyenyiData TfNyenyi::data()
{
    return NyenyiData(context_.requireDataModule(noConnection).adoPeldany, Year);
}

// Year has to be set before this call, as the title, the captions and the queries all use it.
void TfNyenyi::Init()
{
    context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(67) + QStringLiteral(" - ") + QString::number(Year));
    PageControl1_->setCurrentIndex(0);
    lEv_->setText(QString::number(Year));
    lVarj_->hide();
    // The percentages shown change with 2009, while the columns keep their k15 and k25 names for
    // any year.
    const bool later = Year >= 2009;
    const QString low = later ? QStringLiteral("10") : QStringLiteral("15");
    const QString high = later ? QStringLiteral("20") : QStringLiteral("25");
    const QStringList captions{QStringLiteral("Start alap (%1%) :"), QStringLiteral("Járulék (%1%) :"),
                               QStringLiteral("Befizetett (%1%)")};
    // The six labels are three of the lower rate, then three of the higher. For 2009, label 4
    // takes caption 1 and the higher rate: "Járulék (20%) :".
    for (int i = 0; i < startLabels_.size(); ++i)
        startLabels_.at(i)->setText(captions.at(i % 3).arg(i < 3 ? low : high));
    fillPersons();
}

void TfNyenyi::fillPersons()
{
    persons_ = data().persons();
    // Without the blocker, emptying the grid and choosing the first row would each set off
    // betolt() while the list is still being filled. It is called once at the end instead.
    const QSignalBlocker blocker(DBGrid1_);
    // Going through zero rows drops the old items and the old current row.
    DBGrid1_->setRowCount(0);
    DBGrid1_->setRowCount(static_cast<int>(persons_.size()));
    for (int r = 0; r < persons_.size(); ++r) {
        const NyenyiData::Person& p = persons_.at(r);
        const QStringList cells{QString::number(p.number),
                                p.name.trimmed(),
                                p.prefix.trimmed(),
                                p.quality,
                                p.feor,
                                p.lastYear.isNull() ? QString() : p.lastYear.toString()};
        const bool yellow = NyenyiData::markedYellow(p);
        const bool red = NyenyiData::markedRed(p);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Yellow is tested first, so it wins where both marks apply.
            if (yellow)
                item->setBackground(QColor(255, 255, 196));
            else if (red)
                item->setBackground(QColor(255, 196, 196));
            DBGrid1_->setItem(r, c, item);
        }
    }
    if (!persons_.isEmpty())
        DBGrid1_->setCurrentCell(0, 0);
    // Also called for an empty list, where it clears the pages.
    betolt();
}

// Returns 0 when no row is current, which the callers take as no person.
int TfNyenyi::currentPerson() const
{
    const int row = DBGrid1_->currentRow();
    return row >= 0 && row < persons_.size() ? persons_.at(row).id : 0;
}

// Loads the current person from the database into all pages. With no person the same steps run on
// empty data and so clear the fields.
void TfNyenyi::betolt()
{
    Loading loading(*this);
    const int person = currentPerson();
    const NyenyiData store = data();
    const NyenyiData::Master m = person ? store.master(person) : NyenyiData::Master{};
    // The order must match the master fields created in buildBasePage(), as the two are paired by
    // index. An absent birth date gives an empty text.
    const QStringList masterTexts{m.insurance, m.born.toString(dateFormat),       m.birthPlace, m.mother,
                                  m.birthName, person ? m.citizenship : QString()};
    for (int i = 0; i < masterFields_.size(); ++i)
        masterFields_.at(i)->setText(masterTexts.at(i));
    fields_.value(QStringLiteral("anyeba"))->setText(shown(QStringLiteral("anyeba"), m.lastYear));
    // 'S' has no grid, so the grid part is skipped for it and loadRow() shows its first row.
    for (QChar kind : {u'S', u'J', u'K', u'T'}) {
        rows_[kind] = person ? store.rows(person, kind) : QList<NyenyiData::Row>{};
        if (QTableWidget* grid = grids_.value(kind)) {
            // Keeps the grid's own signal from calling loadRow() during the refill; it is called
            // once below, when the rows and the current cell are in place.
            const QSignalBlocker blocker(grid);
            const QStringList& columns = NyenyiData::columnsOf(kind);
            grid->setRowCount(0);
            grid->setRowCount(static_cast<int>(rows_[kind].size()));
            for (int r = 0; r < rows_[kind].size(); ++r) {
                for (int c = 0; c < grid->columnCount(); ++c)
                    grid->setItem(r, c,
                                  new QTableWidgetItem(
                                      shown(columns.at(c), rows_[kind].at(r).values.value(columns.at(c)))));
            }
            // The first row becomes current after each load; reloadPerson() restores another one
            // where needed.
            if (!rows_[kind].isEmpty())
                grid->setCurrentCell(0, 0);
        }
        loadRow(kind);
    }
    lKimarad_->setVisible(NyenyiData::leftOut(m.lastYear));
    // When there is no base row this is an empty one, and the line below then names both faults.
    const NyenyiData::Row base = rows_[u'S'].value(0);
    lHiba_->setText(NyenyiData::checkLine(base.values.value(QStringLiteral("alkmin1")).toString(),
                                          base.values.value(QStringLiteral("feor")).toString()));
    // The fields now hold stored values, so old error marks and the note of pending edits no
    // longer apply. This has to follow the filling.
    for (QLineEdit* edit : fields_)
        clearInvalid(edit);
    clearPendingEdits();
    DBGrid1_->setFocus();
}

// Shows the current row of the kind in its fields. With no current row the position is -1, value()
// returns an empty row, and the fields are cleared.
void TfNyenyi::loadRow(QChar kind)
{
    Loading loading(*this);
    const QStringList& columns = NyenyiData::columnsOf(kind);
    const QTableWidget* grid = grids_.value(kind);
    const int at = grid ? grid->currentRow() : 0;
    const NyenyiData::Row row = rows_.value(kind).value(at);
    for (const QString& column : columns) {
        if (QLineEdit* edit = fields_.value(column))
            edit->setText(shown(column, row.values.value(column)));
    }
}

// Returns 0 when there is no row. Ids given by giveRowsIds() are negative, so callers must test
// for 0 and not for a positive number.
int TfNyenyi::currentRowId(QChar kind) const
{
    const QTableWidget* grid = grids_.value(kind);
    const int at = grid ? grid->currentRow() : 0;
    return rows_.value(kind).value(at).id;
}

// Reads the editable fields among the given columns and stops at the first text that does not
// parse. It only ever sets ok to false, so the caller has to start with true.
QVariantMap TfNyenyi::readFields(const QStringList& columns, bool& ok)
{
    QVariantMap values;
    for (const QString& column : columns) {
        QLineEdit* edit = fields_.value(column);
        if (!edit || edit->isReadOnly())
            continue;
        QVariant value;
        if (!parsed(column, edit->text(), value)) {
            const QString reason =
                dateColumns.contains(column)
                    ? QStringLiteral("Érvénytelen dátum (éééé.hh.nn): \"%1\"").arg(edit->text())
                    : QStringLiteral("Nem egész szám: \"%1\"").arg(edit->text());
            markInvalid(edit, reason);
            context_.dialogs().warning(reason + QStringLiteral("; a lap nem lett mentve."));
            edit->setFocus();
            ok = false;
            return {};
        }
        // An emptied field is entered as null and not left out, so that saving clears the stored
        // value.
        values.insert(column, value);
    }
    return values;
}

// Saves the open page only. False means that a text was refused and nothing was written; with no
// person there is nothing to save, and the answer is true.
bool TfNyenyi::saveEdits()
{
    const int person = currentPerson();
    if (!person)
        return true;
    bool ok = true;
    platform::Connection& db = context_.requireDataModule(noConnection).adoPeldany;
    const NyenyiData store = data();
    switch (PageControl1_->currentIndex()) {
    case 0: {
        // Both groups are read before the first write, so a bad text in the second cannot leave
        // the first one saved. If the year is refused, the base fields are not read, and only one
        // warning appears.
        const QVariantMap lastYear = readFields({QStringLiteral("anyeba")}, ok);
        const QVariantMap base = ok ? readFields(NyenyiData::baseColumns(), ok) : QVariantMap{};
        if (!ok)
            return false;
        // Both groups of the page: the person's last year and the base row.
        platform::TransactionGuard guard(db);
        store.saveLastYear(person, lastYear.value(QStringLiteral("anyeba")));
        // Without a base row only the last year is saved. The test accepts negative ids, which are
        // valid.
        if (const int id = currentRowId(u'S'))
            store.saveRow(person, u'S', id, base);
        guard.commit();
        break;
    }
    case 1:
    case 2:
    case 3: {
        // Index 1 is 'J', 2 is 'K' and 3 is 'T', as the tabs were added.
        const QChar kind = PageControl1_->currentIndex() == 1   ? u'J'
                           : PageControl1_->currentIndex() == 2 ? u'K'
                                                                : u'T';
        const QStringList& columns = NyenyiData::columnsOf(kind);
        const QVariantMap values = readFields(columns, ok);
        if (!ok)
            return false;
        // A single statement writes the row, so no transaction is opened here, unlike on the first
        // page. An empty grid gives id 0 and nothing is written.
        if (const int id = currentRowId(kind))
            store.saveRow(person, kind, id, values);
        break;
    }
    default:
        break;
    }
    // Reading again shows the values as they were stored and brings the grids, the error line and
    // the left-out label up to date.
    reloadPerson();
    return true;
}

void TfNyenyi::reloadFields()
{
    // "Mégsem" drops what was typed: the page shows the stored values again.
    reloadPerson();
}

void TfNyenyi::reloadPerson()
{
    // betolt() goes back to the first row of each grid, so the positions are noted beforehand.
    QMap<QChar, int> shownRows;
    for (QChar kind : {u'J', u'K', u'T'})
        shownRows[kind] = grids_[kind]->currentRow();
    betolt();
    for (auto it = shownRows.cbegin(); it != shownRows.cend(); ++it) {
        // Row 0 is already current and -1 means there was none, so neither needs restoring. The
        // upper limit covers a list that has become shorter. Setting the cell also fills the
        // fields, through the grid's signal.
        if (it.value() > 0 && it.value() < grids_[it.key()]->rowCount())
            grids_[it.key()]->setCurrentCell(it.value(), 0);
    }
}

void TfNyenyi::bEgyClick()
{
    if (!context_.dialogs().confirm(collectQuestion))
        return;
    lVarj_->show();
    // Draws the waiting text at once, because the collection keeps the event loop from running
    // until it is finished.
    lVarj_->repaint();
    // The guarded call comes back even after an error, so the waiting text is hidden in either
    // case; the list is read again only after success.
    const bool done = platform::runGuarded([this] { data().collect(); });
    lVarj_->hide();
    if (done)
        fillPersons();
}

// Only 2008 and 2009 reach the export. A later year does nothing, and an earlier one brings up a
// message.
void TfNyenyi::Button1Click()
{
    if (Year > 2009)
        return;
    if (Year < 2008) {
        context_.dialogs().warning(noFile2007);
        return;
    }
    exportFile(u'N');
}

// Hands the work to the window that writes the files, after passing it the mode and the year as
// text.
void TfNyenyi::exportFile(QChar mode)
{
    auto* writer = context_.find<Tf08xml>(QStringLiteral("Tf08xml"));
    if (!writer) {
        context_.dialogs().warning(
            QStringLiteral("A hatósági állományok írásának ablaka nem érhető el; fájl nem "
                           "készült."));
        return;
    }
    // The kind before the set-up, which builds the file's name from it.
    writer->ReturnKind = QLatin1Char(' ');
    // The second argument is "3" for 2009 and a blank for any other year.
    writer->Init(mode, Year == 2009 ? QStringLiteral("3") : QStringLiteral(" "), QString::number(Year));
    writer->showModal();
}
