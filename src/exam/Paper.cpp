/*
 * Builds and reads the paper in the notes table, through query objects the callers pass in. A
 * start fills notes from the bank, appends a marker row and blanks every da, all in one
 * transaction that commits only when enough questions arrived. A handed-in paper is then counted
 * by comparing da with answer, with the marker row excluded or taken off. A module-wide serial
 * counts the emptyings, so that an open sheet can notice its paper is gone.
 */
#include "exam/Paper.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Transaction.h"

namespace Paper {
namespace {
quint64 g_serial = 0;

// The insert and select column lists are joined into one INSERT … SELECT, so both must name the
// same columns in the same order.
const QString kInsertLine = QStringLiteral(
    "INSERT INTO NOTES (subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj)");
const QString kSelectLine = QStringLiteral(
    " select subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj");

// Runs a statement and returns rowsAffected, which is read before the query is closed again.
int execute(Query& q, const QStringList& lines, const QVariantList& params = {}) {
    q.Close();
    q.setSql(lines, params);
    q.ExecSQL();
    const int changed = q.rowsAffected();
    q.Close();
    return changed;
}

// Every count statement must alias its result AS fs, the only column read here.
int countOf(Query& q, const QStringList& lines, const QVariantList& params = {}) {
    q.Close();
    q.setSql(lines, params);
    q.Open();
    const int n = q.integer(QStringLiteral("fs"));
    q.Close();
    return n;
}

// Cuts a paper that came out longer than the sheet lays out.
void cutTo(Query& Q_note, int needed) {
    execute(Q_note, {QStringLiteral("DELETE FROM notes WHERE noteId>?")}, {needed});
}
} // namespace

int questionCount(bool subjectOne, const QString& classCode) {
    if (!subjectOne) return kShortPaper;
    return classCode == QLatin1String("D") ? kShortPaper : kLongPaper;
}

// With the pass mark of 90, 11 wrong of 100 leaves at most 89 right, and 6 wrong of 50 leaves at
// most 44 right, scored 88.
int failThreshold(int questionCount) { return questionCount == kShortPaper ? 6 : 11; }

quint64 serial() { return g_serial; }

void emptyPaper(Query& Q_note) {
    // The serial moves on at every call, even when notes was already empty.
    ++g_serial;
    execute(Q_note, {QStringLiteral("DELETE FROM notes")});
}

int DrawCategory(Query& Q_subject, int sortId, int count, int type) {
    return execute(Q_subject,
                   {QLatin1Char(' ') + kInsertLine, kSelectLine, QStringLiteral(" From subject "),
                    QStringLiteral(" Where subType=?"), QStringLiteral(" and sortid=?"),
                    QStringLiteral(" and errorTimes>?"), QStringLiteral(" ORDER BY RANDOM() limit ?")},
                   {type, sortId, Schema::kDrawableErrorTimes, count});
}

// The plan rows are read once and walked three times, so the paper holds all true/false questions
// first, then single choice, then multiple choice. A class or plan without ratio rows draws 0.
int DrawPaper(Query& Q_sort, Query& Q_subject, const QString& classCode, int planExamType) {
    Q_sort.Close();
    Q_sort.setSql({QStringLiteral("select sortId,pdt,xzt,dxt from ratio where licId=? and examType=?")},
                  {classCode, planExamType});
    Q_sort.Open();
    int drawn = 0;
    const char* counts[] = {"pdt", "xzt", "dxt"};
    for (int type = 1; type <= 3; ++type) {
        for (Q_sort.First(); !Q_sort.Eof(); Q_sort.Next())
            drawn += DrawCategory(Q_subject, Q_sort.integer(QStringLiteral("sortID")),
                                  Q_sort.integer(QLatin1String(counts[type - 1])), type);
    }
    Q_sort.Close();
    return drawn;
}

int LoadSet(Query& Q_subject, int sybz) {
    return execute(Q_subject, {kInsertLine, kSelectLine, QStringLiteral(" From subject where sybz=?")}, {sybz});
}

// The marker gets da 1 and is then blanked with every other row. It counts among the rows with da
// '', but never as wrong, and never as right because its answer is 1.
void addMarkerAndReset(Query& Q_note) {
    execute(Q_note, {QStringLiteral("INSERT INTO NOTES (Subid,answer,da)VALUES(?,1,1)")}, {Schema::kMarkerSubId});
    execute(Q_note, {QStringLiteral("UPDATE NOTES SET DA=?")}, {QString(QLatin1String(""))});
}

namespace {
enum class Longer { Cut, Refuse };

// With needed 100, a draw of 98 returns 98 and keeps nothing. A practice set of 105 is cut to 100
// and committed. A drawn exam paper of 105 returns 105 without a commit.
template <class Fill> int startPaper(Query& Q_note, int needed, Longer longer, Fill fill) {
    Transaction transaction(Q_note.connection());
    const int drawn = fill();
    if (drawn < needed || (drawn > needed && longer == Longer::Refuse))
        return drawn; // the transaction rolls back: notes stays as it was
    if (drawn > needed) cutTo(Q_note, needed);
    addMarkerAndReset(Q_note);
    transaction.commit();
    return drawn;
}
} // namespace

int startExamPaper(Query& Q_sort, Query& Q_subject, Query& Q_note, const QString& classCode,
                   int planExamType, int needed) {
    return startPaper(Q_note, needed, Longer::Refuse, [&] { return DrawPaper(Q_sort, Q_subject, classCode, planExamType); });
}

int startSetPaper(Query& Q_subject, Query& Q_note, int sybz, int needed) {
    return startPaper(Q_note, needed, Longer::Cut, [&] { return LoadSet(Q_subject, sybz); });
}

int questionRows(Query& q, int n) {
    return countOf(q, {QStringLiteral("select count(*) AS fs from notes where noteId between 1 and ? and subid<>?")},
                   {n, Schema::kMarkerSubId});
}

int storeAnswer(Query& q, int noteId, const QString& da) {
    return execute(q, {QStringLiteral("update notes set da=? where noteid=?")}, {da, noteId});
}

int wrongCount(Query& Q_sql) { return countOf(Q_sql, {QStringLiteral("select count(*) AS fs from notes where (answer<>da) and (da<>?)")}, {QString(QLatin1String(""))}); }

Counts count(Query& Q_sql) {
    Counts c;
    c.right = countOf(Q_sql, {QStringLiteral("select count(*) AS fs from notes where (answer=da)")});
    c.wrong = wrongCount(Q_sql);
    // The marker row is blanked at the start, hence the 1 taken off.
    c.unanswered = countOf(Q_sql, {QStringLiteral("select count(*) AS fs from notes where (da=?)")},
                           {QString(QLatin1String(""))}) - 1;
    if (c.unanswered < 0) c.unanswered = 0; // a paper without its marker row
    return c;
}

// 45 right of 50 gives 90, and 93 right of 100 gives 93.
int score(int right, int questionCount) { return questionCount == kShortPaper ? right * 2 : right; }

QStringList wrongListSql() { return {QStringLiteral("select * from notes where (answer<>da) and (da<>?)")}; }
QVariantList wrongListParams() { return {QString(QLatin1String(""))}; }

// The updates go through Q_sql while q_note walks the list, so this transaction covers them only
// when Q_sql shares q_note's connection.
int markWrongQuestions(Query& q_note, Query& Q_sql) {
    Transaction transaction(q_note.connection());
    q_note.Close();
    q_note.setSql(wrongListSql(), wrongListParams());
    q_note.Open();
    int marked = 0;
    // the paper row's subid as stored, so that it finds exactly the question it was copied from
    for (q_note.First(); !q_note.Eof(); q_note.Next())
        marked += execute(Q_sql, {QStringLiteral("update subject set errorSign=1 where subid=?")},
                          {q_note.field(QStringLiteral("subId"))});
    q_note.Close();
    transaction.commit();
    return marked;
}

} // namespace Paper
