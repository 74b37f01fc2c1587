/*
 * Picks the bank folder and installs or renews a per-learner copy of the bank. choose() only
 * inspects folders and versions and returns a Choice, and prepare() then runs writeCopy() for Copy
 * and Renew and checks that the folder can be written. writeCopy() stages Exam.db.new and the
 * media folders as *.new, and carries the learner's tables from the old Exam.db into the staged
 * file inside one transaction through carryOver(). It then renames the staged media and, last, the
 * staged database into place; an AppError removes the staged files before it is rethrown.
 */
#include "data/BankLocation.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/Query.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace BankLocation {
namespace {

const QString kDb = QStringLiteral("Exam.db");
const QStringList kMediaFolders = {QStringLiteral("upload"), QStringLiteral("flash")};
// Tables that are the bank itself; every other table holds the learner's state.
const QSet<QString> kBankTables = {QStringLiteral("subject"), QStringLiteral("sort"), QStringLiteral("ratio"),
                                   QStringLiteral("bankinfo")};

// An empty folder name is refused first, because QDir("") would otherwise resolve Exam.db against
// the current working directory.
bool hasBank(const QString& folder) { return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kDb)).isFile(); }

// SQLite writes its journal beside the file: the folder must be writable too.
bool writableBank(const QString& folder) {
    return QFileInfo(folder).isWritable() && QFileInfo(QDir(folder).filePath(kDb)).isWritable();
}

// Makes an SQL identifier by wrapping it in double quotes and doubling any quote inside, so a"b
// becomes "a""b".
QString quoted(const QString& identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Copies only the top-level files of from into to and does not descend into subfolders. A missing
// source folder lists no entries, so the target ends up as an empty folder. Owner read and write
// are added to each copy, so a later renewal can delete or replace it.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& f : source.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.isSymLink()) continue; // an installed bank has plain files only
        const QString target = QDir(to).filePath(f.fileName());
        if (!QFile::copy(f.absoluteFilePath(), target))
            throw AppError(QStringLiteral("%1 → %2").arg(f.absoluteFilePath(), target));
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    }
}

// With POSIX rename a directory can only replace a target that is absent or empty, which is why
// writeCopy removes the old media folder before it renames the staged one.
void replaceFile(const QString& from, const QString& to) {
    // rename() replaces the old file in one step: a kill leaves the old or the new bank.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw AppError(QStringLiteral("%1 → %2").arg(from, to));
}

QStringList columnsOf(Query& q, const QString& schema, const QString& table) {
    q.setSql({QStringLiteral("SELECT name FROM pragma_table_info(?, ?)")}, {table, schema});
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) names << q.text(QStringLiteral("name"));
    return names;
}

// Carries the learner's state from the old copy (attached as "old") into the new bank.
void carryOver(Connection& conn) {
    Query q(&conn);
    // Marks are restored by subid. A question that is new to the bank has no old row, so coalesce
    // stores 0 instead of NULL.
    conn.exec(QStringLiteral("UPDATE subject SET errorSign = coalesce((SELECT o.errorSign FROM old.subject o"
                             " WHERE o.subid = subject.subid), 0)"));
    q.setSql({QStringLiteral("SELECT name, sql FROM old.sqlite_master WHERE type = 'table'"
                             " AND name NOT LIKE 'sqlite_%' ORDER BY name")});
    q.Open();
    QVector<QPair<QString, QString>> tables;
    // Bank tables are matched case-insensitively, so a table named Subject or SORT in the old file
    // is also left to the new bank.
    for (q.First(); !q.Eof(); q.Next())
        if (!kBankTables.contains(q.text(QStringLiteral("name")).toLower()))
            tables.append({q.text(QStringLiteral("name")), q.text(QStringLiteral("sql"))});
    Query info(&conn);
    for (const auto& [table, sql] : tables) {
        QStringList mine = columnsOf(info, QStringLiteral("main"), table);
        // A table the new bank lacks is recreated from its stored CREATE statement together with
        // the old table's explicit indexes. Indexes that SQLite made itself have NULL sql and are
        // skipped.
        if (mine.isEmpty()) {
            conn.exec(sql);
            info.setSql({QStringLiteral("SELECT sql FROM old.sqlite_master WHERE type = 'index'"
                                        " AND tbl_name = ? AND sql IS NOT NULL")},
                         {table});
            info.Open();
            for (info.First(); !info.Eof(); info.Next()) conn.exec(info.text(QStringLiteral("sql")));
            mine = columnsOf(info, QStringLiteral("main"), table);
        }
        QSet<QString> theirs;
        // Only columns present in both files are copied. They are matched case-insensitively but
        // named with the new bank's spelling, so a column added or dropped between bank versions
        // does not break the INSERT.
        for (const QString& c : columnsOf(info, QStringLiteral("old"), table)) theirs.insert(c.toLower());
        QStringList common;
        for (const QString& c : mine)
            if (theirs.contains(c.toLower())) common << quoted(c);
        if (common.isEmpty()) continue;
        // Entries kept per question (a book, a star) go with their question; histories stay whole.
        info.setSql({QStringLiteral("SELECT count(*) AS n FROM pragma_table_info(?, 'main')"
                                    " WHERE pk = 1 AND lower(name) = 'subid'")},
                    {table});
        info.Open();
        const bool perQuestion = info.integer(QStringLiteral("n")) > 0;
        const QString columns = common.join(QStringLiteral(", "));
        // The new copy's rows are cleared first, so the learner's old rows replace any rows
        // shipped with the bank instead of adding to them. For a per-question table the WHERE
        // keeps only subids still in main.subject.
        conn.exec(QStringLiteral("DELETE FROM main.%1").arg(quoted(table)));
        conn.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM old.%1%3")
                      .arg(quoted(table), columns,
                           perQuestion ? QStringLiteral(" WHERE subid IN (SELECT subid FROM main.subject)") : QString()));
    }
}

} // namespace

// Any AppError (a missing file, no bankinfo table) yields 0, and so do a missing row and a
// non-numeric value. An installed bank with version 3 therefore renews a copy that reports 0.
int bankVersion(const QString& dbPath) {
    try {
        Connection conn;
        conn.open(dbPath);
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT value FROM bankinfo WHERE name = 'version'")});
        q.Open();
        return q.IsEmpty() ? 0 : q.field(QStringLiteral("value")).toInt();
    } catch (const AppError&) {
        return 0;
    }
}

void writeCopy(const QString& fromFolder, const QString& toFolder) {
    const QDir to(toFolder);
    if (!QDir().mkpath(toFolder)) throw AppError(QStringLiteral("%1 cannot be made").arg(toFolder));
    const QString fresh = to.filePath(kDb + QStringLiteral(".new"));
    // QFile::copy does not overwrite an existing file, so a leftover Exam.db.new from an
    // interrupted run is removed first.
    QFile::remove(fresh);
    if (!QFile::copy(QDir(fromFolder).filePath(kDb), fresh))
        throw AppError(QStringLiteral("%1 cannot be written").arg(fresh));
    // The staged copy gets rw-r--r-- permissions, so it stays writable even when the installed
    // source file is read-only.
    QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        const QString old = to.filePath(kDb);
        if (QFileInfo(old).isFile()) {
            Connection conn;
            conn.open(fresh);
            Query attach(&conn);
            attach.setSql({QStringLiteral("ATTACH DATABASE ? AS old")}, {old});
            attach.ExecSQL();
            conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
            try {
                carryOver(conn);
                conn.exec(QStringLiteral("COMMIT"));
            } catch (const AppError&) {
                conn.exec(QStringLiteral("ROLLBACK"));
                throw;
            }
            conn.exec(QStringLiteral("DETACH DATABASE old"));
        }
        // Every media folder is staged before any live one is touched, so a failed copy leaves the
        // existing upload/ and flash/ in place.
        for (const QString& media : kMediaFolders) {
            const QString staged = to.filePath(media + QStringLiteral(".new"));
            QDir(staged).removeRecursively();
            copyFolder(QDir(fromFolder).filePath(media), staged);
        }
        for (const QString& media : kMediaFolders) {
            QDir(to.filePath(media)).removeRecursively();
            replaceFile(to.filePath(media + QStringLiteral(".new")), to.filePath(media));
        }
        // Exam.db is swapped last, only after both media renames succeeded.
        replaceFile(fresh, old);
    } catch (const AppError&) {
        QFile::remove(fresh);
        for (const QString& media : kMediaFolders) QDir(to.filePath(media + QStringLiteral(".new"))).removeRecursively();
        throw;
    }
}

namespace {
QString unwritable(const QString& folder) {
    return QStringLiteral("题库所在的文件夹不能写入：%1\n程序要在题库中保存试卷和答题记录，请检查该文件夹及 Exam.db 的权限。").arg(folder);
}
} // namespace

// For example, with no --bank, a read-only Exam.db beside the program and no bank in the user
// folder, the result is folder = user folder, source = program folder and action Copy. If the user
// folder has a bank and no installed bank exists, the result is Use with an empty source.
Choice choose(const Places& places) {
    Choice c;
    // An explicit bank is never copied: it is used in place or reported, whatever the other
    // folders hold.
    if (!places.explicitBank.isEmpty()) {
        const QString folder = QFileInfo(places.explicitBank).absoluteFilePath();
        if (!hasBank(folder))
            c.message = QStringLiteral("找不到指定的题库：%1\n该文件夹不存在，或其中没有题库文件 Exam.db。").arg(folder);
        else if (!writableBank(folder))
            c.message = unwritable(folder);
        else
            c.folder = folder;
        return c;
    }
    QString installed;
    // A bank in installedFolder is considered only when there is none beside the program.
    if (hasBank(places.programFolder)) {
        if (writableBank(places.programFolder)) {
            c.folder = places.programFolder;
            return c;
        }
        installed = places.programFolder; // a read-only bank beside the program
    } else if (hasBank(places.installedFolder)) {
        installed = places.installedFolder;
    }
    const QString user = places.userFolder;
    if (installed.isEmpty() && !hasBank(user)) {
        c.message = QStringLiteral("找不到题库文件 Exam.db。\n请把 Exam.db 及 upload、flash 文件夹放在程序所在的文件夹，"
                                   "或用 --bank 指定题库所在的文件夹。");
        return c;
    }
    c.folder = user;
    c.source = installed;
    // When the installed version is not above the copy's version, the action stays Use.
    if (!installed.isEmpty() && !hasBank(user))
        c.action = Choice::Action::Copy;
    else if (!installed.isEmpty() &&
             bankVersion(QDir(installed).filePath(kDb)) > bankVersion(QDir(user).filePath(kDb)))
        c.action = Choice::Action::Renew;
    return c;
}

// Returns learner text for the first failure: a writeCopy error, or else an unwritable folder. An
// empty string means the bank is ready, and the writability check runs for Use as well.
QString prepare(const Choice& c) {
    if (c.action != Choice::Action::Use) {
        try {
            writeCopy(c.source, c.folder);
        } catch (const AppError& e) {
            return QStringLiteral("无法把题库复制到 %1：\n%2").arg(c.folder, e.message());
        }
    }
    return writableBank(c.folder) ? QString() : unwritable(c.folder);
}

} // namespace BankLocation
