#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "returns/annual/AnnualRules.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Gyüjtési előírások": the annual certificate's lines of one year and form type, each with its
// collection rule, which the clerk edits here, and the take-over of the 2022 rules into 2023. Browse
// state: the year and type lists and the grid are usable; typing into "Gyüjtés" enters the edit state,
// which locks the three and shows "Rendben" and "Mégsem".
class TfAdo_gyf : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString takeOverQuestion = QStringLiteral(
        "A 2022-es gyűjtési előírások átkerülnek a 2023-as sorokba, és felülírják azok előírásait. "
        "Folytatja?");

    explicit TfAdo_gyf(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open and shows the lines of the year (its only choice in the year list) and
    // of the catalogue's first type.
    void Init(const QString& yearText);

    bool isEditing() const { return editing_; }

private:
    WindowContext context_;
    QComboBox* years_ = nullptr;
    QComboBox* types_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* line_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* columns_[4] = {};
    QLineEdit* months_ = nullptr;
    QLineEdit* rule_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<returns::CatalogueLine> lines_;
    bool filling_ = false;
    bool editing_ = false;

    returns::AnnualRules rules() const;
    void loadGrid();
    void showCurrentLine();
    void setEditing(bool editing);
    void acceptRule();
    void cancelRule();
    void takeOver();
};
