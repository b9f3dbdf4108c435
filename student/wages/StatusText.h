#pragma once

#include <QString>
#include <QStringList>

// The positional status text `tulajdonsagok` of the staging records (positions counted from 1):
// 1 processing state, 2 record kind, 4 to 7 rejection marks (wage 0, hours 0, tax identifier code,
// TAJ code). Only single positions are written; the others are carried over.
namespace student {

struct StatusText {
    // Record kinds of position 2 that the hours intake takes ('0' hours, '2' cost reimbursement,
    // '3' leave compensation, '4' meal contribution) and the master-data intake's ('1').
    static const QStringList& hoursPrefixes();  // "00", "02", "03", "04"
    static const QStringList& masterPrefixes(); // "01"
    // SQL condition on the first two positions of column `column` being one of the prefixes, as
    // literals (they are this program's own constants, never outside input).
    static QString prefixCondition(const QString& column, const QStringList& prefixes);

    // The text with position `position` set to `value`, padded with '0' up to that position.
    static QString withPosition(const QString& status, int position, const QString& value);
};

} // namespace student
