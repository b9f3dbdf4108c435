/*
 * Carries rendered SQL together with its bindings and hands both to a platform query. Parameters
 * gives out the placeholder names while a statement is written, and the identifier check guards
 * names that enter the text unquoted.
 */
#include "core/query/SqlStatement.h"

#include "platform/data/Query.h"

#include <QRegularExpression>

#include <stdexcept>

namespace query {

QVariant SqlStatement::boundValue(const QString& name) const
{
    // Bindings are stored with the colon, so "f1" and ":f1" both look up ":f1".
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (const Binding& binding : bindings) {
        if (binding.first == key)
            return binding.second;
    }
    return {};
}

void SqlStatement::applyTo(platform::Query& query) const
{
    // The text goes first, because setting it discards the bindings made before.
    query.setSql(sql);
    bindTo(query);
}

void SqlStatement::bindTo(platform::Query& query) const
{
    for (const Binding& binding : bindings)
        query.bind(binding.first, binding.second);
}

Parameters::Parameters(QString prefix) : prefix_(std::move(prefix))
{
    RequirePlainIdentifier(prefix_, "parameter prefix");
}

QString Parameters::add(const QVariant& value)
{
    // The number is the count so far plus one, so entries must never be removed.
    const QString name = QLatin1Char(':') + prefix_ + QString::number(bindings_.size() + 1);
    bindings_.append({name, value});
    return name;
}

bool IsPlainIdentifier(const QString& name)
{
    // \A and \z: "$" would also match before a final line feed.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]{0,62}\\z"));
    return pattern.match(name).hasMatch();
}

void RequirePlainIdentifier(const QString& name, const char* use)
{
    if (!IsPlainIdentifier(name))
        throw std::invalid_argument(std::string("not a plain SQL identifier (") + use +
                                    "): " + name.toStdString());
}

} // namespace query
