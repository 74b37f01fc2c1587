// The tables of Exam.db, as the bank tool creates them.
#pragma once

#include <QString>
#include <QStringList>

namespace Schema {

// CREATE statements of the five tables and the indexes the program's queries use.
inline const QStringList& statements() {
    static const QStringList list = {
        QStringLiteral("CREATE TABLE sort (sortID INTEGER PRIMARY KEY, sortName TEXT NOT NULL)"),
        QStringLiteral(
            "CREATE TABLE subject (subid INTEGER PRIMARY KEY, sortid INTEGER,"
            " subtype INTEGER, subtitle TEXT, info TEXT, opta TEXT, optb TEXT,"
            " optc TEXT, optd TEXT, subpic TEXT, subflash TEXT, answer TEXT, dhlj TEXT,"
            " sybz INTEGER DEFAULT 0, examType INTEGER,"
            " errorTimes INTEGER DEFAULT 0, errorSign INTEGER DEFAULT 0)"),
        QStringLiteral("CREATE TABLE ratio (sortId INTEGER NOT NULL, pdt INTEGER NOT NULL,"
                       " xzt INTEGER NOT NULL, dxt INTEGER NOT NULL, licId TEXT NOT NULL,"
                       " examType INTEGER NOT NULL)"),
        QStringLiteral(
            "CREATE TABLE notes (noteId INTEGER PRIMARY KEY, subid INTEGER, sortid INTEGER,"
            " subtype INTEGER, subtitle TEXT, info TEXT, opta TEXT, optb TEXT, optc TEXT,"
            " optd TEXT, subpic TEXT, subflash TEXT, answer TEXT, dhlj TEXT, da TEXT)"),
        QStringLiteral(
            "CREATE TABLE Exercise (subId INTEGER, answer TEXT, da TEXT, subType INTEGER,"
            " subTitle TEXT, optA TEXT, optB TEXT, optC TEXT, optD TEXT, subPic TEXT, info TEXT,"
            " dhlj TEXT)"),
        QStringLiteral("CREATE INDEX subject_draw ON subject (sortid, subtype, errorTimes)"),
        QStringLiteral("CREATE INDEX subject_rank ON subject (examType, errorTimes)"),
        QStringLiteral("CREATE INDEX subject_set ON subject (sybz)"),
        QStringLiteral("CREATE INDEX subject_mark ON subject (errorSign)"),
        QStringLiteral("CREATE INDEX ratio_plan ON ratio (licId, examType)"),
        QStringLiteral("CREATE INDEX exercise_sub ON Exercise (subId)"),
    };
    return list;
}

// The bank's own facts beside its tables; today one row, ('version', N). A bank without it
// counts as version 0.
inline QString bankInfoStatement() {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS bankinfo (name TEXT PRIMARY KEY, value TEXT)");
}

// The learner's record beside the bank (exams and sets handed in, answers, the mistakes book,
// the favourites). Safe to run on a bank that has them; the program runs them on its first
// write when a bank lacks them.
inline const QStringList& learnerStatements() {
    static const QStringList list = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS learnExam (id INTEGER PRIMARY KEY, takenAt INTEGER NOT NULL,"
                       " licId TEXT NOT NULL, subject INTEGER NOT NULL, setNo INTEGER NOT NULL,"
                       " score INTEGER NOT NULL, passed INTEGER NOT NULL, seconds INTEGER NOT NULL,"
                       " rightCount INTEGER NOT NULL, wrongCount INTEGER NOT NULL, unanswered INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS learnExam_time ON learnExam (takenAt)"),
        // sortid, subtype and examType are copied from the question, so that accuracy per
        // category needs no join over a million answers.
        QStringLiteral("CREATE TABLE IF NOT EXISTS learnAnswer (id INTEGER PRIMARY KEY, session INTEGER NOT NULL,"
                       " subid INTEGER NOT NULL, sortid INTEGER, subtype INTEGER, examType INTEGER,"
                       " isRight INTEGER NOT NULL, place INTEGER NOT NULL, answeredAt INTEGER NOT NULL)"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS learnAnswer_once ON learnAnswer (session, subid)"),
        // the recent answers of one subject, newest first (the rowid rides in the index)
        QStringLiteral("CREATE INDEX IF NOT EXISTS learnAnswer_recent ON learnAnswer (examType)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mistakeBook (subid INTEGER PRIMARY KEY,"
                       " rightInARow INTEGER NOT NULL DEFAULT 0, lastSession INTEGER NOT NULL DEFAULT 0,"
                       " addedAt INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS favourite (subid INTEGER PRIMARY KEY, addedAt INTEGER NOT NULL)"),
    };
    return list;
}

// The columns every screen relies on, per table.
struct TableColumns {
    QString table;
    QStringList columns;
};
inline const QList<TableColumns>& requiredColumns() {
    static const QList<TableColumns> list = {
        {QStringLiteral("subject"),
         {"subid", "sortid", "subtype", "subtitle", "info", "opta", "optb", "optc", "optd",
          "subpic", "subflash", "answer", "dhlj", "sybz", "examType", "errorTimes", "errorSign"}},
        {QStringLiteral("sort"), {"sortID", "sortName"}},
        {QStringLiteral("ratio"), {"sortId", "pdt", "xzt", "dxt", "licId", "examType"}},
        {QStringLiteral("notes"),
         {"noteId", "subid", "sortid", "subtype", "subtitle", "info", "opta", "optb", "optc",
          "optd", "subpic", "subflash", "answer", "dhlj", "da"}},
        {QStringLiteral("Exercise"),
         {"subId", "answer", "da", "subType", "subTitle", "optA", "optB", "optC", "optD",
          "subPic", "info", "dhlj"}},
    };
    return list;
}

// The mock exam draws only questions answered wrongly more often than this.
inline constexpr int kDrawableErrorTimes = 5000;
// The subid of the marker row appended to every paper.
inline constexpr int kMarkerSubId = 5000;

} // namespace Schema
