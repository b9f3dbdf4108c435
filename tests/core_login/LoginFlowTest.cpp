/*
 * Drives the sign-in from the connection file to an opened instance, on databases made by the test
 * bed. A flow needs init, then shown, then step: one step recognises the user and fills the
 * instance list, the next opens the entry at the given index, so what a step does depends on how
 * far the flow has come. The outcome is read both from the flow and from free functions such as
 * InstanceDb and UserName, which hold the session outside the flow. Further tests ask
 * LoginDirectory for the list directly and run init with command-line arguments, where no step is
 * needed.
 */
#include "core/login/LoginFlow.h"
#include "core/login/PasswordHash.h"
#include "core/session/SessionState.h"
#include "tests/core_login/LoginTestBed.h"

#include <QDir>

#include <gtest/gtest.h>

using testsupport::LoginTestBed;

namespace {

// Hashed on the first call and reused, so the users who share this password also share one stored
// text.
const QString& titokHash()
{
    static const QString hash = HashPassword(QStringLiteral("titok"));
    return hash;
}

// Common database of these tests: two linked open instances, a closed one, one whose database is
// missing, and users of every kind.
class LoginFlowTest : public ::testing::Test {
protected:
    // Databases come first, then the instances that name them, then the users, and the links last,
    // because a link needs the ids of both sides.
    void SetUp() override
    {
        bed = std::make_unique<LoginTestBed>();
        dbAlfa = bed->createInstanceDatabase();
        dbBeta = bed->createInstanceDatabase();
        // Inserted out of order: the list is ordered by name.
        beta = bed->addInstance(QStringLiteral("Béta Bt."), dbBeta);
        alfa = bed->addInstance(QStringLiteral("Alfa Kft."), dbAlfa);
        // Shares Alfa's working database, so only its closed flag can keep it out of a list, not a
        // failure to open.
        closed = bed->addInstance(QStringLiteral("Zárt Kft."), dbAlfa, false);
        // Registered as open although nothing exists under that database name: it is offered in
        // the list and fails only when it is chosen.
        missing = bed->addInstance(QStringLiteral("Hiányzó Kft."), QStringLiteral("zrk_no_such_db"));
        anna = bed->addUser(QStringLiteral("ANNA"), QStringLiteral("Kiss Anna"), titokHash(),
                            QStringLiteral("N"));
        bed->link(alfa, anna);
        bed->link(beta, anna);
        bed->link(closed, anna);
        // The password is stored as plain text, unlike the others, for the test that sees it
        // replaced by a hash.
        bela = bed->addUser(QStringLiteral("BELA"), QStringLiteral("Nagy Béla"), QStringLiteral("Jelszó"),
                            QStringLiteral("I"));
        bed->addUser(QStringLiteral("TILTOTT"), QStringLiteral("Tiltott"), titokHash(), QStringLiteral("N"),
                     true);
        bed->addUser(QStringLiteral("MAGANY"), QStringLiteral("Magány"), titokHash(), QStringLiteral("N"));
        const int hianyos = bed->addUser(QStringLiteral("HIANYOS"), QStringLiteral("Hiányos"), titokHash(),
                                         QStringLiteral("N"));
        bed->link(missing, hianyos);
        // The line's last field names Alfa, which is the one instance the query-only user is
        // given.
        bed->writeConnectionIni(bed->iniLine(QStringLiteral("Alfa Kft.")));
    }

    // A login window shown after a successful Init.
    std::unique_ptr<LoginFlow> shownFlow()
    {
        auto flow = std::make_unique<LoginFlow>(bed->folder());
        // A fatal ASSERT cannot be used here, since it returns without a value and this function
        // returns the flow. The failure is recorded and the test goes on.
        EXPECT_EQ(flow->init({}), LoginCode::ReadyToShow);
        // From here the result reads Cancelled until a step changes it, which is what kKeep stands
        // for in the table of tries.
        flow->shown();
        return flow;
    }

    std::unique_ptr<LoginTestBed> bed;
    QString dbAlfa, dbBeta;
    int alfa = 0, beta = 0, closed = 0, missing = 0, anna = 0, bela = 0;
};

constexpr int kKeep = -1; // the step left the result as it was (Cancelled after showing)

// One step and what must hold after it: the flow's result, and whether the window should close or
// have its fields cleared. In the table 55 follows a refused name or password, 99 a recognised
// user and 100 an opened instance.
struct Try {
    const char* user;
    const char* password;
    int result;
    bool close;
    bool clear;
};

struct TriesCase {
    const char* name;
    std::vector<Try> tries;
};

// LoginFlowTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LoginTries : public LoginFlowTest, public ::testing::WithParamInterface<TriesCase> {};

TEST_P(LoginTries, ResultCloseAndClearAfterEachStep)
{
    // One flow serves all tries of a case, so refused tries add up from step to step as they would
    // in one window.
    auto flow = shownFlow();
    int index = 0;
    for (const Try& t : GetParam().tries) {
        SCOPED_TRACE(index++);
        // The index matters once the user is recognised; then the empty name and password of the
        // table's second steps open the preselected entry.
        const LoginStepOutcome outcome =
            flow->step(QString::fromUtf8(t.user), QString::fromUtf8(t.password), flow->preselectedIndex());
        EXPECT_EQ(flow->result(), t.result == kKeep ? LoginCode::Cancelled : t.result);
        EXPECT_EQ(outcome.close, t.close);
        EXPECT_EQ(outcome.clearFields, t.clear);
        // Only an instance that does not open has a reason to show: the engine's, naming the database.
        if (t.result == LoginCode::InstanceFails) {
            EXPECT_TRUE(outcome.message.contains(QStringLiteral("„zrk_no_such_db”")))
                << outcome.message.toStdString();
        } else {
            EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
        }
    }
}

// Two wrong tries clear the fields and the third closes the window, leaving them as they are; the
// maker's first wrong try closes at once. "anna " with "TITOK" passes because the name is trimmed
// and case is ignored in both. A barred user and one without an instance are turned away with
// codes of their own even though the password is right. A blank field leaves the result untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginTries,
    ::testing::Values(
        TriesCase{"RightPasswordThenInstance",
                  {{"ANNA", "titok", 99, false, false}, {"", "", 100, true, false}}},
        TriesCase{"NameAnyCasePasswordFolded", {{"anna ", "TITOK", 99, false, false}}},
        TriesCase{"ThreeWrongTriesClose",
                  {{"ANNA", "x1", 55, false, true},
                   {"ANNA", "x2", 55, false, true},
                   {"ANNA", "x3", 55, true, false}}},
        TriesCase{"WrongThenRight", {{"ANNA", "x1", 55, false, true}, {"ANNA", "titok", 99, false, false}}},
        TriesCase{"UnknownUser", {{"SENKI", "titok", 55, false, true}}},
        TriesCase{"MakerWrongClosesAtOnceKeepingFields", {{"ZRK", "123456", 55, true, false}}},
        TriesCase{"MakerSignsIn", {{"ZRK", "718293", 99, false, false}, {"", "", 100, true, false}}},
        TriesCase{"MakerAfterAnotherUsersFailedTry",
                  {{"ANNA", "x1", 55, false, true}, {"ZRK", "718293", 99, false, false}}},
        TriesCase{"BarredUser", {{"TILTOTT", "titok", 6, true, false}}},
        TriesCase{"UserWithoutOpenInstance", {{"MAGANY", "titok", 3, true, false}}},
        TriesCase{"InstanceDatabaseMissing",
                  {{"HIANYOS", "titok", 99, false, false}, {"", "", 5, true, false}}},
        TriesCase{"EmptyPasswordChangesNothing", {{"ANNA", "  ", kKeep, false, false}}},
        TriesCase{"EmptyNameChangesNothing", {{"", "titok", kKeep, false, false}}},
        TriesCase{"QueryUserHasNoPasswordUntilSet", {{"LEKERDEZO", "LEKERDEZO", 55, false, true}}}),
    testsupport::CaseName());

TEST_F(LoginFlowTest, EmptyFieldGetsTheFocusUserNameFirst)
{
    auto flow = shownFlow();
    EXPECT_EQ(flow->step(QString(), QString(), 0).focus, LoginFocus::UserName);
    EXPECT_EQ(flow->step(QStringLiteral("ANNA"), QString(), 0).focus, LoginFocus::Password);
    // Steps with an empty field are not counted as tries, so pressing the button too early does
    // not bring the closing limit nearer.
    EXPECT_EQ(flow->failedTries(), 0);
    EXPECT_EQ(flow->step(QStringLiteral("ANNA"), QStringLiteral("rossz"), 0).focus, LoginFocus::UserName);
}

TEST_F(LoginFlowTest, RecognisedUserGetsCaptionAndHerOpenInstancesInOrder)
{
    auto flow = shownFlow();
    EXPECT_EQ(flow->caption(), QStringLiteral("y"));
    const LoginStepOutcome outcome = flow->step(QStringLiteral("ANNA"), QStringLiteral("titok"), 0);
    EXPECT_EQ(flow->caption(), QStringLiteral("Bejelentkezés (Kiss Anna)"));
    EXPECT_TRUE(flow->choosing());
    EXPECT_TRUE(flow->instanceListEnabled());
    EXPECT_FALSE(flow->fieldsEnabled());
    EXPECT_EQ(outcome.focus, LoginFocus::InstanceList);
    // Béta was inserted first but comes second, and the closed instance is absent although Anna is
    // linked to it.
    const QList<InstancePair> expected{{QStringLiteral("Alfa Kft."), dbAlfa},
                                       {QStringLiteral("Béta Bt."), dbBeta}};
    EXPECT_EQ(flow->instances(), expected);
    EXPECT_EQ(flow->preselectedIndex(), 0);
}

TEST_F(LoginFlowTest, SignedInSessionHoldsTheLoginNameAsTypedAndTheChosenInstance)
{
    auto flow = shownFlow();
    // Typed in lower case, yet the session below holds "ANNA".
    flow->step(QStringLiteral("anna"), QStringLiteral("titok"), 0);
    // Name and password may be empty now because the flow is already choosing; only the index
    // counts, and 1 is Béta.
    flow->step(QString(), QString(), 1);
    ASSERT_EQ(flow->result(), LoginCode::SignedIn);
    EXPECT_EQ(InstanceDb(), dbBeta);
    EXPECT_EQ(InstanceName(), QStringLiteral("Béta Bt."));
    EXPECT_EQ(UserName(), QStringLiteral("ANNA"));
    EXPECT_EQ(MasterDb(), bed->commonName());
    EXPECT_EQ(UserIdText(), QString::number(anna));
    EXPECT_FALSE(IsAdmin());
    EXPECT_FALSE(IsReadOnlySession());
}

TEST_F(LoginFlowTest, MakerIsAnAdministratorWithoutRowSeeingEveryOpenInstance)
{
    auto flow = shownFlow();
    flow->step(QStringLiteral("ZRK"), QStringLiteral("718293"), 0);
    EXPECT_EQ(flow->caption(), QStringLiteral("Bejelentkezés (Rendszergazda)"));
    // The maker has no user row, and -1 stands in place of an id.
    EXPECT_EQ(UserIdText(), QStringLiteral("-1"));
    EXPECT_TRUE(IsAdmin());
    QStringList names;
    for (const InstancePair& p : flow->instances())
        names << p.name;
    // The instance without a database is listed too, so building the list does not depend on the
    // databases opening. The closed one is left out.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alfa Kft."), QStringLiteral("Béta Bt."),
                                  QStringLiteral("Hiányzó Kft.")}));
}

TEST_F(LoginFlowTest, RecordsTheLastInstanceOnceAndEveryLoginInTheHistory)
{
    // Béta is opened first and Alfa second. The last-instance row must then be overwritten and
    // hold Alfa, while the history gains one row per login.
    for (int index : {1, 0}) {
        auto flow = shownFlow();
        flow->step(QStringLiteral("ANNA"), QStringLiteral("titok"), 0);
        flow->step(QString(), QString(), index);
        ASSERT_EQ(flow->result(), LoginCode::SignedIn);
    }
    EXPECT_EQ(bed->commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_param WHERE kod = 'USER_LOG'")),
              QStringLiteral("1"));
    EXPECT_EQ(
        bed->commonValue(QStringLiteral("SELECT ertek FROM zrk_param WHERE kod = 'USER_LOG' AND nev = :n"),
                         QStringLiteral("n"), QStringLiteral("ANNA")),
        dbAlfa);
    EXPECT_FALSE(
        bed->commonValue(QStringLiteral("SELECT lmd FROM zrk_param WHERE kod = 'USER_LOG'")).isEmpty());
    EXPECT_EQ(bed->commonValue(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_belepes WHERE kod = 'USER_LOG' AND nev = 'ANNA'")),
              QStringLiteral("2"));
    // Newest first. If both logins carry the same time, the database name decides, so the expected
    // result also relies on Alfa's name sorting before Béta's.
    EXPECT_EQ(bed->commonValue(QStringLiteral("SELECT ceg FROM zrk_belepes ORDER BY lmd DESC, ceg")), dbAlfa);
}

TEST_F(LoginFlowTest, PreselectsTheInstanceLastOpenedByTheSameLogin)
{
    {
        auto flow = shownFlow();
        flow->step(QStringLiteral("ANNA"), QStringLiteral("titok"), 0);
        flow->step(QString(), QString(), 1);
    }
    // A new flow knows nothing of the earlier one except what that one stored in the common
    // database, so index 1 proves that the record is written and read back.
    auto again = shownFlow();
    again->step(QStringLiteral("ANNA"), QStringLiteral("titok"), 0);
    EXPECT_EQ(again->preselectedIndex(), 1);

    auto maker = shownFlow(); // no history of its own: the first entry
    maker->step(QStringLiteral("ZRK"), QStringLiteral("718293"), 0);
    EXPECT_EQ(maker->preselectedIndex(), 0);
}

// "d2" belongs to the entries at 1 and 2, and the later one wins. An unknown database and an empty
// list both give 0, so a caller must not take 0 as proof that there is an entry.
TEST(PreselectedInstance, LastPairWithThatDatabaseElseTheFirst)
{
    const QList<InstancePair> pairs{{QStringLiteral("A"), QStringLiteral("d1")},
                                    {QStringLiteral("B"), QStringLiteral("d2")},
                                    {QStringLiteral("C"), QStringLiteral("d2")}};
    EXPECT_EQ(PreselectedInstance(pairs, QStringLiteral("d2")), 2);
    EXPECT_EQ(PreselectedInstance(pairs, QStringLiteral("d1")), 0);
    EXPECT_EQ(PreselectedInstance(pairs, QStringLiteral("nincs")), 0);
    EXPECT_EQ(PreselectedInstance({}, QStringLiteral("d1")), 0);
}

TEST_F(LoginFlowTest, LegacyPlainPasswordIsReplacedByItsHashAtTheLogin)
{
    auto flow = shownFlow();
    flow->step(QStringLiteral("BELA"), QStringLiteral("rossz"), 0);
    // Asks the database anew at each call, so the same check shows the value before and after the
    // login.
    const auto stored = [&] {
        return bed->commonValue(QStringLiteral("SELECT u_pwd FROM zrk_user WHERE id = :id"),
                                QStringLiteral("id"), bela);
    };
    EXPECT_EQ(stored(), QStringLiteral("Jelszó"));

    // Typed without the accent and the capital, it still matches "Jelszó". The stored text is
    // replaced as soon as the user is recognised, before any instance is chosen; the wrong try
    // above left it alone.
    flow->step(QStringLiteral("BELA"), QStringLiteral("jelszo"), 0);
    ASSERT_EQ(flow->result(), LoginCode::Choosing);
    EXPECT_TRUE(IsPasswordHash(stored()));
    // The new hash must accept other spellings as the plain text did, otherwise a user could be
    // locked out by her own first login.
    EXPECT_TRUE(PasswordMatches(stored(), QStringLiteral("JELSZÓ")));

    auto next = shownFlow(); // the hash now signs her in
    next->step(QStringLiteral("BELA"), QStringLiteral("Jelszó"), 0);
    EXPECT_EQ(next->result(), LoginCode::Choosing);
}

TEST_F(LoginFlowTest, QueryUserThroughTheWindowSeesOnlyItsInstanceAndTheWindowStaysOpen)
{
    auto flow = shownFlow();
    // Set after init and before the step, which is early enough. Without it this user is refused,
    // as the table of tries shows.
    flow->settings().setQueryPassword(QStringLiteral("nezo"));
    flow->step(QStringLiteral("LEKERDEZO"), QStringLiteral("NEZO"), 0);
    ASSERT_EQ(flow->result(), LoginCode::Choosing);
    EXPECT_EQ(flow->caption(), QStringLiteral("Bejelentkezés (Lekerdezo)"));
    EXPECT_FALSE(flow->instanceListEnabled());
    EXPECT_EQ(flow->instances(), (QList<InstancePair>{{QStringLiteral("Alfa Kft."), dbAlfa}}));
    EXPECT_TRUE(IsReadOnlySession());
    // Index 5 lies outside the one-entry list, and Alfa is opened all the same.
    const LoginStepOutcome outcome = flow->step(QString(), QString(), 5);
    EXPECT_EQ(flow->result(), LoginCode::SignedIn);
    // Here success does not ask for the window to close, unlike an ordinary login, so a caller has
    // to look at the result as well as at this flag.
    EXPECT_FALSE(outcome.close);
    EXPECT_EQ(InstanceDb(), dbAlfa);
    EXPECT_EQ(bed->commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_belepes")), QStringLiteral("0"));
}

TEST_F(LoginFlowTest, RowWithQueryOnlyRightsIsReadOnlyToo)
{
    // The user is linked to nothing; her single instance comes from the name in the connection
    // line, because of the letter L.
    bed->addUser(QStringLiteral("NEZO"), QStringLiteral("Néző"), titokHash(), QStringLiteral("L"));
    auto flow = shownFlow();
    flow->step(QStringLiteral("NEZO"), QStringLiteral("titok"), 0);
    EXPECT_EQ(flow->instances().size(), 1);
    EXPECT_TRUE(IsReadOnlySession());
}

// --- Instance list by rights letter ---------------------------------------------------------------

struct RightsCase {
    const char* name;
    const char* rights;
    bool linkedUser; // the user id of ANNA, else an unknown id
    // The instance name as the connection line would give it; in the table only the cases with the
    // letter L fill it.
    const char* queryInstance;
    QStringList expected;
};

class InstanceListByRights : public LoginFlowTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(InstanceListByRights, NarrowsToOpenInstances)
{
    // Asks the directory without a flow, so the letter, the user id and the instance name can be
    // combined freely, with no password or session involved.
    LoginDirectory directory(bed->common());
    const RightsCase& c = GetParam();
    QStringList names;
    for (const InstancePair& p : directory.instances(QString::fromUtf8(c.rights), c.linkedUser ? anna : 999,
                                                     QString::fromUtf8(c.queryInstance)))
        names << p.name;
    EXPECT_EQ(names, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceListByRights,
    ::testing::Values(
        RightsCase{"AdministratorAllOpen",
                   "I",
                   false,
                   "",
                   {QStringLiteral("Alfa Kft."), QStringLiteral("Béta Bt."), QStringLiteral("Hiányzó Kft.")}},
        RightsCase{"QueryOnlyTheIniInstance", "L", false, "béta bt.", {QStringLiteral("Béta Bt.")}},
        RightsCase{"QueryOnlyClosedInstanceNotOffered", "L", false, "Zárt Kft.", {}},
        RightsCase{"OrdinaryLinkedOpenOnly",
                   "N",
                   true,
                   "",
                   {QStringLiteral("Alfa Kft."), QStringLiteral("Béta Bt.")}},
        RightsCase{"OrdinaryWithoutLinks", "N", false, "", {}},
        RightsCase{"LowerCaseLetterIsOrdinary",
                   "i",
                   true,
                   "",
                   {QStringLiteral("Alfa Kft."), QStringLiteral("Béta Bt.")}}),
    testsupport::CaseName());

TEST(InstanceList, AtMost145InHungarianOrder)
{
    LoginTestBed bed;
    // A binary ordering would put "alfa" last and cut it, and "Cs" before "Cz".
    for (int i = 1; i <= 145; ++i)
        bed.addInstance(QStringLiteral("Z %1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("db%1").arg(i));
    // In Hungarian "Cs" is a letter of its own after "C", so Csoki comes behind Cz. These three go
    // before all the "Z" names: of 148 instances 145 are kept, three of them these, which leaves Z
    // 001 to Z 142. The padding to three digits keeps the numbers in order as text.
    bed.addInstance(QStringLiteral("Csoki Kft."), QStringLiteral("dbcs"));
    bed.addInstance(QStringLiteral("Cz Kft."), QStringLiteral("dbcz"));
    bed.addInstance(QStringLiteral("alfa kft."), QStringLiteral("dba"));
    LoginDirectory directory(bed.common());
    const QList<InstancePair> pairs = directory.instances(QStringLiteral("I"), -1, QString());
    ASSERT_EQ(pairs.size(), LoginDirectory::kMaxInstances);
    EXPECT_EQ(pairs.at(0).name, QStringLiteral("alfa kft."));
    EXPECT_EQ(pairs.at(1).name, QStringLiteral("Cz Kft."));
    EXPECT_EQ(pairs.at(2).name, QStringLiteral("Csoki Kft."));
    EXPECT_EQ(pairs.at(3).name, QStringLiteral("Z 001"));
    EXPECT_EQ(pairs.last().name, QStringLiteral("Z 142"));
}

// --- Init -----------------------------------------------------------------------------------------

TEST(LoginInit, WithoutConnectionIniReturns1)
{
    LoginTestBed bed;
    LoginFlow flow(bed.folder());
    EXPECT_EQ(flow.init({}), LoginCode::NoConnectionIni);
}

TEST(LoginInit, CommonDatabaseThatDoesNotOpenReturns2AndIsNotCreated)
{
    LoginTestBed bed;
    // The line is put together by hand because it must name a database that does not exist on an
    // otherwise working server.
    bed.writeConnectionIni(testsupport::TestServer::server() + QStringLiteral("$$zrk_nincs_ilyen$$") +
                           testsupport::TestServer::login() + QStringLiteral("$$") +
                           testsupport::TestServer::password());
    LoginFlow flow(bed.folder());
    EXPECT_EQ(flow.init({}), LoginCode::CommonDbFails);
    // The command-line start fails with its own code and the reason alone, naming the database.
    EXPECT_EQ(flow.init({QStringLiteral("$$"), QStringLiteral("A")}), LoginCode::InstanceFails);
    EXPECT_TRUE(flow.initReason().contains(QStringLiteral("zrk_nincs_ilyen")))
        << flow.initReason().toStdString();
    // Asked after both attempts, so it shows that neither of them created the database while
    // trying to open it.
    EXPECT_FALSE(TestConnection(testsupport::TestServer::server(), QStringLiteral("zrk_nincs_ilyen"),
                                testsupport::TestServer::login(), testsupport::TestServer::password()));
}

TEST(LoginInit, ReadyWithTheLoginIniPrefill)
{
    LoginTestBed bed;
    bed.writeConnectionIni(bed.iniLine());
    bed.writeLoginIni(QStringLiteral(" anna \n titok \n"));
    LoginFlow flow(bed.folder());
    EXPECT_EQ(flow.init({}), LoginCode::ReadyToShow);
    EXPECT_EQ(MasterDb(), bed.commonName());
    // Init opens the common database only; no instance belongs to the session until one is chosen.
    EXPECT_EQ(InstanceDb(), QString());
    ASSERT_TRUE(flow.loginIni().has_value());
    // The prefill is trimmed but keeps its case, "anna", and nobody is signed in by it.
    EXPECT_EQ(flow.loginIni()->userName, QStringLiteral("anna"));
    EXPECT_EQ(flow.loginIni()->password, QStringLiteral("titok"));
}

// --- Command-line start of the query-only user ------------------------------------------------------

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    const char* queryInstance;
    int code;
};

class QueryOnlyStart : public LoginFlowTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(QueryOnlyStart, InitCode)
{
    const CommandLineCase& c = GetParam();
    // Replaces the line written by SetUp, so each case decides which instance the query-only user
    // is sent to.
    bed->writeConnectionIni(bed->iniLine(QString::fromUtf8(c.queryInstance)));
    LoginFlow flow(bed->folder());
    EXPECT_EQ(flow.init(c.arguments), c.code);
    if (c.code == LoginCode::AutoSignedIn) {
        EXPECT_EQ(InstanceName(), QStringLiteral("Alfa Kft."));
        EXPECT_EQ(InstanceDb(), dbAlfa);
        EXPECT_EQ(UserName(), QStringLiteral("LEKERDEZO"));
        // The query-only user has no row either, so the id is -1 as for the maker, but without
        // administrator rights.
        EXPECT_EQ(UserIdText(), QStringLiteral("-1"));
        EXPECT_TRUE(IsReadOnlySession());
        EXPECT_FALSE(IsAdmin());
        // A read-only session writes nothing: no last instance, no login history.
        EXPECT_EQ(bed->commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_param WHERE nev = 'LEKERDEZO'")),
                  QStringLiteral("0"));
        EXPECT_EQ(bed->commonValue(QStringLiteral("SELECT COUNT(*) FROM zrk_belepes")), QStringLiteral("0"));
    }
    // A failed start says why in its own words, and only when something went wrong; an instance the
    // fifth field does not find is named.
    const bool failed = c.code == LoginCode::InstanceFails || c.code == LoginCode::NoInstance;
    // Checked in both directions: a failed start must give a reason, and codes 77 and 0 must leave
    // it empty.
    EXPECT_EQ(flow.initReason().isEmpty(), !failed) << flow.initReason().toStdString();
    if (c.code == LoginCode::NoInstance) {
        EXPECT_TRUE(flow.initReason().contains(QString::fromUtf8(c.queryInstance)))
            << flow.initReason().toStdString();
    }
}

// The window is skipped only for "$$" followed by a capital "A"; a further argument does no harm,
// and any other pair here gives 0. An unknown and a closed instance both give 3, since neither is
// offered, while one that is offered but has no database gives 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryOnlyStart,
    ::testing::Values(
        CommandLineCase{"SignsInWithoutWindow", {QStringLiteral("$$"), QStringLiteral("A")}, "Alfa Kft.", 77},
        CommandLineCase{"ThirdArgumentAllowed",
                        {QStringLiteral("$$"), QStringLiteral("A"), QStringLiteral("x=1")},
                        "Alfa Kft.",
                        77},
        CommandLineCase{
            "NoOpenInstanceOfThatName", {QStringLiteral("$$"), QStringLiteral("A")}, "Nincs ilyen", 3},
        CommandLineCase{"ClosedInstance", {QStringLiteral("$$"), QStringLiteral("A")}, "Zárt Kft.", 3},
        CommandLineCase{
            "InstanceDatabaseMissing", {QStringLiteral("$$"), QStringLiteral("A")}, "Hiányzó Kft.", 5},
        CommandLineCase{"OtherSecondArgument", {QStringLiteral("$$"), QStringLiteral("B")}, "Alfa Kft.", 0},
        CommandLineCase{"LowerCaseA", {QStringLiteral("$$"), QStringLiteral("a")}, "Alfa Kft.", 0},
        CommandLineCase{"NoDollars", {QStringLiteral("$"), QStringLiteral("A")}, "Alfa Kft.", 0}),
    testsupport::CaseName());

} // namespace
