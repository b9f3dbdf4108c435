#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The person record's documents and authority hand-offs: the rows they prepare for the writers and
// printers (the work-list row of a certificate hand-off, the request to the monthly return, the
// declarations' work lists). No widgets; database errors (DbError) reach the caller.
class RecordDocuments {
public:
    static inline const QString requestText = QStringLiteral("2208A-01-03 kérelem");

    RecordDocuments(platform::Connection& instance, std::function<int()> nextId, QString userId);

    // How many pay items the person has.
    int payItemCount(int person);
    // The work-list row the e-filing writer reads (ch1 the person's id, ch2 the date text with a
    // blank before and after it); the new list id.
    int certificateRow(int person, const QString& dateText);
    // The person's requests to the monthly return (type '08').
    int requestCount(int person);
    // A request row for the period (kodch "yyyy.mm").
    void addRequest(int person, int year, int month);
    // A declaration procedure run into a new work list (nt0 1, n13 the list id); the list id.
    int declarationList(const QString& procedure, int person, int year);
    // The leave notice of the person and year run into a new work list; the list id.
    int leaveNoticeList(int person, int year);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString userId_;
};
