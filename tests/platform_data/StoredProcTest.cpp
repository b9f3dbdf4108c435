/*
 * Tests calls of stored procedures whose bodies are C++ functions. A ProcedureDefinition gives a
 * name, a parameter list and a body, a ProcedureRegistry holds definitions, and a Connection is
 * pointed at one registry. A StoredProc finds its procedure through its connection, passes the
 * values in, runs the body with a ProcedureContext and brings outputs and the return value back.
 * The tests cover name matching, missing and extra arguments, a failing body, and which registry
 * answers a call.
 */
#include "platform/data/StoredProc.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A stand-in that records its input and doubles it, failing on a negative value after writing a row.
ProcedureDefinition doubler()
{
    ProcedureDefinition def;
    def.name = QStringLiteral("ZT_DOUBLE");
    // The order matters to callers that go by position. On the calling side index 0 is the return
    // value, so @x is 1, @label 2 and @result 3.
    def.params = {
        ProcParameter{QStringLiteral("@x"), ParamType::Integer, ParamDirection::Input, 0, {}},
        ProcParameter{QStringLiteral("@label"), ParamType::Text, ParamDirection::Input, 20, {}},
        ProcParameter{QStringLiteral("@result"), ParamType::Integer, ParamDirection::InputOutput, 0, {}}};
    def.body = [](ProcedureContext& ctx) {
        Query q(ctx.connection(), QStringLiteral("INSERT INTO calls (x, label) VALUES (:x, :label)"));
        q.bind(QStringLiteral("x"), ctx.inInt(QStringLiteral("@x")))
            .bind(QStringLiteral("label"), ctx.inText(QStringLiteral("@label")));
        q.execSql();
        // The row is already inserted when this throws, so a test can tell whether a failed call
        // undoes its writes.
        if (ctx.inInt(QStringLiteral("@x")) < 0)
            throw DbError(QStringLiteral("negative"));
        ctx.setOut(QStringLiteral("@result"), ctx.inInt(QStringLiteral("@x")) * 2);
        // 7 has no link to the input, so finding it in @RETURN_VALUE shows that it came from here.
        ctx.setReturnValue(7);
    };
    return def;
}

// A stand-in that gives the answer it was made with in @answer.
ProcedureDefinition answering(int answer)
{
    ProcedureDefinition def;
    def.name = QStringLiteral("ZT_ANSWER");
    def.params = {
        ProcParameter{QStringLiteral("@answer"), ParamType::Integer, ParamDirection::Output, 0, {}}};
    // answer is captured by value, because the body runs after this function has returned.
    def.body = [answer](ProcedureContext& ctx) { ctx.setOut(QStringLiteral("@answer"), answer); };
    return def;
}

// A stand-in that calls ZT_ANSWER on its own connection and passes the answer on.
ProcedureDefinition askingOn()
{
    ProcedureDefinition def;
    def.name = QStringLiteral("ZT_ASK");
    def.params = {
        ProcParameter{QStringLiteral("@answer"), ParamType::Integer, ParamDirection::Output, 0, {}}};
    def.body = [](ProcedureContext& ctx) {
        // The inner call is built on the context's connection, so that connection's registry
        // decides which ZT_ANSWER runs.
        StoredProc inner(ctx.connection(), QStringLiteral("ZT_ANSWER"));
        inner.declareParameters();
        inner.execProc();
        ctx.setOut(QStringLiteral("@answer"), inner.param(QStringLiteral("@answer")).value);
    };
    return def;
}

// Declares, runs and reads in this order: without the declaration the call has no @answer
// parameter to read.
int answerOf(StoredProc& call)
{
    call.declareParameters();
    call.execProc();
    return call.param(QStringLiteral("@answer")).asInt();
}

// Makes a fresh call by name. The overload above takes an existing one, so a test can run the same
// StoredProc twice.
int answerOf(Connection& connection, const QString& name)
{
    StoredProc call(connection, name);
    return answerOf(call);
}

// Holds an open connection whose registry knows just ZT_DOUBLE, and an empty calls table that its
// body writes to.
class StoredProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        procedures.add(doubler());
        db.setProcedures(&procedures);
        db.open();
        db.execute(QStringLiteral("CREATE TABLE calls (x INTEGER, label VARCHAR(20))"));
    }

    int callCount()
    {
        Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM calls"));
        q.open();
        return q.field(QStringLiteral("n")).asInt();
    }

    // db is given a pointer to procedures and a connection string from scratch. Both are declared
    // before it, so db is destroyed first.
    ProcedureRegistry procedures;
    testsupport::ScratchDatabase scratch;
    Connection db{scratch.connectionString()};
};

TEST_F(StoredProcTest, NameIgnoresCaseSchemaAndGroupNumber)
{
    // Case, the dbo schema, brackets and the number after the semicolon play no part in the match.
    for (const char* name : {"ZT_DOUBLE;1", "zt_double", "dbo.Zt_Double;1", "[dbo].[ZT_DOUBLE]"})
        EXPECT_TRUE(procedures.contains(QString::fromUtf8(name))) << name;
}

TEST_F(StoredProcTest, ParametersByPositionAndNameComeBack)
{
    StoredProc p(db, QStringLiteral("ZT_DOUBLE;1"));
    p.addParameter(QStringLiteral("@x"), ParamType::Integer);
    p.addParameter(QStringLiteral("@label"), ParamType::Text, ParamDirection::Input, 20);
    p.addParameter(QStringLiteral("@result"), ParamType::Integer, ParamDirection::InputOutput);
    // A new call already has @RETURN_VALUE at index 0, so the parameters added above start at 1.
    EXPECT_EQ(p.param(0).name, QStringLiteral("@RETURN_VALUE"));
    p.param(1).setValue(21);
    // A name is found without its @ and in another case.
    p.param(QStringLiteral("LABEL")).setValue(QStringLiteral("first"));
    p.param(3).setValue(0);
    p.execProc();
    // 21 goes in and 42 comes back in the InputOutput parameter, replacing the 0 set before the
    // call.
    EXPECT_EQ(p.param(QStringLiteral("@result")).asInt(), 42);
    EXPECT_EQ(p.param(0).asInt(), 7);
    EXPECT_EQ(p.param(1).asInt(), 21); // an input keeps its value
    EXPECT_EQ(callCount(), 1);
}

TEST_F(StoredProcTest, DeclaresFromTheRegistryAndLeavesMissingTrailingValuesNull)
{
    StoredProc p(db, QStringLiteral("ZT_DOUBLE"));
    p.declareParameters();
    // Three parameters come from the definition, and the return value makes four.
    ASSERT_EQ(p.paramCount(), 4);
    p.param(QStringLiteral("@x")).setValue(5);
    p.execProc();
    EXPECT_EQ(p.param(QStringLiteral("@result")).asInt(), 10);

    StoredProc shortCall(db, QStringLiteral("ZT_DOUBLE"));
    // addParameter returns the new parameter, so its value can be set at once. The definition's
    // other two parameters are left off at the end.
    shortCall.addParameter(QStringLiteral("@x"), ParamType::Integer).setValue(1);
    shortCall.execProc(); // @label and @result arrive as NULL
    // The full call and the short one wrote a row each.
    EXPECT_EQ(callCount(), 2);
}

TEST_F(StoredProcTest, FailureLeavesNoRowsAndReportsTheError)
{
    StoredProc p(db, QStringLiteral("ZT_DOUBLE"));
    p.declareParameters();
    // -1 is inserted first and then makes the body throw.
    p.param(1).setValue(-1);
    EXPECT_THROW(p.execProc(), DbError);
    // The test opens no transaction itself, so it is the call that takes back the row and leaves
    // the depth at 0.
    EXPECT_EQ(callCount(), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST_F(StoredProcTest, RefusesUnknownProceduresAndExtraArguments)
{
    StoredProc unknown(db, QStringLiteral("ZT_NINCS;1"));
    EXPECT_THROW(unknown.execProc(), DbError);

    StoredProc tooMany(db, QStringLiteral("ZT_DOUBLE"));
    tooMany.declareParameters();
    // This is a fourth argument for a procedure of three. Too few arguments are filled with NULL,
    // but too many are refused.
    tooMany.addParameter(QStringLiteral("@extra"), ParamType::Integer);
    EXPECT_THROW(tooMany.execProc(), DbError);
    EXPECT_THROW(tooMany.param(QStringLiteral("@nincs")), DbError);
}

// A call runs the stand-in of its connection's registry, as a call on a server runs that server's
// procedure; a stand-in's own calls on its connection run from the same registry.
TEST_F(StoredProcTest, ACallRunsTheStandInOfItsConnectionsRegistry)
{
    ProcedureRegistry first;
    first.add(answering(1));
    first.add(askingOn());
    ProcedureRegistry second;
    second.add(answering(2));
    second.add(askingOn());
    // Both connections use the same scratch database, so a difference in the answers comes from
    // their registries.
    Connection other(scratch.connectionString());
    other.open();
    // This replaces the registry set by the fixture, on a connection that is already open.
    db.setProcedures(&first);
    other.setProcedures(&second);

    EXPECT_EQ(answerOf(db, QStringLiteral("ZT_ANSWER")), 1);
    EXPECT_EQ(answerOf(other, QStringLiteral("ZT_ANSWER")), 2);
    EXPECT_EQ(answerOf(db, QStringLiteral("ZT_ASK")), 1);
    EXPECT_EQ(answerOf(other, QStringLiteral("ZT_ASK")), 2);

    // A call made once finds the procedure again when its connection is given another registry.
    StoredProc call(db, QStringLiteral("ZT_ANSWER"));
    EXPECT_EQ(answerOf(call), 1);
    // The StoredProc object stays the same while the registry changes. A procedure remembered from
    // the first run would answer 1 again.
    db.setProcedures(&second);
    EXPECT_EQ(answerOf(call), 2);
}

// A connection without a registry, or a name its registry lacks, fails as a call of a procedure that
// is not in the database: with a message that names it.
TEST_F(StoredProcTest, AProcedureOutsideTheConnectionsRegistryDoesNotExist)
{
    ProcedureRegistry answers;
    answers.add(answering(1));
    Connection bare(scratch.connectionString());
    bare.open();
    Connection answered(scratch.connectionString());
    answered.setProcedures(&answers);
    answered.open();

    // bare has no registry, and answered has one that lacks ZT_DOUBLE; both must give the same
    // message.
    const struct {
        Connection* connection;
        QString name;
    } cases[] = {{&bare, QStringLiteral("ZT_ANSWER;1")}, {&answered, QStringLiteral("ZT_DOUBLE;1")}};
    for (const auto& c : cases) {
        StoredProc call(*c.connection, c.name);
        try {
            call.execProc();
            ADD_FAILURE() << c.name.toStdString() << " ran";
        } catch (const DbError& error) {
            // The message shows the name without its group number: ZT_ANSWER;1 becomes ZT_ANSWER.
            const QString shown = c.name.section(QLatin1Char(';'), 0, 0);
            EXPECT_EQ(error.message(),
                      QStringLiteral("A(z) %1 tárolt eljárás nem létezik az adatbázisban.").arg(shown));
        }
        // Declaring parameters needs the definition as well, so it fails in the same way.
        EXPECT_THROW(call.declareParameters(), DbError);
        EXPECT_EQ(c.connection->transactionDepth(), 0);
    }
}

} // namespace
