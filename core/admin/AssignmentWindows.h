#pragma once

#include "core/admin/AssignmentLinks.h"
#include "core/ui/WindowContext.h"
#include "platform/ui/TaskWindow.h"

#include <QChar>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The picker of an assignment window: the rows of the other kind not yet linked to the parent row
// (`gKeres`, with the mark column `jelol`). A double click marks or unmarks a row; "Hozzáad" links the
// marked rows (the current row when none is marked) and sets the accepted flag; "Mégsem" closes without
// writing. The marked ids are kept as ";id;id;" (";" when none).
class AssignmentPicker : public platform::TaskWindow {
    Q_OBJECT
public:
    bool accepted() const { return accepted_; }
    QString marked() const { return marked_; }
    QChar mode() const { return mode_; }

    void gKeresDblClick();
    void bRendbenClick();
    void bMegsemClick();

protected:
    AssignmentPicker(const WindowContext& context, AssignmentLinks::Pair pair, const QString& className,
                     QWidget* parent);
    ~AssignmentPicker() override;

    // Counts the picker as open and lists the rows; mode 'P' when the parent is of the first kind.
    void setUp(QChar mode, int parentId, std::optional<int> instance);

private:
    WindowContext context_;
    AssignmentLinks::Pair pair_;
    std::unique_ptr<AssignmentLinks> links_;
    QList<AssignmentLinks::Item> rows_;
    QTableWidget* gKeres_;
    QPushButton* bRendben_;
    QPushButton* bMegsem_;
    QChar mode_ = u'P';
    int parentId_ = 0;
    std::optional<int> instance_;
    QString marked_ = QStringLiteral(";");
    bool accepted_ = false;

    AssignmentLinks& links();
    AssignmentLinks::Kind parentKind();
    void reload(int position);
    bool isMarked(int id) const;
};

class TfEjogCsoportKiv : public AssignmentPicker {
    Q_OBJECT
public:
    explicit TfEjogCsoportKiv(const WindowContext& context = {}, QWidget* parent = nullptr);
    void Init(QChar mode, int parentId) { setUp(mode, parentId, std::nullopt); }
};

class TfCsoportUserKiv : public AssignmentPicker {
    Q_OBJECT
public:
    explicit TfCsoportUserKiv(const WindowContext& context = {}, QWidget* parent = nullptr);
    void Init(QChar mode, int parentId, int instance) { setUp(mode, parentId, instance); }
};

// The assignment window: the combo `cbBal` chooses which kind the left grid `gBal` lists, the right grid
// `gJobb` lists the rows of the other kind linked to the left row, `Label1` names that kind. "Felvitel"
// links rows through the picker, "Törlés" removes the current right row's link after "Valóban töröljem ?".
// The group-user window works in the instance chosen in `cbPld`.
class AssignmentWindow : public platform::TaskWindow {
    Q_OBJECT
public:
    // Counts the window as open and lists the first kind (and, per instance, the first instance).
    void Init();

    void cbBalChange();
    void dsBalDataChange();
    void aFelvitelExecute();
    void aTorolExecute();
    void cbPldChange();

    std::optional<int> instanceId() const { return instance_; }

protected:
    AssignmentWindow(const WindowContext& context, AssignmentLinks::Pair pair, const QString& className,
                     const QString& caption, const QStringList& kindNames, QWidget* parent);
    ~AssignmentWindow() override;

    // The picker, set up for this window's left row; shown modally by the window.
    virtual AssignmentPicker& setUpPicker(QChar mode, int parentId) = 0;
    const WindowContext& context() const { return context_; }

private:
    WindowContext context_;
    AssignmentLinks::Pair pair_;
    std::unique_ptr<AssignmentLinks> links_;
    QStringList kindNames_;
    QList<AssignmentLinks::Item> left_;
    QList<AssignmentLinks::Item> right_;
    QList<AssignmentLinks::Instance> instances_;
    std::optional<int> instance_;
    QComboBox* cbBal_;
    QComboBox* cbPld_ = nullptr;
    QLabel* lPldNev_ = nullptr;
    QLabel* lPldId_ = nullptr;
    QTableWidget* gBal_;
    QTableWidget* gJobb_;
    QLabel* label1_;

    AssignmentLinks& links();
    AssignmentLinks::Kind leftKind() const;
    std::optional<int> leftId() const;
};

// "Elemi jog - Csoport összerendelés".
class TfEjogCsoport : public AssignmentWindow {
    Q_OBJECT
public:
    explicit TfEjogCsoport(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfEjogCsoport() override;

protected:
    AssignmentPicker& setUpPicker(QChar mode, int parentId) override;

private:
    std::unique_ptr<TfEjogCsoportKiv> ownPicker_;
};

// "Csoport - User összerendelés", per instance.
class TfCsoportUser : public AssignmentWindow {
    Q_OBJECT
public:
    explicit TfCsoportUser(const WindowContext& context = {}, QWidget* parent = nullptr);
    ~TfCsoportUser() override;

protected:
    AssignmentPicker& setUpPicker(QChar mode, int parentId) override;

private:
    std::unique_ptr<TfCsoportUserKiv> ownPicker_;
};
