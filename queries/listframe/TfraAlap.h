#pragma once

#include "core/ui/WindowContext.h"

#include <QFrame>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

// The frame that collects the parameters of a standard list or closing: pages for the selection, the
// filter ranges and the order. Setup configures its pages and captions for a list code; it starts
// nothing, and its "Lista" action and lookup buttons do nothing yet.
class TfraAlap : public QFrame {
    Q_OBJECT
public:
    explicit TfraAlap(const WindowContext& context = {}, QWidget* parent = nullptr);

    void Setup(const QString& listCode);
    QString Title() const { return title_; }
    int listNumber() const { return number_; }
    // Shows the pages whose numbers stand between semicolons in the list; the first shown is active.
    void ShowPages(const QString& pageList);
    void SetOrderItems(const QString& text);
    void ClearFilters();
    // The range boxes' lookup hook ("IDOSZAK", "SZEMELY", "SZEMELYNEV", "SZERV", "KIFH").
    void PickValue(const QString& kind, QLineEdit* box);

    QPushButton* cancelButton() const { return bMegsem_; }

private:
    WindowContext context_;
    QString title_;
    int number_ = 0;
    QLabel* lCim_;
    QTabWidget* pages_;
    std::array<QWidget*, 10> pageWidgets_{};
    std::array<QString, 10> pageCaptions_{};
    std::array<QCheckBox*, 5> filters_{};
    std::array<QLineEdit*, 9> boxes_{};
    QLineEdit* eMegjegyzes_;
    QVBoxLayout* orderLayout_;
    QList<QRadioButton*> orderItems_;
    QPushButton* bLista_;
    QPushButton* bMegsem_;

    void setOrderItems(const QStringList& items);
};
