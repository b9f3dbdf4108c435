/*
 * Computes the value of a parsed expression for the rows in a context, calling itself for the
 * arguments of calls and concatenations. Names are already bound to a data set, field and level,
 * so a lookup goes by index and not by name. Aggregates are read from the running totals that the
 * body flow feeds, so their result depends on when the expression is evaluated. Page numbers are
 * returned as marker characters to be replaced later.
 */
#include "platform/report/ExpressionEvaluator.h"

#include <algorithm>

namespace platform::layout {

// Tries the level the name was bound to and, if another data set runs there, searches from the
// innermost level outwards.
QVariant ExpressionEvaluator::fieldValue(const ExprNode& node, const RowContext& context) const
{
    int row = -1;
    if (node.bindLevel >= 0 && static_cast<size_t>(node.bindLevel) < context.rows.size() &&
        context.dataSets[node.bindLevel] == node.bindDataSet) {
        row = context.rows[node.bindLevel];
    } else {
        row = 0; // a dataset outside the running sections shows its first row
        for (size_t level = context.rows.size(); level-- > 0;) {
            if (context.dataSets[level] == node.bindDataSet) {
                row = context.rows[level];
                break;
            }
        }
    }
    const ReportDataSet* ds = bound_.dataSets[node.bindDataSet];
    // A section printed without rows has row -1, and an empty data set has no row 0; both give a
    // null value.
    if (row < 0 || row >= ds->rowCount())
        return {};
    return ds->value(row, node.bindField);
}

QString ExpressionEvaluator::text(const ExprNode& node, const RowContext& context) const
{
    return ReportFormat::plain(evaluate(node, context));
}

QVariant ExpressionEvaluator::evaluate(const ExprNode& node, const RowContext& context) const
{
    switch (node.kind) {
    case ExprNode::Kind::Literal:
        return node.literal;
    case ExprNode::Kind::Concat: {
        QString result;
        for (const ExprNode& arg : node.args)
            result += text(arg, context);
        return result;
    }
    case ExprNode::Kind::Name:
        switch (node.bindKind) {
        // The page is not known while the flow is being evaluated, so a marker stands in the text
        // until then.
        case BindPage:
            return QString(QChar(PageMarker));
        case BindTotalPages:
            return QString(QChar(TotalMarker));
        // An unbound level of -1 becomes a huge number when cast to size_t, so it fails the
        // comparison and gives 0, like a level that is not running.
        case BindLine:
            return static_cast<qlonglong>(static_cast<size_t>(node.bindLevel) < context.lines.size()
                                              ? context.lines[node.bindLevel]
                                              : 0);
        default:
            return fieldValue(node, context);
        }
    case ExprNode::Kind::Call:
        return call(node, context);
    case ExprNode::Kind::Variable:
        break;
    }
    return {};
}

// The fallback covers both a missing argument and one that is not a number.
int ExpressionEvaluator::intArg(const ExprNode& node, int index, const RowContext& context,
                                int fallback) const
{
    if (static_cast<size_t>(index) >= node.args.size())
        return fallback;
    bool ok = false;
    const int value = evaluate(node.args[index], context).toInt(&ok);
    return ok ? value : fallback;
}

// Picks column n of count, with n starting at 1. "Sub  total  10  20" with three columns has four
// pieces, a surplus of 1: column 1 is "Sub  total", column 2 is "10" and column 3 is "20".
QString ExpressionEvaluator::column(const QString& text, int n, int count)
{
    // Columns of a blank-aligned text are separated by two blanks or more.
    QStringList pieces;
    const QString trimmed = text.trimmed();
    qsizetype start = 0;
    for (qsizetype i = 0; i < trimmed.size();) {
        // A single blank stays inside its piece, so "Unit price  5" has two pieces.
        if (trimmed[i] == u' ' && i + 1 < trimmed.size() && trimmed[i + 1] == u' ') {
            pieces.append(trimmed.mid(start, i - start));
            while (i < trimmed.size() && trimmed[i] == u' ')
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (!trimmed.isEmpty())
        pieces.append(trimmed.mid(start));
    if (n < 1 || count < 1 || n > count)
        return {};
    // More pieces than columns: the first column takes the surplus, so that the last pieces stay
    // over the last columns (labels at the left, amounts at the right).
    const qsizetype surplus = std::max<qsizetype>(0, pieces.size() - count);
    if (n == 1)
        return pieces.mid(0, surplus + 1).join(QStringLiteral("  "));
    const qsizetype index = surplus + n - 1;
    // With fewer pieces than columns, the columns on the right are empty: "A  B" has nothing in
    // column 3 of 3.
    return index < pieces.size() ? pieces[index] : QString();
}

QVariant ExpressionEvaluator::call(const ExprNode& node, const RowContext& context) const
{
    const QString& f = node.name;
    // Answered before any argument is evaluated. The other functions need at least one argument,
    // since the first is evaluated before the name is looked at.
    if (node.bindKind == BindAggregate) {
        const Aggregate& a = bound_.aggregates[node.bindSlot];
        return a.isSum ? a.sum.result() : QVariant(a.sum.count());
    }
    const QVariant first = evaluate(node.args[0], context);
    if (f == u"number")
        return ReportFormat::number(first, intArg(node, 1, context, 0));
    if (f == u"amount")
        return ReportFormat::amount(first, intArg(node, 1, context, 0));
    if (f == u"date")
        return node.args.size() > 1 ? ReportFormat::date(first, text(node.args[1], context))
                                    : ReportFormat::date(first);
    if (f == u"time")
        return node.args.size() > 1 ? ReportFormat::time(first, text(node.args[1], context))
                                    : ReportFormat::time(first);
    const QString s = ReportFormat::plain(first);
    // QString::left and right return the whole text for a negative length, so it is raised to 0,
    // which gives an empty one.
    if (f == u"left")
        return s.left(std::max(0, intArg(node, 1, context, 0)));
    if (f == u"right")
        return s.right(std::max(0, intArg(node, 1, context, 0)));
    if (f == u"trim")
        return s.trimmed();
    // Removes blanks at the end only; an indent at the start is kept.
    if (f == u"rtrim") {
        qsizetype end = s.size();
        while (end > 0 && s[end - 1].isSpace())
            --end;
        return s.left(end);
    }
    if (f == u"upper")
        return s.toUpper();
    // Without further arguments this is column 1 of 1, the whole text with its wide gaps reduced
    // to two blanks.
    if (f == u"column")
        return column(s, intArg(node, 1, context, 1), intArg(node, 2, context, 1));
    // The first value is returned as it is, with its type; the second argument is evaluated only
    // when the first is blank.
    if (f == u"nz")
        return s.trimmed().isEmpty() ? evaluate(node.args[1], context) : first;
    // A name that matches none of the functions gives a null value, which is not reported as an
    // error here.
    return {};
}

} // namespace platform::layout
