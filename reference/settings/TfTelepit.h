#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QList>

class QLineEdit;

namespace platform {
class AcceptPanel;
}

// "Telepítés": the employer's master data (name, address, bank account, registration numbers, a few
// yes/no switches and two rows of month marks), read from the instance settings at set-up and stored
// by "Rendben". The accept panel stays hidden while the bank account is not a valid 16- or 24-digit
// number. The window also gives the other settings windows the read and the update-only write of a key.
class TfTelepit : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString invalidAccount = QStringLiteral("A bankszámlaszám hibás!");
    static inline const QString accountHint = QStringLiteral("Bankszámlaszám kötőjelek nélkül");
    static inline const QString versionMessage = QStringLiteral("Kérem váltson adatbázis verziót!");

    explicit TfTelepit(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and loads every field.
    void Init();

    // The trimmed value of the key; empty without a row.
    QString ReadSetting(const QString& key);
    // Updates the key's row; a key without a row changes nothing.
    void WriteSetting(const QString& value, const QString& key);

protected:
    void windowShown() override;

private:
    WindowContext context_;
    QLineEdit* ePwhn_;
    QLineEdit* ePwcimi_;
    QLineEdit* ePwcimv_;
    QLineEdit* ePwcimu_;
    QLineEdit* ePwmnb_;
    QLineEdit* ePwado_;
    QLineEdit* ePwadojel_;
    QLineEdit* ePwhn_ev1_;
    QLineEdit* ePwhn_ev2_;
    QLineEdit* ePwtbsz_;
    QLineEdit* ePwksh_;
    QLineEdit* ePWTEAOR_;
    QLineEdit* ePwfk_;
    QLineEdit* ePwtb_;
    QLineEdit* ePwKiva_;
    QLineEdit* ePWIdokeretes_;
    QLineEdit* eCovid20_502_;
    QList<QLineEdit*> months_; // 24 boxes: the first decree's January to December, then the second's
    platform::AcceptPanel* panel_;

    TDataModule1& dataModule() const;
    void load();
    void save();
    void checkAccount();
    void monthEdited(int index);
};
