/*
 * Runs one SQL statement on the connection's SQLite handle and copies every result row into
 * memory, so navigation never goes back to SQLite. Open and ExecSQL both go through run, which
 * binds Params to the placeholders in order, lower-cases column names for case-insensitive lookup,
 * and steps the statement to its end. ExecSQL then keeps only the change count. Statement
 * finalizes the prepared statement on every path, including throws. The cursor is pos_ with the
 * eof_/bof_ flags, and First, Next, Prior, Last, MoveBy and Locate move it over rows_.
 */
#include "data/Query.h"

#include "data/AppError.h"
#include "data/F_ado.h"

#include <sqlite3.h>

#include <climits>

namespace {
// Owns one prepared statement for the length of a call.
class Statement {
public:
    // The explicit byte length means the SQL need not be NUL-terminated. Only the first statement
    // in the text is prepared, because the tail pointer is not kept. Text holding only whitespace
    // or comments prepares with SQLITE_OK but gives a null statement, which is why the second
    // check exists.
    Statement(sqlite3* db, const QByteArray& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
        if (!stmt_) throw DbError(QStringLiteral("not an SQL statement"));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    // This reads the connection's latest error, so it must be called right after the failing
    // SQLite call, before any other call on the same handle.
    [[noreturn]] void fail() const {
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Null becomes SQL NULL. Integer-like types and Bool bind as int64, so true becomes 1. Double
// binds as REAL and QByteArray as a BLOB. Every other type, Float among them, binds as its
// toString() text in UTF-8.
void bindValue(const Statement& st, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(st.get(), index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st.get(), index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(st.get(), index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes now, which is required because `bytes`
            // is destroyed when this case ends.
            rc = sqlite3_bind_blob(st.get(), index, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(st.get(), index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) st.fail();
}

// The QVariant type follows the storage class of this value in this row, not the column's declared
// type, so one column can give different types from row to row. SQL NULL becomes an invalid
// QVariant, which isNull() reports.
QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                   sqlite3_column_bytes(st, i)));
    default:
        return QVariant();
    }
}
} // namespace

void Query::setSql(const QStringList& lines, const QVariantList& params) {
    // Closes first so that a result from the previous SQL cannot be read as if it came from the
    // new SQL.
    Close();
    SQL = lines;
    Params = params;
}

void Query::Close() {
    active_ = false;
    columns_.clear();
    rows_.clear();
    pos_ = 0;
    eof_ = bof_ = true;
}

void Query::Open() { run(true); }
void Query::ExecSQL() { run(false); }

void Query::run(bool wantRows) {
    // Closes before anything can throw, so a failed run leaves the query empty and inactive.
    Close();
    if (!conn_) throw DbError(QStringLiteral("query is not attached to a connection"));
    sqlite3* db = conn_->handle();
    Statement st(db, SQL.join(QLatin1Char('\n')).toUtf8());
    const int expected = sqlite3_bind_parameter_count(st.get());
    // A count mismatch is caught before binding. For example, "WHERE a = ? AND b = ?" with one
    // value throws "statement expects 2 values, 1 given".
    if (expected != Params.size())
        throw DbError(QStringLiteral("statement expects %1 values, %2 given")
                          .arg(expected)
                          .arg(Params.size()));
    for (int i = 0; i < Params.size(); ++i) bindValue(st, i + 1, Params.at(i));

    const int columnCount = sqlite3_column_count(st.get());
    for (int i = 0; i < columnCount; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st.get(), i)).toLower();
        // With "SELECT a.id, b.id", both columns are named "id", and field("id") reads column 0.
        if (!columns_.contains(name)) columns_.insert(name, i); // first of equal names wins
    }
    // Rows are gathered even for ExecSQL and then dropped, so a statement that returns rows still
    // runs to completion.
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) st.fail();
        QVector<QVariant> row(columnCount);
        for (int i = 0; i < columnCount; ++i) row[i] = columnValue(st.get(), i);
        rows_.push_back(std::move(row));
    }
    // For Open this stays 0. For ExecSQL it is SQLite's count of rows changed by the latest
    // INSERT, UPDATE or DELETE.
    changes_ = wantRows ? 0 : sqlite3_changes(db);
    if (!wantRows) {
        rows_.clear();
        columns_.clear();
        return;
    }
    active_ = true;
    First();
}

void Query::First() {
    pos_ = 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
}

// On a non-empty result both flags end false and the cursor sits on the last row. On an empty
// result both flags stay true and pos_ is 0.
void Query::Last() {
    pos_ = rows_.isEmpty() ? 0 : int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.isEmpty();
    if (!rows_.isEmpty()) eof_ = false;
}

// On the last row the cursor stays where it is and only eof_ is set. With 3 rows, a loop of "while
// not Eof, read, Next" therefore reads pos 0, 1 and 2 once each and then stops.
void Query::Next() {
    if (rows_.isEmpty()) return;
    if (pos_ + 1 < rows_.size()) {
        ++pos_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::Prior() {
    if (rows_.isEmpty()) return;
    if (pos_ > 0) {
        --pos_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::MoveBy(int distance) {
    if (rows_.isEmpty()) return;
    // The target is summed in 64 bits so a large distance cannot overflow int. It is then clamped:
    // with 3 rows at pos 1, MoveBy(5) lands on pos 2 with eof_ set, and MoveBy(-5) lands on pos 0
    // with bof_ set.
    const qint64 target = qint64(pos_) + distance;
    if (target >= rows_.size()) {
        pos_ = int(rows_.size()) - 1;
        eof_ = true;
    } else if (target < 0) {
        pos_ = 0;
        bof_ = true;
    } else {
        pos_ = int(target);
        eof_ = bof_ = false;
    }
}

// An unknown column throws before any search. NULL values never match, not even an empty `value`.
// When nothing matches, the cursor is left unchanged.
bool Query::Locate(const QString& column, const QVariant& value) {
    const int index = columnIndex(column);
    const QString wanted = value.toString();
    for (int i = 0; i < rows_.size(); ++i) {
        const QVariant& v = rows_[i][index];
        if (!v.isNull() && v.toString() == wanted) {
            pos_ = i;
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

bool Query::hasField(const QString& column) const { return columns_.contains(column.toLower()); }

// This throws even on an empty result. After ExecSQL, columns_ is empty, so every field lookup
// throws.
int Query::columnIndex(const QString& column) const {
    const auto it = columns_.constFind(column.toLower());
    if (it == columns_.constEnd())
        throw DbError(QStringLiteral("Field '%1' not found").arg(column));
    return it.value();
}

QVariant Query::field(const QString& column) const {
    const int index = columnIndex(column);
    if (rows_.isEmpty()) return QVariant();
    return rows_[pos_][index];
}

QString Query::text(const QString& column) const {
    const QVariant v = field(column);
    return v.isNull() ? QString() : v.toString();
}

// Text such as "12" converts to 12. "abc", or a number outside int such as 3000000000, throws
// ConvertError.
int Query::integer(const QString& column) const {
    const QVariant v = field(column);
    if (v.isNull()) return 0;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return int(n);
}
