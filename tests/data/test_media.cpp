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
    void linksAreJudgedByTheirRealPath_data();
    void linksAreJudgedByTheirRealPath();
    void fileSizeAroundTheStretchRule_data();
    void fileSizeAroundTheStretchRule();
    void programFolderIsTheExecutablesFolder();
};

// Tests point the program folder at temporary folders; an empty override after each test returns
// to the executable's folder, as programFolderIsTheExecutablesFolder checks.
void MediaTest::cleanup() { ProgramFolder::override(QString()); }

void MediaTest::emptyMediaValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("empty");
    // A value counts as empty when it is SQL NULL, blank, or the upper-case text NULL, with or
    // without blanks around it; lower-case null is a real file name.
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
    // An empty value gives no path at all, for pictures and pages alike.
    if (empty) {
        QCOMPARE(MediaPaths::picture(value), QString());
        QCOMPARE(MediaPaths::animation(value, QStringLiteral(".html")), QString());
    }
}

void MediaTest::namesThatLeaveTheirFolderGiveNoPath_data() {
    QTest::addColumn<QString>("name");
    // Each name either leaves the media folder or is not one plain name: parent steps, absolute
    // paths, sub-folders with either slash, a drive prefix or a control character.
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
    // The folder is overridden so that any path made would fall under a known temporary folder.
    ProgramFolder::override(dir.path());
    QVERIFY(MediaPaths::leavesFolder(name));
    QCOMPARE(MediaPaths::picture(name), QString());
    QCOMPARE(MediaPaths::animation(name, QStringLiteral(".html")), QString());
    // The suffix is appended to the name, so the check is repeated with a suffix to show that a
    // suffix does not make a bad name usable.
    QCOMPARE(MediaPaths::animation(name, QStringLiteral("x.html")), QString());
}

void MediaTest::plainNamesLieInUploadAndFlash() {
    QTemporaryDir dir;
    ProgramFolder::override(dir.path());
    // Results are absolute paths under the overridden folder: pictures under upload/ and pages
    // under flash/.
    const QString root = dir.path() + QLatin1Char('/');
    QVERIFY(!MediaPaths::leavesFolder(QStringLiteral("s1-stop.jpg")));
    QCOMPARE(MediaPaths::picture(QStringLiteral("s1-stop.jpg")), root + QStringLiteral("upload/s1-stop.jpg"));
    // Names outside ASCII are still plain names and are joined unchanged.
    QCOMPARE(MediaPaths::picture(QStringLiteral("禁止通行.jpg")), root + QStringLiteral("upload/禁止通行.jpg"));
    QCOMPARE(MediaPaths::animation(QStringLiteral("fog"), QStringLiteral(".html")), root + QStringLiteral("flash/fog.html"));
    // The suffix is appended as given: "fog" with "x.html" becomes flash/fogx.html, not
    // fog.x.html.
    QCOMPARE(MediaPaths::animation(QStringLiteral("fog"), QStringLiteral("x.html")), root + QStringLiteral("flash/fogx.html"));
}

// A bank's media may arrive as links (an unpacked archive): a picture or page is used only when
// its real path lies inside its own folder.
void MediaTest::linksAreJudgedByTheirRealPath_data() {
    QTest::addColumn<QString>("target"); // where the link points; relative to the link's folder
    QTest::addColumn<bool>("used");
    // %OUTSIDE% becomes the file in the second temporary folder and %SELF% the absolute path of
    // the media folder holding the link.
    QTest::newRow("file outside the program folder") << QStringLiteral("%OUTSIDE%") << false;
    // Relative targets count from the link's folder: ../Exam.db is the bank in the program folder
    // and ../other/real.jpg a sibling folder, and both leave the media folder.
    QTest::newRow("the bank beside the folder") << QStringLiteral("../Exam.db") << false;
    QTest::newRow("the other media folder") << QStringLiteral("../other/real.jpg") << false;
    QTest::newRow("the root folder") << QStringLiteral("/") << false;
    // A dangling link that points outside is refused too, while a plain missing name still gets
    // its path.
    QTest::newRow("link to nowhere outside") << QStringLiteral("%OUTSIDE%.gone") << false;
    QTest::newRow("file inside its folder") << QStringLiteral("real.jpg") << true;
    QTest::newRow("absolute path inside its folder") << QStringLiteral("%SELF%/real.jpg") << true;
}

void MediaTest::linksAreJudgedByTheirRealPath() {
    QFETCH(QString, target);
    QFETCH(bool, used);
    // dir plays the program folder; outside is a separate folder whose file must never be handed
    // out.
    QTemporaryDir dir, outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    QFile secretFile(secret);
    QVERIFY(secretFile.open(QIODevice::WriteOnly));
    secretFile.write("not a picture");
    secretFile.close();
    ProgramFolder::override(dir.path());
    const QDir root(dir.path());
    QFile(root.filePath(QStringLiteral("Exam.db"))).open(QIODevice::WriteOnly);
    // The same layout is built in upload and in flash; mkpath on the already existing other folder
    // just succeeds again.
    for (const QString& folder : {QStringLiteral("upload"), QStringLiteral("flash")}) {
        QVERIFY(root.mkpath(folder));
        QVERIFY(root.mkpath(QStringLiteral("other")));
        QFile(root.filePath(folder + QStringLiteral("/real.jpg"))).open(QIODevice::WriteOnly);
        QFile(root.filePath(QStringLiteral("other/real.jpg"))).open(QIODevice::WriteOnly);
        QString to = target;
        to.replace(QStringLiteral("%OUTSIDE%"), secret).replace(QStringLiteral("%SELF%"), root.filePath(folder));
        // The names are what the lookups below resolve to: picture("pic.jpg") looks in upload/,
        // and animation("page", "x.html") looks for flash/pagex.html.
        const QString link = folder == QLatin1String("upload") ? QStringLiteral("pic.jpg") : QStringLiteral("pagex.html");
        // QFile::link makes a symbolic link; if one cannot be made the test fails here rather than
        // at the checks.
        QVERIFY(QFile::link(to, root.filePath(folder + QLatin1Char('/') + link)));
    }
    const QString picture = MediaPaths::picture(QStringLiteral("pic.jpg"));
    const QString page = MediaPaths::animation(QStringLiteral("page"), QStringLiteral("x.html"));
    QCOMPARE(picture, used ? root.filePath(QStringLiteral("upload/pic.jpg")) : QString());
    QCOMPARE(page, used ? root.filePath(QStringLiteral("flash/pagex.html")) : QString());
    // plain files and missing ones are unaffected
    QCOMPARE(MediaPaths::picture(QStringLiteral("real.jpg")), root.filePath(QStringLiteral("upload/real.jpg")));
    // A missing plain file still gets its path, so only files whose real path lies elsewhere are
    // refused.
    QCOMPARE(MediaPaths::picture(QStringLiteral("none.jpg")), root.filePath(QStringLiteral("upload/none.jpg")));
}

void MediaTest::fileSizeAroundTheStretchRule_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stretched");
    // 4000 is not stretched and 4001 is, so the limit is 4000 bytes and stretching needs a size
    // strictly above it.
    QTest::newRow("4000 bytes") << 4000 << false;
    QTest::newRow("4001 bytes") << 4001 << true;
    // With no file, FileSizeOf gives -1, which is never above the limit.
    QTest::newRow("missing") << -1 << false;
}

void MediaTest::fileSizeAroundTheStretchRule() {
    QFETCH(int, bytes);
    QFETCH(bool, stretched);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pic.jpg"));
    // A size of -1 means no file is written at all.
    if (bytes >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    QCOMPARE(FileSizeOf(path), qint64(bytes));
    QCOMPARE(FileSizeOf(path) > kStretchAboveBytes, stretched);
}

void MediaTest::programFolderIsTheExecutablesFolder() {
    // ProgramFolder::path ends in a slash, so the expected value adds one to applicationDirPath.
    const QString exeFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // Changing the working folder shows the program folder follows the executable and not the
    // current folder; the old folder is restored before any comparison can fail, so later tests do
    // not run elsewhere.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString folder = ProgramFolder::path();
    const QString db = ProgramFolder::file(QStringLiteral("Exam.db"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(folder, exeFolder);
    QCOMPARE(db, exeFolder + QStringLiteral("Exam.db"));
    QVERIFY(!folder.startsWith(elsewhere.path()));

    ProgramFolder::override(elsewhere.path());
    // An override without a trailing slash gets one added.
    QCOMPARE(ProgramFolder::path(), elsewhere.path() + QLatin1Char('/'));
    QCOMPARE(MediaPaths::picture(QStringLiteral("a.jpg")), elsewhere.path() + QStringLiteral("/upload/a.jpg"));
    ProgramFolder::override(elsewhere.path() + QLatin1Char('/')); // no doubled slash
    QCOMPARE(ProgramFolder::file(QStringLiteral("Exam.db")), elsewhere.path() + QStringLiteral("/Exam.db"));
    // An empty override returns to the executable's folder.
    ProgramFolder::override(QString());
    QCOMPARE(ProgramFolder::path(), exeFolder);
}

QTEST_GUILESS_MAIN(MediaTest)
#include "test_media.moc"
