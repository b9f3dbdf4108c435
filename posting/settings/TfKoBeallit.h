#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Könyvelési beállítások": how the posting is grouped, whether class-6 accounts are primary, where the
// posting files go, which ledger dimensions are in use and for which account classes they are required,
// and the accounts of the employer's eighteen contributions and taxes with their third- and
// fourth-dimension switches. "Rendben" saves every key (PostingSettings) and closes; "Mégsem" closes.
class TfKoBeallit : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKoBeallit(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and loads every key into its field.
    void Init();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* caption = nullptr;
        QLineEdit* debit = nullptr;
        QLineEdit* credit = nullptr;
        QCheckBox* third = nullptr;
        QCheckBox* fourth = nullptr;
    };

    WindowContext context_;
    QLineEdit* eFgyujt_;
    QLineEdit* eFk6_;
    QLineEdit* eFkdir_;
    QLineEdit* eFelodir_;
    std::array<QCheckBox*, 3> dimensions_{};
    std::array<std::array<QCheckBox*, 10>, 3> classes_{};
    QList<Row> rows_;
    QPushButton* btnOk_;
    QPushButton* btnNem_;

    QWidget* buildGeneral();
    QWidget* buildDimensions();
    QWidget* buildContributions();
    void enableClasses(int dimension);
    void btnOkClick();
};
