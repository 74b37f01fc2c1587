/*
 * Writes answers together with their learner-record entries. Single answers go through record and
 * storeOnPaper, while handIn and endPractice record a whole paper or practice at once through
 * settleAll.
 */
#include "exam/RecordedAnswer.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "exam/Paper.h"

namespace RecordedAnswer {
namespace {
// Records every answered row of a query with the columns subid, type, answer and da, settled.
void settleAll(Connection& conn, Query& rows, qint64 session, Record::Place place) {
    for (rows.First(); !rows.Eof(); rows.Next()) {
        Record::Answer a;
        a.session = session;
        a.subid = rows.integer(QStringLiteral("subid"));
        // An answer is right only when the stored da text equals the key text exactly.
        a.right = rows.text(QStringLiteral("da")) == rows.text(QStringLiteral("answer"));
        a.place = place;
        Record::recordAnswer(conn, a);
    }
}
} // namespace

void record(Connection& conn, const Given& g) {
    // An emptied answer withdraws the session's record for the question instead of recording it as
    // wrong.
    if (g.da.isEmpty()) {
        Record::withdrawAnswer(conn, g.session, g.subid);
        return;
    }
    Record::Answer a;
    a.session = g.session;
    a.subid = g.subid;
    a.right = g.da == g.key;
    a.place = g.place;
    a.settled = Record::isSettled(g.type, g.da, g.key);
    Record::recordAnswer(conn, a);
}

int storeOnPaper(Query& q, int noteId, const Given& given, const std::function<void()>& between) {
    Connection* conn = q.connection();
    Transaction t(conn);
    const int changed = Paper::storeAnswer(q, noteId, given.da);
    // Returning before the commit leaves the transaction uncommitted, so a vanished row records
    // nothing.
    if (changed == 0) return 0;
    if (between) between();
    record(*conn, given);
    t.commit();
    return changed;
}

void handIn(Connection& conn, const Record::Exam& exam, qint64 session, Record::Place place) {
    Record::ensureTables(conn);
    Transaction t(&conn);
    Query rows(&conn);
    // Only answered question rows are settled; blank da and the marker row are left out.
    rows.setSql(
        {QStringLiteral(
            "SELECT subid, answer, da FROM notes WHERE da <> ? AND subid <> ? ORDER BY noteId")},
        {QString(QLatin1String("")), Schema::kMarkerSubId});
    rows.Open();
    settleAll(conn, rows, session, place);
    Record::recordExam(conn, exam);
    t.commit();
}

void endPractice(Connection& conn, qint64 session, Record::Place place) {
    Record::ensureTables(conn);
    Transaction t(&conn);
    Query rows(&conn);
    // subId is aliased to subid, the column name settleAll reads.
    rows.setSql({QStringLiteral("SELECT subId AS subid, answer, da FROM Exercise WHERE da <> ?")},
                {QString(QLatin1String(""))});
    rows.Open();
    settleAll(conn, rows, session, place);
    t.commit();
}

} // namespace RecordedAnswer
