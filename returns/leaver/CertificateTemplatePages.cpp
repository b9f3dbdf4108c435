/*
 * Builds the widgets of two template pages and converts between them and a CertificateTemplate.
 * showTemplate copies a template into the fields and typedTemplate reads the fields back, so edits
 * live only in the widgets until a caller takes them. The income page also keeps a month choice of
 * its own, outside the template: the caption of each box is the state, ToggleMonth changes it and
 * chosenMonths reads it. The buttons are created and named here but not connected to anything; the
 * getters hand them out for that.
 */
#include "returns/leaver/CertificateTemplatePages.h"

#include "platform/ui/ButtonRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The two colours only mirror a month box's state. The choice itself is read from the caption, so
// a change of state has to set caption and style together, as ToggleMonth does.
const QString chosenStyle = QStringLiteral("background-color: red;");
const QString openStyle = QStringLiteral("background-color: white;");

// Wrapping is off, so a line on the screen ends only where the text has a line break. Those breaks
// matter later, because the printed text is split at them into one report row per line. An empty
// hint gives an empty tooltip, which Qt does not show.
QPlainTextEdit* textBox(const QString& name, const QStringList& hint)
{
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(name);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setToolTip(hint.join(QLatin1Char('\n')));
    return edit;
}

// The width counts characters, not pixels. QLineEdit applies the limit to setText as well as to
// typing, so a longer text is cut when it is shown. The limits of 100 and 200 passed by the page
// equal the lengths CertificateTemplates::save cuts these fields to.
QLineEdit* line(const QString& name, int width)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(width);
    return edit;
}

} // namespace

// The fields and the two year labels start empty and each month box starts as not chosen;
// showTemplate and setYear supply the contents afterwards. The child widgets are handed to Qt's
// parent ownership through the layouts, so the raw pointers kept as members need no deletion.
IncomeCertificatePage::IncomeCertificatePage()
{
    setObjectName(QStringLiteral("pJovIg"));
    auto* layout = new QVBoxLayout(this);
    const QStringList hint{
        QStringLiteral("A lista készítésekor a program "),
        QStringLiteral("a [NEV] helyére a bal oldalon kijelölt dolgozó nevét teszi"),
        QStringLiteral("a [SZULH] helyére a bal oldalon kijelölt dolgozó születési helyét teszi"),
        QStringLiteral("az [ANEV] helyére a bal oldalon kijelölt dolgozó anyja nevét teszi"),
        QStringLiteral("a [BELEP] helyére a bal oldalon kijelölt dolgozó belépés idejét teszi."),
        QStringLiteral(
            "Az {} jelek közötti szöveget a program nem cseréli, azt javasolt a képernyőn nyomtatás "
            "előtt átírni.")};
    opening_ = textBox(QStringLiteral("mNyito"), hint);
    closing_ = textBox(QStringLiteral("mZaro"), {});
    closing_->setMaximumHeight(70);
    layout->addWidget(opening_, 2);
    layout->addWidget(closing_, 1);
    auto* fields = new QGridLayout;
    signer_ = line(QStringLiteral("eAlairo"), 100);
    position_ = line(QStringLiteral("eBeosztas"), 100);
    incomeElements_ = line(QStringLiteral("eJovJogcim"), 200);
    deductionElements_ = line(QStringLiteral("eLevJogcim"), 200);
    dated_ = new QCheckBox(QStringLiteral("Dátum a lapon"));
    dated_->setObjectName(QStringLiteral("cbDatumJ"));
    fields->addWidget(new QLabel(QStringLiteral("Aláíró : ")), 0, 0);
    fields->addWidget(signer_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Beosztás :")), 1, 0);
    fields->addWidget(position_, 1, 1);
    fields->addWidget(dated_, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Jövedelem jogcímek : ")), 2, 0);
    fields->addWidget(incomeElements_, 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Levonás jogcímek : ")), 3, 0);
    fields->addWidget(deductionElements_, 3, 1, 1, 2);
    layout->addLayout(fields);

    layout->addWidget(new QLabel(QStringLiteral("Figyelembe vett időszak :")));
    auto* months = new QGridLayout;
    months->setHorizontalSpacing(2);
    previousYear_ = new QLabel;
    previousYear_->setObjectName(QStringLiteral("lEvElozo"));
    year_ = new QLabel;
    year_->setObjectName(QStringLiteral("lEvFolyo"));
    months->addWidget(previousYear_, 0, 0);
    months->addWidget(year_, 1, 0);
    // Row 0 is the year before and row 1 the year, the same numbering that ToggleMonth,
    // chosenMonths and lastThreeMonths use. Months count from 1 in the object name and the grid
    // but from 0 in the array: March of the year is named "ho2_3", sits in grid column 3 and is
    // boxes_[1][2]. Grid column 0 is taken by the year labels.
    for (int row = 0; row < 2; ++row) {
        for (int m = 1; m <= 12; ++m) {
            auto* box = new QPushButton(QStringLiteral("0"));
            box->setObjectName(QStringLiteral("ho%1_%2").arg(row + 1).arg(m));
            box->setFixedWidth(32);
            box->setStyleSheet(openStyle);
            // Row and month are captured by value because the loop variables are gone by the time
            // a click arrives.
            connect(box, &QPushButton::clicked, this, [this, row, m] { ToggleMonth(row, m); });
            boxes_[row][m - 1] = box;
            months->addWidget(box, row, m);
        }
    }
    // The empty column after December takes the spare width, which keeps the fixed-width boxes
    // together at the left.
    months->setColumnStretch(13, 1);
    layout->addLayout(months);
    lastThree_ = platform::NamedButton(QStringLiteral("Utolsó 3 hónap"), QStringLiteral("bUtolso3"));
    save_ = platform::NamedButton(QStringLiteral("Mentés"), QStringLiteral("bMentesJ"));
    print_ = platform::NamedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bNyomtatJ"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lastThree_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(print_);
    layout->addLayout(buttons);
}

// Overwrites whatever is typed in the template fields. The month boxes are not part of a template
// and keep their marks.
void IncomeCertificatePage::showTemplate(const CertificateTemplate& t)
{
    opening_->setPlainText(t.text);
    closing_->setPlainText(t.closing);
    signer_->setText(t.signer);
    position_->setText(t.position);
    dated_->setChecked(t.dated);
    incomeElements_->setText(t.incomeElements);
    deductionElements_->setText(t.deductionElements);
}

// Returns the fields as they stand, untrimmed and unchecked. The code lists are validated only
// when PersonCertificates::elementList parses them for printing.
CertificateTemplate IncomeCertificatePage::typedTemplate() const
{
    CertificateTemplate t;
    t.text = opening_->toPlainText();
    t.closing = closing_->toPlainText();
    t.signer = signer_->text();
    t.position = position_->text();
    t.dated = dated_->isChecked();
    t.incomeElements = incomeElements_->text();
    t.deductionElements = deductionElements_->text();
    return t;
}

// Only the labels change; for 2024 they read "2023" and "2024". Marks already set stay on their
// boxes and from then on stand for the newly labelled years.
void IncomeCertificatePage::setYear(int year)
{
    previousYear_->setText(QString::number(year - 1));
    year_->setText(QString::number(year));
}

// The row must be 0 or 1 and the month 1 to 12, otherwise the array's at() throws. Both "0" and a
// single blank count as not chosen. For month 5 the caption goes from "0" to "5" on red, and the
// next call puts it back to "0" on white.
void IncomeCertificatePage::ToggleMonth(int row, int month)
{
    QPushButton* box = boxes_.at(row).at(month - 1);
    const QString text = box->text();
    if (text != QLatin1String("0") && text != QLatin1String(" ")) {
        box->setText(QStringLiteral("0"));
        box->setStyleSheet(openStyle);
    } else {
        box->setText(QString::number(month));
        box->setStyleSheet(chosenStyle);
    }
}

// Flips the three boxes instead of setting them: one that was already chosen is cleared, and a
// second call with the same month restores the earlier state.
void IncomeCertificatePage::toggleLastThreeMonths(int currentMonth)
{
    for (const auto& [row, month] : PersonCertificates::lastThreeMonths(currentMonth))
        ToggleMonth(row, month);
}

// Reads the choice back from the captions. A "0" or blank caption converts to 0 and is left out,
// so with only February and May marked the result is 2, 5. The months come in ascending order
// because the boxes are visited from January on.
QList<int> IncomeCertificatePage::chosenMonths(int row) const
{
    QList<int> months;
    for (QPushButton* box : boxes_.at(row)) {
        const int m = box->text().trimmed().toInt();
        if (m >= 1)
            months << m;
    }
    return months;
}

// The same scheme as the income page without signer, code lists and months. The signature block is
// a multi-line text box here, stored as the template's closing text.
CommutingPage::CommutingPage()
{
    setObjectName(QStringLiteral("pMunkaba"));
    auto* layout = new QVBoxLayout(this);
    const QStringList hint{
        QStringLiteral("A lista készítésekor a program "),
        QStringLiteral("a [NEV] helyére a bal oldalon kijelölt dolgozó nevét teszi"),
        QStringLiteral("a [LCIM] helyére a bal oldalon kijelölt dolgozó lakcímét teszi,"),
        QStringLiteral("az [ICIM] helyére a bal oldalon kijelölt dolgozó ideiglenes címét teszi,"),
        QString(),
        QStringLiteral(
            "Az {} jelek közötti szöveget a program nem cseréli, azt javasolt a képernyőn nyomtatás "
            "előtt átírni.")};
    statement_ = textBox(QStringLiteral("mNyilatkozat"), hint);
    signature_ = textBox(QStringLiteral("mAlairas"), {});
    signature_->setMaximumHeight(120);
    layout->addWidget(statement_, 3);
    layout->addWidget(signature_, 1);
    dated_ = new QCheckBox(QStringLiteral("Dátum a lapon"));
    dated_->setObjectName(QStringLiteral("cbDatumM"));
    save_ = platform::NamedButton(QStringLiteral("Mentés"), QStringLiteral("bMentesM"));
    print_ = platform::NamedButton(QStringLiteral("Nyomtatás"), QStringLiteral("bNyomtatM"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dated_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(print_);
    layout->addLayout(buttons);
}

// Uses only the text, the closing text and the date flag; the template's other fields have no
// widget on this page.
void CommutingPage::showTemplate(const CertificateTemplate& t)
{
    statement_->setPlainText(t.text);
    signature_->setPlainText(t.closing);
    dated_->setChecked(t.dated);
}

// Signer, position and the code lists stay as a new template has them. Storing the result under
// the commuting key does not disturb those columns, since CertificateTemplates::save leaves them
// out for any key but the income one.
CertificateTemplate CommutingPage::typedTemplate() const
{
    CertificateTemplate t;
    t.text = statement_->toPlainText();
    t.closing = signature_->toPlainText();
    t.dated = dated_->isChecked();
    return t;
}
