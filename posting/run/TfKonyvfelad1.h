#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/run/PostingFileSaver.h"
#include "posting/run/PostingRows.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace platform {
class Connection;
class ReportPreview;
} // namespace platform

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Főkönyvi feladás LibraCom mérlegnek": turns the posting items of one period into the import files of
// the outside accounting programs, by target letter: 'A' Libra 3S, 'C' LibraCom, 'T' Libra 3S from the
// allocated items, 'K' the three Kulcs files, 'B' and 'D' the allocation files. The clerk picks a
// period, an order and a grouping; for 'A' and 'C' the first press of the run button lists the
// selection ("Lista indul") and freezes it, the second writes ("Lemezreírás"). "Fájlba írás" exports the
// shown grouping of the period's items as semicolon text.
class TfKonyvfelad1 : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKonyvfelad1(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, keeps the target letter and opens the periods and items.
    void Init(QChar letter);

    QChar letter() const { return letter_; }
    // The preview of the last printed list, while it is open.
    platform::ReportPreview* lastPreview() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The files of a run that a window of its own writes instead of the posting files (none by
    // default); throws PostingFileError for a row that cannot be written.
    virtual std::optional<QList<posting::PostingFileSaver::File>>
    ownFiles(const QList<posting::PostingRow>& rows, const QString& location);
    QDate period() const;
    posting::Grouping grouping() const;
    platform::Connection& instance() const;

private:
    WindowContext context_;
    QTabWidget* PageControl1_;
    QTableWidget* DBGrid5_;
    QLabel* lIdoszak_;
    QButtonGroup* order_;
    QButtonGroup* grouping_;
    QList<QTableWidget*> grids_; // DBGrid0, DBGrid1, DBGrid2
    QPushButton* btnOkKifh_;
    QPushButton* btnNemKifh_;
    QPushButton* Button1_;
    QChar letter_ = QLatin1Char('A');
    bool selectionAllowed_ = true;
    QPointer<platform::ReportPreview> preview_;
    QList<posting::PostingRows::Period> periods_;

    posting::PostingRows rows() const;
    bool allocated() const;
    bool listPhase() const;
    posting::Order order() const;
    void setSelectionAllowed(bool allowed);
    void periodChanged();
    void refresh();
    void btnOkKifhClick();
    void writeFiles();
    void Button1Click();
    void aQueryTextExecute();
};
