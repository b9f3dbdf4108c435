#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// The payroll role settings: which pay element plays which role in the calculation (settings keys of
// zrk_puy whose value is a pay-element code), a few numbers of the receiving of outside data and the
// designated elements. Saving creates every missing key first (type 'N', length 8), then updates each
// key with its field's text; nothing is checked.
class RoleSettings {
public:
    enum class Tab { Earnings, Deductions, Receiving, Designated };

    struct Key {
        QString key;
        QString label;
        Tab tab;
        bool code;     // a pay-element code, shown with the element's name below the field
        bool digits;   // the field takes only the digits 0 to 9
        bool required; // an empty field becomes "0", and "0" is marked
        QString hint;
        bool hidden = false; // loaded and saved, but not shown
    };

    // The name shown for an empty code or "0".
    static inline const QString noElement = QStringLiteral("---------------");

    explicit RoleSettings(platform::Connection& instance) : instance_(instance) {}

    // The keys in the window's field order, tab by tab.
    static const QList<Key>& keys();
    // The 45 keys in the order the window reads them.
    static const QStringList& loadOrder();

    // The trimmed value of every key (empty when missing).
    QHash<QString, QString> load() const;
    // The name of the pay element with that code: noElement for an empty text or "0", an empty text
    // when there is no such element.
    QString elementName(const QString& code) const;
    // Inserts the key's row (type 'N', value 0, length 8, id 0) when it has none.
    void ensureKey(const QString& key) const;
    // Creates the missing keys, then writes each key's value (trimmed) into its row.
    void save(const QHash<QString, QString>& values) const;

private:
    platform::Connection& instance_;
};
