#pragma once

#include "core/mainwindow/MenuJobContext.h"
#include "core/menu/MenuTable.h"
#include "core/ui/WindowContext.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <memory>

class QLabel;
class TDataModule1;
class Tfplacebo;

namespace mainmenu {
class MainMenu;
class MenuTargets;
struct SetUpCall;
} // namespace mainmenu

// What the main window is given at creation.
struct MainWindowContext {
    QStringList arguments; // the command line without the program name
    WindowContext window;  // the data module, the dialogs, the menu's windows and the shared ones
};

// The main window "Kalinor Quvex": the product picture and the main menu, the only way into the task
// windows. Closing it ends the program; it closes only while no task window is open.
class TfZolvatrix : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString titlePrefix = QStringLiteral("Kalinor Quvex ");
    static inline const QString switchRefusal = QStringLiteral("Átlépéshez zárja be az összes formot !");

    // Creation: run mode from the command line, the id sequence raised above the tables' ids, the
    // program version recorded, the "Jogok" group for administrators only.
    explicit TfZolvatrix(MainWindowContext context = {}, QWidget* parent = nullptr);
    ~TfZolvatrix() override;

    mainmenu::MainMenu& menu() const { return *menu_; }
    const QPixmap& picture() const { return picture_; }

    // "Kalinor Quvex " and the session caption.
    void SetTitle();
    // Enables the menu groups and actions by the user's rights.
    void ApplyRights();

    // Runs an entry handler by its name, as its menu item or action does (handlers that no item is
    // bound to are reached only this way). Errors are shown and go no further. False for an unknown
    // handler.
    bool RunHandler(const QString& handler);

    // Where a positioned message stands: 300 to the right of the window's left edge and 140 below
    // its top edge.
    QPoint PositionedMessagePoint() const;

Q_SIGNALS:
    // The window has closed; the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainWindowContext context_;
    mainmenu::MainMenu* menu_;
    QPixmap picture_;
    QLabel* image_;
    std::unique_ptr<Tfplacebo> ownPlaceholder_;
    bool firstShow_ = true;
    bool firstActivation_ = true;

    void FormCreate();
    void FormShow();
    void FormActivate();

    TDataModule1& dm() const;
    bool connected() const;
    int count(const QString& key) const;
    const mainmenu::MenuTargets* targets() const { return context_.window.targets; }
    // What the jobs of the menu entries work with.
    MenuJobContext jobContext();
    void positionedMessage(const QString& text);
    void message(const QString& text);
    bool ask(const QString& question);

    void runEntry(const mainmenu::MenuEntry& entry);
    bool preconditionsHold(const mainmenu::MenuEntry& entry);
    void runOwnLogic(const mainmenu::MenuEntry& entry);
    void showWithoutSetUp(const mainmenu::MenuEntry& entry);
    // Sets up and shows the window; the placeholder stands in when it is not available. Returns the
    // window shown, or nullptr when the placeholder stood in.
    QWidget* openWindow(const QString& className, const mainmenu::SetUpCall& call, bool modal);
    void openPlaceholder();

    // Entries with logic of their own, each with the caption of the menu item it serves (an item's
    // handler is named after its caption without accents and blanks).
    void aBerszamfejtExecute();      // "Bérszámfejtés"
    void Brszmfejtselre1Click();     // "Bérszámfejtés előre"
    void Hnapzrsa1Click();           // "Hónap zárása"
    void N2010esvzrsa1Click();       // "2024-es év előkészítése"
    void vzrsa1Click();              // "2024-es év zárása" (hidden)
    void Felkszlsa2010esvre1Click(); // "Felkészülés a 2010-es évre" (hidden)
    void aPeldanyValtasExecute();    // "Példány váltás"
    void aKilepesExecute();          // "Kilépés"
    void openPayroll(int year, int month, const QString& kind);
    void openStatus();
    void openAbout();
    // Asks every open task window to close through its own close rule; true when all have closed.
    bool closeTaskWindows();
};
