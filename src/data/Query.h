// A query object: the statement cycle every window uses on the shared connection.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Connection;

// Close, attach, set the SQL lines and parameters, then Open (reads the whole result into
// memory) or ExecSQL. Values are always bound to `?` placeholders, never written into the SQL.
// Reading a column is case-insensitive. Every failure throws DbError with SQLite's message.
class Query {
public:
    explicit Query(Connection* connection = nullptr) : conn_(connection) {}

    void attach(Connection* connection) { conn_ = connection; }
    Connection* connection() const { return conn_; }

    QStringList SQL;     // the statement's lines, joined with line breaks
    QVariantList Params; // values for the `?` placeholders, in order

    // Sets the statement in one go: clears SQL and Params first.
    void setSql(const QStringList& lines, const QVariantList& params = {});

    void Close();
    void Open();    // a statement that returns rows
    void ExecSQL(); // a statement that changes data
    bool active() const { return active_; }
    int rowsAffected() const { return changes_; }

    // Navigation over the result; the current row is RecNo() (from 1; 0 when empty).
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveBy(int distance);
    bool Eof() const { return rows_.isEmpty() || eof_; }
    bool Bof() const { return rows_.isEmpty() || bof_; }
    int RecNo() const { return rows_.isEmpty() ? 0 : pos_ + 1; }
    int RecordCount() const { return rows_.size(); }
    bool IsEmpty() const { return rows_.isEmpty(); }

    // Moves to the first row whose column equals the value (compared as text); false if none.
    bool Locate(const QString& column, const QVariant& value);

    bool hasField(const QString& column) const;
    QVariant field(const QString& column) const; // null when the value is SQL NULL
    QString text(const QString& column) const;   // SQL NULL reads as ""
    int integer(const QString& column) const;    // SQL NULL reads as 0; a non-number throws

private:
    int columnIndex(const QString& column) const;
    void run(bool wantRows);

    Connection* conn_ = nullptr;
    QHash<QString, int> columns_; // lower-case name -> index
    QVector<QVector<QVariant>> rows_;
    int pos_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool active_ = false;
    int changes_ = 0;
};
