#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>
#include <QString>

// The shared data module: the program's database connections and the services every window uses
// (the id sequence, instance settings, common parameters, identity checks, the counts behind the
// main menu's preconditions, the run mode, and the copy of a shared pay-element master).
class TDataModule1 {
public:
    // Its connections run stored-procedure calls from the given stand-ins (the program's registry),
    // which outlive the data module.
    explicit TDataModule1(const platform::ProcedureRegistry& procedures);
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    // Connections
    platform::Connection adoPeldany; // the chosen instance
    platform::Connection adoKozos;   // the common database
    platform::Connection adoJogcim;  // the instance that owns the shared pay-element master
    platform::Connection adoLumivar; // the outside system's database; its users give it a string

    // Opens the instance and common connections, then the pay-element source (throws DbError).
    void DataModuleCreate();
    void ConnectInstance();
    void ConnectPayElementSource();
    void ConnectPayElementDb(const QString& database);

    // Ids and settings
    int NextId();
    QString GetSetting(const QString& key);
    int GetSettingInt(const QString& key); // throws std::invalid_argument for a non-integer value
    void StoreSetting(const QString& key, const QString& typeLetter, const QString& value, int length);
    QString GetCommonParam(const QString& group, const QString& key);
    bool IdebeEnabled();
    int NextCommonId();

    // Checks and counts
    int CheckTaxId(const QString& taxId, const QDate& birthDate);
    int CheckTaj(const QString& taj);
    int MonthCloseAlarmCount();
    int MandatoryPayElementCount();
    void ExecIdRak();
    void StoreProgramVersion();
    QString DatabaseVersion();
    int StateCount(const QString& key);       // throws DbError for an unknown key
    int RightsTableCount(const QString& key); // throws DbError for an unknown key
    QString FindByTaxId(const QString& taxId);
    QString PersonNamePart(int personId, const QString& which, const QString& part);
    QString ExecSqlText(const QString& statement);

    // Run mode of a command-line start
    QString RunMode = QStringLiteral("NORMAL");
    void SetRunMode(const QString& mode, const QString& argument1, const QString& argument2);
    QString RunArg(int index) const;

    // Shared pay-element master
    QString PayElementSourceDb;
    bool PayElementSourceNamed = false;
    QString CopySharedPayElements();
    bool PayElementsEditable();

    // The settings query, reused by every read of a setting.
    platform::Query qPuy{adoPeldany};

    // Stored-procedure components; the checks leave their message in @hiba for the caller.
    platform::StoredProc ADOStoredProc1{adoPeldany, QStringLiteral("ZRK_ID_SEQ_INC;1")};
    platform::StoredProc adoAdoazon_ell{adoPeldany, QStringLiteral("ZRK_ell_adoazon;1")};
    platform::StoredProc adoTajsz_ell{adoPeldany, QStringLiteral("ZRK_ell_tajsz;1")};
    platform::StoredProc ZRKIdrak{adoPeldany, QStringLiteral("ZRK_ID_RAK;1")};
    platform::StoredProc kot_jogc_ell{adoPeldany, QStringLiteral("ZRK_bf_kot_jogc_ell;1")};
    platform::StoredProc adoHozar_Alarm{adoPeldany, QStringLiteral("ZRK_lista_hozar_alarm;1")};
    platform::StoredProc sp_Nevoszto_extra{adoPeldany, QStringLiteral("ZRK_bf_nevoszto_extra;1")};

    // The 49 columns of a whole pay-element row, in copy order.
    static const QStringList& PayElementColumns();

private:
    QString RunArg1;
    QString RunArg2;
    void DeclareProcedures();
};
