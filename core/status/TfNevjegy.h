#pragma once

#include "core/ui/WindowContext.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QTabWidget;
class QWidget;
class TDataModule1;

// "Névjegy": the About box. The first page shows the maker and the program's and database's versions,
// the second the list of version changes. Every activation shows the first page; a click on the page,
// its picture, its texts or the list closes the box.
class TfNevjegy : public QDialog {
    Q_OBJECT
public:
    // The maker's details.
    static inline const QString makerName = QStringLiteral("Kalinor Szoftverház Kft.");
    static inline const QString makerAddress = QStringLiteral("1111 Budapest, Minta utca 1.");
    static inline const QString makerPhone = QStringLiteral("Telefon: +36 1 555 0100");

    explicit TfNevjegy(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Fills the versions and the change list from the data module (throws DbError). Showing the box
    // does this with the context's data module.
    void Load(TDataModule1& dm);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WindowContext context_;
    QTabWidget* pages_;
    QWidget* panel_;
    QLabel* picture_;
    QLabel* eProgramVerzio_;
    QLabel* eKiadas_;
    QLabel* eAdatbazisVerzio_;
    QLabel* eValtasIdeje_;
    QListWidget* lbValtozasok_;

    void closeOnClick(QWidget* widget);
    void activated();
};
