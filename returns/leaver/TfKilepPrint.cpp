// The documents of the "Listák nyomtatása" page: the chosen persons, the list date and the printer's routes.
#include "returns/leaver/TfKilep.h"

#include "core/filter/Tfksztszures.h"
#include "core/persons/TitleStyleModel.h"
#include "core/query/SqlStatement.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "efiling/returns/ReturnError.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/data/StoredProc.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportEngine.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "reports/ReportTemplates.h"
#include "returns/forms/LeaverSheetXml.h"
#include "returns/leaver/CertificatePages.h"
#include "returns/leaver/CertificateTemplatePages.h"
#include "returns/leaver/IncomeCertificate.h"
#include "returns/leaver/IncomeMonths.h"
#include "returns/leaver/LeaverDebts.h"
#include "returns/leaver/LeaverPages.h"
#include "returns/leaver/PrintRoutes.h"
#include "returns/leaver/TfKilep_rep.h"
#include "returns/leaver/TransfereeFlag.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// With the all-persons choice checked the ids come from the rows of the person table, in table
// order; otherwise the list holds the current person alone, or nothing when no id above 0 is
// current.
QList<int> TfKilep::selectedPersons() const
{
    QList<int> persons;
    if (rbOsszes_->isChecked()) {
        for (int r = 0; r < persons_->rowCount(); ++r)
            persons << persons_->value(r, QStringLiteral("szem_id")).toInt();
    } else if (currentPersonId() > 0) {
        persons << currentPersonId();
    }
    return persons;
}

// Every failure tells the user and puts the focus back on the field, so a caller only has to stop
// on an empty result.
std::optional<QDate> TfKilep::requiredListDate()
{
    const QString text = eListaDatum_->text().trimmed();
    // Dots are removed before the test, so a field holding only the separators, such as " . . ",
    // counts as not filled in and gets this message, not the one about the form.
    if (QString(text).remove(QLatin1Char('.')).trimmed().isEmpty()) {
        context_.dialogs().error(QStringLiteral("Kötelző kitölteni !"));
        eListaDatum_->setFocus();
        return std::nullopt;
    }
    const QDate date = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    // A day the calendar lacks fails here too: 2024.02.30 has the right form but gives an invalid
    // date.
    if (!date.isValid()) {
        context_.dialogs().error(QStringLiteral("Listán megjelenő dátum: a dátum (%1) nem év.hó.nap alakú.")
                                     .arg(eListaDatum_->text().trimmed()));
        eListaDatum_->setFocus();
        return std::nullopt;
    }
    return date;
}

// A printer made here earlier wins; before that the one found by name through the context is used,
// and only without one does this window make its own. T1041Step needs the same object on
// successive calls, since the selection is kept in it.
TfKilep_rep& TfKilep::printer()
{
    if (!ownPrinter_) {
        if (TfKilep_rep* found = context_.find<TfKilep_rep>(QStringLiteral("TfKilep_rep")))
            return *found;
    }
    return *context_.findOrMake(ownPrinter_);
}

void TfKilep::printHandOvers(const QList<int>& ids)
{
    for (int id : ids)
        printer().PrintFromWorkList(id);
}

// Puts all the chosen persons into one run under a single id, where PrintPerPerson gets a list of
// ids.
void TfKilep::PrintSelection(QChar letter)
{
    // The date is asked for first, so a wrong one is told even when no person is chosen.
    const std::optional<QDate> date = requiredListDate();
    const QList<int> persons = selectedPersons();
    if (!date || persons.isEmpty())
        return;
    // For b in either case the list date picks the letter that is passed on. This has to follow
    // the check above, which makes sure that there is a date to dereference.
    if (letter == u'b' || letter == u'B')
        letter = LeaverPrintRoutes::contributionLetter(*date);
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const int id = LeaverPrintRoutes(
                       dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                       .selectionRun(letter, persons, cbKozvetlen_->isChecked(), *date);
    printHandOvers({id});
}

// Makes the same checks as PrintSelection, but the letter goes through unchanged, without the swap
// by date for b.
void TfKilep::PrintPerPerson(QChar letter, const QString& producer)
{
    const std::optional<QDate> date = requiredListDate();
    const QList<int> persons = selectedPersons();
    if (!date || persons.isEmpty())
        return;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    printHandOvers(LeaverPrintRoutes(
                       dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                       .perPersonRuns(letter, producer, persons, cbKozvetlen_->isChecked(), *date));
}

// Needs no list date: an empty or malformed one becomes today's without a message. With no person
// chosen the loop does not run and nothing prints.
void TfKilep::PrintPlainList(const QString& producer)
{
    const QDate typed = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    const QDate date = typed.isValid() ? typed : platform::Clock::today();
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    LeaverPrintRoutes routes(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    TfJcAnal_rep* listPrinter = context_.findOrMake(ownListPrinter_);
    for (int person : selectedPersons()) {
        // The average earnings are stored before the producer runs for the same person and date,
        // so the run starts with them in place.
        routes.storeAverageEarnings(person, date);
        listPrinter->PrintWorkList(routes.producerRun(producer, person, date), QLatin1Char('1'));
    }
}

// Works on the current person alone, whatever the all-persons choice says, and falls back to
// today's date like PrintPlainList.
void TfKilep::PrintIncomeList()
{
    const int person = currentPersonId();
    if (person <= 0)
        return;
    const QDate typed = QDate::fromString(eListaDatum_->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    const int id = LeaverPrintRoutes(
                       dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                       .producerRun(QStringLiteral("ZRK_lista_jovig"), person,
                                    typed.isValid() ? typed : platform::Clock::today());
    context_.findOrMake(ownListPrinter_)->PrintWorkList(id, QLatin1Char('2'));
}

void TfKilep::PrintAll()
{
    // Each step below checks the date again by itself; without this check a wrong date would bring
    // up the same message five times.
    if (!requiredListDate())
        return;
    PrintSelection(QLatin1Char('A'));
    PrintSelection(QLatin1Char('b'));
    PrintPerPerson(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3_2024"));
    PrintSelection(QLatin1Char('D'));
    PrintPerPerson(QLatin1Char('F'), QStringLiteral("ZRK_lista_tartozas"));
}

// One button serves two clicks. The first turns the date field into the leaving date and waits for
// input; the second writes the file and puts the labels back. t1041DateStep_ remembers which click
// is next.
void TfKilep::T1041Step()
{
    if (!t1041DateStep_) {
        lListaDatum_->setText(QStringLiteral("A kilépés dátuma : "));
        bT1041_->setText(QStringLiteral("&24T1041 xml írás"));
        bT1041_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        t1041DateStep_ = true;
        eListaDatum_->setFocus();
        return;
    }
    // The selection has to be set before the write, because WriteT1041Xml takes it from the
    // printer's own members. The date goes over as typed text and is not parsed here.
    printer().setT1041Selection(rbOsszes_->isChecked(), eListaDatum_->text().trimmed());
    printer().WriteT1041Xml(QStringLiteral("K"), QString::number(currentPersonId()));
    // WriteT1041Xml returns no result and reports refusals itself, so the page goes back to the
    // first step after a refusal too.
    lListaDatum_->setText(QStringLiteral("Listán megjelenő dátum :"));
    bT1041_->setText(QStringLiteral("&24T1041 dátum választás"));
    bT1041_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    t1041DateStep_ = false;
}

void TfKilep::SaveTemplate()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    CertificateTemplates templates(dm.adoPeldany, [&dm] { return dm.NextId(); });
    if (mode_ == QLatin1String("J"))
        templates.save(CertificateTemplates::incomeKey, pJovIg_->typedTemplate());
    else if (mode_ == QLatin1String("M"))
        templates.save(CertificateTemplates::commutingKey, pMunkaba_->typedTemplate());
}

// Prints from the template as typed on the page, so it need not be saved first. A nullptr means
// that no preview was opened: no current person, mode K, a database error or no matching layout.
platform::ReportPreview* TfKilep::PrintCertificate()
{
    const int person = currentPersonId();
    // K has to be turned away here, since the branch below treats every mode other than J as the
    // commuting certificate.
    if (person <= 0 || mode_ == QLatin1String("K"))
        return nullptr;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A kilépő dolgozók ablakához nincs adatkapcsolat."));
    PersonCertificates certificates(dm.adoPeldany);
    platform::ReportData reportData;
    QString layout;
    try {
        if (mode_ == QLatin1String("J")) {
            const CertificateTemplate t = pJovIg_->typedTemplate();
            reportData = PersonCertificates::incomeData(
                certificates.income(person, year_, pJovIg_->chosenMonths(0), pJovIg_->chosenMonths(1), t,
                                    platform::Clock::today()));
            layout = QStringLiteral("1");
        } else {
            const CertificateTemplate t = pMunkaba_->typedTemplate();
            const auto [statement, placeAndDate] =
                certificates.commuting(person, t, platform::Clock::today());
            reportData = PersonCertificates::commutingData(statement, placeAndDate, t.closing);
            layout = QStringLiteral("2");
        }
    } catch (const platform::DbError& e) {
        context_.dialogs().error(e.message());
        return nullptr;
    }
    // Being static, the book is loaded for the first certificate and then reused, so a template
    // changed while the program runs is not picked up.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKilep")));
    const std::optional<platform::ReportTemplate> report = book.layout(layout);
    if (!report)
        return nullptr;
    return platform::ReportPreview::showReport(platform::ReportEngine::run(*report, reportData), this);
}
