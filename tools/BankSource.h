// Reads the plain-text sources of a question bank (see bank/README.md).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace Bank {

struct Sort {
    int id = 0;
    int subject = 0; // 1 科目一, 2 科目四
    QString name;
};

struct PlanRow {
    QString licId;
    int examType = 0; // 1 科目一, 3 科目四
    int sortId = 0;
    int pdt = 0, xzt = 0, dxt = 0;
};

struct Question {
    int id = 0;
    int sort = 0;
    int type = 0;
    QString title;
    QString options[4];
    QString answer; // stored encoding: A/B for true/false, letters otherwise
    int set = 0;
    int errorTimes = 0;
    QString picture;   // file name in upload/
    QString animation; // base name in flash/
    QString info;
    QString file;
    int line = 0;
};

struct Sources {
    int version = 0; // version.txt: an installed copy older than this is updated
    QVector<Sort> sorts;
    QVector<PlanRow> plan;
    QVector<Question> questions;
};

// A problem found while reading: "file:line: message".
using ProblemSink = std::function<void(const QString& problem)>;

// Parses one question file's text; every block that is complete is handed to `accept`,
// every problem to `problems`. Returns the number of blocks read.
int parseQuestions(const QByteArray& text, const QString& fileName,
                   const std::function<void(const Question&)>& accept, const ProblemSink& problems);

// Reads a whole bank folder and checks the questions against the categories, the set numbers
// and the media sources. Returns false when there was any problem.
bool readSources(const QString& folder, Sources& out, const ProblemSink& problems);

} // namespace Bank
