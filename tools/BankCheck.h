// Validates any Exam.db: tables, plans, answers, titles, practice sets and media files.
#pragma once

#include <QString>
#include <QStringList>

namespace Bank {

// Returns one readable line per problem; an empty list means the bank is sound.
// Media are looked for in upload/ and flash/ beside the database.
QStringList checkDatabase(const QString& dbPath);

} // namespace Bank
