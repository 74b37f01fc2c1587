// The data module: owns the program's one SQLite connection to Exam.db.
#pragma once

#include <QString>

struct sqlite3;

// One SQLite connection. A connection that failed to open keeps the reason and every
// statement run on it then fails with that reason.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Access { ReadWrite, ReadOnly };
    // Opens an existing database file for reading and writing (read-only when the file is
    // write-protected, or when asked). Never creates the file. Throws DbError on failure.
    void open(const QString& path, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The raw handle; throws DbError with the reason when the connection is not open.
    sqlite3* handle() const;
    // How long a statement waits for another program's lock before it fails with
    // "database is locked" (5 seconds from open; tests shorten it).
    void setBusyTimeout(int milliseconds);
    // Runs statements without results (schema, PRAGMA, BEGIN/COMMIT). Throws DbError.
    void exec(const QString& sql);

private:
    sqlite3* db_ = nullptr;
    QString failure_ = QStringLiteral("database is not open");
};

// The data module of the program. Created once at start-up, after the main menu.
class Tado {
public:
    Tado();
    // Opens program folder + "Exam.db". Throws DbError when the file is missing or unreadable;
    // the module stays usable and every later statement fails the same way.
    void DataModuleCreate();

    Connection UniConn;
};

// The application's data module, set when it is created (null before).
Tado* ado();
void setAdo(Tado* module);
// The shared connection UniConn of the data module; before the module exists, a closed
// connection on which every statement fails.
Connection* sharedConnection();
