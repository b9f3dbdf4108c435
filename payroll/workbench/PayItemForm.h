#pragma once

#include "payroll/workbench/PayItems.h"

#include <QChar>
#include <QString>

namespace payroll {

// What the pay-item dialog does in a mode letter: upper case for the month-end run, lower case for
// the ad-hoc run ('F' new item, 'M' change, 'T' delete, 'Y' amount change), 'U' beneficiary change,
// 'H' the failed-transfer marking of a closed bank-transfer item.
struct PayItemMode {
    enum class Action { New, Change, Delete, Amount, Partner, FailedTransfer, Invalid };

    Action action = Action::Invalid;
    Run run = Run::MonthEnd;
    QString caption;

    static PayItemMode of(QChar letter);
};

// Which extra fields of the pay-item dialog an element shows, by its calculation mode (`szmod`), type
// and tax base, and the label of the correction field.
struct PayItemFields {
    bool low = false;
    bool high = false;
    bool correction = false;
    bool frame = false;
    bool remainder = false;
    bool partner = false;
    QString correctionLabel = QStringLiteral("Adómentes rész :");

    static PayItemFields of(int calcMode, int type, int taxBase);
};

// The beneficiary field's hint: the account number of the transfer target in three groups of eight.
QString BeneficiaryHint(int code, const QString& account);

} // namespace payroll
