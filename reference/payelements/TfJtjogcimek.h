#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTableWidget;

// "Adott jogcímek": which earlier pay elements form the base of an element whose base is the given
// pay elements. The grid lists the elements before the master window's current element in the
// calculation order; a double click marks or unmarks one (marked rows are light blue). "Rendben"
// hands back the 530-character `jogcok`, "Mégsem" the one it was given. Marks of elements that are not
// listed stay in the string.
class TfJtjogcimek : public QDialog {
    Q_OBJECT
public:
    explicit TfJtjogcimek(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Mode 'J' (the only one served) with the pending `jogcok`.
    void Init(QChar mode, const QString& jogcok);
    // The master window, its current element (code, name) and that element's calculation place: the
    // dialog stands 310 pixels right of the master's left edge and lists the elements placed before.
    void setMaster(QWidget* master, int code, const QString& name, int order);
    QString Result() const { return result_; }
    QString working() const { return working_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    WindowContext context_;
    QChar mode_;
    QString working_;
    QString result_;
    QPointer<QWidget> master_;
    int order_ = 0;
    QLabel* lKod_;
    QLabel* lNev_;
    QTableWidget* dbgJogcimek_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    void listElements();
    void paintMarks();
    void toggle(int row);
};
