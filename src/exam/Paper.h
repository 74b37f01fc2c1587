// The paper in `notes`: drawing a mock-exam paper by the plan, loading a practice set, the
// marker row, storing answers and counting a handed-in paper. No widgets: the start windows,
// the exam sheet and the score windows call these with their own query objects.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;
class Query;

namespace Paper {

inline constexpr int kQuestionsPerRow = 10;
inline constexpr int kExamSeconds = 2700;
inline constexpr int kPassMark = 90;
inline constexpr int kLongPaper = 100;
inline constexpr int kShortPaper = 50;

// Plan codes of ratio.examType.
inline constexpr int kPlanSubjectOne = 1;
inline constexpr int kPlanSubjectFour = 3;

// The number of questions the exam sheet lays out: 100 for subject one of the classes
// C1, A2, A1; 50 for subject one of class D and for subject four of every class.
int questionCount(bool subjectOne, const QString& classCode);
// Wrong answers at which a paper can no longer pass: 11 of 100, 6 of 50.
int failThreshold(int questionCount);

// Increases each time a start window empties the paper; an open sheet compares it with the
// value it started on to learn that its paper is gone.
quint64 serial();

// "DELETE FROM notes".
void emptyPaper(Query& Q_note);

// The three passes over the plan of one class and subject (true/false, single choice,
// multiple choice), category by category in the order the plan rows come. Returns the
// number of question rows inserted.
int DrawPaper(Query& Q_sort, Query& Q_subject, const QString& classCode, int planExamType);
// Up to `count` random questions of one type and category with errorTimes above 5000.
int DrawCategory(Query& Q_subject, int sortId, int count, int type);
// All questions of one practice set (sybz), in storage order. Returns the rows inserted.
int LoadSet(Query& Q_subject, int sybz);
// The marker row (subid 5000) after the questions, then every da reset to ''.
void addMarkerAndReset(Query& Q_note);

// A whole start in one transaction: draw (or load the set), marker, reset. A paper that comes
// out shorter than `needed` is not kept (the transaction is rolled back and notes stays as
// it was). A drawn paper that comes out longer, from a plan adding up to more than the paper
// holds, is a bank error and is not kept either; a longer practice set is cut to `needed`.
// Returns the number of questions that arrived.
int startExamPaper(Query& Q_sort, Query& Q_subject, Query& Q_note, const QString& classCode,
                   int planExamType, int needed);
int startSetPaper(Query& Q_subject, Query& Q_note, int sybz, int needed);

// Question rows present with noteId 1 … n (the marker row not counted).
int questionRows(Query& q, int n);

// "update notes set da=? where noteid=?"; returns the number of rows changed (0 when the
// row is gone).
int storeAnswer(Query& q, int noteId, const QString& da);

struct Counts {
    int right = 0;
    int wrong = 0;
    int unanswered = 0; // the marker row taken off
};
Counts count(Query& Q_sql);
int wrongCount(Query& Q_sql);
// right, doubled on a 50-question paper.
int score(int right, int questionCount);

// The list of wrong answers: answered and not equal to the key, in paper order.
QStringList wrongListSql();
QVariantList wrongListParams();
// Sets errorSign=1 on the bank question of every wrong answer, all in one transaction.
// Returns the number of questions marked.
int markWrongQuestions(Query& q_note, Query& Q_sql);

} // namespace Paper
