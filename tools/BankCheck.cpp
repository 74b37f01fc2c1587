/*
 * Checks an exam database file and its media folders, collecting one readable line per problem.
 * checkDatabase gives a Checker the open connection and the database's folder, then runs the
 * integrity pass. It stops early if a required table or column is missing, because the later
 * queries name those columns. Otherwise it checks in order: integer readability, each question
 * row, category consistency, the paper plans and the practice sets. Every pass appends to the
 * shared problems list through say, and media names are resolved against the folder holding the
 * database.
 */
#include "BankCheck.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/StoredText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace Bank {
namespace {

// A column the program reads as a whole number (Query::integer), the label of its rows in the
// report, and whether an empty value (read as 0) leaves the program able to use the row.
struct IntegerRead {
    // Table and column are pasted straight into SQL text by integers(), so they must be plain
    // identifiers.
    const char* table;
    const char* column;
    const char* label; // SQL expression naming the row
    // False makes integers() report a NULL in this column; true lets a NULL pass without a report.
    bool emptyUsable;
};

// Labels are SQL expressions evaluated per row; coalesce keeps a NULL key from turning the whole
// label NULL, since concatenating with NULL yields NULL in SQLite.
const char* const kQuestionLabel = "'question ' || coalesce(subid, 'NULL')";
const char* const kPlanLabel = "'plan row ' || coalesce(licId, 'NULL') || '/examType ' ||"
                               " coalesce(examType, 'NULL') || '/category ' || coalesce(sortId, 'NULL')";
// integers() runs one query per entry, so adding a column here adds it to the check.
const IntegerRead kIntegerReads[] = {
    {"subject", "subid", kQuestionLabel, false}, // exam sheet, marks, enlarge windows
    {"subject", "examType", kQuestionLabel, true}, // the wrong-question count of the main menu
    {"ratio", "sortId", kPlanLabel, true},       // drawing a paper
    {"ratio", "pdt", kPlanLabel, true},
    {"ratio", "xzt", kPlanLabel, true},
    {"ratio", "dxt", kPlanLabel, true},
    {"sort", "sortID", "'category ' || coalesce(sortID, 'NULL')", true}, // the category choosers
};

// A number as the check itself reads it: 64 bits wide, so that a value the program cannot read
// is reported as it is instead of wrapped into range.
qint64 wide(const Query& q, const QString& column) { return q.field(column).toLongLong(); }

// Holds the open connection, the growing problem list and the database's folder; checkDatabase
// sets folder and opens conn before calling any pass.
struct Checker {
    Connection conn;
    QStringList problems;
    QDir folder;

    void say(const QString& p) { problems << p; }

    // A damaged file opens and answers the first queries, then fails in the middle of an exam.
    void integrity() {
        Query q(&conn);
        q.setSql({QStringLiteral("PRAGMA integrity_check")});
        // If SQLite cannot even run the check, that is reported as damage and ends this pass.
        try {
            q.Open();
        } catch (const DbError& e) {
            say(QStringLiteral("the file is damaged: ") + e.message());
            return;
        }
        // one line: the first finding and how many follow, without SQLite's heading
        QStringList findings;
        // Each result row may hold several findings separated by newlines; blank lines and the
        // '*** in database' headings are dropped, and runs of whitespace are collapsed.
        for (q.First(); !q.Eof(); q.Next())
            for (const QString& f : q.text(QStringLiteral("integrity_check")).split(QLatin1Char('\n')))
                if (!f.trimmed().isEmpty() && !f.startsWith(QLatin1String("*** in database"))) findings << f.simplified();
        // A sound file yields exactly one finding, the word ok.
        if (findings == QStringList{QStringLiteral("ok")}) return;
        // Rows that gave no usable text still mean the check did not answer ok.
        if (findings.isEmpty()) findings << QStringLiteral("integrity check failed");
        QString line = QStringLiteral("the file is damaged: ") + findings.first();
        // Example: five findings give the first one followed by '(and 4 more findings)'.
        if (findings.size() > 1) line += QStringLiteral(" (and %1 more findings)").arg(findings.size() - 1);
        say(line);
    }

    // Every value the program reads as a whole number must be one it can read.
    void integers() {
        Query q(&conn);
        for (const IntegerRead& r : kIntegerReads) {
            const QString column = QLatin1String(r.column);
            // the candidates; the program's own reader decides
            q.setSql({QStringLiteral("SELECT %1 AS label, %2 AS value FROM %3 WHERE typeof(%2) <> 'integer'"
                                     " OR %2 NOT BETWEEN -2147483648 AND 2147483647")
                          .arg(QLatin1String(r.label), column, QLatin1String(r.table))});
            // The candidates are rows whose value is not a SQLite integer or lies outside 32 bits,
            // NULL and text included; the query only narrows the rows, and Query::integer below
            // decides which ones the program cannot read.
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                const QString id = q.text(QStringLiteral("label")) + QStringLiteral(": ");
                const QVariant value = q.field(QStringLiteral("value"));
                // The program reads NULL as 0, so it is a problem only for columns marked not
                // usable when empty.
                if (value.isNull()) {
                    if (!r.emptyUsable) say(id + QStringLiteral("%1 is empty").arg(column));
                    continue;
                }
                try {
                    q.integer(QStringLiteral("value"));
                } catch (const ConvertError&) {
                    // Whether the text still parses as a 64-bit number separates an out-of-range
                    // value from one that is not a number at all; example: 3000000000 gets the
                    // range message, '12a' the not-a-number message.
                    bool number = false;
                    value.toString().toLongLong(&number);
                    say(id + (number ? QStringLiteral("%1 %2 is outside the whole numbers the program reads"
                                                      " (-2147483648 to 2147483647)")
                                     : QStringLiteral("%1 '%2' is not a whole number"))
                                 .arg(column, value.toString()));
                }
            }
        }
    }

    // Reports each required table that is absent and each required column a table lacks, comparing
    // column names case-insensitively; returns false on any such problem.
    bool tablesComplete() {
        bool complete = true;
        Query q(&conn);
        for (const auto& t : Schema::requiredColumns()) {
            q.setSql({QStringLiteral("SELECT name FROM pragma_table_info(?)")}, {t.table});
            q.Open();
            if (q.IsEmpty()) {
                say(QStringLiteral("table %1 is missing").arg(t.table));
                complete = false;
                continue;
            }
            QSet<QString> have;
            for (q.First(); !q.Eof(); q.Next()) have.insert(q.text(QStringLiteral("name")).toLower());
            for (const QString& c : t.columns)
                if (!have.contains(c.toLower())) {
                    say(QStringLiteral("table %1 has no column %2").arg(t.table, c));
                    complete = false;
                }
        }
        return complete;
    }

    // Checks each question row in subid order: the reserved id, the answer against its type, the
    // options the answer names, the enciphered title, examType and the media files.
    void questions() {
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT subid, sortid, subtype, subtitle, opta, optb, optc, optd,"
                                 " answer, subpic, dhlj, examType, sybz FROM subject ORDER BY subid")});
        q.Open();
        static const QString letters = QStringLiteral("ABCD");
        for (q.First(); !q.Eof(); q.Next()) {
            const QString id = QStringLiteral("question %1: ").arg(q.text(QStringLiteral("subid")));
            if (q.text(QStringLiteral("subid")).toInt() == Schema::kMarkerSubId)
                say(id + QStringLiteral("subid 5000 is reserved for the paper's marker row"));
            // Read 64 bits wide so that a huge subtype is reported with its real value rather than
            // a wrapped one.
            const qint64 type = wide(q, QStringLiteral("subtype"));
            const QString answer = q.text(QStringLiteral("answer"));
            if (type < 1 || type > 3) {
                say(id + QStringLiteral("subtype %1 is not 1, 2 or 3").arg(q.text(QStringLiteral("subtype"))));
            } else if (type == 1 && answer != QLatin1String("A") && answer != QLatin1String("B")) {
                say(id + QStringLiteral("true/false answer '%1' is not A or B").arg(answer));
            } else if (type == 2 && (answer.size() != 1 || !letters.contains(answer))) {
                say(id + QStringLiteral("single-choice answer '%1' is not one letter A-D").arg(answer));
            } else if (type == 3) {
                // A multiple-choice key must have 2 to 4 letters, each in A-D and strictly above
                // the one before; example: ACD passes, CA and AAC fail.
                bool ok = answer.size() >= 2 && answer.size() <= 4;
                for (int i = 0; ok && i < answer.size(); ++i)
                    ok = letters.contains(answer[i]) && (i == 0 || answer[i] > answer[i - 1]);
                if (!ok)
                    say(id + QStringLiteral("multiple-choice answer '%1' is not 2-4 letters A-D in ascending order").arg(answer));
            }
            // Only single and multiple choice name options; each letter A-D maps to column
            // opta..optd, and letters outside A-D were already reported above and are skipped
            // here.
            if (type >= 2 && type <= 3) {
                for (const QChar c : answer) {
                    const int i = c.unicode() - 'A';
                    if (i >= 0 && i < 4 && q.text(QStringLiteral("opt") + QChar('a' + i)).trimmed().isEmpty())
                        say(id + QStringLiteral("the answer names option %1, which is empty").arg(c));
                }
            }
            const QString title = q.text(QStringLiteral("subtitle"));
            // The title is stored as hex, two digits per byte, so an odd length cannot decode.
            if (title.isEmpty() || title.size() % 2 != 0) {
                say(id + QStringLiteral("title is empty or has an odd number of hex digits"));
            } else {
                try {
                    bool ok = false;
                    // decodeBytes throws ConvertError on bad hex, while fromGbk reports through ok
                    // whether the bytes form valid GBK text.
                    StoredText::fromGbk(StoredText::decodeBytes(title), &ok);
                    if (!ok) say(id + QStringLiteral("title does not decode to GBK text"));
                } catch (const ConvertError& e) {
                    say(id + QStringLiteral("title is not valid hex: ") + e.message());
                }
            }
            const qint64 examType = wide(q, QStringLiteral("examType"));
            if (examType != 1 && examType != 2)
                say(id + QStringLiteral("examType %1 is not 1 or 2").arg(q.text(QStringLiteral("examType"))));
            // subpic and dhlj are passed as raw fields so MediaPaths::isEmpty can judge NULL and
            // blank values alike.
            media(id, q.field(QStringLiteral("subpic")), q.field(QStringLiteral("dhlj")));
        }
    }

    // A picture name must stay inside upload/, exist, and not be a link pointing out of upload/;
    // only the first of these that fails is reported.
    void media(const QString& id, const QVariant& subpic, const QVariant& dhlj) {
        if (!MediaPaths::isEmpty(subpic)) {
            const QString name = subpic.toString();
            const QString path = folder.filePath(QStringLiteral("upload/") + name);
            if (MediaPaths::leavesFolder(name))
                say(id + QStringLiteral("picture name '%1' leaves the upload folder").arg(name));
            else if (!QFile::exists(path))
                say(id + QStringLiteral("picture upload/%1 is missing").arg(name));
            else if (!MediaPaths::staysInFolder(folder.filePath(QStringLiteral("upload")), path))
                say(id + QStringLiteral("picture upload/%1 is a link that leaves the upload folder").arg(name));
        }
        if (!MediaPaths::isEmpty(dhlj)) {
            const QString name = dhlj.toString();
            // Each animation needs both NAME.html and NAMEx.html under flash/.
            for (const QString& suffix : {QStringLiteral(".html"), QStringLiteral("x.html")}) {
                const QString path = folder.filePath(QStringLiteral("flash/") + name + suffix);
                if (MediaPaths::leavesFolder(name + suffix))
                    say(id + QStringLiteral("animation name '%1' leaves the flash folder").arg(name));
                else if (!QFile::exists(path))
                    say(id + QStringLiteral("animation page flash/%1%2 is missing").arg(name, suffix));
                else if (!MediaPaths::staysInFolder(folder.filePath(QStringLiteral("flash")), path))
                    say(id + QStringLiteral("animation page flash/%1%2 is a link that leaves the flash folder")
                                 .arg(name, suffix));
                else
                    continue;
                // Reached only after a problem was reported, so each animation name gets at most
                // one report even when both pages are at fault.
                break;
            }
        }
    }

    // Cross-checks categories between the subject, ratio and sort tables, one query per rule, each
    // listing offenders in category order.
    void categories() {
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT sortid FROM subject GROUP BY sortid"
                                 " HAVING count(DISTINCT examType) > 1 ORDER BY sortid")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            say(QStringLiteral("category %1 holds questions of both subjects").arg(q.text(QStringLiteral("sortid"))));
        q.setSql({QStringLiteral("SELECT sortId FROM ratio GROUP BY sortId"
                                 " HAVING count(DISTINCT examType) > 1 ORDER BY sortId")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            say(QStringLiteral("category %1 is planned for both subjects").arg(q.text(QStringLiteral("sortId"))));
        // ratio examType 1 pairs with subject examType 1, and ratio examType 3 with subject
        // examType 2; a plan row whose category holds questions of the other subject is reported
        // once per category and examType.
        q.setSql({QStringLiteral(
            "SELECT DISTINCT r.sortId, r.examType FROM ratio r JOIN subject s ON s.sortid = r.sortId"
            " WHERE (r.examType = 1 AND s.examType <> 1) OR (r.examType = 3 AND s.examType <> 2)"
            " ORDER BY r.sortId")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            say(QStringLiteral("category %1 is planned for examType %2 but holds questions of the other subject")
                    .arg(q.text(QStringLiteral("sortId")), q.text(QStringLiteral("examType"))));
        // Lists each question category that has no row in table sort.
        q.setSql({QStringLiteral("SELECT DISTINCT sortid FROM subject WHERE sortid NOT IN"
                                 " (SELECT sortID FROM sort) ORDER BY sortid")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            say(QStringLiteral("category %1 of the questions is not in table sort").arg(q.text(QStringLiteral("sortid"))));
    }

    // Checks that each class's plan adds up to the paper length and that each plan row can be
    // filled from the bank.
    void plans() {
        Query q(&conn);
        const QStringList classes = {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1"), QStringLiteral("D")};
        for (const QString& lic : classes) {
            for (const int examType : {1, 3}) {
                // Example: C1, A2 and A1 papers for examType 1 total 100 questions; class D for
                // examType 1 and every class for examType 3 total 50.
                const int expected = (examType == 1 && lic != QLatin1String("D")) ? 100 : 50;
                q.setSql({QStringLiteral("SELECT coalesce(sum(pdt + xzt + dxt), 0) AS n FROM ratio"
                                         " WHERE licId = ? AND examType = ?")},
                         {lic, examType});
                q.Open();
                const qint64 n = wide(q, QStringLiteral("n"));
                if (n != expected)
                    say(QStringLiteral("plan of class %1, examType %2 adds up to %3, not %4")
                            .arg(lic).arg(examType).arg(n).arg(expected));
            }
        }
        q.setSql({QStringLiteral("SELECT licId, examType, sortId, pdt, xzt, dxt FROM ratio"
                                 " ORDER BY licId, examType, sortId")});
        q.Open();
        // A second query, so that the plan rows being walked in q stay open while each count runs.
        Query count(&conn);
        for (q.First(); !q.Eof(); q.Next()) {
            const qint64 wanted[3] = {wide(q, QStringLiteral("pdt")), wide(q, QStringLiteral("xzt")),
                                      wide(q, QStringLiteral("dxt"))};
            for (int type = 1; type <= 3; ++type) {
                // A zero or negative wish needs no questions; types 1-3 index pdt, xzt and dxt in
                // that order.
                if (wanted[type - 1] <= 0) continue;
                count.setSql({QStringLiteral("SELECT count(*) AS n FROM subject WHERE sortid = ?"
                                             " AND subtype = ? AND errorTimes > ?")},
                             {wide(q, QStringLiteral("sortId")), type, Schema::kDrawableErrorTimes});
                // Only questions with errorTimes above Schema::kDrawableErrorTimes count as
                // drawable; example: a row wanting 10 of type 2 in a category with 8 such
                // questions is reported.
                count.Open();
                const qint64 have = wide(count, QStringLiteral("n"));
                if (have < wanted[type - 1])
                    say(QStringLiteral("plan row %1/examType %2/category %3 wants %4 questions of type %5"
                                       " with errorTimes above 5000, the bank has %6")
                            .arg(q.text(QStringLiteral("licId")), q.text(QStringLiteral("examType")),
                                 q.text(QStringLiteral("sortId")))
                            .arg(wanted[type - 1]).arg(type).arg(have));
            }
        }
    }

    // Checks the practice sets named by a non-zero sybz: each set's range, the subject of its
    // questions and its size.
    void practiceSets() {
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT sybz, count(*) AS n, min(examType) AS lo, max(examType) AS hi"
                                 " FROM subject WHERE sybz <> 0 GROUP BY sybz")});
        q.Open();
        QHash<qint64, qint64> sizes;
        for (q.First(); !q.Eof(); q.Next()) {
            const qint64 set = wide(q, QStringLiteral("sybz"));
            sizes.insert(set, wide(q, QStringLiteral("n")));
            if (set < 0 || set > 26) say(QStringLiteral("practice set %1 is outside 1-26").arg(set));
            // Sets up to 10 belong to subject 1 and higher ones to subject 2; when both lo and hi
            // equal that subject, no question of the other subject is in the set.
            const int subject = set <= 10 ? 1 : 2;
            if (wide(q, QStringLiteral("lo")) != subject || wide(q, QStringLiteral("hi")) != subject)
                say(QStringLiteral("practice set %1 mixes in questions of the other subject").arg(set));
        }
        // Sets 1-5 and 11-20 have buttons the learner can click; the others only when filled.
        for (int set = 1; set <= 26; ++set) {
            // A set with no rows counts as size 0.
            const qint64 size = sizes.value(set, 0);
            // Example: set 3 must hold 100 questions and set 12 must hold 50; set 8 is checked
            // only when it holds any.
            const int expected = set <= 10 ? 100 : 50;
            const bool visible = set <= 5 || (set >= 11 && set <= 20);
            if ((visible || size > 0) && size != expected)
                say(QStringLiteral("practice set %1 holds %2 questions, not %3").arg(set).arg(size).arg(expected));
        }
    }
};

} // namespace

// Builds the report for one database; a missing file gives a single problem without opening
// anything.
QStringList checkDatabase(const QString& dbPath) {
    Checker c;
    // Set first, so the media checks resolve upload/ and flash/ beside the database.
    c.folder = QFileInfo(dbPath).absoluteDir();
    if (!QFileInfo::exists(dbPath)) return {QStringLiteral("%1 does not exist").arg(dbPath)};
    try {
        c.conn.open(dbPath);
        c.integrity();
        // Later passes select the required columns by name, so a missing one stops the check here
        // with the problems found so far.
        if (!c.tablesComplete()) return c.problems;
        c.integers();
        c.questions();
        c.categories();
        c.plans();
        c.practiceSets();
    } catch (const AppError& e) {
        c.say(QStringLiteral("database error: ") + e.message());
    }
    return c.problems;
}

} // namespace Bank
