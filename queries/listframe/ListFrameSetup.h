#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace queries {

// What the list-parameter frame shows for a list code ("LIS1 " to "LIS15"): the title, the pages (by
// number 0 to 9), the order items and the action's caption.
struct ListFrameSetup {
    static inline const QString wrongParameter = QStringLiteral("Hibás paraméter !");

    int number = 0;
    QString title;
    std::optional<QList<int>> pages; // nothing: the pages stay as they are
    std::optional<QStringList> orderItems;
    QString actionCaption = QStringLiteral("Lista");
    bool known = false;

    // The set-up of the list code: its number is the code's 4th and 5th characters, trimmed.
    static ListFrameSetup forCode(const QString& code);
    // The pages whose number, enclosed in semicolons, occurs in the list (";0;4;9;").
    static QList<int> pagesOf(const QString& pageList);
    // The non-blank fields 1 to 3 of the text split at "$".
    static QStringList orderItemsOf(const QString& text);
};

} // namespace queries
