/*
 * Builds a small window around one frame: a combo box of list codes with a button beside it, and
 * the frame in a panel below. The constructor wires the signals, and from then on the button
 * drives ListaClick, which passes the code cut from the selected text to the frame and then reads
 * the title back. The frame's own cancel button closes this whole window.
 */
#include "queries/listframe/TfrmAlapHiv.h"

#include "queries/listframe/TfraAlap.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAlapHiv::TfrmAlapHiv(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), cbLista_(new QComboBox(this)),
      frame_(new TfraAlap(context, this))
{
    setObjectName(QStringLiteral("TfrmAlapHiv"));
    cbLista_->setObjectName(QStringLiteral("cbLista"));
    cbLista_->addItems(
        {QStringLiteral("LIS1 - Kifizetés zárása(A)"), QStringLiteral("LIS2 - Kifizetés zárása(B)"),
         QStringLiteral("LIS3 - Kifizetési összesítő"), QStringLiteral("LIS4 - Egyéni elszámoló lap"),
         QStringLiteral("LIS5 - Aláíró lista"), QStringLiteral("LIS6 - Személytörzs lista"),
         QStringLiteral("LIS7 - Bankszámos ellenőrző lista"), QStringLiteral("LIS8 - Bér és adókarton"),
         QStringLiteral("LIS9 - Havi összesítő"), QStringLiteral("LIS10 - Jogcímtörzs lista"),
         QStringLiteral("LIS11 - Kódállományok listái"), QStringLiteral("LIS12 - Hónapzárás"),
         QStringLiteral("LIS13 - Újrahalmozás"), QStringLiteral("LIS14 - Nyugdípénztári feladás"),
         QStringLiteral("LIS15 - Munkabér átutalás")});
    cbLista_->setCurrentIndex(0);
    auto* lista = new QPushButton(QStringLiteral("Lista"), this);
    lista->setObjectName(QStringLiteral("bLista"));
    connect(lista, &QPushButton::clicked, this, [this] { ListaClick(); });
    connect(frame_->cancelButton(), &QPushButton::clicked, this, [this] { close(); });
    auto* top = new QHBoxLayout;
    top->addWidget(cbLista_, 1);
    top->addWidget(lista);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlFrame"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(frame_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(panel, 1);
    resize(640, 520);
}

void TfrmAlapHiv::ListaClick()
{
    // Keeps what stands before the first hyphen, so "LIS5 - Aláíró lista" gives "LIS5 " with its
    // trailing blank. New entries must therefore have the code first and no hyphen inside it.
    frame_->Setup(cbLista_->currentText().section(QLatin1Char('-'), 0, 0));
    // Read after Setup, so that the caption belongs to the code just chosen.
    setWindowTitle(frame_->Title());
}
