// A synthetic question bank of any size in a temporary program folder, for benchmarks: the
// sample bank's categories and plans, questions spread over them, titles enciphered.
#pragma once

#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/StoredText.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>
#include <sqlite3.h>

// Builds its whole bank in the constructor and undoes its global settings in the destructor.
// Between the two, `folder()` and `module()` give the program folder and the data module that the
// benchmarks point the program at.
class SyntheticBank {
public:
    // Creates and closes an empty database file first, so that Exam.db exists in the folder before
    // the data module opens it. The program folder is overridden before the module is created, so
    // the module works in this temporary folder.
    explicit SyntheticBank(int questions) {
        const QString path = dir_.filePath(QStringLiteral("Exam.db"));
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(db);
        QDir(dir_.path()).mkpath(QStringLiteral("upload"));
        QDir(dir_.path()).mkpath(QStringLiteral("flash"));
        ProgramFolder::override(dir_.path());
        ado_ = std::make_unique<Tado>();
        ado_->DataModuleCreate();
        Connection& c = ado_->UniConn;
        // The schema and every row go in one transaction, committed once after the last question.
        c.exec(QStringLiteral("BEGIN"));
        for (const QString& s : Schema::statements()) c.exec(s);
        Query q(&c);
        // Subject one uses sort ids 1 to 7 and subject four uses 11 to 17; the question loop below
        // cycles through these same arrays.
        const int sorts1[] = {1, 2, 3, 4, 5, 6, 7}, sorts4[] = {11, 12, 13, 14, 15, 16, 17};
        for (int s : sorts1) insert(q, "INSERT INTO sort VALUES (?, ?)", {s, QStringLiteral("科目一分类%1").arg(s)});
        for (int s : sorts4) insert(q, "INSERT INTO sort VALUES (?, ?)", {s, QStringLiteral("科目四分类%1").arg(s)});
        const QString classes[] = {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1"), QStringLiteral("D")};
        for (const QString& lic : classes) {
            if (lic == QLatin1String("D")) {
                // The plan arguments are licence, exam type, sort, then the judgement, choice and
                // multi-choice counts. For D this gives 8+6+3+3 = 20 judgement and 10+8+5+7 = 30
                // choice questions.
                plan(q, lic, 1, 1, 8, 10, 0); plan(q, lic, 1, 2, 6, 8, 0); plan(q, lic, 1, 3, 3, 5, 0); plan(q, lic, 1, 7, 3, 7, 0);
            } else {
                // A2 adds sort 5 and A1 adds sort 6 as a fifth category. Both that branch and the
                // C1 branch total 40 judgement and 60 choice questions, which is 100.
                const int extra = lic == QLatin1String("A2") ? 5 : lic == QLatin1String("A1") ? 6 : 0;
                if (extra) {
                    plan(q, lic, 1, 1, 13, 18, 0); plan(q, lic, 1, 2, 9, 13, 0); plan(q, lic, 1, 3, 8, 12, 0);
                    plan(q, lic, 1, 4, 4, 7, 0); plan(q, lic, 1, extra, 6, 10, 0);
                } else {
                    plan(q, lic, 1, 1, 15, 20, 0); plan(q, lic, 1, 2, 10, 15, 0); plan(q, lic, 1, 3, 10, 15, 0);
                    plan(q, lic, 1, 4, 5, 10, 0);
                }
            }
            // Every licence gets the same subject-four plan under exam type 3: 20 judgement, 20
            // choice and 10 multi-choice questions.
            plan(q, lic, 3, 11, 4, 4, 2); plan(q, lic, 3, 12, 4, 4, 2); plan(q, lic, 3, 13, 3, 3, 1);
            plan(q, lic, 3, 14, 2, 2, 1); plan(q, lic, 3, 15, 3, 3, 2); plan(q, lic, 3, 16, 2, 2, 1);
            plan(q, lic, 3, 17, 2, 2, 1);
        }
        // The fixed seed makes the errorTimes values the same in every run.
        QRandomGenerator random(7);
        q.setSql({QStringLiteral("INSERT INTO subject (subid, sortid, subtype, subtitle, info, opta, optb, optc, optd,"
                                 " subpic, subflash, answer, dhlj, sybz, examType, errorTimes, errorSign)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, ?, NULL, ?, ?, ?, 0)")});
        // Every question gets this one enciphered title.
        const QString title = EncodeStoredText(QStringLiteral("驾驶机动车在道路上行驶时，遇到这种情况应当怎样做？"));
        int id = 0;
        for (int i = 0; i < questions; ++i) {
            // Skips the marker's subid, so no question takes the id reserved for the marker row.
            if (++id == Schema::kMarkerSubId) ++id;
            // Even i goes to subject one (examType 1) and odd i to subject four (examType 2). The
            // sort advances every two questions and the type every fourteen. For example, i = 14
            // gives sort 1 with type 2, and i = 15 gives sort 11 with type 2.
            const bool one = i % 2 == 0;
            const int sort = one ? sorts1[(i / 2) % 7] : sorts4[(i / 2) % 7];
            const int type = one ? 1 + (i / 14) % 2 : 1 + (i / 14) % 3;
            q.Params = {id, sort, type, title, QStringLiteral("解释"), QStringLiteral("甲"), QStringLiteral("乙"),
                        QStringLiteral("丙"), QStringLiteral("丁"), type == 3 ? QStringLiteral("AB") : QStringLiteral("A"),
                        0, one ? 1 : 2, int(random.bounded(20000))};
            q.ExecSQL();
        }
        c.exec(QStringLiteral("COMMIT"));
        // Gathers table statistics after the bulk load, for the query planner.
        c.exec(QStringLiteral("ANALYZE"));
    }
    // Clears the global module pointer and the folder override, so nothing keeps pointing into the
    // temporary folder that is about to be removed.
    ~SyntheticBank() {
        ado_.reset();
        setAdo(nullptr);
        ProgramFolder::override(QString());
    }
    QString folder() const { return dir_.path(); }
    Tado& module() { return *ado_; }

private:
    static void insert(Query& q, const char* sql, const QVariantList& params) {
        q.setSql({QLatin1String(sql)}, params);
        q.ExecSQL();
    }
    // The function's argument order (licence, exam type first) differs from the column order of
    // the INSERT.
    static void plan(Query& q, const QString& lic, int examType, int sort, int pdt, int xzt, int dxt) {
        insert(q, "INSERT INTO ratio (sortId, pdt, xzt, dxt, licId, examType) VALUES (?, ?, ?, ?, ?, ?)",
               {sort, pdt, xzt, dxt, lic, examType});
    }

    // Declared before `ado_`, so it is destroyed after it; the folder and its Exam.db go last.
    QTemporaryDir dir_;
    std::unique_ptr<Tado> ado_;
};
