/*
 * Gives the window tests a concrete task window whose hooks leave traces that can be counted. A
 * user's edit of a tracked field makes the edits pending; the accept button then leads to
 * saveEdits and the cancel button to reloadFields, which share savedName. Tests call Init first,
 * then find the widgets by object name and read the public counters.
 */
#pragma once

#include "platform/data/DbError.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/TaskWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A small edit window over the task-window base: a name, a type and a flag, one accept panel, a
// button that fails with a database error and a button that counts its clicks.
class SampleWindow : public platform::TaskWindow {
public:
    // The window is the parent of these widgets and deletes them.
    QLineEdit* name = new QLineEdit(this);
    QComboBox* kind = new QComboBox(this);
    QCheckBox* active = new QCheckBox(QStringLiteral("Aktív"), this);
    QLineEdit* note = new QLineEdit(this); // not tracked
    int saves = 0;
    int reloads = 0;
    int clicks = 0;
    // The result saveEdits returns; false plays a refused save, after which the edits stay
    // pending.
    bool saveSucceeds = true;
    // Empty until the first save, so a test that cancels without having saved sets it first.
    QString savedName;

    SampleWindow()
    {
        setObjectName(QStringLiteral("TfMinta"));
        // The tests look the widgets up by these names, so a renamed one is no longer found.
        name->setObjectName(QStringLiteral("eNev"));
        kind->setObjectName(QStringLiteral("cbTipus"));
        kind->addItems({QStringLiteral("Havi"), QStringLiteral("Órabéres")});
        active->setObjectName(QStringLiteral("cbAktiv"));
        note->setObjectName(QStringLiteral("eMegjegyzes"));
        auto* fail = new QPushButton(QStringLiteral("Hiba"), this);
        fail->setObjectName(QStringLiteral("bHiba"));
        auto* count = new QPushButton(QStringLiteral("Számol"), this);
        count->setObjectName(QStringLiteral("bSzamol"));
        auto* close = new QPushButton(QStringLiteral("&Vissza"), this);
        close->setObjectName(QStringLiteral("btnVissza"));

        auto* layout = new QGridLayout(this);
        layout->addWidget(pendingMark(), 0, 0);
        layout->addWidget(name, 0, 1);
        layout->addWidget(kind, 1, 1);
        layout->addWidget(active, 2, 1);
        layout->addWidget(note, 3, 1);
        layout->addWidget(fail, 4, 0);
        layout->addWidget(count, 4, 1);
        layout->addWidget(createAcceptPanel(QStringLiteral("btnRendben"), QStringLiteral("btnMegsem")), 5, 1);
        layout->addWidget(close, 6, 1);

        // Comes after the items are added: addItems moves the current index from -1 to 0, a change
        // that should not count as an edit.
        trackChanges({name, kind, active});
        // An exception must not leave a slot into Qt's event loop, so guarded catches it and shows
        // it.
        connect(fail, &QPushButton::clicked, this, platform::guarded([] {
                    throw platform::DbError(QStringLiteral("relation \"zrk_xyz\" does not exist"),
                                            QStringLiteral("SELECT * FROM zrk_xyz"));
                }));
        connect(count, &QPushButton::clicked, this, platform::guarded([this] { ++clicks; }));
        connect(close, &QPushButton::clicked, this, &QWidget::close);
    }

    void Init(const QString& initialName)
    {
        beginSetUp();
        // Lives to the end of the function, so the setText below does not make the edits pending.
        Loading loading(*this);
        name->setText(initialName);
    }

    // Loading a value the way a window does it outside Init.
    void load(const QString& value)
    {
        Loading loading(*this);
        name->setText(value);
    }

protected:
    bool saveEdits() override
    {
        // Counted before the result is known, so a refused save counts too.
        ++saves;
        savedName = name->text();
        return saveSucceeds;
    }
    void reloadFields() override
    {
        ++reloads;
        // There is no Loading here; the cancel path that calls this has to keep the change from
        // becoming a new edit.
        name->setText(savedName);
    }
};
