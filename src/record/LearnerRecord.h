// The learner's record, kept in tables of its own beside the bank: every exam and practice set
// handed in, every answer given, the mistakes book (错题本) and the favourites (收藏).
// No widgets; every function throws DbError when a statement fails.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "record/PassEstimate.h"

class Connection;

namespace Record {

// Where an answer was given.
enum class Place { MockExam = 1, PracticeSet = 2, Sequential = 3, MistakeBook = 4, Favourites = 5 };

// A question leaves the mistakes book after this many right answers in a row.
inline constexpr int kRetireAfter = 3;

// Whether the bank has the record tables. Reading never creates them: a bank without them
// reads as an empty record (no history, no mistakes book, no favourites).
bool hasTables(Connection& conn);
// Creates the record tables when they are missing; every write calls it first.
void ensureTables(Connection& conn);
// Whether the bank can take the record's writes (false on a bank opened read-only).
bool canWrite(Connection& conn);

// A number for one paper or one practice run: the answers of one session to one question
// count once, with the last answer given.
qint64 newSession();

struct Answer {
    qint64 session = 0;
    int subid = 0;
    bool right = false;
    Place place = Place::MockExam;
    QDateTime at = QDateTime::currentDateTime();
    // False while the answer is still being made (some of the boxes of a multiple-choice key
    // ticked): it counts as wrong for accuracy but leaves the mistakes book alone until the
    // learner hands in or ends the practice, when the sheet records the final answers settled.
    bool settled = true;
};
// Records an answer and moves its question into or towards the end of the mistakes book:
// a wrong answer puts it in (or back to no right answers), the first right answer of a
// session counts one towards leaving it. Call it inside the transaction that stores the answer
// itself, so that a kill leaves both or neither. A question the bank no longer has is skipped.
void recordAnswer(Connection& conn, const Answer& answer);
// Takes back the answer of one session to one question (the learner cleared every box).
void withdrawAnswer(Connection& conn, qint64 session, int subid);
// Whether a given answer is settled: a multiple-choice answer made of some of the key's
// letters, or none, is still being made.
bool isSettled(int type, const QString& given, const QString& key);

struct Exam {
    QDateTime at = QDateTime::currentDateTime();
    QString licId;     // "C1", "A2", "A1" or "D"
    int subject = 1;   // 1 科目一, 2 科目四
    int setNo = 0;     // 0 for a mock exam, else the practice set's number as the learner sees it
    int score = 0;
    bool passed = false;
    int seconds = 0;   // time used
    int right = 0, wrong = 0, unanswered = 0;
    bool mockExam() const { return setNo == 0; }
};
void recordExam(Connection& conn, const Exam& exam);
// Exams and sets handed in, newest first; all of them when limit is 0.
QVector<Exam> history(Connection& conn, int limit = 0);

// Right and all answers of one category (and question type, where it matters).
struct Accuracy {
    int sortId = 0;
    int type = 0; // 0 when the figure covers every type
    QString name;
    int right = 0;
    int total = 0;
    // The share of right answers with one right and one wrong answer added: a category with
    // few answers is not taken for strong or weak on their strength alone.
    double smoothed() const { return (right + 1.0) / (total + 2.0); }
};
// The answers looked at for accuracy: the most recent ones.
inline constexpr int kRecentAnswers = 2000;
// Accuracy per category of one subject over the recent answers, weakest first.
QVector<Accuracy> categoryAccuracy(Connection& conn, int subject, int recent = kRecentAnswers);
// Accuracy per category and question type of one subject over the recent answers.
QHash<QPair<int, int>, Accuracy> cellAccuracy(Connection& conn, int subject, int recent = kRecentAnswers);

struct Mistake {
    int subid = 0;
    int rightInARow = 0;
};
// The mistakes book in the order the questions came in.
QVector<Mistake> mistakes(Connection& conn);

bool isFavourite(Connection& conn, int subid);
void setFavourite(Connection& conn, int subid, bool favourite);
// The favourites in the order they were starred.
QVector<int> favourites(Connection& conn);

// The plan of one class and subject (ratio.examType 1 or 3) as cells of the pass estimate.
QVector<PassEstimate::Cell> planCells(Connection& conn, const QString& licId, int planExamType);
// The chance to pass a mock exam of that class and subject with the recent answers.
PassEstimate::Result passChance(Connection& conn, const QString& licId, int planExamType,
                                const PassEstimate::Options& options = {});

// Empties the history, the answers and the mistakes book; the favourites stay.
void clear(Connection& conn);

} // namespace Record
