#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QEventLoop;
class QLabel;

namespace platform {

class AcceptPanel;
class FieldColours;

// The base of every task window. It gives:
// - the set-up step (beginSetUp, called first by the window's Init), which counts the window as open;
//   closing lowers the count exactly once per set-up;
// - a fixed size (the size of the first show) and no maximize box;
// - the focus colours and the invalid mark of fields (FieldColours);
// - pending-edit tracking: a tracked field changed by the user shows the accept panels ("Rendben" /
//   "Mégsem") and the red "*" (`csillag`); closing with pending edits asks "Valóban ki akar lépni ?"
//   and stays open on "Nem";
// - read-only mode: tracked fields cannot be changed and no panel shows.
// Window hooks (save, reload, shown, closed) run guarded: an uncaught error is shown and the window
// stays usable.
//
// A window adds its fields, calls trackChanges for them, places pendingMark() and the panels of
// createAcceptPanel() in its layout and overrides saveEdits (and reloadFields).
class TaskWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString closeQuestion = QStringLiteral("Valóban ki akar lépni ?");

    explicit TaskWindow(QWidget* parent = nullptr);
    ~TaskWindow() override;

    // True between the set-up and the close (the window is counted as open).
    bool isCountedOpen() const { return counted_; }
    bool hasPendingEdits() const { return pending_; }

    bool isReadOnly() const { return readOnly_; }
    // A window of a read-only session stays read-only whatever it asks.
    void setReadOnly(bool readOnly);

    // Tells whether the signed-in session may change no data (the query-only user); every window
    // set up while it answers true is read-only and saves nothing.
    static void setReadOnlySessionCheck(std::function<bool()> check);

    // Shows the window modally; returns once it has closed or hidden.
    void showModal();

    void markInvalid(QWidget* field, const QString& reason);
    void clearInvalid(QWidget* field);
    bool isMarkedInvalid(const QWidget* field) const;
    FieldColours& fieldColours() { return *colours_; }

    // "Rendben": saves; the pending state ends when the save succeeds.
    void acceptEdits();
    // "Mégsem": reloads the fields; the pending edits are dropped.
    void cancelEdits();

Q_SIGNALS:
    void closed();
    void pendingEditsChanged(bool pending);

protected:
    // Counts the window as open; the first step of every Init. A second set-up before the close
    // does not count it twice.
    void beginSetUp();

    // Changes of these fields by the user make edits pending.
    void trackChanges(QWidget* field);
    void trackChanges(std::initializer_list<QWidget*> fields);
    void markChanged();
    void clearPendingEdits();

    // While alive, changes of tracked fields (loading values into them) do not make edits pending.
    class Loading {
    public:
        explicit Loading(TaskWindow& window) : window_(window) { ++window_.loading_; }
        ~Loading() { --window_.loading_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        TaskWindow& window_;
    };

    // The red "*" shown while edits are pending (object name `csillag`); the window places it.
    QLabel* pendingMark();
    // A "Rendben" / "Mégsem" panel shown while edits are pending; the window places it.
    AcceptPanel* createAcceptPanel(const QString& acceptName, const QString& cancelName);

    // Saves the pending edits; true when saved.
    virtual bool saveEdits() { return true; }
    // Loads the fields again after "Mégsem" (runs inside a Loading scope).
    virtual void reloadFields() {}
    // Asked when the window is about to close (after the close question); false keeps it open.
    virtual bool canClose() { return true; }
    // Every show of the window.
    virtual void windowShown() {}
    // The window has closed.
    virtual void windowClosed() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    FieldColours* colours_;
    QLabel* pendingMark_ = nullptr;
    QList<QPointer<AcceptPanel>> panels_;
    QList<QPointer<QWidget>> trackedFields_;
    QEventLoop* modalLoop_ = nullptr;
    quint64 generation_ = 0;
    int loading_ = 0;
    bool counted_ = false;
    bool pending_ = false;
    bool readOnly_ = false;
    bool sizeFixed_ = false;

    void fieldEdited();
    void showPendingState();
    void applyReadOnly(QWidget* field);
    void endCount();
};

} // namespace platform
