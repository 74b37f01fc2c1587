/*
 * Wraps a raw sqlite3 handle in Connection and keeps the program-wide Tado module in a file-local
 * pointer. Tado's constructor registers itself, DataModuleCreate opens Exam.db from the program
 * folder, and sharedConnection returns its UniConn, or else a never-opened static Connection on
 * which every statement throws the not-open message.
 */
#include "data/F_ado.h"

#include "data/AppError.h"
#include "data/ProgramFolder.h"

#include <sqlite3.h>

namespace {
Tado* g_ado = nullptr;
constexpr int kBusyTimeoutMs = 5000;
} // namespace

Connection::~Connection() { close(); }

// Any earlier handle is closed first. Without SQLITE_OPEN_CREATE, a missing file fails here
// instead of producing an empty database. sqlite3_open_v2 can hand back a handle even when it
// fails, so the error text is read from that handle when there is one, and the handle is then
// closed.
void Connection::open(const QString& path, Access access) {
    close();
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &db,
                             access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        failure_ = QStringLiteral("%1: %2").arg(path, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                         : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        throw DbError(failure_, rc);
    }
    // With extended result codes turned on, DbError::code() carries SQLite's detailed code rather
    // than only the primary one.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite opens lazily: read the schema now so that an empty or foreign file is reported here.
    char* err = nullptr;
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        failure_ = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        sqlite3_close(db);
        throw DbError(failure_, rc);
    }
    db_ = db;
}

void Connection::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        // After close, handle() reports "not open" instead of an earlier open failure.
        failure_ = QStringLiteral("database is not open");
    }
}

sqlite3* Connection::handle() const {
    if (!db_) throw DbError(failure_);
    return db_;
}

void Connection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(handle(), milliseconds);
}

void Connection::exec(const QString& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(message, rc);
    }
}

Tado::Tado() { setAdo(this); }

void Tado::DataModuleCreate() { UniConn.open(ProgramFolder::file(QStringLiteral("Exam.db"))); }

Tado* ado() { return g_ado; }
void setAdo(Tado* module) { g_ado = module; }

Connection* sharedConnection() {
    static Connection closed;
    return g_ado ? &g_ado->UniConn : &closed;
}
