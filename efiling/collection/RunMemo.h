#pragma once

#include <QHash>
#include <QString>

#include <any>

namespace efiling {

// What a collection run reads once and keeps for all of its persons: the settings, which no step of
// the run changes. The first person that asks for a value reads it.
class RunMemo {
public:
    template <typename T, typename Read> T value(const QString& key, Read read)
    {
        auto it = values_.constFind(key);
        if (it == values_.constEnd())
            it = values_.insert(key, std::any(T(read())));
        return std::any_cast<T>(it.value());
    }
    void clear() { values_.clear(); }

private:
    QHash<QString, std::any> values_;
};

} // namespace efiling
