// Showing a loaded person in the pages of the record (the repository read and decoded it).
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"

#include "core/text/DateRoutines.h"
#include "personnel/saves/DatedSeries.h"
#include "platform/data/QueryModel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Puts the loaded person in record_ into the widgets of the record's pages, which are looked up by
// object name. showRecord runs through the header, the pages, the grids and the dated series in
// turn, and leaves the labels computed from other fields for the end. While it writes,
// fillingPages_ is set, which keeps updateAllowanceLabels from working on half-filled pages.
// clearRecord empties the record and its widgets. The series part filters record_.series by the
// chosen type, and a grid row number is an index into that filtered list, so the grid and the
// filter have to stay in step.
QString dateShown(const QDate& date)
{
    return DateText(date);
}

// Red (and bold) text, or the normal look; changed only when it differs from the last call.
void setMarked(QWidget* w, bool red, bool bold)
{
    // A missing widget is passed over, so callers may hand in the result of a lookup directly.
    if (!w)
        return;
    // Two bits in one number: red counts 1 and bold 2, so red and bold together give 3 and the
    // normal look gives 0.
    const int state = (red ? 1 : 0) + (bold ? 2 : 0);
    // Before the first call the property is invalid, not 0, so even a first request for the normal
    // look is applied.
    const QVariant last = w->property("zrkMarked");
    if (last.isValid() && last.toInt() == state)
        return;
    w->setProperty("zrkMarked", state);
    QPalette palette = w->palette();
    // A default-constructed QPalette carries the application's colours, so taking the mark off
    // returns to those and not to a colour the widget had earlier. WindowText serves labels and
    // ButtonText serves buttons, and this function is used on both kinds.
    palette.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QPalette().color(QPalette::WindowText));
    palette.setColor(QPalette::ButtonText, red ? QColor(Qt::red) : QPalette().color(QPalette::ButtonText));
    w->setPalette(palette);
    QFont font = w->font();
    font.setBold(bold);
    w->setFont(font);
}

} // namespace

// The name may belong to a line edit or to a label. The line edit is tried first and goes through
// recordpage::showText; any other name is taken to be a QLabel, so a name of a third kind of
// widget must not be passed.
void TfSzt1::setText(const QString& name, const QString& text)
{
    if (auto* e = widget<QLineEdit>(name))
        recordpage::showText(e, text);
    else
        control<QLabel>(name)->setText(text);
}

// An index outside the list becomes -1, which leaves the combo with nothing selected instead of
// keeping the previous person's choice. With three entries, 2 selects the last one, while 3 and -1
// both clear the selection.
void TfSzt1::setIndex(const QString& name, int index)
{
    auto* c = control<QComboBox>(name);
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

// QAbstractButton covers check boxes and radio buttons alike; showRecord uses it for both.
void TfSzt1::setChecked(const QString& name, bool checked)
{
    control<QAbstractButton>(name)->setChecked(checked);
}

// Replaces the rows of a named grid. The order of the strings in each row has to match the grid's
// columns, because cells are placed by position.
void TfSzt1::fillGrid(const QString& name, const QList<QStringList>& rows)
{
    auto* grid = control<QTableWidget>(name);
    // An empty grid that stays empty needs no work, which is common when stepping through persons
    // without list data.
    if (rows.isEmpty() && grid->rowCount() == 0)
        return;
    QList<QStringList> cells;
    // Values beyond the last column are cut off; a row shorter than the grid stays short.
    for (const QStringList& row : rows)
        cells << row.mid(0, grid->columnCount());
    // A grid out of sight is sized on the first fill that finds it shown.
    if (recordpage::showRows(grid, cells))
        grid->setProperty("zrkColumnsStale", true);
    // The stale mark is kept on the grid itself, so it survives several loads behind another tab.
    // Sizing columns measures the cells, and this puts that cost off until a fill finds the grid
    // visible.
    if (grid->isVisible() && grid->property("zrkColumnsStale").toBool()) {
        grid->resizeColumnsToContents();
        grid->setProperty("zrkColumnsStale", false);
    }
}

// Returns the record to "no person": the stored data, the header, the line edits and the grids.
// The ids go back to 0 both in the members and in the labels that show them.
void TfSzt1::clearRecord()
{
    // Both guards are declared before the first change, so the clearing below happens entirely
    // within their lifetime. They end with the function, the pause first.
    Loading loading(*this);
    EditState::Pause pause(edit_);
    // The stored record is emptied before the widgets, so code that reacts to a cleared widget
    // finds no data of the old person.
    record_ = PersonRecord();
    lKod_->clear();
    lEnev_->clear();
    lNev_->clear();
    lId_->setText(QStringLiteral("0"));
    reservedId_ = 0;
    lFoglalt_->setText(QStringLiteral("0"));
    lAtlepo_->hide();
    // The search goes through nested children too, so fields on pages that are not in view are
    // emptied as well. The search box is a line edit of the same form and is spared, which keeps
    // what the user typed there.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e != eKeres_)
            e->clear();
    }
    // Removing the rows leaves the columns and their titles in place for the next fill.
    for (QTableWidget* g : findChildren<QTableWidget*>())
        g->setRowCount(0);
}

// Expects record_ to be loaded already. The order of the steps matters in several places: some
// labels read back widgets that were filled just before, and the computed labels come after all
// the fields.
void TfSzt1::showRecord()
{
    // Stays set until the fields, grids and series are written; a call to updateAllowanceLabels in
    // between returns at once.
    fillingPages_ = true;
    const PersonRecord& r = record_;
    // These are references into record_, not copies, so record_ must not be replaced or cleared
    // while this function runs.
    const RowValues& p = r.person;
    const RowValues& m = r.month;

    // Header: number, prefix and name, lime while the person has not left before the period.
    lKod_->setText(p.text(QStringLiteral("szemely")));
    lEnev_->setText(p.text(QStringLiteral("enev")));
    lNev_->setText(p.text(QStringLiteral("nev")));
    for (QLabel* l : {lKod_, lEnev_, lNev_}) {
        QPalette palette = l->palette();
        // In the inactive case the Button colour is copied into Window, so the label blends in
        // with the form. The colour is visible because buildHeader turns on automatic background
        // filling for these labels.
        palette.setColor(QPalette::Window,
                         r.shownActive ? QColor(Qt::green) : palette.color(QPalette::Button));
        l->setPalette(palette);
    }
    lId_->setText(QString::number(r.personId));
    // A number reserved earlier does not carry over to the person now shown. The member and its
    // label are reset together so that they agree.
    reservedId_ = 0;
    lFoglalt_->setText(QStringLiteral("0"));
    lAtlepo_->setVisible(r.flags.transferee);

    // "Munkajog"
    setText(QStringLiteral("eSzulhirsz"), QString());
    setIndex(QStringLiteral("cbjogvi"), r.legalRelationIndex);
    setIndex(QStringLiteral("cballom"), r.staffCategoryIndex);
    setText(QStringLiteral("dtBelep"), dateShown(p.date(QStringLiteral("belep"))));
    setText(QStringLiteral("dtKilep"), dateShown(p.date(QStringLiteral("kilep"))));
    setText(QStringLiteral("eMrendn"), p.text(QStringLiteral("mrendn")));
    setText(QStringLiteral("eMrendr"), p.text(QStringLiteral("mrendr")));
    setText(QStringLiteral("dtSzuldat"), dateShown(p.date(QStringLiteral("szuldat"))));
    setIndex(QStringLiteral("cbNeme"), r.sexIndex);
    setText(QStringLiteral("eSzulhirsz"), p.text(QStringLiteral("szulhirsz")));
    setText(QStringLiteral("eSzulh"), p.text(QStringLiteral("szulh")));
    // Pairs of column and widget name. They are written out because the capitals in the widget
    // names follow no single rule: anev_ker1 goes to eAnev_Ker1, but anev_vez goes to eAnev_vez,
    // and lookup by object name is case-sensitive.
    const std::pair<const char*, const char*> names[] = {
        {"anev", "eAnev"},           {"anev_vez", "eAnev_vez"},  {"anev_ker1", "eAnev_Ker1"},
        {"anev_ker2", "eAnev_Ker2"}, {"lnev", "eLnev"},          {"lnev_vez", "eLnev_Vez"},
        {"lnev_ker1", "eLnev_Ker1"}, {"lnev_ker2", "eLnev_Ker2"}};
    for (const auto& [column, name] : names)
        setText(QString::fromLatin1(name), p.text(QString::fromLatin1(column)));
    setText(QStringLiteral("eAllamp"), p.text(QStringLiteral("allamp")));
    setText(QStringLiteral("eSzerv"), r.unitText);
    setText(QStringLiteral("eKifh"), r.payPlaceText);
    // The combo's index is the position of the schedule id in scheduleIds_, so the combo must list
    // its entries in that same order. Positions 0 to 100 are searched, and if an id occurs twice
    // the later position wins.
    for (int i = 0; i < scheduleIds_.size() && i <= 100; ++i) {
        if (scheduleIds_.at(i) == r.workSchedule)
            setIndex(QStringLiteral("cbMunkarend"), i);
    }

    // "Cím adatok"
    for (const char* column :
         {"acimi", "acimv", "acimu", "lcimi", "lcimv", "lcimu", "icimi", "icimv", "icimu"}) {
        // The widget name is derived from the column: "e", then the column with its first letter
        // in upper case, so acimi goes to eAcimi. A new column in this list needs a widget named
        // that way.
        const QString c = QString::fromLatin1(column);
        setText(QStringLiteral("e") + c.left(1).toUpper() + c.mid(1), p.text(c));
    }
    // The name is shown a second time on this page, in widgets of its own with the prefix e2.
    setText(QStringLiteral("e2Nev"), p.text(QStringLiteral("nev")));
    setText(QStringLiteral("e2Nev_Vez"), p.text(QStringLiteral("nev_vez")));
    setText(QStringLiteral("e2Nev_Ker1"), p.text(QStringLiteral("nev_ker1")));
    setText(QStringLiteral("e2Nev_Ker2"), p.text(QStringLiteral("nev_ker2")));
    setText(QStringLiteral("eTel1"), r.phone);
    setText(QStringLiteral("eEmail"), r.email);

    // "Járulékok"
    setText(QStringLiteral("eTajsz"), p.text(QStringLiteral("tajsz")));
    setIndex(QStringLiteral("cbStartTipus"), r.startType);
    if (auto* startLabel = widget<QLabel>(QStringLiteral("Label127"))) {
        auto* start = widget<QComboBox>(QStringLiteral("cbStartTipus"));
        // Reads the selection made by setIndex just above, so it has to follow it. An index out of
        // range leaves the combo without a selection, and the label then becomes empty.
        startLabel->setText(start->currentText());
        setMarked(startLabel, r.startTypeMarked, false);
    }
    setText(QStringLiteral("eStartTol"), p.text(QStringLiteral("starttol")));
    setText(QStringLiteral("eStartTol2"), p.text(QStringLiteral("starttol2")));
    setText(QStringLiteral("eStartIg"), p.text(QStringLiteral("startig")));
    setText(QStringLiteral("eBesbero"), m.text(QStringLiteral("besbero")));
    setIndex(QStringLiteral("cbBesberj"), r.wageUnitIndex);
    // Only the exact text "I" ticks the box; an empty value or any other letter clears it.
    setChecked(QStringLiteral("cbJfizmin"), m.text(QStringLiteral("jfizmin")) == QStringLiteral("I"));
    setChecked(QStringLiteral("cbJkorkedv"), m.text(QStringLiteral("jkorkedv")) == QStringLiteral("I"));
    setChecked(QStringLiteral("cbEuh4"), m.text(QStringLiteral("euh4")) == QStringLiteral("I"));
    for (const char* column : {"vaj_s", "dej_s", "dep_s", "dnj_s", "dtb_s", "dtd_s", "mvj_s", "dtk_s",
                               "mej_s", "mep_s", "mnj_s", "kiva_s", "mmj_s", "euh", "msh_s"}) {
        const QString c = QString::fromLatin1(column);
        // These values come through r.rate and not straight from the month's row. The names follow
        // the same rule as the address fields: vaj_s goes to eVaj_s.
        setText(QStringLiteral("e") + c.left(1).toUpper() + c.mid(1), r.rate(c));
    }
    // Only the visibility changes here; the box still holds the value set above while it is
    // hidden.
    widget<QWidget>(QStringLiteral("cbEuh4"))->setVisible(r.euh4Shown);

    // "Adózás"
    setText(QStringLiteral("eAdosz"), p.text(QStringLiteral("adosz")));
    setText(QStringLiteral("eNytszam"), p.text(QStringLiteral("nytszam")));
    setText(QStringLiteral("eOsterm_ig"), p.text(QStringLiteral("osterm_ig")));
    setText(QStringLiteral("eUtsor"), p.text(QStringLiteral("utsor")));
    setIndex(QStringLiteral("cbAdomod"), r.taxAdvanceIndex);
    // These columns belong to the month's row, not to the person's. The pairs are spelled out
    // because testi_alap goes to eTesti_Alap, with a second capital.
    const std::pair<const char*, const char*> taxFields[] = {{"akado", "eAkado"},
                                                             {"akado2012", "eAkado2012"},
                                                             {"nyugdij", "eNyugdij"},
                                                             {"k_gyerek", "eK_gyerek"},
                                                             {"testi", "eTesti"},
                                                             {"testi_alap", "eTesti_Alap"},
                                                             {"frisshazas_alap", "eFrisshazas_alap"},
                                                             {"ak100ig", "eAk100ig"}};
    for (const auto& [column, name] : taxFields)
        setText(QString::fromLatin1(name), m.text(QString::fromLatin1(column)));
    setIndex(QStringLiteral("cbAdojo"), r.taxCreditIndex);
    setIndex(QStringLiteral("cbAdojo5"), r.taxCredit3Index);
    setChecked(QStringLiteral("cbKata"), r.monthFlags.kata);
    setChecked(QStringLiteral("cbNegygyerekes"), r.monthFlags.fourChildren);
    setChecked(QStringLiteral("cb301kell"), r.monthFlags.noMinimumBase);
    setChecked(QStringLiteral("cb25evalatti"), r.monthFlags.under25);
    setChecked(QStringLiteral("cb30evalattianyak"), r.monthFlags.mothersUnder30);
    setText(QStringLiteral("lFrisshazas"), r.freshMarriageLabel);
    setText(QStringLiteral("e15430"), r.foetuses);
    // Three periods, with the widget name built from the index: e15410 with e15420 up to e15412
    // with e15422. value(i) gives an empty text for a period that is absent, which also clears
    // what the previous person had there.
    for (int i = 0; i < 3; ++i) {
        setText(QStringLiteral("e1541") + QString::number(i), r.pregnancyFrom.value(i));
        setText(QStringLiteral("e1542") + QString::number(i), r.pregnancyTo.value(i));
    }

    // "Egyéb " and "Könyvelés"
    setIndex(QStringLiteral("cbAlkmin0"), p.number(QStringLiteral("alkmin0")));
    setText(QStringLiteral("eAlkmin1"), p.text(QStringLiteral("alkmin1")));
    setText(QStringLiteral("eAlkmin2"), p.text(QStringLiteral("alkmin2")));
    // One column feeds two fields, eFeor here and eFeorsz on the next line.
    setText(QStringLiteral("eFeor"), p.text(QStringLiteral("feor")));
    setText(QStringLiteral("eFeorsz"), p.text(QStringLiteral("feor")));
    setText(QStringLiteral("eSzemely2"), p.text(QStringLiteral("szemely2")));
    setText(QStringLiteral("eVegkiegHo"), QString::number(p.number(QStringLiteral("vegkiegho"))));
    setText(QStringLiteral("eA08ba"), QString::number(p.number(QStringLiteral("a08ba"))));
    widget<QWidget>(QStringLiteral("eA08ba"))->setToolTip(r.a08baHint);
    setText(QStringLiteral("eA08_10"), r.a08_10);
    setText(QStringLiteral("eEgyszFogl"), r.simplifiedKind);
    setText(QStringLiteral("eEgyszFogl_G"), r.simplifiedColumnG);
    setText(QStringLiteral("eBszamf"), QString::number(p.number(QStringLiteral("bszamf"))));
    widget<QWidget>(QStringLiteral("eBszamf"))->setToolTip(r.bszamfHint);
    setText(QStringLiteral("eSzemely08_apa"), p.text(QStringLiteral("szemely08_apa")));
    setText(QStringLiteral("eJkorkedv_kod"), p.text(QStringLiteral("jkorkedv_kod")));
    // Index 1 stands for "I" and index 0 for everything else, including an empty value.
    setIndex(QStringLiteral("cbTartozik"), p.text(QStringLiteral("tartozik")) == QStringLiteral("I") ? 1 : 0);
    for (const char* column : {"kolts", "d3", "d4", "varial", "kolts2", "kolts3"}) {
        const QString c = QString::fromLatin1(column);
        setText(QStringLiteral("e") + c.left(1).toUpper() + c.mid(1), p.text(c));
    }
    setIndex(QStringLiteral("cbGarBere"), r.flags.guaranteedMinimum ? 1 : 0);
    setText(QStringLiteral("eBerkompenzacio"), r.flags.assessmentChoice);
    setChecked(QStringLiteral("cbMunkAdomegall"), r.flags.noEmployerAssessment);
    // The choice number completes the button's name, so a choice of 2 ticks rgCsk_Esetibe2. A
    // button must exist for each value adHocFamilyChoice can take.
    setChecked(QStringLiteral("rgCsk_Esetibe") + QString::number(r.flags.adHocFamilyChoice), true);
    setText(QStringLiteral("eRehab"), r.flags.rehab);
    if (auto* frame = widget<QPushButton>(QStringLiteral("bIdoKeret"))) {
        frame->setText(r.flags.timeFrameCaption());
        // Bold alone marks a person who uses a time frame; red is not used on this button.
        setMarked(frame, false, r.flags.usesTimeFrame);
    }
    setChecked(QStringLiteral("cb08M04"), r.flags.employmentRelationship);
    // The caption comes from the same flags as the tick, so the two have to be set together
    // whenever the flags change.
    widget<QCheckBox>(QStringLiteral("cb08M04"))->setText(r.flags.relationshipCaption());
    setChecked(QStringLiteral("cbHatarozott"), r.flags.fixedTerm);
    widget<QCheckBox>(QStringLiteral("cbHatarozott"))->setText(r.flags.fixedTermCaption());
    setText(QStringLiteral("eEkho"), r.ekho);
    setText(QStringLiteral("eTvBsz"), r.postingAccount);
    setText(QStringLiteral("eTvNeve"), r.postingName);
    // The 08-09 sheet field for staff category 0; the simplified-employment fields for 11.
    widget<QWidget>(QStringLiteral("eA08_10"))->setEnabled(r.staffCategoryIndex == 0);
    for (const char* name : {"eEgyszFogl", "eEgyszFogl_G"})
        widget<QWidget>(QString::fromLatin1(name))->setEnabled(r.staffCategoryIndex == 11);

    // "ÁNYK feladás "
    auto* request = widget<QLabel>(QStringLiteral("l08_as_Kerelem"));
    request->setText(r.requestNote);
    request->setVisible(!r.requestNote.isEmpty());

    // The list pages (read here, saved by their own pages; the absence-fee grid is filled by its page).
    QList<QStringList> skills;
    // The three texts are in the order of the grid's columns, which differs from the order the
    // column names suggest.
    for (const RowValues& q : r.qualifications)
        skills << QStringList{q.text(QStringLiteral("kodch2")), q.text(QStringLiteral("kodhc2")),
                              q.text(QStringLiteral("kodch"))};
    fillGrid(QStringLiteral("dbgSzakkepzettseg"), skills);
    // The page's fields follow the grid's current row, also when the new person's grid keeps it.
    if (auto* skillGrid = widget<QTableWidget>(QStringLiteral("dbgSzakkepzettseg"))) {
        // Qt reports a change of current cell only when it really changes. Going to (-1, -1) first
        // makes the step to (0, 0) a change even if row 0 was current before; without it the
        // fields could still show the previous person.
        skillGrid->setCurrentCell(-1, -1);
        if (!skills.isEmpty())
            skillGrid->setCurrentCell(0, 0);
    }
    // The address page's hidden slots hold the first three qualifications.
    for (int slot = 0; slot < 3; ++slot) {
        const bool has = slot < r.qualifications.size();
        // An empty row stands in for a missing qualification. With two qualifications, slots 1 and
        // 2 are filled and slot 3 is written with empty texts, so nothing of the last person stays
        // in it. It is declared outside the choice below so that the reference stays valid.
        const RowValues none;
        const RowValues& q = has ? r.qualifications.at(slot) : none;
        const QString n = QString::number(slot + 1);
        setText(QStringLiteral("eSzakkepesites") + n, q.text(QStringLiteral("kodch2")));
        setText(QStringLiteral("eIntezmeny") + n, q.text(QStringLiteral("kodhc2")));
        setText(QStringLiteral("eOkiratSzam") + n, q.text(QStringLiteral("kodch")));
        setText(QStringLiteral("lSzakkId") + n, has ? q.text(QStringLiteral("id")) : QString());
    }
    QList<QStringList> monthRows;
    // Nine values per month, in the order of the grid's columns; fillGrid would drop values beyond
    // them.
    for (const RowValues& d : r.monthData)
        monthRows << QStringList{d.text(QStringLiteral("honap")),    d.text(QStringLiteral("dej_s")),
                                 d.text(QStringLiteral("dep_s")),    d.text(QStringLiteral("dnj_s")),
                                 d.text(QStringLiteral("mvj_s")),    d.text(QStringLiteral("mnj_s")),
                                 d.text(QStringLiteral("msh_s")),    d.text(QStringLiteral("testi")),
                                 d.text(QStringLiteral("szochonev"))};
    fillGrid(QStringLiteral("dbgAdatok"), monthRows);
    showRecordSeries();
    // Has to be cleared before the next call, which does nothing while the flag is set.
    fillingPages_ = false;
    updateAllowanceLabels();
    // updateAllowanceLabels has just computed this label from the base field; the text that came
    // with the record takes its place again.
    setText(QStringLiteral("lFrisshazas"), r.freshMarriageLabel);
    setFeorName(r.feorName);
}

// Returns the rows of the selected type in their order in record_.series, so position n in the
// result is row n of the series grid. Without a type combo the first type is used.
QList<SeriesRow> TfSzt1::shownSeries() const
{
    const QString wanted = DatedSeries::typeOf(fields_.seriesType ? fields_.seriesType->currentIndex() : 0);
    QList<SeriesRow> rows;
    for (const SeriesRow& s : record_.series) {
        if (s.type == wanted)
            rows << s;
    }
    return rows;
}

// Refills the series grid from record_ for the selected type, then the fields below it. Without a
// series grid there is nothing to do.
void TfSzt1::showRecordSeries()
{
    if (!fields_.seriesGrid)
        return;
    const QList<SeriesRow> shown = shownSeries();
    QList<QStringList> rows;
    for (const SeriesRow& s : shown)
        rows << QStringList{QString::number(s.code), s.name, DateText(s.from), DateText(s.to)};
    {
        // The inner block ends the guards before showSeriesRow, which takes its own.
        Loading loading(*this);
        EditState::Pause pause(edit_);
        fillGrid(QStringLiteral("dbgSorok"), rows);
        QTableWidget* grid = fields_.seriesGrid;
        // The current row is kept while it still exists. If the grid shrank from five rows to two
        // with row 4 current, the first row is taken; an empty grid gets -1, meaning no row.
        if (grid->currentRow() < 0 || grid->currentRow() >= grid->rowCount())
            grid->setCurrentCell(rows.isEmpty() ? -1 : 0, 0);
    }
    // A series of one row is changed in place; longer ones by adding and deleting rows.
    widget<QWidget>(QStringLiteral("bModositsor"))->setVisible(shown.size() == 1);
    // Called directly because the row number may be unchanged while its contents are new, and then
    // no change of row would be reported.
    showSeriesRow(fields_.seriesGrid->currentRow());
}

// The row is a position in shownSeries, so the grid must have been filled under the type now
// selected. A row outside the list, such as -1, shows id 0 and empties the code and the start
// date.
void TfSzt1::showSeriesRow(int row)
{
    const QList<SeriesRow> shown = shownSeries();
    const bool has = row >= 0 && row < shown.size();
    Loading loading(*this);
    EditState::Pause pause(edit_);
    setText(QStringLiteral("lSorId"), has ? QString::number(shown.at(row).id) : QStringLiteral("0"));
    setText(QStringLiteral("eSorKod"), has ? QString::number(shown.at(row).code) : QString());
    setText(QStringLiteral("eSorTol"), has ? DateText(shown.at(row).from) : QString());
}

// Works from the texts now in the fields, not from record_, so it also follows what the user has
// just typed. It computes the labels and captions that depend on other fields of the tax page.
void TfSzt1::updateAllowanceLabels()
{
    if (fillingPages_)
        return;
    const auto text = [this](const QString& name) {
        auto* e = widget<QLineEdit>(name);
        // A field that does not exist counts as empty text.
        return e ? e->text() : QString();
    };
    const QString freshBase = text(QStringLiteral("eFrisshazas_alap"));
    // This compares text, not numbers: empty and "0" are not greater than "0", while "500" is,
    // since 5 sorts after 0.
    const bool fresh = freshBase.trimmed() > QStringLiteral("0");
    for (const char* name : {"eFrissEv", "eFrissHo"})
        if (QWidget* w = widget<QWidget>(QString::fromLatin1(name)))
            w->setEnabled(fresh);
    setText(QStringLiteral("lFrisshazas"), allowance::TaxLabel(freshBase));
    setText(QStringLiteral("lKGyerek"), allowance::TaxLabel(text(QStringLiteral("eK_gyerek"))));
    // The amount is recalculated from its base only when change tracking is armed; otherwise the
    // stored amount that showRecord put in the field stays.
    if (edit_.isTrackingArmed())
        setText(QStringLiteral("eTesti"),
                QString::number(allowance::Tax(text(QStringLiteral("eTesti_Alap")))));
    const auto caption = [this](const char* name, const QString& checkedCaption,
                                const QString& uncheckedCaption) {
        auto* box = widget<QCheckBox>(QString::fromLatin1(name));
        if (!box)
            return;
        // The caption follows the box as it stands now, and a ticked box is also made red and
        // bold.
        box->setText(box->isChecked() ? checkedCaption : uncheckedCaption);
        setMarked(box, box->isChecked(), box->isChecked());
    };
    // A man keeps the four-children caption he had.
    auto* four = widget<QCheckBox>(QStringLiteral("cbNegygyerekes"));
    // The sex is read from the loaded record, where 1 is a man. The update is skipped only if his
    // box is ticked, and then the marking stays as it was too; with the box unticked the caption
    // is set as usual.
    if (four && !(four->isChecked() && record_.person.number(QStringLiteral("neme")) == 1))
        caption("cbNegygyerekes", allowance::FourChildrenCaption(true),
                allowance::FourChildrenCaption(false));
    caption("cb25evalatti", allowance::Under25Caption(true), allowance::Under25Caption(false));
    caption("cb30evalattianyak", allowance::MothersUnder30Caption(true),
            allowance::MothersUnder30Caption(false));
}

// An empty name means the code was not found: the label then says so and the tooltip tells where
// it can be added. With a name the tooltip is emptied, or the hint would stay from the code
// before.
void TfSzt1::setFeorName(const QString& name)
{
    auto* label = widget<QLabel>(QStringLiteral("lFeorNev"));
    label->setText(name.isEmpty() ? QStringLiteral("A FEOR törzsben nem létező érték") : name);
    label->setToolTip(name.isEmpty() ? QStringLiteral("Felvehető: Törzs/Kódállományok karbantartása")
                                     : QString());
}
