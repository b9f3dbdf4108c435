#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QLabel;
class QPushButton;

// "Időtényezők meghatározása": which kinds of time data count for a time-data based pay element. One
// check box per time code; "Rendben" hands back the 100-character `idoadat` with 'I'/'N' at the 53
// codes and '_' elsewhere, "Mégsem" (the default and cancel button) hands back the stored value.
class TfIdo : public QDialog {
    Q_OBJECT
public:
    explicit TfIdo(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfIdo() override;

    // Counts the dialog as open and loads the stored time factors of the element with that code
    // (not a change pending in the master window); the caller then shows it modally.
    void Init(const QString& code);
    QString Result() const { return result_; }

    void done(int result) override;

private:
    WindowContext context_;
    QString result_;
    QString working_;
    bool counted_ = false;
    QLabel* lKod_;
    QLabel* lNev_;
    QMap<int, QCheckBox*> boxes_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;

    void confirm();
};
