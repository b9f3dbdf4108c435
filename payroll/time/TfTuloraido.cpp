/*
 * Asks for one quantity, or for a time code with days and hours, in a single window that Init
 * rearranges for the given mode. Init resets the result, picks the visible fields and, in the
 * "Egyéb" modes, loads the person's present row; one of the three buttons then sets the outcome
 * and closes the window. In those modes OK also writes the row through MonthItems, while in the
 * number modes the caller takes Value() and stores it. The caller must call Init before each
 * showing and read Cancelled(), Aborted() and Value() afterwards.
 */
#include "payroll/time/TfTuloraido.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/TextRoutines.h"
#include "payroll/time/MonthItems.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

double parseQuantity(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

namespace {

// Writes a decimal point, 7.5 as "7.50", which parseQuantity reads back unchanged.
QString twoDecimals(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

TfTuloraido::TfTuloraido(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), Label2_(new QLabel(this)), Label3_(new QLabel(this)),
      eTulora_(new QLineEdit(this)), cbJc_(new QComboBox(this)),
      Label1_(new QLabel(QStringLiteral("Nap"), this)), Label4_(new QLabel(QStringLiteral("Munkanap"), this)),
      Label5_(new QLabel(QStringLiteral("Óra"), this)), eNap1_(new QLineEdit(this)),
      eNap2_(new QLineEdit(this)), eOra_(new QLineEdit(this)),
      bOk_(new QPushButton(QStringLiteral("Rendben"), this)),
      bNem_(new QPushButton(QStringLiteral("Mégsem"), this)),
      bMegszakit_(new QPushButton(QStringLiteral("Megszakít"), this))
{
    setObjectName(QStringLiteral("TfTuloraido"));
    setWindowTitle(QStringLiteral("Túlóra, műszakpótlék időadata"));
    const std::pair<QWidget*, const char*> names[] = {
        {Label2_, "Label2"},        {Label3_, "Label3"}, {eTulora_, "eTulora"}, {cbJc_, "cbJc"},
        {Label1_, "Label1"},        {Label4_, "Label4"}, {Label5_, "Label5"},   {eNap1_, "eNap1"},
        {eNap2_, "eNap2"},          {eOra_, "eOra"},     {bOk_, "bOk"},         {bNem_, "bNem"},
        {bMegszakit_, "bMegszakit"}};
    for (const auto& [w, name] : names)
        w->setObjectName(QString::fromLatin1(name));
    for (QLineEdit* e : {eTulora_, eNap1_, eNap2_, eOra_})
        e->setAlignment(Qt::AlignRight);
    cbJc_->setMinimumWidth(300);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2_, 0, 0, 1, 2);
    layout->addWidget(Label3_, 1, 0);
    layout->addWidget(eTulora_, 1, 1);
    layout->addWidget(cbJc_, 2, 0, 1, 2);
    layout->addWidget(Label1_, 3, 0);
    layout->addWidget(eNap1_, 3, 1);
    layout->addWidget(Label4_, 4, 0);
    layout->addWidget(eNap2_, 4, 1);
    layout->addWidget(Label5_, 5, 0);
    layout->addWidget(eOra_, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk_);
    buttons->addWidget(bNem_);
    buttons->addWidget(bMegszakit_);
    layout->addLayout(buttons, 6, 0, 1, 2);

    // Only OK can reach the database, so it alone runs under the guard. If the write throws, the
    // lines after it are skipped: the window is not closed and cancelled_ stays true.
    connect(bOk_, &QPushButton::clicked, this, [this] { platform::runGuarded([this] { bOkClick(); }); });
    connect(bNem_, &QPushButton::clicked, this, [this] { bNemClick(); });
    connect(bMegszakit_, &QPushButton::clicked, this, [this] { bMegszakitClick(); });
}

// Tells the modes that write a row themselves from those that return a number. It reads mode_, so
// Init must store the mode before asking.
bool TfTuloraido::otherMode() const
{
    return QStringLiteral("ZYVM").contains(mode_);
}

void TfTuloraido::Init(QChar mode, const QString& captionText, int closing, int payment, int month,
                       bool withAbort, double initialValue, const QString& text)
{
    beginSetUp();
    mode_ = mode;
    callerMonth_ = month;
    payment_ = payment;
    closing_ = closing;
    rowId_.reset();
    value_ = 0;
    // Starts as cancelled, so closing the window by its frame counts the same as "Mégsem".
    cancelled_ = true;
    aborted_ = false;
    TDataModule1* dm = context_.dataModule;
    // The month being worked on comes from the settings and selects the row; the month argument is
    // merely kept for the written item.
    year_ = dm ? dm->GetSetting(QStringLiteral("PWNAPEV")).toInt() : 0;
    month_ = dm ? dm->GetSetting(QStringLiteral("PWNAPHO")).toInt() : 0;
    Label2_->setText(captionText);
    const bool other = otherMode();
    setWindowTitle(other ? QStringLiteral("Egyéb") : QStringLiteral("Túlóra, műszakpótlék időadata"));
    Label3_->setVisible(!other);
    eTulora_->setVisible(!other);
    eTulora_->setEnabled(!other);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbJc_, Label1_, Label4_, Label5_, eNap1_, eNap2_, eOra_}) {
        w->setVisible(other);
        w->setEnabled(other);
    }
    if (!other) {
        Label3_->setText(text);
        eTulora_->setText(twoDecimals(initialValue));
    } else {
        // Here the text is the person's id; a text that is no number gives 0.
        personId_ = text.toInt();
        // Mode "Y" reuses the same three fields under other captions; bOkClick reads them in the
        // same order for every mode.
        const bool release = mode == QLatin1Char('Y');
        Label1_->setText(release ? QStringLiteral("Tól- ") : QStringLiteral("Nap"));
        Label4_->setText(release ? QStringLiteral("Ig- ") : QStringLiteral("Munkanap"));
        Label5_->setText(release ? QStringLiteral("Üres ") : QStringLiteral("Óra"));
        eNap1_->setText(QStringLiteral("0"));
        eNap2_->setText(QStringLiteral("0"));
        eOra_->setText(QStringLiteral("0"));
        cbJc_->clear();
        // Remembers the code of the row found, so that the list below can select it. With no row,
        // the list stays on its first entry.
        int found = 0;
        if (dm) {
            payroll::TimeStore store(dm->adoPeldany, UserIdText(), [dm] { return dm->NextId(); });
            payroll::MonthItems items(store);
            const std::optional<payroll::TimeRow> row = items.otherRow(personId_, year_, month_);
            if (row) {
                // In mode "V" the old row only prefills the fields: rowId_ stays empty, so OK
                // passes no row id to writeOther.
                if (mode != QLatin1Char('V'))
                    rowId_ = row->id;
                found = row->code;
                eNap1_->setText(QString::number(row->days));
                eNap2_->setText(QString::number(row->workingDays));
                eOra_->setText(QString::number(static_cast<int>(row->hours)));
            }
            for (const auto& [code, name] : items.otherCodes()) {
                // bOkClick reads the code back from the first four characters of this text, so the
                // padding has to keep the name out of them. Code 91 is followed by blanks, and "91
                // " trimmed gives 91.
                cbJc_->addItem(PadRight(QString::number(code), 5, QLatin1Char(' ')) + name, code);
                if (code == found)
                    cbJc_->setCurrentIndex(cbJc_->count() - 1);
            }
        }
    }
    bMegszakit_->setVisible(withAbort);
    bMegszakit_->setEnabled(withAbort);
    // The modes show different fields: the window takes the size of the shown ones.
    setMinimumSize(0, 0);
    // setFixedSize of an earlier Init has pinned both limits, so both are released before the new
    // size is taken.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Makes the layout take in the fields just shown or hidden, so that sizeHint() is that of the
    // present mode.
    layout()->activate();
    setFixedSize(sizeHint());
    eTulora_->setFocus();
}

void TfTuloraido::bOkClick()
{
    if (otherMode()) {
        TDataModule1* dm = context_.dataModule;
        if (dm) {
            payroll::TimeStore store(dm->adoPeldany, UserIdText(), [dm] { return dm->NextId(); });
            payroll::MonthItems items(store);
            const std::optional<payroll::TimePerson> who = store.person(personId_);
            if (who) {
                // The values go in by position, so their order must match the fields of OtherItem.
                payroll::OtherItem item{mode_,
                                        cbJc_->currentText().left(4).trimmed().toInt(),
                                        parseQuantity(eNap1_->text()),
                                        parseQuantity(eNap2_->text()),
                                        parseQuantity(eOra_->text()),
                                        callerMonth_,
                                        payment_,
                                        closing_};
                // The returned id replaces rowId_, which is how the caller learns through RowId()
                // which row was written.
                rowId_ = items.writeOther(*who, year_, month_, rowId_, item);
            }
        }
    }
    value_ = parseQuantity(eTulora_->text());
    cancelled_ = false;
    close();
}

void TfTuloraido::bNemClick()
{
    value_ = 0;
    cancelled_ = true;
    close();
}

// Leaves cancelled_ false, so an abort looks like an entered 0 unless the caller also tests
// Aborted().
void TfTuloraido::bMegszakitClick()
{
    value_ = 0;
    aborted_ = true;
    cancelled_ = false;
    close();
}
