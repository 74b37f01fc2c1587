// One transaction on a connection: begun on construction, rolled back unless committed.
#pragma once

#include "data/AppError.h"
#include "data/F_ado.h"

class Transaction {
public:
    explicit Transaction(Connection* conn) : conn_(conn) {
        if (!conn_) throw DbError(QStringLiteral("query is not attached to a connection"));
        conn_->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~Transaction() {
        if (open_) {
            try {
                conn_->exec(QStringLiteral("ROLLBACK"));
            } catch (const AppError&) {
                // the statement that failed has already rolled the transaction back
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        conn_->exec(QStringLiteral("COMMIT"));
        open_ = false;
    }

private:
    Connection* conn_;
    bool open_ = true;
};
