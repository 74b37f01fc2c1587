// A small question bank in a temporary program folder, for tests.
#pragma once

#include "data/F_ado.h"
#include "view/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// A question row for the fixture; only the fields a test cares about need setting.
struct TestQuestion {
    int id = 0;
    int sort = 1;
    int type = 2;
    QString title = QStringLiteral("题目");
    QString info = QStringLiteral("解释");
    QString a = QStringLiteral("选项A"), b = QStringLiteral("选项B"), c = QStringLiteral("选项C"),
            d = QStringLiteral("选项D");
    QString answer = QStringLiteral("A");
    QVariant pic;  // NULL by default
    QVariant dhlj; // NULL by default
    int set = 0;
    int examType = 1;
    int errorTimes = 6000;
    int errorSign = 0;
};

class TestBank {
public:
    // Creates the folder with an Exam.db holding the five empty tables, points the program
    // folder at it and opens the data module on it.
    TestBank();
    ~TestBank();

    QString folder() const;
    QString dbPath() const;
    Tado& module() { return *ado_; }

    void addSort(int id, const QString& name);
    void addPlan(const QString& licId, int examType, int sortId, int pdt, int xzt, int dxt);
    void addQuestion(const TestQuestion& q);
    // Adds n questions with ids from firstId on, otherwise like the template.
    void addQuestions(int firstId, int n, TestQuestion pattern);
    // Makes subid an ordinary column, as in banks made elsewhere: the rows' storage order (rowid)
    // is then their insertion order, whatever their subid. Call before adding questions.
    void keepSubidApartFromRowid();
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    // Writes a media file of the given size (a valid JPEG when it can be, padded).
    void writePicture(const QString& name, int width, int height, qint64 minBytes = 0);
    void writeFile(const QString& relativePath, const QByteArray& content);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Tado> ado_;
};

// Destroys every top-level window a test left open.
void closeAllWindows();

// Records every message box and answers it without a modal loop.
class MessageRecorder {
public:
    explicit MessageRecorder(bool answerYes = true);
    ~MessageRecorder();
    bool answerYes;
    QStringList texts;
    QList<Dialogs::Kind> kinds;
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
};
