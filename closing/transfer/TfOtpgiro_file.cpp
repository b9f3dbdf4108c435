/*
 * Carries out one write of a transfer file and shows its progress. SetRun stores the run id and
 * format and arms the window; windowShown uses up that arming and calls WriteFile. WriteFile reads
 * the run, has every record built in memory and only then saves, so a value that does not fit is
 * found before the disk is touched. The outcome stays in written_ and writtenPath_, which the
 * caller reads after the window has closed.
 */
#include "closing/transfer/TfOtpgiro_file.h"

#include "closing/transfer/TransferFileBytes.h"
#include "closing/transfer/TransferFileError.h"
#include "closing/transfer/TransferRunReader.h"
#include "core/session/DataModule.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TfOtpgiro_file::TfOtpgiro_file(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lFormatum_(new QLabel(this)), lFile_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)), bOk_(new QPushButton(QStringLiteral("Ok"), this))
{
    setObjectName(QStringLiteral("TfOtpgiro_file"));
    setWindowTitle(QStringLiteral("Feladás"));
    lFormatum_->setObjectName(QStringLiteral("lFormatum"));
    lFile_->setObjectName(QStringLiteral("lFile"));
    lFile_->setMinimumWidth(480);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setTextVisible(false);
    bOk_->setObjectName(QStringLiteral("bOk"));
    bOk_->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lFormatum_, 0, 0);
    layout->addWidget(lFile_, 1, 0);
    layout->addWidget(ProgressBar1_, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk_);
    layout->addLayout(buttons, 3, 0);

    connect(bOk_, &QPushButton::clicked, this, &QWidget::close);
}

// Must run before the window is shown, since windowShown does nothing unless armed. It also clears
// the previous outcome, so a window used for several runs cannot report an earlier file as the new
// one.
void TfOtpgiro_file::SetRun(int runId, int format)
{
    runId_ = runId;
    format_ = format;
    armed_ = true;
    written_ = false;
    writtenPath_.clear();
    lFile_->clear();
    lFormatum_->setText(QStringLiteral("Formátum: ") + transfer::TransferFormatLabel(format));
    // The range is 0 to 1 because a QProgressBar with both ends at 0 shows a moving busy bar
    // instead of an empty one.
    ProgressBar1_->setRange(0, 1);
    ProgressBar1_->setValue(0);
    bOk_->setEnabled(false);
}

void TfOtpgiro_file::windowShown()
{
    if (!armed_)
        return;
    // Disarmed before the write, because WriteFile may open an error dialog and a further
    // windowShown must not start a second write.
    armed_ = false;
    WriteFile();
}

bool TfOtpgiro_file::WriteFile()
{
    armed_ = false;
    written_ = false;
    ProgressBar1_->setRange(0, 1);
    ProgressBar1_->setValue(0);
    bOk_->setEnabled(false);
    // The format object is built here only to test the number. An instance without SetRun still
    // has format -1 and leaves here without a message.
    if (!transfer::TransferFileFormat::make(format_))
        return false;
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A feladási állomány írásához nincs adatkapcsolat."));
    try {
        const transfer::TransferRunData run = transfer::TransferRunReader(dm.adoPeldany).read(runId_);
        // An empty run still gets a maximum of 1, which avoids the busy bar and lets the end of
        // the write show as full.
        ProgressBar1_->setRange(0, std::max<int>(1, static_cast<int>(run.items.size())));
        int done = 0;
        const transfer::TransferFile file =
            transfer::BuildTransferFile(run, format_, [&] { ProgressBar1_->setValue(++done); });
        // A long path shows its beginning and its file name; the hint shows it whole.
        const QString shown = QDir::toNativeSeparators(file.path);
        lFile_->setText(lFile_->fontMetrics().elidedText(shown, Qt::ElideMiddle, lFile_->minimumWidth()));
        lFile_->setToolTip(shown);
        // Throws when the save fails, which skips the lines below: written_ stays false and Ok
        // stays disabled.
        transfer::SaveTransferFile(file.path, file.bytes);
        ProgressBar1_->setValue(ProgressBar1_->maximum());
        written_ = true;
        writtenPath_ = file.path;
        bOk_->setEnabled(true);
        return true;
    } catch (const transfer::TransferFileError& e) {
        context_.dialogs().error(e.message());
    } catch (const platform::DbError& e) {
        context_.dialogs().error(e.message());
    }
    // Reached after either handler has shown its message.
    return false;
}
