#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
class Query;
} // namespace platform

// The links between instances and users (zrk_pld_user): which instances an ordinary user may open.
// Rows of either kind are read with the same fields, nev, fiznev (a user's login name), tilt and id,
// so one grid layout shows both.
class InstanceUserLinks {
public:
    enum class Kind { Instance, User };

    // common: the common database.
    explicit InstanceUserLinks(platform::Connection& common) : common_(common) {}

    static Kind other(Kind kind) { return kind == Kind::Instance ? Kind::User : Kind::Instance; }

    // Every row of the kind, barred ones too.
    void openAll(platform::Query& query, Kind kind) const;
    // The rows of the other kind linked to the row `id` of `kind`.
    void openLinked(platform::Query& query, Kind kind, int id) const;
    // The rows of the other kind not yet linked to the row `id` of `kind`, with the field jelol: "*" for
    // the rows whose id the text `marked` holds as ";<id>;".
    void openUnlinked(platform::Query& query, Kind kind, int id,
                      const QString& marked = QStringLiteral(";")) const;

    // Links the row `id` of `kind` with each of `others`; one transaction, all or none.
    void link(Kind kind, int id, const QList<int>& others) const;
    void unlink(Kind kind, int id, int other) const;

private:
    platform::Connection& common_;
};
