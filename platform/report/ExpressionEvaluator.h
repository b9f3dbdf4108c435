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

private:
    QVariant fieldValue(const ExprNode& node, const RowContext& context) const;
    QVariant call(const ExprNode& node, const RowContext& context) const;
    int intArg(const ExprNode& node, int index, const RowContext& context, int fallback) const;

    const BoundReport& bound_;
};

} // namespace platform::layout
