/*
 * Shows an "under construction" picture and text with three buttons that do the same thing: close
 * the window. Init calls beginSetUp, and windowShown then centres the window on its owner.
 */
#include "core/status/Tfplacebo.h"

#include "core/status/Pictures.h"
#include "core/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfplacebo::Tfplacebo(QWidget* parent) : TaskWindow(parent)
{
    setObjectName(QStringLiteral("Tfplacebo"));
    setWindowTitle(QStringLiteral("Fejlesztés alatt"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("iKep"));
    picture->setPixmap(UnderConstructionPicture());
    auto* text = new QLabel(QStringLiteral("Fejlesztés alatt"), this);
    text->setObjectName(QStringLiteral("lSzoveg"));
    QFont font = text->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 6);
    text->setFont(font);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text, 1, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Creates a button, appends it to the button row and connects it to close. The buttons differ
    // in name and caption, and no result tells the caller which one was pressed. The layout keeps
    // them in call order, to the right of the stretch added above.
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, &Tfplacebo::close);
        return b;
    };
    button("bRendben", QStringLiteral("Rendben"))->setDefault(true);
    button("bMegsem", QStringLiteral("Mégsem"));
    button("bVissza", QStringLiteral("&Vissza"));
}

// Nothing is loaded here, so opening this window needs no data module.
void Tfplacebo::Init()
{
    beginSetUp();
}

// CentreOnOwner falls back to the screen when there is no visible owner.
void Tfplacebo::windowShown()
{
    CentreOnOwner(*this);
}
