// The data module: the statement cycle, case-insensitive columns, bound values and errors.
#include "TestBank.h"

#include "data/AppError.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"

#include <QFile>
#include <QTest>

class QueryTest : public QObject {
    Q_OBJECT
private slots:
    void statementCycleNavigatesTheWholeResult();
    void columnsAreMatchedWithoutCase();
    void valuesWithQuotesAreStoredAsGiven();
    void failedStatementsThrowWithSqliteMessage();
    void locateFindsExactValue();
    void missingDatabaseFailsEveryStatement();
    void emptyFileIsReportedAtOpen();
    void moveByStopsAtTheEnds();
};

void QueryTest::statementCycleNavigatesTheWholeResult() {
    TestBank bank;
    for (int i = 1; i <= 5; ++i) bank.addSort(i, QStringLiteral("分类%1").arg(i));
    Query q(&bank.module().UniConn);
    q.Close();
    // Close works even on a query that was never opened.
    q.Close(); // closing twice is harmless
    q.SQL.clear();
    // The SQL pieces are joined into one statement, and each ? takes the next value from Params.
    q.SQL << QStringLiteral("SELECT sortID, sortName FROM sort") << QStringLiteral(" WHERE sortID > ?")
          << QStringLiteral(" ORDER BY sortID");
    q.Params = {1};
    q.Open();
    // sortID above 1 leaves 2 to 5, four rows; RecNo counts from 1, and Open puts the query on the
    // first row.
    QCOMPARE(q.RecordCount(), 4);
    QCOMPARE(q.RecNo(), 1);
    QCOMPARE(q.integer("sortID"), 2);
    q.Next();
    q.Next();
    QCOMPARE(q.RecNo(), 3);
    q.Last();
    QCOMPARE(q.integer("sortID"), 5);
    QVERIFY(!q.Eof());
    q.Next();
    // Next on the last row sets Eof without moving, so RecNo stays 4 and Prior then gives 3.
    QVERIFY(q.Eof());
    QCOMPARE(q.RecNo(), 4);
    q.Prior();
    QCOMPARE(q.RecNo(), 3);
    q.First();
    QVERIFY(!q.Eof());
    int seen = 0;
    for (q.First(); !q.Eof(); q.Next()) ++seen;
    QCOMPARE(seen, 4);
    q.Close();
    // Close clears both the active state and the row count.
    QVERIFY(!q.active());
    QCOMPARE(q.RecordCount(), 0);
}

void QueryTest::columnsAreMatchedWithoutCase() {
    TestBank bank;
    TestQuestion t;
    t.id = 7;
    t.a = QStringLiteral("甲");
    bank.addQuestion(t);
    Query q(&bank.module().UniConn);
    q.setSql({QStringLiteral("SELECT * FROM subject")});
    q.Open();
    // Column names match regardless of case, for text and integer alike.
    QCOMPARE(q.text("OptA"), QStringLiteral("甲"));
    QCOMPARE(q.text("opta"), QStringLiteral("甲"));
    QCOMPARE(q.integer("SUBID"), 7);
    QCOMPARE(q.text("subpic"), QString()); // NULL reads as ""
    // text turns NULL into an empty string, but field gives the raw null.
    QVERIFY(q.field("subPic").isNull());
    // An unknown column throws DbError rather than giving null.
    QVERIFY_THROWS_EXCEPTION(DbError, q.field("nosuchcolumn"));
}

void QueryTest::valuesWithQuotesAreStoredAsGiven() {
    TestBank bank;
    // The value holds quotes and SQL text of its own.
    const QString tricky = QStringLiteral("O'Brien'); DROP TABLE sort; --");
    bank.addSort(1, tricky);
    Query q(&bank.module().UniConn);
    // The text is passed as a bound value, so it is compared exactly as stored.
    q.setSql({QStringLiteral("SELECT sortName FROM sort WHERE sortName = ?")}, {tricky});
    q.Open();
    QCOMPARE(q.RecordCount(), 1);
    QCOMPARE(q.text("sortName"), tricky);
    // The sort table still exists afterwards, so the text was never run as SQL.
    q.setSql({QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE name = 'sort'")});
    q.Open();
    QCOMPARE(q.integer("n"), 1);
}

void QueryTest::failedStatementsThrowWithSqliteMessage() {
    TestBank bank;
    Query q(&bank.module().UniConn);
    q.setSql({QStringLiteral("SELECT * FROM nosuchtable")});
    try {
        q.Open();
        QFAIL("expected an error");
    } catch (const DbError& e) {
        // The DbError message carries SQLite's own text.
        QVERIFY2(e.message().contains(QStringLiteral("no such table: nosuchtable")), qPrintable(e.message()));
    }
    // A ? with no value given fails at Open instead of being read as NULL.
    q.setSql({QStringLiteral("SELECT ?")}, {});
    QVERIFY_THROWS_EXCEPTION(DbError, q.Open());
    // A Query built without a connection also throws DbError at Open.
    Query detached;
    detached.setSql({QStringLiteral("SELECT 1")});
    QVERIFY_THROWS_EXCEPTION(DbError, detached.Open());
}

void QueryTest::locateFindsExactValue() {
    TestBank bank;
    for (int i = 1; i <= 3; ++i) {
        // subId takes the values 10, 20 and 30.
        bank.exec(QStringLiteral("INSERT INTO Exercise (subId, da) VALUES (?, ?)"), {i * 10, QStringLiteral("A")});
    }
    Query q(&bank.module().UniConn);
    q.setSql({QStringLiteral("SELECT * FROM Exercise")});
    q.Open();
    // Locate moves to the first row with that exact value: 20 is on row 2.
    QVERIFY(q.Locate("subId", 20));
    QCOMPARE(q.RecNo(), 2);
    QVERIFY(!q.Locate("subId", 2));
    QCOMPARE(q.RecNo(), 2); // position unchanged when nothing is found
}

void QueryTest::missingDatabaseFailsEveryStatement() {
    QTemporaryDir dir;
    ProgramFolder::override(dir.path());
    Tado module;
    // Without Exam.db in the program folder, DataModuleCreate throws and does not make an empty
    // database.
    QVERIFY_THROWS_EXCEPTION(DbError, module.DataModuleCreate());
    QVERIFY(!QFile::exists(dir.filePath("Exam.db"))); // never created
    Query q(&module.UniConn);
    q.setSql({QStringLiteral("SELECT * FROM subject WHERE errorSign>0")});
    try {
        q.Open();
        QFAIL("expected an error");
    } catch (const DbError& e) {
        // Statements on that module then fail too, and their message names Exam.db.
        QVERIFY(e.message().contains(QStringLiteral("Exam.db")));
    }
    ProgramFolder::override(QString());
    setAdo(nullptr);
}

void QueryTest::emptyFileIsReportedAtOpen() {
    QTemporaryDir dir;
    QFile junk(dir.filePath("Exam.db"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of x are not a SQLite database; the fault must show at DataModuleCreate and not
    // wait for the first statement.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    ProgramFolder::override(dir.path());
    Tado module;
    QVERIFY_THROWS_EXCEPTION(DbError, module.DataModuleCreate());
    ProgramFolder::override(QString());
    setAdo(nullptr);
}

void QueryTest::moveByStopsAtTheEnds() {
    TestBank bank;
    for (int i = 1; i <= 5; ++i) bank.addSort(i, QStringLiteral("x"));
    Query q(&bank.module().UniConn);
    q.setSql({QStringLiteral("SELECT sortID FROM sort ORDER BY sortID")});
    q.Open();
    // From row 1, MoveBy(3) lands on row 4, whose sortID is 4.
    q.MoveBy(3);
    QCOMPARE(q.integer("sortID"), 4);
    // A move past either end stops on the last or first row and sets Eof or Bof.
    q.MoveBy(100);
    QCOMPARE(q.RecNo(), 5);
    QVERIFY(q.Eof());
    q.MoveBy(-100);
    QCOMPARE(q.RecNo(), 1);
    QVERIFY(q.Bof());
    // WHERE 0 gives an empty result, where Eof and Bof are both set.
    q.setSql({QStringLiteral("SELECT sortID FROM sort WHERE 0")});
    q.Open();
    QVERIFY(q.Eof() && q.Bof());
    QCOMPARE(q.RecNo(), 0);
    // On an empty result moves do nothing: RecNo stays 0 and a field reads as null.
    q.MoveBy(2);
    q.Next();
    QCOMPARE(q.RecNo(), 0);
    QVERIFY(q.field("sortID").isNull());
}

QTEST_GUILESS_MAIN(QueryTest)
#include "test_query.moc"
