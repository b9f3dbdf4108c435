#pragma once

#include "core/login/LoginDirectory.h"

#include <QList>
#include <QString>

class TDataModule1;

// The work of the instance switch, without widgets: which instances the user may move to, and the move
// itself (session, connections, login history). The common database does not change.
class InstanceSwitch {
public:
    static inline const QString historyMark = QStringLiteral(" #");

    explicit InstanceSwitch(TDataModule1& dm);

    // The open instances of the signed-in user: every one for an administrator, otherwise those linked
    // to the user id; in Hungarian order of the name, at most 145. The query-only user gets none.
    QList<InstancePair> instances();

    // Whether the pair may be chosen: it names another instance than the current one.
    static bool mayChoose(const InstancePair& pair);

    struct Outcome {
        bool switched = false;
        QString message; // shown when the instance's database cannot be opened
    };

    // Moves the session to the pair's instance. When its database does not open, nothing changes and
    // the outcome carries the message. When the reconnection fails, the session and the instance
    // connection go back to the old instance and the error is thrown on (DbError). After a move the
    // user's last instance and a history row marked " #" are written; their errors are ignored.
    Outcome switchTo(const InstancePair& pair);

private:
    TDataModule1& dm_;
};
