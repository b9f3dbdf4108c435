/*
 * Fills the 42 text cells of a month calendar and keeps which of them are selected. build() starts
 * from reset(), then writes day numbers, schedule letters and time codes, and derives the display
 * key and text last, because both depend on the earlier fields. markRange() reads the key that
 * build() leaves, so a build has to come first. Lowercase "x" stands for no value and uppercase
 * "X" for selected; the comparisons are case-sensitive and tell the two apart.
 */
#include "payroll/time/DayTexts.h"

#include <QStringList>

namespace payroll {

namespace {

const QString x = QStringLiteral("x");

} // namespace

QString DayText::field(int column) const
{
    switch (column) {
    case 1:
        return sor;
    case 2:
        return naptariNap;
    case 3:
        return munkarend;
    case 4:
        return kilep;
    case 5:
        return jogcim;
    case 6:
        return megjelen;
    case 7:
        return szoveg;
    case 8:
        return kijelolt;
    default:
        return {};
    }
}

// The names stand in the column order of DayText::field(), shifted by one: names.at(0) belongs to
// column 1. A change of order in one needs the same change in the other.
const QStringList& DayTexts::fieldNames()
{
    static const QStringList names{QStringLiteral("Sor"),       QStringLiteral("Naptári_nap"),
                                   QStringLiteral("Munkarend"), QStringLiteral("Kilép"),
                                   QStringLiteral("Jogcím"),    QStringLiteral("Megjelen"),
                                   QStringLiteral("Szöveg"),    QStringLiteral("Kijelölt")};
    return names;
}

QString DayTexts::ShiftLetter(const QString& letter)
{
    if (letter == QStringLiteral("1"))
        return QStringLiteral("E");
    if (letter == QStringLiteral("2"))
        return QStringLiteral("K");
    if (letter == QStringLiteral("3"))
        return QStringLiteral("H");
    return letter;
}

// The probe carries its own semicolons, so only whole pairs match: "P" with "10" gives ";P,10;"
// and returns the letter, while "P" with "1" or "M" with "10" returns the code.
QString DayTexts::DisplayKey(const QString& letter, const QString& code)
{
    const QString probe = QStringLiteral(";%1,%2;").arg(letter.trimmed(), code.trimmed());
    return QStringLiteral(";m,10;;P,10;;R,10;;U,10;").contains(probe) ? letter : code;
}

QString DayTexts::DayTypeName(const QString& key, const QString& text)
{
    if (!text.trimmed().isEmpty())
        return text;
    // An empty key becomes the null character, which lands in the default branch.
    const QChar first = key.isEmpty() ? QChar() : key.at(0);
    switch (first.unicode()) {
    case 'E':
        return QStringLiteral("1. műszak");
    case 'F':
        return QStringLiteral("Folytonos");
    case 'H':
        return QStringLiteral("3. műszak");
    case 'K':
        return QStringLiteral("2. műszak");
    case 'M':
        return QStringLiteral("Munkanap");
    case 'P':
        return QStringLiteral("Pihenő");
    case 'R':
        return QStringLiteral("NagyR");
    case 'U':
        return QStringLiteral("Ünnep");
    case 'm':
        return QStringLiteral("KisMunkanap");
    default:
        return QStringLiteral("Nincs meghatározva");
    }
}

void DayTexts::reset()
{
    for (int k = 1; k <= count; ++k) {
        DayText& c = cells_[k - 1];
        c = DayText{};
        c.sor = QString::number(k);
        c.munkarend = c.kilep = c.jogcim = c.megjelen = x;
    }
}

void DayTexts::build(int year, int month, const QString& munkarend, const QDate& entry, const QDate& leave,
                     const QList<TimeRowDays>& rows)
{
    reset();
    const QDate first(year, month, 1);
    // An impossible month leaves the grid as reset() made it, with cell numbers and "x" marks but
    // no day numbers.
    if (!first.isValid())
        return;
    const int s = first.dayOfWeek();
    const int n = first.daysInMonth();
    const int p = first.addDays(-1).day();
    const QString letters = munkarend.trimmed();
    // QDate counts Monday as 1, so s - 1 cells precede day 1. With day 1 on a Wednesday (s = 3)
    // and p = 31, cells 1 and 2 get 30 and 31, and day 1 goes to cell 3.
    for (int k = 1; k < s; ++k)
        cells_[k - 1].naptariNap = QString::number(p - s + 1 + k);
    for (int d = 1; d <= n; ++d) {
        DayText& c = cells_[s + d - 2];
        c.naptariNap = QString::number(d);
        // Past the end of a short schedule mid() gives an empty text, not "x", so such a day still
        // counts as inside and can take a time code below.
        c.munkarend = letters.mid(d - 1, 1);
        c.kilep = ShiftLetter(c.munkarend);
    }
    for (int k = s + n, d = 1; k <= count; ++k, ++d)
        cells_[k - 1].naptariNap = QString::number(d);

    const auto outside = [this](int from, int to) {
        for (int k = std::max(from, 1); k <= std::min(to, count); ++k)
            cells_[k - 1].kilep = cells_[k - 1].jogcim = x;
    };
    // With s = 3, an entry on day 10 (cell 12) closes cells 1 to 11, and a leave on day 20 (cell
    // 22) closes cells 23 to 42. A date in another month closes nothing.
    if (entry.isValid() && entry.year() == year && entry.month() == month)
        outside(1, entry.day() + s - 2);
    if (leave.isValid() && leave.year() == year && leave.month() == month)
        outside(s + leave.day(), count);

    for (const TimeRowDays& row : rows) {
        // A row from day 0 belongs to the whole month and has no cell. Where rows overlap, the
        // later one in the list wins.
        if (row.from <= 0 || row.to >= 32)
            continue;
        for (int d = row.from; d <= std::min(row.to, n); ++d) {
            DayText& c = cells_[s + d - 2];
            if (c.kilep == x)
                continue;
            c.jogcim = QString::number(row.code);
            c.szoveg = row.name.trimmed();
        }
    }
    for (DayText& c : cells_) {
        c.megjelen = DisplayKey(c.kilep, c.jogcim);
        c.szoveg = DayTypeName(c.megjelen, c.szoveg);
    }
}

void DayTexts::markRange(int fromCell, int toCell, bool outsideToo)
{
    clearSelection();
    const int a = std::clamp(std::min(fromCell, toCell), 1, count);
    const int b = std::clamp(std::max(fromCell, toCell), 1, count);
    for (int k = a; k <= b; ++k) {
        // The key is "x" also for a day inside the employment that no time row covers, so that day
        // too is selected only with outsideToo.
        if (cells_[k - 1].megjelen != x || outsideToo)
            cells_[k - 1].kijelolt = QStringLiteral("X");
    }
}

void DayTexts::clearSelection()
{
    for (DayText& c : cells_)
        c.kijelolt.clear();
}

QList<int> DayTexts::selectedCells() const
{
    QList<int> out;
    for (int k = 1; k <= count; ++k) {
        if (cells_[k - 1].kijelolt == QStringLiteral("X"))
            out << k;
    }
    return out;
}

} // namespace payroll
