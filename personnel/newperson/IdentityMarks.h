#pragma once

#include "core/ui/WindowContext.h"
#include "personnel/newperson/IdentityChecks.h"

#include <QHash>
#include <QObject>

class QLineEdit;
class TfSzt1;

// The identity checks of the person record: the tax id and the TAJ number are checked on every change
// of their text (a load too, so every shown person is marked at once) and show the verdict as the
// field's colour and hint; a change of the producer card number checks the tax id again. The marks
// never block a save. It also filters the keys of the record's numeric fields (digits and Backspace)
// and swallows Esc in the two allowance fields.
class IdentityMarks : public QObject {
    Q_OBJECT
public:
    IdentityMarks(TfSzt1& window, const WindowContext& context);

    const identity::FieldShade* shadeOf(const QLineEdit* field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfSzt1& window_;
    WindowContext context_;
    QLineEdit* taxId_ = nullptr;
    QLineEdit* taj_ = nullptr;
    QHash<const QLineEdit*, identity::FieldShade> shades_;

    void checkTaxId();
    void checkTaj();
    void paint(QLineEdit* field);
};

// Connects the identity checks to the record window (they live as its child).
void ConnectIdentityMarks(TfSzt1& window, const WindowContext& context);
