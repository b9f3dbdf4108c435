/*
 * Builds the notes and benefit period pages of the person record, saves them together with the
 * posting fields, and serves the buttons that pass documents to writers and the printer. The
 * constructor registers the three saves with the window; the page builders are called separately
 * and each attach a deferred reader. When a person is shown, personShown() notifies those readers,
 * which fill the pages through readNotes() and readBenefitPeriods(). The saves go through a
 * RecordEntries object made anew for each use. The notes and benefits saves rely on their pages
 * having been built, since they use the readers and widgets created there.
 */
#include "personnel/record/pages/FormPages.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/HandOffs.h"
#include "core/worklist/TfSzt1_rep.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"
#include "personnel/record/pages/ReadWhenShown.h"
#include "personnel/tables/RecordDocuments.h"
#include "personnel/tables/RecordEntries.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/EventWatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

QPushButton* button(const QString& caption, const QString& name, const QString& hint = {})
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

// Repaints a note row: light red while active, light green otherwise.
void paintNoteRow(QTableWidget* grid, int row, bool active)
{
    const QColor colour = active ? QColor(255, 196, 196) : QColor(196, 255, 196);
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Cells without an item are skipped, so the row must have its items before it is painted.
        if (QTableWidgetItem* item = grid->item(row, c))
            item->setBackground(colour);
    }
}

} // namespace

// Only hooks the object up to the window. The pages do not exist yet, so a person may be shown
// before either reader has been created.
FormPages::FormPages(TfSzt1& window) : QObject(&window), window_(window)
{
    connect(&window_, &TfSzt1::personShown, this, &FormPages::personShown);
    window_.setPageSave(TfSzt1::SavePage::Posting, [this] { return savePosting(); });
    window_.setPageSave(TfSzt1::SavePage::Notes, [this] { return saveNote(); });
    window_.setPageSave(TfSzt1::SavePage::BenefitPeriods, [this] { return saveBenefits(); });
}

FormPages::~FormPages() = default;

int FormPages::person() const
{
    return window_.personId();
}

// Makes a short-lived store bound to the data module and the current user. The id generator
// captures the module by reference, so the module must outlive the returned object.
RecordEntries FormPages::entries() const
{
    TDataModule1& dm =
        window_.context().requireDataModule(QStringLiteral("A személytörzshöz nincs adatkapcsolat."));
    return RecordEntries(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
}

// --- posting page ---------------------------------------------------------------------------------

void FormPages::watchTaxNumber(QLineEdit* taxNumber, QLineEdit* companyName)
{
    taxNumber_ = taxNumber;
    companyName_ = companyName;
    taxNumber_->setMaxLength(11);
    companyName_->setMaxLength(40);
    // A press of the mouse on the tax number reads the stored tax number and company name again
    // and puts them into both fields.
    new platform::EventWatcher(taxNumber_, QEvent::MouseButtonPress, [this] {
        // While the page is being edited the typed texts stay; otherwise the stored row is shown.
        if (window_.editState().isEditing() || person() == 0 || !window_.context().dataModule)
            return;
        // The pause lasts to the end of the handler, so it covers both texts set below: they come
        // from the database and are not the user's edits.
        EditState::Pause pause(window_.editState());
        const auto [tax, name] = entries().companyRow(person());
        taxNumber_->setText(tax);
        companyName_->setText(name);
        // Returns the field to the application's standard colours, dropping any colouring it was
        // given before.
        taxNumber_->setPalette(QApplication::palette(taxNumber_));
    });
}

// Takes the posting values from the window's own fields as plain text and stores them for the
// current person. Nothing is checked here, and the result is true whenever storePosting() returns.
bool FormPages::savePosting()
{
    const RecordFields& f = window_.fields();
    RecordEntries::Posting p;
    p.costCentre = f.costCentre->text();
    p.d3 = f.dimension3->text();
    p.d4 = f.dimension4->text();
    p.varial = f.varial->text();
    p.costCentre2 = f.costCentre2->text();
    p.costCentre3 = f.costCentre3->text();
    p.taxNumber = f.postingTaxNumber->text();
    p.companyName = f.postingCompany->text();
    entries().storePosting(person(), p);
    return true;
}

// --- notes ----------------------------------------------------------------------------------------

QWidget* FormPages::notesPage()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    notes_ = new QTableWidget(0, 3);
    notes_->setObjectName(QStringLiteral("dbgFeljegyzes"));
    notes_->setHorizontalHeaderLabels({QStringLiteral("Létrehozás dátuma"),
                                       QStringLiteral("Figyelmeztetés ideje"), QStringLiteral("Feljegyzés")});
    notes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    notes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    notes_->setSelectionMode(QAbstractItemView::SingleSelection);
    notes_->verticalHeader()->hide();
    notes_->horizontalHeader()->setStretchLastSection(true);
    notes_->setMinimumHeight(120);
    g->addWidget(notes_, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Figyelmeztetés esedékessége : ")), 1, 0);
    noteDate_ = new QDateEdit;
    noteDate_->setObjectName(QStringLiteral("dtFigyelmeztetes"));
    noteDate_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    noteDate_->setCalendarPopup(true);
    g->addWidget(noteDate_, 1, 1);
    noteActive_ = new QCheckBox(QStringLiteral("    Aktív"));
    noteActive_->setObjectName(QStringLiteral("cbAktiv"));
    g->addWidget(noteActive_, 1, 2);
    noteText_ = new QPlainTextEdit;
    noteText_->setObjectName(QStringLiteral("mFeljegyzes"));
    noteText_->setMaximumHeight(90);
    // The note takes at most its column's width.
    connect(noteText_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = noteText_->toPlainText();
        if (text.size() > RecordEntries::noteWidth) {
            // Setting the shortened text would emit textChanged and enter this handler again, so
            // the signal is held back meanwhile.
            const QSignalBlocker block(noteText_);
            noteText_->setPlainText(text.left(RecordEntries::noteWidth));
            // setPlainText() puts the cursor at the start; moving it to the end lets the user go
            // on from where the text was cut.
            noteText_->moveCursor(QTextCursor::End);
        }
    });
    g->addWidget(noteText_, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
    // Any move of the current cell refreshes the fields below, also when the grid loses its
    // current row.
    connect(notes_, &QTableWidget::currentCellChanged, this, [this] { showNote(); });
    noteReads_ = new recordpage::ReadWhenShown(w, [this] { readNotes(); });
    return w;
}

// Copies the current note into the fields. Without one, the text is blank, the date is today and
// the box is unchecked.
void FormPages::showNote()
{
    EditState::Pause pause(window_.editState());
    const int row = notes_->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : notes_->item(row, 0);
    // The first cell carries a pair, set by readNotes(): the note's id at 0 and its active mark at
    // 1.
    const QStringList values = item ? item->data(Qt::UserRole).toStringList() : QStringList();
    const QString text = item ? notes_->item(row, 2)->text() : QString();
    // Setting an equal text again would reset the cursor and the undo history for nothing.
    if (noteText_->toPlainText() != text)
        noteText_->setPlainText(text);
    // The date is parsed back from the cell, so this format has to match the one readNotes()
    // writes. A note without a valid date has an empty cell, which parses to an invalid date and
    // is shown as today.
    const QDate date =
        item ? QDate::fromString(notes_->item(row, 1)->text(), QStringLiteral("yyyy.MM.dd")) : QDate();
    noteDate_->setDate(date.isValid() ? date : platform::Clock::today());
    // value(1) gives an empty string when there is no pair, so the box is then unchecked.
    noteActive_->setChecked(values.value(1) == QStringLiteral("I"));
}

// Prepares the fields for a row action. Changing or deleting needs a current note, and false tells
// the caller that there is none; a new note is possible with an empty list.
bool FormPages::startNote(EditState::RowMode mode)
{
    noteReads_->ensureRead();
    if (mode != EditState::RowMode::NewRow && notes_->currentRow() < 0)
        return false;
    if (mode == EditState::RowMode::NewRow) {
        // The starting values are not the user's edits, so the edit state is paused while they are
        // set.
        EditState::Pause pause(window_.editState());
        noteDate_->setDate(platform::Clock::today());
        noteText_->clear();
        noteActive_->setChecked(false);
    }
    return true;
}

// Writes the note according to the window's row mode. The id comes from the selected row, as the
// fields themselves do not hold it.
bool FormPages::saveNote()
{
    noteReads_->ensureRead();
    const int row = notes_->currentRow();
    // Every missing step ends in 0: no current row gives 0 directly, and an absent or non-numeric
    // id becomes 0 through toInt(). The cases below treat 0 as no note.
    const int id = row < 0 ? 0 : notes_->item(row, 0)->data(Qt::UserRole).toStringList().value(0).toInt();
    switch (window_.editState().rowMode()) {
    case EditState::RowMode::NewRow:
        // A new note is added from its date and text alone; the active box is passed on only when
        // a note is changed.
        entries().addNote(person(), noteDate_->date(), noteText_->toPlainText());
        break;
    case EditState::RowMode::ModifyRow:
        if (id != 0)
            entries().modifyNote(id, noteDate_->date(), noteText_->toPlainText(), noteActive_->isChecked());
        break;
    case EditState::RowMode::DeleteRow:
        if (id != 0)
            entries().removeNote(id);
        break;
    case EditState::RowMode::None:
        // No row action is under way, so there is nothing to write. The beep is the only sign, as
        // the result is still true.
        QApplication::beep();
        break;
    }
    return true;
}

// --- benefit periods ------------------------------------------------------------------------------

QWidget* FormPages::benefitsPage()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const char* const captions[] = {"21  -  CSED", "22  -  GYED", "23  -  GYE3"};
    const char* const hints[] = {"Kezdete év - Törlés: az év legyen 0",
                                 "Kezdete hónap",
                                 "Kezdete nap",
                                 "Vége év",
                                 "Vége hónap",
                                 "Vége nap"};
    g->addWidget(new QLabel(QStringLiteral("-tól")), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("-ig")), 0, 4, 1, 3);
    // One line per benefit type, with six fields each: k from 0 to 2 is the start's year, month
    // and day, and 3 to 5 the end's. readBenefitPeriods() and saveBenefits() use the same order.
    for (int t = 0; t < 3; ++t) {
        auto* label = new QLabel(QString::fromUtf8(captions[t]));
        label->setObjectName(QStringLiteral("lTb") + RecordEntries::benefitTypes.at(t));
        label->setToolTip(QStringLiteral(" Törlés: a kezdete év legyen 0"));
        g->addWidget(label, 1 + t, 0);
        for (int k = 0; k < 6; ++k) {
            auto* e = new QLineEdit;
            e->setObjectName(QStringLiteral("eTb%1_%2").arg(RecordEntries::benefitTypes.at(t)).arg(k));
            // The remainder picks out the two years: k = 3, the end year, gives 0 and so four
            // characters, while k = 4, the end month, gives 1 and so two.
            e->setMaxLength(k % 3 == 0 ? 4 : 2);
            e->setToolTip(QString::fromUtf8(hints[k]));
            e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
            window_.trackPageField(e);
            benefitEdits_[t][k] = e;
            g->addWidget(e, 1 + t, 1 + k);
        }
    }
    g->setRowStretch(4, 1);
    g->setColumnStretch(7, 1);
    benefitReads_ = new recordpage::ReadWhenShown(w, [this] { readBenefitPeriods(); });
    return w;
}

// Sends all three periods to the store together, changed or not, and then reports what failed.
bool FormPages::saveBenefits()
{
    // All fields are written back below, so they must hold this person's periods first; otherwise
    // values left from the person shown before could be stored.
    benefitReads_->ensureRead();
    std::array<RecordEntries::PeriodEdits, 3> edits{};
    for (int t = 0; t < 3; ++t) {
        for (int k = 0; k < 6; ++k) {
            // A blank part becomes 0, also on the screen. Clearing the start year therefore has
            // the same effect as typing 0, which the hint gives as the way to delete a period.
            if (benefitEdits_[t][k]->text().trimmed().isEmpty())
                benefitEdits_[t][k]->setText(QStringLiteral("0"));
            edits[t][k] = benefitEdits_[t][k]->text();
        }
    }
    const QList<RecordEntries::Failure> failures = entries().storeBenefitPeriods(person(), edits);
    for (const RecordEntries::Failure& f : failures) {
        // A failure with a code brings two messages, the coded one first and then its text; one
        // without a code brings only the text. The save still counts as done, so the page is not
        // held in editing.
        if (!f.code.isEmpty())
            window_.context().dialogs().error(errorMessage.arg(f.code));
        window_.context().dialogs().error(f.message);
    }
    return true;
}

// --- documents and hand-offs ----------------------------------------------------------------------

QString FormPages::filingDate() const
{
    // The text is handed on as typed, apart from the outer spaces; it is not checked to be a date.
    return namedfields::child<QLineEdit>(window_, QStringLiteral("dtAnyk"))->text().trimmed();
}

QWidget* FormPages::taxButtons()
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto* t1041 = button(QStringLiteral("Biankó T1041-es"), QStringLiteral("bT1041"),
                         QStringLiteral("~~  Biankó T1041-est készít.\nA belépő dogozóra kitöltött a "
                                        "Nyomtatványok/ÁNYK feladásban van"));
    auto* statements = button(QStringLiteral("Nyilatkozatok"), QStringLiteral("bNyilatkozatok"));
    // The handlers run guarded, because an exception must not escape from a slot into Qt's event
    // loop.
    connect(t1041, &QPushButton::clicked, this, [this] { platform::runGuarded([this] { blankT1041(); }); });
    connect(statements, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { declarations(); }); });
    row->addWidget(t1041);
    row->addWidget(statements);
    row->addStretch();
    return w;
}

QWidget* FormPages::filingButtons()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    auto* oep = button(QStringLiteral("Foglalkoztati igazolas (OEP)"), QStringLiteral("Button13"));
    auto* simple = button(QStringLiteral("Egyszerűsített foglalkozatott"), QStringLiteral("bEgyszerus"));
    auto* group =
        button(QStringLiteral("Csoportos T1041"), QStringLiteral("Button6"),
               QStringLiteral("~~ Azok a belépők kerülnek bele kiknek a belépési dátuma egyezik a  megadott "
                              "(feladás) dátummal ~~ \nEgy belépő dolgozó esetére is "));
    // This button and the next share one handler and differ only in the letter that the file
    // writer receives.
    connect(oep, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { certificateHandOff(QLatin1Char('O')); }); });
    connect(simple, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { certificateHandOff(QLatin1Char('E')); }); });
    connect(group, &QPushButton::clicked, this, [this] { platform::runGuarded([this] { groupT1041(); }); });
    g->addWidget(oep, 0, 0);
    g->addWidget(simple, 1, 0);
    g->addWidget(group, 2, 0);
    auto* red = new QLabel(QStringLiteral("Törölni"));
    red->setObjectName(QStringLiteral("pTorolni"));
    red->setStyleSheet(QStringLiteral("background-color: red;"));
    g->addWidget(red, 3, 0);
    return w;
}

void FormPages::blankT1041()
{
    if (person() == 0)
        return;
    // The filled form ("S") for a person with pay items, the blank one ("B") otherwise.
    TDataModule1& dm = *window_.context().dataModule;
    const bool paid = RecordDocuments(
                          dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                          .payItemCount(person()) > 0;
    // Without a registered writer no form is made, but the focus still moves to the tax number
    // field below.
    if (auto* writer = window_.context().handOff<T1041Writer>())
        writer->WriteT1041Xml(paid ? QStringLiteral("S") : QStringLiteral("B"), QString::number(person()));
    namedfields::child<QLineEdit>(window_, QStringLiteral("eAdosz"))->setFocus();
}

void FormPages::groupT1041()
{
    // Everyone who entered on the filing date.
    if (auto* writer = window_.context().handOff<T1041Writer>()) {
        // The selection has to be set before the write, since the call below names no person: it
        // passes 0 in the place where blankT1041() passes the person's id.
        writer->setT1041Selection(true, filingDate());
        writer->WriteT1041Xml(QStringLiteral("B"), QStringLiteral("0"));
    }
}

// Prepares two declaration lists for the person and the window's year, printing each before the
// next is prepared. The number returned for a list is what the printer gets, together with a
// letter of its own.
void FormPages::declarations()
{
    if (person() == 0)
        return;
    TDataModule1& dm = *window_.context().dataModule;
    RecordDocuments docs(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    auto* printer = window_.context().find<TfSzt1_rep>(QStringLiteral("TfSzt1_rep"));
    const int family =
        docs.declarationList(QStringLiteral("ZRK_lista_csaladikedv_2020"), person(), window_.year());
    // The lists are prepared even when no printer window is found; only the printing is left out.
    if (printer)
        printer->PrintPersonDocuments(family, 0, QLatin1Char('G'));
    const int marriage =
        docs.declarationList(QStringLiteral("ZRK_lista_elsohazas_2020"), person(), window_.year());
    if (printer)
        printer->PrintPersonDocuments(marriage, 0, QLatin1Char('J'));
}

void FormPages::certificateHandOff(QChar mode)
{
    if (person() == 0)
        return;
    TDataModule1& dm = *window_.context().dataModule;
    // The row for the person and filing date is requested first, because its number is what the
    // writer needs. This happens even if no writer is registered.
    const int listId = RecordDocuments(
                           dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                           .certificateRow(person(), filingDate());
    if (auto* writer = window_.context().handOff<AuthorityFileWriter>())
        writer->writeFile(mode, QString::number(listId), QStringLiteral("11"));
}

void FormPages::monthlyReturnRequest()
{
    if (person() == 0)
        return;
    TDataModule1& dm = *window_.context().dataModule;
    RecordDocuments docs(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    // A request is added only while the person has none, so repeating the action does not add a
    // second one.
    if (docs.requestCount(person()) == 0) {
        try {
            docs.addRequest(person(), window_.year(), window_.month());
        } catch (const platform::DbError& e) {
            // A database error is reported here and goes no further, so the person is still
            // reloaded below. The second message shows the failing statement, or the error's own
            // text when there is no statement.
            window_.context().dialogs().error(errorMessage.arg(QStringLiteral("A9")));
            window_.context().dialogs().error(e.statement().isEmpty() ? e.message() : e.statement());
        }
    }
    window_.ReloadPerson();
}

// --- showing a person -----------------------------------------------------------------------------

void FormPages::personShown()
{
    if (!window_.context().dataModule)
        return;
    // A page that has not been built has no reader yet and is passed over.
    for (recordpage::ReadWhenShown* reads : {noteReads_, benefitReads_}) {
        if (reads)
            reads->personShown();
    }
}

void FormPages::readNotes()
{
    window_.loadQuietly([this] {
        // Remembered before the rows are removed, since emptying the grid also loses its current
        // row.
        const int keep = notes_->currentRow();
        notes_->setRowCount(0);
        if (person() != 0) {
            const QList<RecordEntries::Note> notes = entries().notes(person());
            notes_->setRowCount(static_cast<int>(notes.size()));
            for (int r = 0; r < notes.size(); ++r) {
                const RecordEntries::Note& n = notes.at(r);
                auto* created = new QTableWidgetItem(n.created);
                // The id and the active mark have no column of their own, so they travel with the
                // first cell; showNote() and saveNote() read them from there.
                created->setData(Qt::UserRole, QStringList{QString::number(n.id), n.active});
                notes_->setItem(r, 0, created);
                notes_->setItem(r, 1, new QTableWidgetItem(n.date.toString(QStringLiteral("yyyy.MM.dd"))));
                notes_->setItem(r, 2, new QTableWidgetItem(n.text));
                paintNoteRow(notes_, r, n.active == QStringLiteral("I"));
            }
            // Selected only after every row has its items, because showNote() reads all three
            // cells. The old position is kept within the new list: row 4 with three notes left
            // becomes 2, and -1, no earlier selection, becomes 0.
            if (!notes.isEmpty())
                notes_->setCurrentCell(std::clamp(keep, 0, static_cast<int>(notes.size()) - 1), 0);
        }
        // Called directly as well, so that the fields are also brought up to date when there are
        // no notes or no person.
        showNote();
    });
}

void FormPages::readBenefitPeriods()
{
    // Starts with empty periods, so without a person the fields are cleared and the database is
    // not asked.
    std::array<RecordEntries::PeriodEdits, 3> periods{};
    if (person() != 0)
        periods = entries().benefitPeriods(person());
    window_.loadQuietly([&] {
        for (int t = 0; t < 3; ++t) {
            for (int k = 0; k < 6; ++k)
                recordpage::showText(benefitEdits_[t][k], periods[t][k]);
        }
    });
}
