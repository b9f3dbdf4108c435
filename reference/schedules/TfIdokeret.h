#pragma once

#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// "Időkeret": the persons (grid dbgSzemely; persons working in the highlighted frame painted pink), the
// selected person's frames (page "Időkeretek", grid dbgKeret with "Felvitel" and "Törlés") and the
// frame's time rows (page "Időadatok": the frame chooser cbKeret, the grid dbgIdo with the filters and
// the edit "Módosít" -> "Rögzít" / "Mégsem", which posts the frame's days into the time data).
class TfIdokeret : public platform::TaskWindow {
    Q_OBJECT
public:
    explicit TfIdokeret(const WindowContext& context = {}, QWidget* parent = nullptr);

    // Counts the window as open, sets the caption and lists the persons.
    void Init();

    bool isEditing() const { return editing_; }

    // The handlers of the buttons and context menus.
    void addFrame();
    void removeLink();
    void toggleMark();
    void startEdit();
    void post();
    void cancelEdit();

protected:
    bool canClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext context_;
    bool editing_ = false;
    QTableWidget* dbgSzemely_;
    QLabel* lSzemely_;
    QLabel* lNev_;
    QTabWidget* pages_;
    QTableWidget* dbgKeret_;
    QComboBox* cbKeret_;
    QTableWidget* dbgIdo_;
    QRadioButton* rbAktualis_;
    QRadioButton* rbMinden_;
    QRadioButton* rbLezart_;
    QPushButton* btnFelvitel_;
    QPushButton* btnTorles_;
    QPushButton* btnRogzit_;
    QPushButton* btnMegsem_;
    QPushButton* btnVissza_;

    int currentPerson() const;
    void listPersons(int selectId);
    void personChanged();
    void listFrames();
    void fillChooser();
    void listTimeRows();
    void setEditing(bool editing);
};
