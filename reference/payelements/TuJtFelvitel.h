#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// The pay-element master's small dialog that creates ('F', "Új jogcím felvitele"), renames ('M',
// "Jogcím nevének módosítása") or deletes ('T', "Jogcím törlése") a pay element. "Mégsem" is both the
// default and the cancel button, so Enter and Esc cancel.
class TuJtFelvitel : public QDialog {
    Q_OBJECT
public:
    explicit TuJtFelvitel(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Prepares the dialog for a mode with the element's code (rename, delete) and the number of pay
    // items that name it (delete); the caller then shows it modally.
    void Init(QChar mode, const QString& code, int useCount);
    // Enables "Rendben" by the mode's rule.
    void Validate();
    // The master window: the dialog stands 10 pixels right of and 50 pixels below its top-left corner.
    void setMaster(QWidget* master) { master_ = master; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    WindowContext context_;
    QPointer<QWidget> master_;
    QChar mode_;
    int useCount_ = 0;
    bool codeIsNew_ = false;

    QLineEdit* eJogcim_;
    QLineEdit* eNev_;
    QLabel* label2_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    void codeChanged();
    void save();
};
