// Answers written together with their record in the learner's record: the answer on the paper
// (notes) or in the practice (Exercise) and its record share one transaction, so that a kill
// leaves both or neither. No widgets.
#pragma once

#include "record/LearnerRecord.h"

#include <QString>

#include <functional>

class Connection;
class Query;

namespace RecordedAnswer {

// One answer as a sheet has it: the question, its type and key, and what the learner gave.
struct Given {
    qint64 session = 0;
    int subid = 0;
    int type = 0;
    QString da;  // as stored: "" when nothing is chosen
    QString key; // the stored right answer
    Record::Place place = Record::Place::MockExam;
};

// Records an answer in the open transaction: an empty answer takes the session's record back,
// a multiple-choice answer still being made does not touch the mistakes book yet.
void record(Connection& conn, const Given& given);

// "update notes set da=? where noteid=?" and the record, in one transaction. Returns the rows
// changed on the paper; when the row is gone nothing is recorded. `between` runs after the
// answer is stored and before it is recorded (a test is killed there).
int storeOnPaper(Query& q, int noteId, const Given& given,
                 const std::function<void()>& between = {});

// The paper just handed in: its final answers recorded settled (so that an answer left half
// made counts as wrong in the mistakes book) and the exam in the history, in one transaction.
void handIn(Connection& conn, const Record::Exam& exam, qint64 session, Record::Place place);

// The end of a sequential practice: the final answers in Exercise recorded settled.
void endPractice(Connection& conn, qint64 session, Record::Place place);

} // namespace RecordedAnswer
