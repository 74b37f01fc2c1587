// The quality check of a question bank: duplicates, weak options, the spread of the keys,
// explanations without a source, unused categories and pictures, and pictures drawn twice.
// Its findings are warnings, kept apart from the errors of checkDatabase().
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Bank {

// One finding: a stable key that an allowance can name ("near-duplicate 1001 6109"), and the
// readable line.
struct Finding {
    QString key;
    QString text;
};

// Findings that the bank's authors have looked at and accepted, each with its reason.
// File format: one allowance a line, "KEY | reason"; '#' starts a comment line.
struct Allowances {
    QHash<QString, QString> reasons; // key -> reason
    QStringList problems;            // lines that could not be read
};
Allowances readAllowances(const QString& path);

struct QualityOptions {
    double nearDuplicate = 0.8; // bigram similarity from which two questions ask the same fact
    double samePicture = 0.005; // share of clearly differing thumbnail pixels under which two pictures are one
};

// Every finding on the bank at dbPath (pictures are looked for in upload/ beside it).
QVector<Finding> qualityFindings(const QString& dbPath, const QualityOptions& options = {});

// Character-bigram similarity (Dice coefficient) of two texts, punctuation and blanks ignored.
double bigramSimilarity(const QString& a, const QString& b);

} // namespace Bank
