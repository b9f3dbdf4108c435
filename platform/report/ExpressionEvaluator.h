#pragma once

#include "platform/report/LayoutModel.h"

#include <QString>
#include <QVariant>

namespace platform::layout {

// Evaluates bound expressions (ReportExpression.h) for the rows being printed: fields of the
// current rows, line numbers, running aggregates and the functions. The page number and the total
// evaluate to the markers PageMarker and TotalMarker, filled in when the pages are known.
class ExpressionEvaluator {
public:
    explicit ExpressionEvaluator(const BoundReport& bound) : bound_(bound) {}

    QVariant evaluate(const ExprNode& node, const RowContext& context) const;
    // The value as printed (ReportFormat::plain).
    QString text(const ExprNode& node, const RowContext& context) const;

    // Column n (from 1) of count in a text whose columns are separated by runs of two or more
    // blanks; with more pieces than columns the first column takes the surplus.
    static QString column(const QString& text, int n, int count);

private:
    QVariant fieldValue(const ExprNode& node, const RowContext& context) const;
    QVariant call(const ExprNode& node, const RowContext& context) const;
    int intArg(const ExprNode& node, int index, const RowContext& context, int fallback) const;

    const BoundReport& bound_;
};

} // namespace platform::layout
