/*
 * Builds a throwaway program folder with upload and flash subfolders and an empty Exam.db, points
 * ProgramFolder at it, then opens a Tado on it and runs every schema statement. The other helpers
 * go through that module's connection: exec and value wrap Query, and the add functions insert
 * fixture rows. MessageRecorder replaces the Dialogs responder for its lifetime, and
 * closeAllWindows clears what a test left open.
 */
#include "TestBank.h"

#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/StoredText.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <sqlite3.h>

TestBank::TestBank() : dir_(std::make_unique<QTemporaryDir>()) {
    QVERIFY2(dir_->isValid(), "temporary folder");
    QDir(dir_->path()).mkpath(QStringLiteral("upload"));
    QDir(dir_->path()).mkpath(QStringLiteral("flash"));
    sqlite3* db = nullptr;
    // The empty database file is created first, so it exists when the data module opens it.
    sqlite3_open_v2(dbPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_close(db);
    // The override comes before the module is built, so DataModuleCreate finds the temporary
    // folder.
    ProgramFolder::override(dir_->path());
    ado_ = std::make_unique<Tado>();
    ado_->DataModuleCreate();
    for (const QString& statement : Schema::statements()) ado_->UniConn.exec(statement);
}

TestBank::~TestBank() {
    // The module goes first, then the override is cleared. dir_, destroyed last as a member,
    // removes the folder.
    ado_.reset();
    setAdo(nullptr);
    ProgramFolder::override(QString());
}

QString TestBank::folder() const { return dir_->path(); }
QString TestBank::dbPath() const { return dir_->filePath(QStringLiteral("Exam.db")); }

void TestBank::exec(const QString& sql, const QVariantList& params) {
    Query q(&ado_->UniConn);
    q.setSql({sql}, params);
    q.ExecSQL();
}

QVariant TestBank::value(const QString& sql, const QVariantList& params) {
    Query q(&ado_->UniConn);
    q.setSql({sql}, params);
    q.Open();
    if (q.IsEmpty()) return {};
    // The query must name its result column v. No row gives an invalid QVariant.
    return q.field(QStringLiteral("v"));
}

// Dropping the table loses any rows already in it. Only the statements that create subject or an
// index on it are run again, with the primary key removed.
void TestBank::keepSubidApartFromRowid() {
    exec(QStringLiteral("DROP TABLE subject"));
    for (QString statement : Schema::statements()) {
        if (!statement.contains(QLatin1String("TABLE subject ")) && !statement.contains(QLatin1String(" ON subject ")))
            continue;
        statement.replace(QLatin1String("subid INTEGER PRIMARY KEY"), QLatin1String("subid INTEGER"));
        exec(statement);
    }
}

void TestBank::addSort(int id, const QString& name) {
    exec(QStringLiteral("INSERT INTO sort (sortID, sortName) VALUES (?, ?)"), {id, name});
}

void TestBank::addPlan(const QString& licId, int examType, int sortId, int pdt, int xzt, int dxt) {
    exec(QStringLiteral("INSERT INTO ratio (sortId, pdt, xzt, dxt, licId, examType) VALUES (?, ?, ?, ?, ?, ?)"),
         {sortId, pdt, xzt, dxt, licId, examType});
}

void TestBank::addQuestion(const TestQuestion& q) {
    exec(QStringLiteral("INSERT INTO subject (subid, sortid, subtype, subtitle, info, opta, optb, optc,"
                        " optd, subpic, subflash, answer, dhlj, sybz, examType, errorTimes, errorSign)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?)"),
         {q.id, q.sort, q.type, EncodeStoredText(q.title), q.info, q.a, q.b, q.c, q.d, q.pic,
          q.answer, q.dhlj, q.set, q.examType, q.errorTimes, q.errorSign});
}

// All n inserts run in one transaction. With title "判断", firstId 1 and n 3, the rows are 判断1, 判断2
// and 判断3.
void TestBank::addQuestions(int firstId, int n, TestQuestion pattern) {
    const QString title = pattern.title;
    ado_->UniConn.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < n; ++i) {
        pattern.id = firstId + i;
        pattern.title = title + QString::number(pattern.id);
        addQuestion(pattern);
    }
    ado_->UniConn.exec(QStringLiteral("COMMIT"));
}

void TestBank::writePicture(const QString& name, int width, int height, qint64 minBytes) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // Zero bytes are appended after the BMP data until minBytes is reached. Nothing is added when
    // the image is already that large.
    if (bytes.size() < minBytes) bytes.append(QByteArray(minBytes - bytes.size(), '\0'));
    writeFile(QStringLiteral("upload/") + name, bytes);
}

void TestBank::writeFile(const QString& relativePath, const QByteArray& content) {
    QFile file(dir_->filePath(relativePath));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

MessageRecorder::MessageRecorder(bool yes) : answerYes(yes) {
    Dialogs::setResponder([this](Dialogs::Kind kind, const QString& text) {
        kinds << kind;
        texts << text;
        // a retry box is given up, so a lasting fault cannot keep a test asking
        return kind == Dialogs::Kind::Ask ? answerYes : kind != Dialogs::Kind::Retry;
    });
}

MessageRecorder::~MessageRecorder() { Dialogs::setResponder({}); }

// Windows are collected as QPointers first. One destroyed along with an earlier one becomes null,
// and deleting null does nothing. Posted deferred deletes are then carried out so nothing lingers
// into the next test.
void closeAllWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
