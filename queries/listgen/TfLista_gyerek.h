#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace listgen {
struct EditorColumn;
struct EditorFilter;
} // namespace listgen

// "Szerkeszthető lista": the editor of one list's definition. It shows the columns and filters, opens
// the dialogs that change them, the page parameters and the header and footer, shows a layout preview
// of the shown columns, checks the definition, shows the statement of a run and counts its rows.
class TfLista_gyerek : public platform::TaskWindow {
    Q_OBJECT
public:
    static constexpr int PreviewColumns = 30;
    static inline const QString noErrors = QStringLiteral("Nem talált hibát !");
    static inline const QString selectError = QStringLiteral("Hiba a select összeállításakor ! (");
    static inline const QString trialError = QStringLiteral("Hiba a select próbafuttatásakor !");

    explicit TfLista_gyerek(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_gyerek() override;

    void Init(int listId);
    // The key of the layout preview's rows; 0 when none is shown.
    int previewId() const { return previewId_; }

protected:
    void windowClosed() override;

private:
    WindowContext context_;
    int listId_ = 0;
    int previewId_ = 0;
    QList<listgen::EditorColumn> columns_;
    QList<listgen::EditorFilter> filters_;
    QLabel* lId_;
    QLineEdit* eLista_;
    QLineEdit* eForras_;
    QTableWidget* columnGrid_;
    QLabel* lLeiras_;
    QRadioButton* rbNincs_;
    QRadioButton* rbNev_;
    QRadioButton* rbMegjelenes_;
    QTableWidget* filterGrid_;
    QLabel* lSzurNev_;
    QLabel* lSzurFelt_;
    QLabel* lSzurTol_;
    QLabel* lTol_;
    QLabel* lSzurIg_;
    QLabel* lIg_;
    QTableWidget* previewGrid_;

    int currentColumnId() const;
    int currentFilterId() const;
    void loadColumns(int row);
    void loadFilters();
    void buildPreview();
    void removePreview();
    void showColumnDetail();
    void showFilterDetail();

    void aParamExecute();
    void aFejLabExecute();
    void aMegjelenExecute();
    void aSorrendExecute();
    void aRendExecute();
    void filterDialog(QChar mode);
    void aEllenorExecute();
    void aTextExecute();
    void aCountExecute();
};
