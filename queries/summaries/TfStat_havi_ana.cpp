/*
 * Shows monthly statistics person by person: a list of people on the left and, on the right, the
 * figures of the selected one. The constructor builds the widgets and the grid of value labels;
 * Init then loads the people for a year and month into persons_ and fills the table from it in the
 * same order. That shared order matters, because a table row number is used directly as an index
 * into persons_. Selecting a row leads to showPerson, which rewrites the labels from the stored
 * record without querying again.
 */
#include "queries/summaries/TfStat_havi_ana.h"

#include "core/session/DataModule.h"
#include "platform/report/ReportFormat.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Captions of the thirteen grid rows, read as UTF-8. The entry at index row - 1 belongs to grid
// line row, so the order must match the indexes showPerson uses; the last entry captions the day
// count, which is filled separately.
const char* rowTitles[] = {"01.Főállású, teljes munkaidőben alkalmazásban álló Fizikai",
                           "02.Főállású, teljes munkaidőben alkalmazásban álló Szellemi",
                           "03.Főállású, nem teljes munkaidőben alkalmazásban álló Fizikai",
                           "04.Főállású, nem teljes munkaidőben alkalmazásban álló Szellemi",
                           "05.További munkaviszonyban állók",
                           "06.Egyéb állományba nem tartozó munkavállalalók",
                           "07.Egyéb foglalkoztatottak",
                           "08.A szervezet tevékenységében résztvevők összesen",
                           "09.Ebből (08-ból)...",
                           "10.Teljesített  munkaóra összesen",
                           "11.Teljes munkaidőben fogl. fizikaiak munkaórái:",
                           "12.Teljesített túlórák száma:",
                           "Adott hónapban állományban napjainak száma : "};

// The leading space is part of the text, so a filled value differs from the empty string used for
// a cell that does not apply.
QString shown(double value, int decimals)
{
    return u' ' + platform::ReportFormat::amount(value, decimals);
}

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(72);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

TfStat_havi_ana::TfStat_havi_ana(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgSzemely_(platform::MakeListTable(
          QStringLiteral("dbgSzemely"),
          {QStringLiteral("Személy"), QStringLiteral("Dolgozó"), QStringLiteral("Szül.dat.")}, this))
{
    setObjectName(QStringLiteral("TfStat_havi_ana"));
    setWindowTitle(QStringLiteral("Havi statisztika analitikája"));
    resize(800, 600);

    dbgSzemely_->setWordWrap(false);
    dbgSzemely_->setColumnWidth(0, 55);
    dbgSzemely_->setColumnWidth(1, 170);
    dbgSzemely_->setMinimumWidth(260);

    lNev_ = new QLabel(this);
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont bold = lNev_->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    lNev_->setFont(bold);

    auto* filter = new QPushButton(QStringLiteral("Szűrés"), this);
    filter->setObjectName(QStringLiteral("bSzures"));
    filter->setEnabled(false);
    auto* back = new QPushButton(QStringLiteral("&Vissza"), this);
    back->setObjectName(QStringLiteral("bVissza"));
    back->setToolTip(QStringLiteral("Vissza a főmenübe (ESC)"));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* analytics = new QWidget;
    analytics->setObjectName(QStringLiteral("tsAnalitika"));
    auto* grid = new QGridLayout(analytics);
    // Places a caption in grid row 0 and its value label in row 1 of the same column. The value is
    // left-aligned here, overriding the right alignment valueLabel sets for numbers.
    const auto header = [&](const QString& caption, const QString& name, int column) {
        grid->addWidget(new QLabel(caption, analytics), 0, column);
        QLabel* value = valueLabel(name, analytics);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(value, 1, column);
        return value;
    };
    belep_ = header(QStringLiteral("Belépés dátuma"), QStringLiteral("lBelep"), 0);
    kilep_ = header(QStringLiteral("Kilépés dátuma"), QStringLiteral("lKilep"), 1);
    feor_ = header(QStringLiteral("FEOR :"), QStringLiteral("lFeor"), 2);
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString(QChar(u'a' + c)), analytics), 2, c + 1, Qt::AlignRight);
    for (int row = 1; row <= 13; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(rowTitles[row - 1]), analytics), row + 2, 0);
        QList<QLabel*> columns;
        for (int c = 0; c < 3; ++c) {
            // The object name joins the two-digit line number and the column letter: row 3 with c
            // = 1 gives "l03b".
            QLabel* value = valueLabel(
                QStringLiteral("l%1%2").arg(row, 2, 10, QLatin1Char('0')).arg(QChar(u'a' + c)), analytics);
            grid->addWidget(value, row + 2, c + 1);
            columns << value;
        }
        values_ << columns;
    }
    // The thirteenth line carries a single figure, so its first label is kept as nap_ and renamed
    // from "l13a"; its other two labels stay blank.
    nap_ = values_.last().first();
    nap_->setObjectName(QStringLiteral("lNap"));
    // Row 16 is the first one below the last line, so it takes the spare height and the lines stay
    // together at the top.
    grid->setRowStretch(16, 1);
    pages_->addTab(analytics, QStringLiteral("Analitika"));

    auto* later = new QWidget;
    later->setObjectName(QStringLiteral("tsAnalitika2008"));
    auto* laterLayout = new QVBoxLayout(later);
    laterLayout->addWidget(
        platform::MakeListTable(QStringLiteral("dbgStat2008"),
                                {QStringLiteral("szöveg"), QStringLiteral("a"), QStringLiteral("b"),
                                 QStringLiteral("c"), QStringLiteral("d")},
                                later));
    pages_->addTab(later, QStringLiteral("Analitika 2008"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(filter);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* left = new QVBoxLayout;
    left->addWidget(dbgSzemely_, 1);
    left->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(pages_, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lNev_);
    layout->addLayout(body, 1);

    // Only the first argument of the signal, the new current row, is taken. It is -1 when no cell
    // is current, which showPerson treats as nobody selected.
    connect(dbgSzemely_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row) { showPerson(row); }));
}

// Can be called again, since it drops the previous people first. Only mode S reads data, for the
// given year and month, and opens the first tab; other modes leave the list empty and open the
// second.
void TfStat_havi_ana::Init(int year, int month, QChar mode)
{
    persons_.clear();
    {
        // Signals are held back so that removing rows does not run showPerson while the list is
        // being reset.
        const QSignalBlocker block(dbgSzemely_);
        dbgSzemely_->setRowCount(0);
    }
    if (mode == u'S') {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("A statisztika analitikájához nincs adatkapcsolat."));
        persons_ = queries::readPersonStatistics(dm.adoPeldany, year, month);
        // This blocker lasts until the end of the branch, so the setCurrentCell call further down
        // does emit its signal.
        const QSignalBlocker block(dbgSzemely_);
        for (int row = 0; row < persons_.size(); ++row) {
            dbgSzemely_->insertRow(row);
            platform::SetRowTexts(
                dbgSzemely_, row,
                {QString::number(persons_.at(row).number), persons_.at(row).name, QString()});
        }
        pages_->setCurrentIndex(0);
    } else {
        pages_->setCurrentIndex(1);
    }
    for (int page = 0; page < pages_->count(); ++page)
        pages_->widget(page)->setEnabled(false);
    if (!persons_.isEmpty())
        dbgSzemely_->setCurrentCell(0, 0);
    // Called explicitly because an empty list gives no selection change, and old texts would
    // otherwise remain. With people present it may repeat what the signal already did, which just
    // sets the same texts.
    showPerson(persons_.isEmpty() ? -1 : 0);
}

// An index outside persons_, including -1, blanks every label it manages; otherwise the texts come
// from that person's record.
void TfStat_havi_ana::showPerson(int row)
{
    const bool any = row >= 0 && row < persons_.size();
    const queries::PersonStatistics p = any ? persons_.at(row) : queries::PersonStatistics{};
    lNev_->setText(any ? QStringLiteral("%1  (%2)").arg(p.name).arg(p.number) : QString());
    belep_->setText(any ? platform::ReportFormat::date(p.entry) : QString());
    kilep_->setText(any ? platform::ReportFormat::date(p.leave) : QString());
    feor_->setText(any ? p.feor : QString());
    for (int r = 1; r <= 12; ++r) {
        QList<QLabel*>& columns = values_[r - 1];
        const bool hours = r >= 10;
        columns[0]->setText(!any     ? QString()
                            : hours  ? shown(p.c[r], 2)
                            : r <= 8 ? shown(p.a[r], 2)
                                     : QString());
        columns[1]->setText(any && r <= 9 ? shown(p.b[r], 0) : QString());
        columns[2]->setText(any && !hours ? shown(p.c[r], 0) : QString());
    }
    nap_->setText(any ? shown(p.days, 0) : QString());
}
