#pragma once

#include "core/ui/WindowContext.h"
#include "efiling/nyenyi/NyenyiData.h"
#include "platform/ui/TaskWindow.h"

#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "NYENYI adatszolgáltatás előkészítése": the pension-registration data of a year (2007-2009) person by
// person, collected by the database, corrected page by page and handed to the authority file writer.
// "Rendben" saves the page shown (the first page both its groups), "Mégsem" loads the person again.
class TfNyenyi : public platform::TaskWindow {
    Q_OBJECT
public:
    static inline const QString collectQuestion = QStringLiteral("NYENYI adatok gyűjtése ? ");
    static inline const QString noFile2007 =
        QStringLiteral("A 2007-es évről a program nem ír NYENYI állományt; az adatszolgáltatás 2008-tól "
                       "készíthető.");

    explicit TfNyenyi(const WindowContext& context = {}, QWidget* parent = nullptr);

    // The data year; the caller stores it before Init.
    int Year = 2009;
    // Set-up for the stored year; loads the first person.
    void Init();
    // "Gyűjtés" and "Export".
    void bEgyClick();
    void Button1Click();

    // The person shown (0 when the list is empty).
    int currentPerson() const;

protected:
    bool saveEdits() override;
    void reloadFields() override;

private:
    WindowContext context_;
    QList<efiling::NyenyiData::Person> persons_;
    QMap<QChar, QList<efiling::NyenyiData::Row>> rows_;
    QMap<QChar, QTableWidget*> grids_;
    QMap<QString, QLineEdit*> fields_; // by column ("anyeba" for "Év")

    QLabel* lEv_;
    QLabel* lVarj_;
    QLabel* lKimarad_;
    QLabel* lHiba_;
    QPushButton* bEgy_;
    QPushButton* Button1_;
    QPushButton* bEgyeni_;
    QPushButton* bVissza_;
    QTableWidget* DBGrid1_;
    QTabWidget* PageControl1_;
    QList<QLabel*> startLabels_;
    QList<QLineEdit*> masterFields_;

    efiling::NyenyiData data();
    QWidget* buildBasePage();
    QWidget* buildRowsPage(QChar kind, const QString& gridName, const QStringList& titles,
                           const QList<std::pair<QString, QString>>& fields, const QString& accept,
                           const QString& cancel, const QString& hint = {});
    QLineEdit* addField(const QString& column, const QString& objectName, bool editable);
    void fillPersons();
    void betolt();
    // The person loaded again, each row list on the row it showed.
    void reloadPerson();
    void loadRow(QChar kind);
    int currentRowId(QChar kind) const;
    QVariantMap readFields(const QStringList& columns, bool& ok);
    void exportFile(QChar mode);
};
