/*
 * Reads and rebuilds the positional flag strings of a pay element. Each save function replaces the
 * positions its own tab edits and carries others over from the stored text, so the order and width
 * of the joined pieces decide where every flag lands.
 */
#include "reference/payelements/PayElementFlags.h"

namespace payflags {

QString newElementDio()
{
    return QStringLiteral("NIIIIIIINI    INN  NII").leftJustified(40, QLatin1Char(' '));
}

QChar at(const QString& flags, int position, QChar filler)
{
    return position >= 1 && position <= flags.size() ? flags.at(position - 1) : filler;
}

bool isSet(const QString& flags, int position)
{
    return at(flags, position) == QLatin1Char('I');
}

QString padded(const QString& stored, int length)
{
    QString s = stored.trimmed();
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return s.leftJustified(length, QLatin1Char('_'));
}

namespace {

QChar flag(bool set)
{
    return set ? QLatin1Char('I') : QLatin1Char('N');
}

} // namespace

// The pieces add up to 30 characters (1 + 16 + 2 + 3 + 7 + 1) only with full box lists; a shorter
// list would shift all later flags. Stored text after position 22 is not carried over.
QString calculationDio(const QList<bool>& boxes2to17, const QString& stored, const QList<bool>& boxes23to29)
{
    QString dio(QLatin1Char('I'));
    for (bool box : boxes2to17)
        dio += flag(box);
    dio += QStringLiteral("  ");
    for (int p = 20; p <= 22; ++p)
        dio += at(stored, p);
    for (bool box : boxes23to29)
        dio += flag(box);
    dio += QLatin1Char(' ');
    dio.replace(QLatin1Char(' '), QLatin1Char('_'));
    return dio;
}

// Padding to 19 keeps the three flags at 20 to 22 even when the stored text is short.
QString postingDio(const QString& stored, bool itemised, bool distributed, bool ledger)
{
    return stored.left(19).leftJustified(19, QLatin1Char(' ')) + flag(itemised) + flag(distributed) +
           flag(ledger) + stored.mid(22);
}

QString yesNo(const QString& text)
{
    return text.trimmed().toUpper() == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("N");
}

QString returnColumn(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('9') ? t
                                                                                       : QStringLiteral("0");
}

// Index 7 is position 8, so firstSeven must hold exactly seven characters.
QString reportingDio2(const QString& firstSeven, const QString& stored, bool storedIsNull)
{
    return storedIsNull ? firstSeven : firstSeven + stored.mid(7, 16);
}

} // namespace payflags
