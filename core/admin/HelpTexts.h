#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace platform {
class Connection;
}

// The context help texts of the common database (zrk_help): one text per window name and field name,
// with the size of the help window it is shown in. The empty field name holds the whole window's text.
class HelpTexts {
public:
    struct Text {
        QString window;
        QString field;
        QSize size;
        QString text;
    };

    explicit HelpTexts(platform::Connection& common) : common_(common) {}

    // The text stored for the window and field, if any.
    std::optional<Text> find(const QString& window, const QString& field) const;
    // Stores the text: overwrites the row of the window and field, or adds it.
    void store(const Text& text) const;

private:
    platform::Connection& common_;
};
