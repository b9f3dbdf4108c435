#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace platform {
class Query;
}

namespace query {

// A named placeholder (":f1") and the value bound to it.
using Binding = std::pair<QString, QVariant>;

// SQL text with named placeholders and the values bound to them: what a condition or a select
// renders to. Values never enter the text itself.
struct SqlStatement {
    QString sql;
    QList<Binding> bindings;

    // The value bound to a placeholder (with or without the colon); invalid when there is none.
    QVariant boundValue(const QString& name) const;
    // Puts the text into the query (which forgets its earlier bindings) and binds every value.
    void applyTo(platform::Query& query) const;
    // Binds the values to a query whose text already holds this statement.
    void bindTo(platform::Query& query) const;
};

// The placeholders of one statement being written: each value gets the next name of the prefix
// (":f1", ":f2", ...), so pieces rendered into one statement never share a name.
class Parameters {
public:
    explicit Parameters(QString prefix = QStringLiteral("q"));

    // The placeholder, with its colon, that now carries the value.
    QString add(const QVariant& value);
    const QList<Binding>& bindings() const { return bindings_; }

private:
    QString prefix_;
    QList<Binding> bindings_;
};

// An identifier that may stand in SQL text as it is: letters, digits and underscores, not starting
// with a digit, at most 63 characters.
bool IsPlainIdentifier(const QString& name);
// Throws std::invalid_argument naming the use when the identifier is not plain.
void RequirePlainIdentifier(const QString& name, const char* use);

} // namespace query
