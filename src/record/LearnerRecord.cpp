/*
 * Keeps the learner's study record in SQLite tables that are created on the first write: answers
 * per session, exam results, the mistakes book and favourites. Functions that read return empty
 * results while any table is missing; functions that write call ensureTables first. recordAnswer
 * also maintains the mistakes book: a settled wrong answer adds a question or resets its streak,
 * and right answers in different sessions raise the streak until kRetireAfter removes the
 * question. Accuracy is grouped from the most recent answers, and passChance weighs it against the
 * ratio plan for a class code.
 */
#include "record/LearnerRecord.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Transaction.h"

#include <QAtomicInteger>

#include <sqlite3.h>

#include <algorithm>

namespace Record {
namespace {

// The record's tables and the index the accuracy query needs; all made together.
const QStringList kTables = {QStringLiteral("learnExam"), QStringLiteral("learnAnswer"),
                             QStringLiteral("mistakeBook"), QStringLiteral("favourite"),
                             QStringLiteral("learnAnswer_recent")};

// Runs one statement on a fresh Query over the given connection.
void run(Connection& conn, const QString& sql, const QVariantList& params = {}) {
    Query q(&conn);
    q.setSql({sql}, params);
    q.ExecSQL();
}

qint64 seconds(const QDateTime& t) { return t.toSecsSinceEpoch(); }

} // namespace

// Counts the tables and indexes in sqlite_master with the five names, so it is true only when all
// five exist; finding four of them, for example, gives false.
bool hasTables(Connection& conn) {
    Query q(&conn);
    q.setSql({QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type IN ('table', 'index')"
                             " AND name IN (?, ?, ?, ?, ?)")},
             {kTables[0], kTables[1], kTables[2], kTables[3], kTables[4]});
    q.Open();
    return q.integer(QStringLiteral("n")) == kTables.size();
}

// Runs the whole learner schema whenever any of the five objects is missing.
void ensureTables(Connection& conn) {
    if (hasTables(conn)) return;
    for (const QString& statement : Schema::learnerStatements()) conn.exec(statement);
}

// sqlite3_db_readonly gives 0 for a writable main database, 1 for a read-only one, and -1 when
// there is none, so only 0 counts as writable.
bool canWrite(Connection& conn) { return sqlite3_db_readonly(conn.handle(), "main") == 0; }

qint64 newSession() {
    // Milliseconds keep sessions apart across runs; the counter within one millisecond.
    static QAtomicInteger<qint64> last = 0;
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (;;) {
        const qint64 previous = last.loadRelaxed();
        // With last at 1000 and now 1000, the next session is 1001; with now 1005, it is 1005. The
        // compare-and-set retries when another thread moved last in between.
        const qint64 next = std::max(now, previous + 1);
        if (last.testAndSetRelaxed(previous, next)) return next;
    }
}

// The INSERT…SELECT copies category, type and exam type from the bank, so an id missing from
// subject inserts nothing. Answering the same question again in the same session overwrites that
// session's row instead of adding one. Only a settled answer changes the mistakes book.
void recordAnswer(Connection& conn, const Answer& a) {
    ensureTables(conn);
    Query q(&conn);
    q.setSql({QStringLiteral("INSERT INTO learnAnswer (session, subid, sortid, subtype, examType, isRight, place, answeredAt)"
                             " SELECT ?, subid, sortid, subtype, examType, ?, ?, ? FROM subject WHERE subid = ?"
                             " ON CONFLICT (session, subid) DO UPDATE SET isRight = excluded.isRight,"
                             " place = excluded.place, answeredAt = excluded.answeredAt")},
             {a.session, a.right ? 1 : 0, int(a.place), seconds(a.at), a.subid});
    q.ExecSQL();
    if (q.rowsAffected() == 0 || !a.settled) return; // the bank no longer has the question, or not yet
    // A wrong answer adds the question with a zero streak, or resets the streak of a question
    // already listed.
    if (!a.right) {
        run(conn,
            QStringLiteral("INSERT INTO mistakeBook (subid, rightInARow, lastSession, addedAt) VALUES (?, 0, ?, ?)"
                           " ON CONFLICT (subid) DO UPDATE SET rightInARow = 0, lastSession = excluded.lastSession"),
            {a.subid, a.session, seconds(a.at)});
        return;
    }
    // A right answer counts at most once per session: with a streak of 1, a right answer in a new
    // session makes it 2, while another right answer in the same session leaves it at 2. Questions
    // not in the book match no row.
    run(conn,
        QStringLiteral("UPDATE mistakeBook SET rightInARow = rightInARow + 1, lastSession = ?"
                       " WHERE subid = ? AND lastSession <> ?"),
        {a.session, a.subid, a.session});
    // Once the streak reaches kRetireAfter, the question leaves the mistakes book.
    run(conn, QStringLiteral("DELETE FROM mistakeBook WHERE subid = ? AND rightInARow >= ?"), {a.subid, kRetireAfter});
}

void withdrawAnswer(Connection& conn, qint64 session, int subid) {
    if (!hasTables(conn)) return; // nothing recorded yet
    run(conn, QStringLiteral("DELETE FROM learnAnswer WHERE session = ? AND subid = ?"), {session, subid});
}

// Types other than 3 are settled at once. For a multiple-choice key "ABD", the answer "AB" is not
// settled yet; "ABD" is settled; and "AC" is settled because C is outside the key. An empty answer
// is never settled.
bool isSettled(int type, const QString& given, const QString& key) {
    if (type != 3) return true;
    if (given.isEmpty()) return false;
    for (const QChar c : given)
        if (!key.contains(c)) return true; // a letter outside the key: wrong whatever comes next
    return given.size() >= key.size();
}

void recordExam(Connection& conn, const Exam& e) {
    ensureTables(conn);
    run(conn,
        QStringLiteral("INSERT INTO learnExam (takenAt, licId, subject, setNo, score, passed, seconds,"
                       " rightCount, wrongCount, unanswered) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {seconds(e.at), e.licId, e.subject, e.setNo, e.score, e.passed ? 1 : 0, e.seconds, e.right, e.wrong,
         e.unanswered});
}

// A limit of zero or less binds -1, which SQLite's LIMIT treats as no limit. Results come newest
// first, and exams taken in the same second are ordered by id, newest first.
QVector<Exam> history(Connection& conn, int limit) {
    if (!hasTables(conn)) return {};
    Query q(&conn);
    q.setSql({QStringLiteral("SELECT takenAt, licId, subject, setNo, score, passed, seconds, rightCount,"
                             " wrongCount, unanswered FROM learnExam ORDER BY takenAt DESC, id DESC LIMIT ?")},
             {limit > 0 ? limit : -1});
    q.Open();
    QVector<Exam> out;
    out.reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        Exam e;
        e.at = QDateTime::fromSecsSinceEpoch(q.field(QStringLiteral("takenAt")).toLongLong());
        e.licId = q.text(QStringLiteral("licId"));
        e.subject = q.integer(QStringLiteral("subject"));
        e.setNo = q.integer(QStringLiteral("setNo"));
        e.score = q.integer(QStringLiteral("score"));
        e.passed = q.integer(QStringLiteral("passed")) != 0;
        e.seconds = q.integer(QStringLiteral("seconds"));
        e.right = q.integer(QStringLiteral("rightCount"));
        e.wrong = q.integer(QStringLiteral("wrongCount"));
        e.unanswered = q.integer(QStringLiteral("unanswered"));
        out.append(e);
    }
    return out;
}

namespace {
// The recent answers of one subject, grouped by category (and type when byType).
Query recentGroups(Connection& conn, int subject, int recent, bool byType) {
    Query q(&conn);
    // The grouping is one of two fixed texts, never input.
    const QString groups = byType ? QStringLiteral("r.sortid, r.subtype") : QStringLiteral("r.sortid");
    // The inner query takes the `recent` latest answers of the subject by id, then groups them.
    // When grouping by category only, the type column is the constant 0. The LEFT JOIN keeps
    // categories missing from sort, giving them an empty name.
    q.setSql({QStringLiteral("SELECT r.sortid AS sortid, %1 AS type, coalesce(s.sortName, '') AS name,"
                             " sum(r.isRight) AS rightCount, count(*) AS total"
                             " FROM (SELECT sortid, subtype, isRight FROM learnAnswer WHERE examType = ?"
                             " ORDER BY id DESC LIMIT ?) r LEFT JOIN sort s ON s.sortID = r.sortid"
                             " GROUP BY %2 ORDER BY %2")
                  .arg(byType ? QStringLiteral("r.subtype") : QStringLiteral("0"), groups)},
             {subject, recent});
    q.Open();
    // The query is returned open and positioned for reading.
    return q;
}

Accuracy accuracyOf(const Query& q) {
    Accuracy a;
    a.sortId = q.integer(QStringLiteral("sortid"));
    a.type = q.integer(QStringLiteral("type"));
    a.name = q.text(QStringLiteral("name"));
    a.right = q.integer(QStringLiteral("rightCount"));
    a.total = q.integer(QStringLiteral("total"));
    return a;
}
} // namespace

// Orders the categories by smoothed(), lowest first. The stable sort keeps equal values in sortid
// order.
QVector<Accuracy> categoryAccuracy(Connection& conn, int subject, int recent) {
    if (!hasTables(conn)) return {};
    Query q = recentGroups(conn, subject, recent, false);
    QVector<Accuracy> out;
    for (q.First(); !q.Eof(); q.Next()) out.append(accuracyOf(q));
    std::stable_sort(out.begin(), out.end(),
                     [](const Accuracy& a, const Accuracy& b) { return a.smoothed() < b.smoothed(); });
    return out;
}

// The result is keyed by category and type. Missing cells simply have no entry.
QHash<QPair<int, int>, Accuracy> cellAccuracy(Connection& conn, int subject, int recent) {
    if (!hasTables(conn)) return {};
    Query q = recentGroups(conn, subject, recent, true);
    QHash<QPair<int, int>, Accuracy> out;
    for (q.First(); !q.Eof(); q.Next()) {
        const Accuracy a = accuracyOf(q);
        out.insert({a.sortId, a.type}, a);
    }
    return out;
}

QVector<Mistake> mistakes(Connection& conn) {
    if (!hasTables(conn)) return {};
    Query q(&conn);
    q.setSql({QStringLiteral("SELECT subid, rightInARow FROM mistakeBook ORDER BY addedAt, subid")});
    q.Open();
    QVector<Mistake> out;
    for (q.First(); !q.Eof(); q.Next())
        out.append({q.integer(QStringLiteral("subid")), q.integer(QStringLiteral("rightInARow"))});
    return out;
}

bool isFavourite(Connection& conn, int subid) {
    if (!hasTables(conn)) return false;
    Query q(&conn);
    q.setSql({QStringLiteral("SELECT count(*) AS n FROM favourite WHERE subid = ?")}, {subid});
    q.Open();
    return q.integer(QStringLiteral("n")) > 0;
}

// INSERT OR IGNORE keeps the first addedAt when a question is starred again, so its place in the
// favourites order does not change.
void setFavourite(Connection& conn, int subid, bool favourite) {
    ensureTables(conn);
    if (favourite)
        run(conn, QStringLiteral("INSERT OR IGNORE INTO favourite (subid, addedAt) VALUES (?, ?)"),
            {subid, QDateTime::currentSecsSinceEpoch()});
    else
        run(conn, QStringLiteral("DELETE FROM favourite WHERE subid = ?"), {subid});
}

QVector<int> favourites(Connection& conn) {
    if (!hasTables(conn)) return {};
    Query q(&conn);
    q.setSql({QStringLiteral("SELECT subid FROM favourite ORDER BY addedAt, rowid")});
    q.Open();
    QVector<int> out;
    for (q.First(); !q.Eof(); q.Next()) out.append(q.integer(QStringLiteral("subid")));
    return out;
}

// Each ratio row yields up to three cells; pdt, xzt and dxt stand for types 1, 2 and 3, and a type
// is kept only when its count is positive. A row with pdt 5, xzt 0 and dxt 2 gives cells (sort, 1,
// 5) and (sort, 3, 2).
QVector<PassEstimate::Cell> planCells(Connection& conn, const QString& licId, int planExamType) {
    Query q(&conn);
    q.setSql({QStringLiteral("SELECT sortId, pdt, xzt, dxt FROM ratio WHERE licId = ? AND examType = ? ORDER BY rowid")},
             {licId, planExamType});
    q.Open();
    QVector<PassEstimate::Cell> cells;
    for (q.First(); !q.Eof(); q.Next()) {
        const int sortId = q.integer(QStringLiteral("sortId"));
        const char* columns[] = {"pdt", "xzt", "dxt"};
        for (int type = 1; type <= 3; ++type) {
            const int count = q.integer(QString::fromLatin1(columns[type - 1]));
            if (count > 0) cells.append({sortId, type, count});
        }
    }
    return cells;
}

PassEstimate::Result passChance(Connection& conn, const QString& licId, int planExamType,
                                const PassEstimate::Options& options) {
    // A plan exam type of 1 reads answers of subject 1; any other value reads subject 2.
    const int subject = planExamType == 1 ? 1 : 2;
    PassEstimate::EvidenceMap evidence;
    const auto cells = cellAccuracy(conn, subject);
    for (auto c = cells.cbegin(); c != cells.cend(); ++c) evidence.insert(c.key(), {c->right, c->total});
    return PassEstimate::estimate(planCells(conn, licId, planExamType), evidence, options);
}

// Empties the exam, answer and mistakes-book tables in one transaction. Favourites and the tables
// themselves remain.
void clear(Connection& conn) {
    if (!hasTables(conn)) return; // nothing recorded yet
    Transaction t(&conn);
    for (const QString& table : {QStringLiteral("learnExam"), QStringLiteral("learnAnswer"), QStringLiteral("mistakeBook")})
        run(conn, QStringLiteral("DELETE FROM ") + table);
    t.commit();
}

} // namespace Record
