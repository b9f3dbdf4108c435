#pragma once

#include <QChar>
#include <QString>

namespace query {
class Select;
}

// What one subsystem asks of another's window without including the window's class. The providing
// window implements the interface and its subsystem's registration names it the provider
// (ProgramRegistry::addHandOff); a caller asks its window context for the interface
// (WindowContext::handOff), which tells the clerk when no window provides it.

// The choices of the time-data analytics that the batch runner's job "I" reads.
struct TimeAnalyticsChoices {
    QChar kind = u'H'; // 'K': by payment closing, 'H': by month
    int year = 0;
    int period = 0; // the closing number (kind 'K') or the month
    QString codes;  // the time codes, each enclosed in commas (",##," every code)
};

// "The batch runner": runs one job over a selection of persons with progress, then the job's
// closing steps.
class BatchRunner {
public:
    static QString handOffName() { return QStringLiteral("batch runner"); }
    static QString shownName() { return QStringLiteral("A tömeges futtatás ablaka"); }

    virtual ~BatchRunner() = default;
    // Runs the job that the text's first letter names over the selection (a select with szem_id,
    // szemely and nev), for the year of the jobs that take one, in the runner's modal window. True
    // when the run went through to its closing steps.
    virtual bool runJob(const QString& jobText, const query::Select& selection, int year) = 0;
    // Runs the time-data analytics (job "I") over the selection with the choices, which it prints.
    virtual bool runTimeAnalytics(const query::Select& selection, const TimeAnalyticsChoices& choices) = 0;
};

// "The authority file writer": writes the authority file of a mode (the mode letters under which
// the subsystems registered their files, ProgramRegistry::addAuthorityFile) for the caller's text (a
// work-list id, a year, ...) and period, in the writer's modal window, where the clerk starts it.
class AuthorityFileWriter {
public:
    static QString handOffName() { return QStringLiteral("authority file writer"); }
    static QString shownName() { return QStringLiteral("A hatósági állományok írásának ablaka"); }

    virtual ~AuthorityFileWriter() = default;
    virtual void writeFile(QChar mode, const QString& text, const QString& period) = 0;
};

// "The T1041 writer": writes the employee registration form "24T1041" and tells the clerk the file's
// name. The selection (the group flag of mode "K" and the date of a group run, yyyy.mm.dd) is set
// before the call and kept between calls; modes "B" and "S" with a person id read neither.
class T1041Writer {
public:
    static QString handOffName() { return QStringLiteral("T1041 writer"); }
    static QString shownName() { return QStringLiteral("A T1041-es bejelentő írása"); }

    virtual ~T1041Writer() = default;
    virtual void setT1041Selection(bool groupRun, const QString& dateText) = 0;
    // Mode "K" (leaving), "B" (entry without pay items) or "S" (entry with pay items); the person's id as
    // text, "0" for everyone who entered on the date (modes "B" and "S").
    virtual void WriteT1041Xml(const QString& mode, const QString& personId) = 0;
};

// "The period picker": the small modal window in which the clerk chooses a year and a month (kinds 1
// and 2) or a year and a quarter (kinds 0 and 3), the years being those the kind's data holds (1: the
// monthly return's row catalogue, 0 and 2: the posting items, 3: the general calendar). A caller keeps its
// own period unless the choice was confirmed.
struct PeriodChoice {
    bool confirmed = false;
    int year = 0;
    int period = 0; // 1-12, or 1-4 for the quarter kind
};
class PeriodPicker {
public:
    static QString handOffName() { return QStringLiteral("period picker"); }
    static QString shownName() { return QStringLiteral("Az időszak választásának ablaka"); }

    virtual ~PeriodPicker() = default;
    virtual PeriodChoice choosePeriod(int year, int period, int kind) = 0;
};
