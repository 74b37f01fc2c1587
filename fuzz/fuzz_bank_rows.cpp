// A bank whose subject, sort and ratio rows come from the input (any value, any SQLite type),
// read the way the program reads it: a paper drawn by the plan or a practice set loaded, each
// question decoded as the question display decodes it, answered, counted and handed in.
// Errors the program reports (AppError) are fine; a crash, undefined behaviour, a paper half
// kept, a media path outside its folder, or a hand-in half done or marking another question than
// the one answered wrongly is a finding.
//
// Input: a flags byte (1: subid apart from rowid, 2: practice set), the class code, the plan
// code, the set number and the paper's length, then rows: a table byte (0 subject, 1 sort,
// 2 ratio, 3 end) and one value per column (a type byte: 0 NULL, 1 integer, 2 real, 3 text,
// 4 blob; then the value). Run with FUZZ_SEED_FROM=Exam.db FUZZ_SEED_TO=folder to turn a bank
// into seeds.
#include "FuzzSupport.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "exam/Paper.h"
#include "view/QuestionView.h"

#include <QDir>

#include <cstdlib>

namespace {

struct Table {
    const char* name;
    QStringList columns;
};

const Table kTables[] = {
    {"subject",
     {"subid", "sortid", "subtype", "subtitle", "info", "opta", "optb", "optc", "optd", "subpic",
      "subflash", "answer", "dhlj", "sybz", "examType", "errorTimes", "errorSign"}},
    {"sort", {"sortID", "sortName"}},
    {"ratio", {"sortId", "pdt", "xzt", "dxt", "licId", "examType"}},
};

QVariant readValue(Fuzz::Reader& in) {
    switch (in.byte() % 5) {
    case 1:
        return QVariant(qlonglong(in.int64()));
    case 2:
        return QVariant(in.real());
    case 3:
        return QVariant(QString::fromUtf8(in.bytes()));
    case 4:
        return QVariant(in.bytes());
    default:
        return QVariant();
    }
}

void writeValue(Fuzz::Writer& out, const QVariant& v) {
    if (v.isNull()) {
        out.byte(0);
    } else if (v.typeId() == QMetaType::LongLong) {
        out.byte(1);
        out.int64(v.toLongLong());
    } else if (v.typeId() == QMetaType::Double) {
        out.byte(2);
        out.real(v.toDouble());
    } else if (v.typeId() == QMetaType::QByteArray) {
        out.byte(4);
        out.bytes(v.toByteArray());
    } else {
        out.byte(3);
        out.bytes(v.toString().toUtf8());
    }
}

QString insertSql(const Table& t) {
    QStringList marks;
    for (int i = 0; i < t.columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(t.name), t.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

qlonglong scalar(Connection& conn, const QString& sql, const QVariantList& params = {}) {
    Query q(&conn);
    q.setSql({sql}, params);
    q.Open();
    return q.field(QStringLiteral("n")).toLongLong();
}

// A media path is empty or names a file directly inside the folder.
void checkConfined(const QString& path, const QString& folder) {
    if (path.isEmpty()) return;
    const QString base = ProgramFolder::file(folder);
    if (!path.startsWith(base)) __builtin_trap();
    const QString name = path.mid(base.size());
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") ||
        name == QLatin1String("."))
        __builtin_trap();
}

void answerAndHandIn(Connection& conn, Fuzz::Reader& in, int needed) {
    Query paper(&conn), write(&conn);
    paper.setSql(
        {QStringLiteral("select * from notes where noteId between 1 and ? order by noteId")},
        {needed});
    paper.Open();
    int number = 0;
    for (paper.First(); !paper.Eof(); paper.Next()) {
        const QuestionRow row = QuestionRow::read(paper);
        QuestionView::titleText(++number, row.subTitle);
        QuestionView::bracketTypeText(row.subType);
        checkConfined(MediaPaths::picture(row.subpic), QStringLiteral("upload/"));
        for (const QString& suffix : {QStringLiteral(".html"), QStringLiteral("x.html")})
            checkConfined(MediaPaths::animation(row.dhlj, suffix), QStringLiteral("flash/"));
        QString da;
        switch (in.byte() % 6) {
        case 0:
            da = row.answer;
            break;
        case 1:
            da = QStringLiteral("A");
            break;
        case 2:
            da = QStringLiteral("B");
            break;
        case 3:
            da = QStringLiteral("ABCD");
            break;
        case 4:
            da = QString::fromUtf8(in.bytes());
            break;
        default:
            continue; // left unanswered
        }
        // the sheet shows the answer and reads the caption back
        if (da != QStringLiteral("√") && da != QLatin1String("X") &&
            QuestionView::storedAnswer(QuestionView::shownAnswer(row.subType, da)) != da)
            __builtin_trap();
        if (Paper::storeAnswer(write, paper.integer(QStringLiteral("noteId")), da) != 1)
            __builtin_trap();
    }

    Query sql(&conn), note(&conn);
    try {
        const Paper::Counts c = Paper::count(sql);
        Paper::score(c.right, needed);
        if (c.unanswered < 0) __builtin_trap();
    } catch (const AppError&) {
    }
    const QString signs = QStringLiteral("select count(*) AS n from subject where errorSign=1");
    const qlonglong before = scalar(conn, signs);
    try {
        Paper::markWrongQuestions(note, sql);
        // every wrong answer's question is marked
        if (scalar(conn, QStringLiteral(
                             "select count(*) AS n from notes n join subject s on s.subid=n.subid"
                             " where n.answer<>n.da and n.da<>'' and s.errorSign IS NOT 1")) != 0)
            __builtin_trap();
    } catch (const AppError&) {
        if (scalar(conn, signs) != before) __builtin_trap(); // a failed hand-in marks nothing
    }
}

void run(Fuzz::Reader& in) {
    const uint8_t flags = in.byte();
    const bool apart = flags & 1, set = flags & 2;
    const QString classCode = QString::fromUtf8(in.bytes());
    const int plan = int(in.int64());
    const int sybz = int(in.int64());
    const int needed = std::max<int>(1, in.byte());

    Connection conn;
    conn.open(QStringLiteral(":memory:"));
    for (QString statement : Schema::statements()) {
        if (apart)
            statement.replace(QStringLiteral("subid INTEGER PRIMARY KEY"),
                              QStringLiteral("subid INTEGER"));
        conn.exec(statement);
    }
    Query insert(&conn);
    for (int rows = 0; rows < 400 && !in.atEnd(); ++rows) {
        const int table = in.byte() % 4;
        if (table == 3) break;
        QVariantList values;
        for (int i = 0; i < kTables[table].columns.size(); ++i)
            values << readValue(in);
        try {
            insert.setSql({insertSql(kTables[table])}, values);
            insert.ExecSQL();
        } catch (const DbError&) {
            // a value the table refuses (a second subid, NULL where NOT NULL): the row is left out
        }
    }

    Query Q_sort(&conn), Q_subject(&conn), Q_note(&conn);
    Paper::emptyPaper(Q_note);
    bool kept = false;
    try {
        const int arrived =
            set ? Paper::startSetPaper(Q_subject, Q_note, sybz, needed)
                : Paper::startExamPaper(Q_sort, Q_subject, Q_note, classCode, plan, needed);
        kept = set ? arrived >= needed : arrived == needed;
    } catch (const AppError&) {
    }
    // a paper is kept whole, with its marker row last, or not at all
    const qlonglong rows = scalar(conn, QStringLiteral("select count(*) AS n from notes"));
    if (rows != (kept ? needed + 1 : 0)) __builtin_trap();
    if (!kept) return;
    if (scalar(conn, QStringLiteral("select subid AS n from notes where noteId=?"), {needed + 1}) !=
        Schema::kMarkerSubId)
        __builtin_trap();
    answerAndHandIn(conn, in, needed);
}

// Seeds: the sample bank's categories, one plan scaled down to one question per planned
// type and category with the questions it draws from, and the first questions of a practice set.
void makeSeeds(const QString& bankPath, const QString& folder) {
    Connection conn;
    conn.open(bankPath);
    QDir().mkpath(folder);
    auto rowsOf = [&](Fuzz::Writer& out, int table, const QString& where,
                      const QVariantList& params) {
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT %1 FROM %2 %3")
                      .arg(kTables[table].columns.join(QLatin1Char(',')),
                           QLatin1String(kTables[table].name), where)},
                 params);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            out.byte(uint8_t(table));
            for (const QString& c : kTables[table].columns)
                writeValue(out, q.field(c));
        }
    };
    auto header = [](Fuzz::Writer& out, uint8_t flags, const QString& lic, int plan, int sybz,
                     int needed) {
        out.byte(flags);
        out.bytes(lic.toUtf8());
        out.int64(plan);
        out.int64(sybz);
        out.byte(uint8_t(needed));
    };
    auto save = [&](const Fuzz::Writer& out, const QString& name) {
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(out.data()) != out.data().size()) std::exit(1);
    };
    const QString one = QStringLiteral("WHERE sortid=? AND subtype=? AND errorTimes>5000 LIMIT 2");
    for (const auto& [lic, plan] :
         {std::pair{QStringLiteral("C1"), 1}, std::pair{QStringLiteral("D"), 3}}) {
        Query r(&conn);
        r.setSql({QStringLiteral(
                     "SELECT sortId, pdt, xzt, dxt FROM ratio WHERE licId=? AND examType=?")},
                 {lic, plan});
        r.Open();
        struct PlanRow {
            QVariant sortId;
            int counts[3];
        };
        QList<PlanRow> rows;
        int needed = 0;
        for (r.First(); !r.Eof(); r.Next()) {
            PlanRow p{r.field(QStringLiteral("sortId")),
                      {r.integer(QStringLiteral("pdt")) > 0, r.integer(QStringLiteral("xzt")) > 0,
                       r.integer(QStringLiteral("dxt")) > 0}};
            for (const int c : p.counts)
                needed += c;
            rows << p;
        }
        // both kinds of bank: subid as the rowid, and subid an ordinary column
        for (const uint8_t apart : {0, 1}) {
            Fuzz::Writer seed;
            header(seed, apart, lic, plan, 0, needed);
            rowsOf(seed, 1, QString(), {});
            for (const PlanRow& p : rows) {
                seed.byte(2);
                writeValue(seed, p.sortId);
                for (const int c : p.counts)
                    writeValue(seed, QVariant(qlonglong(c)));
                writeValue(seed, QVariant(lic));
                writeValue(seed, QVariant(qlonglong(plan)));
                for (int type = 1; type <= 3; ++type)
                    if (p.counts[type - 1]) rowsOf(seed, 0, one, {p.sortId, type});
            }
            seed.byte(3);
            for (int i = 0; i < needed; ++i)
                seed.byte(uint8_t(i));
            save(seed, QStringLiteral("plan-%1-%2-%3").arg(lic).arg(plan).arg(apart));
        }
    }
    Fuzz::Writer set;
    header(set, 3, QString(), 0, 1, 12);
    rowsOf(set, 1, QString(), {});
    rowsOf(set, 0, QStringLiteral("WHERE sybz=? LIMIT 12"), {1});
    set.byte(3);
    for (int i = 0; i < 12; ++i)
        set.byte(uint8_t(i));
    save(set, QStringLiteral("set-1"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ProgramFolder::override(Fuzz::scratch());
    const QByteArray from = qgetenv("FUZZ_SEED_FROM"), to = qgetenv("FUZZ_SEED_TO");
    if (!from.isEmpty() && !to.isEmpty()) {
        makeSeeds(QString::fromLocal8Bit(from), QString::fromLocal8Bit(to));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Reader in(data, size);
    run(in);
    return 0;
}
