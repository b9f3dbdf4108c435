#pragma once

#include "core/ui/WindowContext.h"
#include "platform/report/ReportDocument.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Connection;
class ReportPreview;
} // namespace platform

// The printer of a list kept under a work-list id: a window that is never shown and previews the
// pages its report class computes. Each list window has its own printer class (so that the start-up
// list can hold it by name); it gives only its name and its report:
//
//   TfJtlista_rep::TfJtlista_rep(const WindowContext& context, QWidget* parent)
//       : ListPrinter(QStringLiteral("TfJtlista_rep"), context,
//                     [](platform::Connection& db, int id) { return PayElementListReport::build(db, id); },
//                     parent)
//   {
//   }
//
// and the list window's "Lista indul" keeps its choices and has the printer show them:
//
//   lastListId_ = ListPrinter::keepUnderNewId(context_, [this](platform::Connection& db, int id) {
//       PayElementList(db).keep(id, range());
//   });
//   ApplyFilter();
//   ListPrinter::show<TfJtlista_rep>(context_, lastListId_);
class ListPrinter : public QWidget {
    Q_OBJECT
public:
    // The pages of a list id, read from the instance; nothing when there is nothing to print.
    using Report =
        std::function<std::optional<platform::ReportDocument>(platform::Connection& db, int listId)>;
    // Writes the list window's choices under a new work-list id.
    using Keep = std::function<void(platform::Connection& db, int listId)>;

    ListPrinter(const QString& name, const WindowContext& context, Report report, QWidget* parent);

    // Shows the pages of the list id in a new preview; nothing (nullptr) when the list has none.
    platform::ReportPreview* preview(int listId);

    // "Lista indul" of a list window, in two steps around the window's own refresh: first the choices
    // are written under a new work-list id (returned; without a connection, DbError with the refusal) ...
    static int keepUnderNewId(const WindowContext& context, const Keep& keep, const QString& refusal = {});
    // ... then the start-up list's printer of the class, or one made for this call, previews the list.
    template <class Printer> static platform::ReportPreview* show(const WindowContext& context, int listId)
    {
        std::unique_ptr<Printer> own;
        return context.findOrMake(own)->preview(listId);
    }

private:
    WindowContext context_;
    Report report_;
};
