#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TextMeasurer.h"
#include "tests/support/SessionFixture.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace testsupport {

// A signed-in session with the company settings of the work-list printers, helpers that write work-
// list and layout rows, and readers of the computed pages.
class WorkListTestBed : public SessionFixture {
protected:
    void SetUp() override;

    // A row of zrk_wlist: list id, order and any other columns by name.
    void wlist(int id, int ssz, const QVariantMap& columns = {});
    // A row of zrk_wlista1.
    void layoutRow(int id, int apaId, int ssz, int blokk1, const QString& lista, const QString& oszlop1 = {},
                   const QString& oszlop2 = {});

    // A fixed moment (2024.05.06 14:30:00) and text measured without fonts.
    platform::ReportRunOptions options() const;

    platform::FixedPitchMeasurer measurer;
};

// The texts of a page's page header, of its body (column header and every body band) and of its page
// footer, each joined with "|".
QString headerText(const platform::ReportPage& page);
QString bodyText(const platform::ReportPage& page);
QString footerText(const platform::ReportPage& page);

} // namespace testsupport
