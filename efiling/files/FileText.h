#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariant>

namespace efiling {

// Texts that the writers of the authority files share.

// A number of the database as the files write it: decimal, a point before the fraction, no trailing
// zeros of the fraction ("8", "7.5", "-12.25"); empty for null. The engines give such values as
// integers, doubles or texts with their scale ("8.00"); all come out alike.
QString NumberText(const QVariant& value);

// Hundredths as NumberText writes them.
QString HundredthsText(qint64 hundredths);

// Hundredths rounded to whole units, an exact half away from zero.
qint64 WholeUnits(qint64 hundredths);

// A date as the given digits ("yyyyMMdd", "MMdd"); empty for a missing date.
QString DateDigits(const QDate& date, const QString& format);

// A whole number zero-filled on the left to the width; a negative number keeps its sign in front.
QString ZeroFilled(qint64 value, int width);

// The XML prologue of the forms saved in Windows-1250.
QString Windows1250Prologue();

// The root start tag of a form file in the namespace (escaped).
QString RootStartTag(const QString& formNamespace);

// Settings that hold the namespace URIs of the form families (empty by default, written as stored).
inline constexpr const char* generalFormNamespaceKey = "PWALTNY_XML_NS";
inline constexpr const char* nyenyiNamespaceKey = "PWNYENYI_XML_NS";

} // namespace efiling
