#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace listgen {
struct CatalogueRow;
}

// "Szerkeszthető listák": the catalogue of the user-defined lists, by name. From here a list is
// created, changed, deleted with everything it owns, copied, edited in the definition editor or run.
class TfLista_fej : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString deleteQuestion = QStringLiteral("Valóban töröljem ?");

    explicit TfLista_fej(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfLista_fej() override;

    void Init();
    // Reads the catalogue again and makes the list with the id current (the first when there is none).
    void Reposition(int listId);
    // The current list's id; 0 for an empty catalogue.
    int currentId() const;

private:
    WindowContext context_;
    QList<listgen::CatalogueRow> rows_;
    QTableWidget* grid_;
    QPlainTextEdit* mLeiras_;
    QLabel* lId_;

    void showCurrent();
    void aFelvitelExecute();
    void aModositasExecute();
    void aTorlesExecute();
    void aMasolasExecute();
    void aSzerkesztesExecute();
    void aVegrehajtExecute();
};
