#pragma once

#include "core/ui/WindowContext.h"

#include <QChar>
#include <QString>
#include <QWidget>

namespace platform {
class ReportPreview;
}

// The printers of the summaries dialog's lists. Each is created hidden at start-up, is never shown
// itself and previews the pages of a list id; nothing (nullptr) when the layout is unknown.

// The monthly summary ("Havi összesítő").
class TfOsszesito_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfOsszesito_rep(const WindowContext& context = {}, QWidget* parent = nullptr);
    platform::ReportPreview* PrintSummary(int listId);

private:
    WindowContext context_;
};

// The monthly statistics in layout 'S' or 'T'.
class TfStatisztika_havi_rep : public QWidget {
    Q_OBJECT
public:
    explicit TfStatisztika_havi_rep(const WindowContext& context = {}, QWidget* parent = nullptr);
    platform::ReportPreview* PrintStatistics(int listId, QChar layout);

private:
    WindowContext context_;
};

// The student wage table ("B") and the start-card list ("s").
class TfLista_bertabla_dyx : public QWidget {
    Q_OBJECT
public:
    explicit TfLista_bertabla_dyx(const WindowContext& context = {}, QWidget* parent = nullptr);
    platform::ReportPreview* PrintWageTable(int listId, const QString& kind);

private:
    WindowContext context_;
};
