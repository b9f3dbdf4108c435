#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A stand-in that records its input and doubles it, failing on a negative value after writing a row.
void registerDoubler()
{
    ProcedureDefinition def;
    def.name = QStringLiteral("ZT_DOUBLE");
    def.params = {ProcParameter{QStringLiteral("@x"), ParamType::Integer, ParamDirection::Input, 0, {}},
                  ProcParameter{QStringLiteral("@label"), ParamType::Text, ParamDirection::Input, 20, {}},
                  ProcParameter{QStringLiteral("@result"), ParamType::Integer, ParamDirection::InputOutput, 0, {}}};
    def.body = [](ProcedureContext& ctx) {
        Query q(ctx.connection(), QStringLiteral("INSERT INTO calls (x, label) VALUES (:x, :label)"));
        q.bind(QStringLiteral("x"), ctx.inInt(QStringLiteral("@x")))
            .bind(QStringLiteral("label"), ctx.inText(QStringLiteral("@label")));
        q.execSql();
        if (ctx.inInt(QStringLiteral("@x")) < 0)
            throw DbError(QStringLiteral("negative"));
        ctx.setOut(QStringLiteral("@result"), ctx.inInt(QStringLiteral("@x")) * 2);
        ctx.setReturnValue(7);
    };
    ProcedureRegistry::instance().add(def);
}

class StoredProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerDoubler();
        db.open();
        db.execute(QStringLiteral("CREATE TABLE calls (x INTEGER, label VARCHAR(20))"));
    }

    int callCount()
    {
        Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM calls"));
        q.open();
        return q.field(QStringLiteral("n")).asInt();
    }

    testsupport::ScratchDatabase scratch;
    Connection db{scratch.connectionString()};
};

TEST_F(StoredProcTest, NameIgnoresCaseSchemaAndGroupNumber)
{
    for (const char* name : {"ZT_DOUBLE;1", "zt_double", "dbo.Zt_Double;1", "[dbo].[ZT_DOUBLE]"})
        EXPECT_TRUE(ProcedureRegistry::instance().contains(QString::fromUtf8(name))) << name;
}

TEST_F(StoredProcTest, ParametersByPositionAndNameComeBack)
{
    StoredProc p(db, QStringLiteral("ZT_DOUBLE;1"));
    p.addParameter(QStringLiteral("@x"), ParamType::Integer);
    p.addParameter(QStringLiteral("@label"), ParamType::Text, ParamDirection::Input, 20);
    p.addParameter(QStringLiteral("@result"), ParamType::Integer, ParamDirection::InputOutput);
    EXPECT_EQ(p.param(0).name, QStringLiteral("@RETURN_VALUE"));
    p.param(1).setValue(21);
    p.param(QStringLiteral("LABEL")).setValue(QStringLiteral("first"));
    p.param(3).setValue(0);
    p.execProc();
    EXPECT_EQ(p.param(QStringLiteral("@result")).asInt(), 42);
    EXPECT_EQ(p.param(0).asInt(), 7);
    EXPECT_EQ(p.param(1).asInt(), 21); // an input keeps its value
    EXPECT_EQ(callCount(), 1);
}

TEST_F(StoredProcTest, DeclaresFromTheRegistryAndLeavesMissingTrailingValuesNull)
{
    StoredProc p(db, QStringLiteral("ZT_DOUBLE"));
    p.declareParameters();
    ASSERT_EQ(p.paramCount(), 4);
    p.param(QStringLiteral("@x")).setValue(5);
    p.execProc();
    EXPECT_EQ(p.param(QStringLiteral("@result")).asInt(), 10);

    StoredProc shortCall(db, QStringLiteral("ZT_DOUBLE"));
    shortCall.addParameter(QStringLiteral("@x"), ParamType::Integer).setValue(1);
    shortCall.execProc(); // @label and @result arrive as NULL
    EXPECT_EQ(callCount(), 2);
}

TEST_F(StoredProcTest, FailureLeavesNoRowsAndReportsTheError)
{
    StoredProc p(db, QStringLiteral("ZT_DOUBLE"));
    p.declareParameters();
    p.param(1).setValue(-1);
    EXPECT_THROW(p.execProc(), DbError);
    EXPECT_EQ(callCount(), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST_F(StoredProcTest, RefusesUnknownProceduresAndExtraArguments)
{
    StoredProc unknown(db, QStringLiteral("ZT_NINCS;1"));
    EXPECT_THROW(unknown.execProc(), DbError);

    StoredProc tooMany(db, QStringLiteral("ZT_DOUBLE"));
    tooMany.declareParameters();
    tooMany.addParameter(QStringLiteral("@extra"), ParamType::Integer);
    EXPECT_THROW(tooMany.execProc(), DbError);
    EXPECT_THROW(tooMany.param(QStringLiteral("@nincs")), DbError);
}

} // namespace
