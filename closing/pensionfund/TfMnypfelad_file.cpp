/*
 * Writes the files of one return without further input. SetListId names the hand-off row and has
 * to run before the window is shown, because showing it queues WriteFiles. That method reads the
 * return through ReturnStore, passes it to ReturnFileWriter, and marks it as sent as the last
 * database step. Label and progress bar follow the writer through a callback on the same thread.
 */
#include "closing/pensionfund/TfMnypfelad_file.h"

#include "closing/pensionfund/ReturnFiles.h"
#include "closing/pensionfund/ReturnStore.h"
#include "core/session/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString noConnection = QStringLiteral("A nyugdíjpénztári feladáshoz nincs adatkapcsolat.");
}

TfMnypfelad_file::TfMnypfelad_file(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), Label1_(new QLabel(this)), ProgressBar1_(new QProgressBar(this)),
      Button1_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("TfMnypfelad_file"));
    setWindowTitle(QStringLiteral("Magánnyugdíjpénztári feladás file"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setMinimumWidth(420);
    Label1_->setWordWrap(true);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    Button1_->setObjectName(QStringLiteral("Button1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_);
    layout->addWidget(ProgressBar1_);
    layout->addLayout(buttons);
    connect(Button1_, &QPushButton::clicked, this, &QWidget::close);
}

void TfMnypfelad_file::SetListId(int listId)
{
    beginSetUp();
    listId_ = listId;
    Button1_->setEnabled(false);
    ProgressBar1_->setValue(0);
    Label1_->clear();
}

void TfMnypfelad_file::windowShown()
{
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // The zero timer starts the writing from the event loop, once the show handling has returned,
    // so an error dialog does not open in the middle of it. A window destroyed before then drops
    // the call.
    QTimer::singleShot(0, this, platform::guarded([this] { WriteFiles(); }));
}

bool TfMnypfelad_file::WriteFiles()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    Button1_->setEnabled(false);
    ProgressBar1_->setValue(0);
    const QString setting = dm.GetSetting(QStringLiteral("PWNYFILE"));
    const QString folder = QDir::toNativeSeparators(pensionfund::ReturnFileWriter::folderOf(setting));
    Label1_->setText(folder);

    const pensionfund::ReturnStore store(dm.adoPeldany);
    const std::optional<pensionfund::ReturnFileData> returned = store.returnData(listId_);
    if (!returned) {
        context_.dialogs().error(QStringLiteral("Nincs meg a feladás adatsora (%1).").arg(listId_));
        return false;
    }
    // A return of 10 lines gives a maximum of 13 and starts at 1. Each progress call adds one,
    // capped at 13, and success sets the bar to its maximum, so it ends full however many calls
    // came.
    ProgressBar1_->setMaximum(static_cast<int>(returned->lines.size()) + 3);
    ProgressBar1_->setValue(1);
    const pensionfund::ReturnFileWriter::Result result =
        pensionfund::ReturnFileWriter::write(setting, *returned, [this](const QString& path) {
            Label1_->setText(QDir::toNativeSeparators(path));
            ProgressBar1_->setValue(std::min(ProgressBar1_->maximum(), ProgressBar1_->value() + 1));
            // The writing blocks the event loop, so label and bar repaint only here. Clicks and
            // key presses are held back until the writing is over.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (!result.ok()) {
        context_.dialogs().error(result.error);
        return false;
    }
    // Only a return whose three files were written whole is marked as sent.
    store.markSent(returned->fund.code, returned->period);
    ProgressBar1_->setValue(ProgressBar1_->maximum());
    Label1_->setText(folder);
    Button1_->setEnabled(true);
    return true;
}
