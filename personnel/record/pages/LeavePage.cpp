/*
 * Builds the grid of leave fields in code, keeps each field in fields_ under its object name, and
 * moves numbers between those fields and the LeaveSheet row. load notes the person, year and exit
 * date; reads_ then runs reload at once or when the page is next shown. Typing runs markChanged,
 * which raises the accept panel and recomputes the derived fields through showComputed. Accepting
 * stores the fields and then goes through cancel, so both panel buttons end in a run of reload
 * that clears changed_ and hides the panel. The names given to field are also the lookup keys, so
 * both places have to change together.
 */
#include "personnel/record/pages/LeavePage.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/worklist/TfSzt1_rep.h"
#include "personnel/record/pages/LeaveSheet.h"
#include "personnel/record/pages/PageParts.h"
#include "personnel/record/pages/ReadWhenShown.h"
#include "personnel/tables/RecordDocuments.h"
#include "platform/data/DbError.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The leave kinds in the order of the page's rows, with their captions.
const std::pair<int, const char*> kinds[] = {
    {11, "Alapszabadság :"},        {12, "Előző évről áthozott :"},
    {13, "Tanulányi szabadság :"},  {14, "Gyermek után járó szabadság :"},
    {15, "Vezetői pótszabadság :"}, {17, "Apanap :"},
    {16, "Egyéb szabadság :"},      {18, "Rendkívüli szabadság"}};

enum Column { Caption, Base, Additional, Entitled, Used, Available, Initial };

} // namespace

LeavePage::LeavePage(const WindowContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    column->addLayout(g);

    year_ = new QLabel;
    year_->setObjectName(QStringLiteral("lEv"));
    g->addWidget(year_, 0, Caption);
    const std::pair<Column, const char*> titles[] = {
        {Base, "Alap\nszabadság"},         {Additional, "Pót\nszabadság"}, {Entitled, "Össz."},
        {Used, "Felhasznált;\n (kivett)"}, {Available, "Felhasználható"},  {Initial, "Induló"}};
    for (const auto& [c, text] : titles) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, 0, c);
        if (c == Initial)
            leavingOnly_ << l;
    }
    auto* kindTitle = new QLabel(QStringLiteral("Szabadságjogcím"));
    g->addWidget(kindTitle, 1, Caption);

    int row = 2;
    // Kind 11 is split over Base and Additional, so its entitled field is read-only and gets their
    // sum from showComputed. Kind 18 gets no available field, which is why the loops over the
    // eMarad names stop at 17.
    for (const auto& [kind, caption] : kinds) {
        g->addWidget(new QLabel(QString::fromUtf8(caption)), row, Caption);
        const QString k = QString::number(kind);
        g->addWidget(field(QStringLiteral("eMax") + k, kind != 11), row, Entitled);
        g->addWidget(field(QStringLiteral("eEdk") + k), row, Used);
        if (kind != 18)
            g->addWidget(field(QStringLiteral("eMarad") + k, false), row, Available);
        QLineEdit* initial = field(QStringLiteral("eEszab") + k);
        g->addWidget(initial, row, Initial);
        // The initial field of kind 18 stays hidden for good: it is kept out of leavingOnly_,
        // whose widgets reload may show. It is still registered in fields_, so reload can put the
        // column's value there.
        if (kind == 18)
            initial->setVisible(false);
        else
            leavingOnly_ << initial;
        if (kind == 11) {
            g->addWidget(field(QStringLiteral("eAlapSzab")), row, Base);
            g->addWidget(field(QStringLiteral("ePotSzab")), row, Additional);
        }
        ++row;
    }
    g->addWidget(new QLabel(QStringLiteral("Nem fizetett szabadság :")), row, Caption);
    // The name begins with eMax like the entitlements, yet the field stands in the Used column. It
    // is read from and stored to max19 and enters none of the paid totals.
    g->addWidget(field(QStringLiteral("eMax19")), row++, Used);

    g->addWidget(new QLabel(QStringLiteral("Fizetett szabadságosnapok száma :")), row, Caption);
    g->addWidget(field(QStringLiteral("eMaxFisz"), false), row, Entitled);
    g->addWidget(field(QStringLiteral("eEdkFisz"), false), row, Used);
    g->addWidget(field(QStringLiteral("eMaradFisz"), false), row++, Available);
    g->addWidget(new QLabel(QStringLiteral("Betegszabadságos napok száma :")), row, Caption);
    g->addWidget(field(QStringLiteral("EMaxBetn")), row, Entitled);
    g->addWidget(field(QStringLiteral("eEdkBetn")), row, Used);
    g->addWidget(field(QStringLiteral("eMaradBetn"), false), row++, Available);
    auto* redemption = new QLabel(QStringLiteral("Szabadságmegváltás"));
    redemption->setObjectName(QStringLiteral("lSzabmegv"));
    g->addWidget(redemption, row, Caption);
    g->addWidget(field(QStringLiteral("eSzabmegv")), row, Entitled);
    g->addWidget(field(QStringLiteral("eSzabmegvki")), row++, Used);
    leavingOnly_ << redemption << fields_.value(QStringLiteral("eSzabmegv"))
                 << fields_.value(QStringLiteral("eSzabmegvki"));
    g->addWidget(new QLabel(QStringLiteral("Egész évre járó szabadság")), row, Caption);
    QLineEdit* whole = field(QStringLiteral("eKorMax"));
    whole->setToolTip(QStringLiteral("Egész évre járó szabadság (alap + pót) "));
    g->addWidget(whole, row++, Entitled);
    g->setColumnStretch(Initial + 1, 1);

    auto* notice = new QPushButton(QStringLiteral("Értesítő nyomtatása"));
    notice->setObjectName(QStringLiteral("Button5"));
    connect(notice, &QPushButton::clicked, this, platform::guarded([this] { printNotice(); }));
    g->addWidget(notice, row, Caption);
    column->addStretch(1);

    panel_ = new platform::AcceptPanel(QStringLiteral("btnOkSzab"), QStringLiteral("btnNemSzab"));
    panel_->setObjectName(QStringLiteral("pRendbenSzab"));
    panel_->hide();
    column->addWidget(panel_);
    connect(panel_, &platform::AcceptPanel::acceptClicked, this, [this] { accept(); });
    connect(panel_, &platform::AcceptPanel::cancelClicked, this, [this] { cancel(); });
    for (QWidget* w : std::as_const(leavingOnly_))
        w->setVisible(false);
    reads_ = new recordpage::ReadWhenShown(this, [this] { reload(); });
}

// Creates a number field, enters it in fields_ and returns it for placing in the grid; adding it
// to the layout hands it to the page. The signal used is textEdited, which Qt sends for typing but
// not for setText, so values written by reload and showComputed do not count as changes.
QLineEdit* LeavePage::field(const QString& name, bool editable)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(4);
    e->setValidator(new QIntValidator(-999, 9999, e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 14);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(!editable);
    if (editable)
        connect(e, &QLineEdit::textEdited, this, [this] { markChanged(); });
    fields_.insert(name, e);
    return e;
}

// An empty text, a lone minus sign or an unknown name reads as 0, so computing and storing also
// work on a half-filled page.
int LeavePage::number(const QString& name) const
{
    const QLineEdit* e = fields_.value(name);
    return e ? e->text().trimmed().toInt() : 0;
}

// Recomputes on every edit: typing 5 into ePotSzab beside a base of 21 turns eMax11 into 26 and,
// with 10 days used, eMarad11 into 16.
void LeavePage::markChanged()
{
    if (filling_)
        return;
    changed_ = true;
    panel_->show();
    showComputed();
}

void LeavePage::load(int personId, int year, const QDate& exit)
{
    personId_ = personId;
    yearValue_ = year;
    exit_ = exit;
    // What was typed for the person shown before is dropped now, the new row read when in sight.
    changed_ = false;
    panel_->hide();
    // The three values above have to be in place first, because personShown runs reload straight
    // away when the page is visible.
    reads_->personShown();
}

// The notice list is created first, and its id is what the printer window receives. If the context
// finds no such window, the list exists but nothing is printed.
void LeavePage::printNotice()
{
    if (!context_.dataModule || personId_ == 0)
        return;
    TDataModule1& dm = *context_.dataModule;
    const int listId = RecordDocuments(
                           dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                           .leaveNoticeList(personId_, yearValue_);
    if (auto* printer = context_.find<TfSzt1_rep>(QStringLiteral("TfSzt1_rep")))
        printer->PrintPersonDocuments(listId, 1, QLatin1Char('R'));
}

// Refills or empties the whole page. Without a data module, a person or a row for the year,
// v.found stays false and the fields are blanked, so a missing row can be told from a row of
// zeros.
void LeavePage::reload()
{
    filling_ = true;
    changed_ = false;
    panel_->hide();
    LeaveSheet::Values v;
    if (context_.dataModule && personId_ != 0)
        v = LeaveSheet(context_.dataModule->adoPeldany).load(personId_, yearValue_);
    const auto put = [this, &v](const QString& name, int value) {
        if (QLineEdit* e = fields_.value(name))
            recordpage::showText(e, v.found ? QString::number(value) : QString());
    };
    put(QStringLiteral("eKorMax"), v.value(QStringLiteral("kormax")));
    // The table holds the sum and the additional part, so the base is their difference: max11 = 26
    // with potszab = 5 shows 21. LeaveSheet::store adds the two again.
    put(QStringLiteral("eAlapSzab"), v.value(QStringLiteral("max11")) - v.value(QStringLiteral("potszab")));
    put(QStringLiteral("ePotSzab"), v.value(QStringLiteral("potszab")));
    for (int kind = 11; kind <= 19; ++kind) {
        put(QStringLiteral("eMax%1").arg(kind), v.value(QStringLiteral("max%1").arg(kind)));
        if (kind <= 18) {
            put(QStringLiteral("eEdk%1").arg(kind), v.value(QStringLiteral("edk%1").arg(kind)));
            put(QStringLiteral("eEszab%1").arg(kind), v.value(QStringLiteral("eszab%1").arg(kind)));
        }
    }
    put(QStringLiteral("EMaxBetn"), v.value(QStringLiteral("maxbetn")));
    put(QStringLiteral("eEdkBetn"), v.value(QStringLiteral("edkbetn")));
    put(QStringLiteral("eSzabmegv"), v.value(QStringLiteral("szabmegv")));
    put(QStringLiteral("eSzabmegvki"), v.value(QStringLiteral("szabmegvki")));
    year_->setText(QStringLiteral("Év : ") + (v.found ? QString::number(yearValue_) : QString()));
    // Without a row the computed fields are cleared by name, since showComputed would read the
    // blank inputs as 0 and fill them with zeros.
    if (v.found)
        showComputed();
    else
        for (const char* name : {"eMaxFisz", "eEdkFisz", "eMaradFisz", "eMaradBetn", "eMarad11", "eMarad12",
                                 "eMarad13", "eMarad14", "eMarad15", "eMarad16", "eMarad17"})
            fields_.value(QString::fromLatin1(name))->clear();
    // An unset exit date is invalid and keeps the redemption and initial-day widgets hidden, as
    // does an exit in another year or a missing row.
    const bool leaving = v.found && exit_.isValid() && exit_.year() == yearValue_;
    for (QWidget* w : std::as_const(leavingOnly_))
        w->setVisible(leaving);
    filling_ = false;
}

// The available days and the paid totals from the fields as they read.
void LeavePage::showComputed()
{
    // v carries just the inputs of LeaveSheet::figures, taken from what the fields read and not
    // from the table; columns left out count as 0. The results go into read-only fields, so
    // writing them starts no further round.
    LeaveSheet::Values v;
    v.columns.insert(QStringLiteral("max11"),
                     number(QStringLiteral("eAlapSzab")) + number(QStringLiteral("ePotSzab")));
    for (int kind = 12; kind <= 17; ++kind)
        v.columns.insert(QStringLiteral("max%1").arg(kind), number(QStringLiteral("eMax%1").arg(kind)));
    for (int kind = 11; kind <= 17; ++kind)
        v.columns.insert(QStringLiteral("edk%1").arg(kind), number(QStringLiteral("eEdk%1").arg(kind)));
    v.columns.insert(QStringLiteral("maxbetn"), number(QStringLiteral("EMaxBetn")));
    v.columns.insert(QStringLiteral("edkbetn"), number(QStringLiteral("eEdkBetn")));
    v.columns.insert(QStringLiteral("szabmegvki"), number(QStringLiteral("eSzabmegvki")));
    const LeaveSheet::Figures f = LeaveSheet::figures(v);
    fields_.value(QStringLiteral("eMax11"))->setText(QString::number(v.value(QStringLiteral("max11"))));
    for (int kind = 11; kind <= 17; ++kind)
        fields_.value(QStringLiteral("eMarad%1").arg(kind))
            ->setText(QString::number(f.available.value(kind)));
    fields_.value(QStringLiteral("eMaxFisz"))->setText(QString::number(f.paidEntitled));
    fields_.value(QStringLiteral("eEdkFisz"))->setText(QString::number(f.paidUsed));
    fields_.value(QStringLiteral("eMaradFisz"))->setText(QString::number(f.paidAvailable));
    fields_.value(QStringLiteral("eMaradBetn"))->setText(QString::number(f.sickAvailable));
}

// The store may be skipped or may fail with a DbError, whose message is shown. In either case
// cancel runs afterwards and fills the page from the table again.
void LeavePage::accept()
{
    // Unread since the person changed: nothing was typed for this person.
    if (!reads_->isPending()) {
        try {
            store();
        } catch (const platform::DbError& e) {
            context_.dialogs().error(e.message());
        }
    }
    cancel();
}

// Collects the entered figures under their column names. max11 is not among them: the base goes to
// LeaveSheet::store as an argument of its own and is added to potszab there. The two loops end
// differently because kind 19 has an eMax field but no eEdk field.
void LeavePage::store()
{
    if (context_.dataModule && personId_ != 0) {
        LeaveSheet::Values v;
        v.columns.insert(QStringLiteral("potszab"), number(QStringLiteral("ePotSzab")));
        for (int kind = 12; kind <= 19; ++kind)
            v.columns.insert(QStringLiteral("max%1").arg(kind), number(QStringLiteral("eMax%1").arg(kind)));
        for (int kind = 11; kind <= 18; ++kind)
            v.columns.insert(QStringLiteral("edk%1").arg(kind), number(QStringLiteral("eEdk%1").arg(kind)));
        v.columns.insert(QStringLiteral("maxbetn"), number(QStringLiteral("EMaxBetn")));
        v.columns.insert(QStringLiteral("edkbetn"), number(QStringLiteral("eEdkBetn")));
        v.columns.insert(QStringLiteral("szabmegv"), number(QStringLiteral("eSzabmegv")));
        v.columns.insert(QStringLiteral("szabmegvki"), number(QStringLiteral("eSzabmegvki")));
        LeaveSheet(context_.dataModule->adoPeldany)
            .store(personId_, yearValue_, number(QStringLiteral("eAlapSzab")), v);
    }
}

// readNow reads even when nothing is pending, which is what drops the typed values. The focus then
// goes back to the window's DBGrid1, if there is one.
void LeavePage::cancel()
{
    reads_->readNow();
    if (auto* grid = window()->findChild<QWidget*>(QStringLiteral("DBGrid1")))
        grid->setFocus();
}
