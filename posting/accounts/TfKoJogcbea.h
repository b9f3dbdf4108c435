#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"
#include "posting/accounts/PayElementAccounts.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Könyvelés / jogcímek karbantartása": the debit and credit account of each pay element's posting
// items and its three posting flags. Touching the record locks the list until "Rendben" saves it or
// "Mégsem" reloads it. An account the chart does not hold shows fuchsia without a name and is saved all
// the same.
class TfKoJogcbea : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfKoJogcbea(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and opens the pay-element list at its first element.
    void Init();

    bool isChanged() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    QTableWidget* gJogcim_;
    QLabel* lJogcim_;
    QLabel* lNev_;
    QLineEdit* eSzla_;
    QLineEdit* eEszla_;
    QLabel* lSzlaNev_;
    QLabel* lEszlaNev_;
    QCheckBox* cbFokonyv_;
    QCheckBox* cbTetel_;
    QCheckBox* cbFelo_;
    QLabel* lDio_;
    QPushButton* btnRendben_;
    QPushButton* btnMegsem_;
    QPushButton* btnVissza_;
    QList<posting::PayElementAccounts::Element> elements_;
    bool loading_ = false;
    bool changed_ = false;

    posting::PayElementAccounts accounts() const;
    int currentCode() const;
    void betolt();
    void lookUp(QLineEdit* field, QLabel* name);
    void markRecordChanged();
    void setButtons();
    void save();
    void cancel();
};
