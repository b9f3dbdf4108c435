#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Adónemek utalásának beállításai": for each of the 23 tax types the authority's account number (page
// "Bankszámlaszámok"), the tax type's name (page "Adónemek megnevezése") and whether it takes part in the
// collection of tax payments (a click on its code label toggles that at once). Account fields take digits
// only; "Rendben" stores the active page's fields (accounts must be valid bank account numbers) and closes.
// While a page has unsaved changes the other page cannot be chosen, and closing asks first.
class TfBeallitapehbankszamlaszamok : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfBeallitapehbankszamlaszamok(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and loads the values; the caller then shows it.
    void Init();

    bool changed() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool canClose() override;

private:
    struct Row {
        QLabel* nameLabel = nullptr;
        QLineEdit* account = nullptr;
        QLabel* code = nullptr;
        QLineEdit* name = nullptr;
    };

    WindowContext context_;
    QTabWidget* PageControl1_;
    QPushButton* btnOk1_;
    QPushButton* btnNem1_;
    QPushButton* BitBtn1_;
    QPushButton* btnNem2_;
    QList<Row> rows_;
    bool changed_ = false;

    QWidget* buildAccountPage();
    QWidget* buildNamePage();
    void setChanged();
    void EnableSave();
    void showInclude(int row, bool leftOut);
    void toggleInclude(int row);
    void btnOk1Click();
    void BitBtn1Click();
};
