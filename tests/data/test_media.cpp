// Where the program looks for its files: the program folder, question media and file sizes.
#include "data/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class MediaTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void emptyMediaValues_data();
    void emptyMediaValues();
    void namesThatLeaveTheirFolderGiveNoPath_data();
    void namesThatLeaveTheirFolderGiveNoPath();
    void plainNamesLieInUploadAndFlash();
    void fileSizeAroundTheStretchRule_data();
    void fileSizeAroundTheStretchRule();
    void programFolderIsTheExecutablesFolder();
};

void MediaTest::cleanup() { ProgramFolder::override(QString()); }

void MediaTest::emptyMediaValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("empty");
    QTest::newRow("SQL NULL") << QVariant() << true;
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << true;
    QTest::newRow("blanks") << QVariant(QStringLiteral("  ")) << true;
    QTest::newRow("the text NULL") << QVariant(QStringLiteral("NULL")) << true;
    QTest::newRow("NULL among blanks") << QVariant(QStringLiteral(" NULL ")) << true;
    QTest::newRow("a name") << QVariant(QStringLiteral("s1-stop.jpg")) << false;
    QTest::newRow("lower-case null is a name") << QVariant(QStringLiteral("null")) << false;
}

void MediaTest::emptyMediaValues() {
    QFETCH(QVariant, value);
    QFETCH(bool, empty);
    QCOMPARE(MediaPaths::isEmpty(value), empty);
    if (empty) {
        QCOMPARE(MediaPaths::picture(value), QString());
        QCOMPARE(MediaPaths::animation(value, QStringLiteral(".html")), QString());
    }
}

void MediaTest::namesThatLeaveTheirFolderGiveNoPath_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << QStringLiteral("../x.jpg");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
    QTest::newRow("sub-folder") << QStringLiteral("a/b.jpg");
    QTest::newRow("backslash") << QStringLiteral("a\\b.jpg");
    QTest::newRow("drive") << QStringLiteral("C:x");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("control character") << QStringLiteral("x\n.jpg");
}

void MediaTest::namesThatLeaveTheirFolderGiveNoPath() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    ProgramFolder::override(dir.path());
    QVERIFY(MediaPaths::leavesFolder(name));
    QCOMPARE(MediaPaths::picture(name), QString());
    QCOMPARE(MediaPaths::animation(name, QStringLiteral(".html")), QString());
    QCOMPARE(MediaPaths::animation(name, QStringLiteral("x.html")), QString());
}

void MediaTest::plainNamesLieInUploadAndFlash() {
    QTemporaryDir dir;
    ProgramFolder::override(dir.path());
    const QString root = dir.path() + QLatin1Char('/');
    QVERIFY(!MediaPaths::leavesFolder(QStringLiteral("s1-stop.jpg")));
    QCOMPARE(MediaPaths::picture(QStringLiteral("s1-stop.jpg")), root + QStringLiteral("upload/s1-stop.jpg"));
    QCOMPARE(MediaPaths::picture(QStringLiteral("禁止通行.jpg")), root + QStringLiteral("upload/禁止通行.jpg"));
    QCOMPARE(MediaPaths::animation(QStringLiteral("fog"), QStringLiteral(".html")), root + QStringLiteral("flash/fog.html"));
    QCOMPARE(MediaPaths::animation(QStringLiteral("fog"), QStringLiteral("x.html")), root + QStringLiteral("flash/fogx.html"));
}

void MediaTest::fileSizeAroundTheStretchRule_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stretched");
    QTest::newRow("4000 bytes") << 4000 << false;
    QTest::newRow("4001 bytes") << 4001 << true;
    QTest::newRow("missing") << -1 << false;
}

void MediaTest::fileSizeAroundTheStretchRule() {
    QFETCH(int, bytes);
    QFETCH(bool, stretched);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pic.jpg"));
    if (bytes >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    QCOMPARE(FileSizeOf(path), qint64(bytes));
    QCOMPARE(FileSizeOf(path) > kStretchAboveBytes, stretched);
}

void MediaTest::programFolderIsTheExecutablesFolder() {
    const QString exeFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString folder = ProgramFolder::path();
    const QString db = ProgramFolder::file(QStringLiteral("Exam.db"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(folder, exeFolder);
    QCOMPARE(db, exeFolder + QStringLiteral("Exam.db"));
    QVERIFY(!folder.startsWith(elsewhere.path()));

    ProgramFolder::override(elsewhere.path());
    QCOMPARE(ProgramFolder::path(), elsewhere.path() + QLatin1Char('/'));
    QCOMPARE(MediaPaths::picture(QStringLiteral("a.jpg")), elsewhere.path() + QStringLiteral("/upload/a.jpg"));
    ProgramFolder::override(elsewhere.path() + QLatin1Char('/')); // no doubled slash
    QCOMPARE(ProgramFolder::file(QStringLiteral("Exam.db")), elsewhere.path() + QStringLiteral("/Exam.db"));
    ProgramFolder::override(QString());
    QCOMPARE(ProgramFolder::path(), exeFolder);
}

QTEST_GUILESS_MAIN(MediaTest)
#include "test_media.moc"
