/*
 * Resolves files relative to the program folder and turns stored media names into paths under
 * upload/ and flash/. path() always ends in a slash, so file() is plain concatenation. picture()
 * and animation() reject NULL-like values and any name that could reach another folder, then
 * compare canonical paths; they return an empty string whenever a check fails.
 */
#include "data/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString& overridden() {
    static QString folder;
    return folder;
}

QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}
} // namespace

namespace ProgramFolder {
QString path() {
    if (!overridden().isEmpty()) return overridden();
    return withSlash(QCoreApplication::applicationDirPath());
}
// An empty folder clears the override, which sends path() back to the executable's folder.
void override(const QString& folder) { overridden() = folder.isEmpty() ? QString() : withSlash(folder); }
QString file(const QString& name) { return path() + name; }
} // namespace ProgramFolder

namespace MediaPaths {
// Besides a null variant, the text NULL counts as empty once surrounding whitespace is trimmed.
bool isEmpty(const QVariant& value) {
    if (value.isNull()) return true;
    const QString text = value.toString().trimmed();
    return text.isEmpty() || text == QLatin1String("NULL");
}

// Only a single plain name passes. Separators, a drive colon, dot names and control characters all
// fail, so a/b.png or ..\x.png is refused.
bool leavesFolder(const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name)) return true;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return true;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return true;
    for (const QChar c : name)
        if (c.unicode() < 32) return true;
    return false;
}

bool staysInFolder(const QString& folder, const QString& file) {
    const QFileInfo info(file);
    // a link to nowhere could be pointed anywhere before the file is read
    if (!info.exists()) return !info.isSymLink();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realFile = info.canonicalFilePath();
    // The appended '/' keeps a file in upload2/ from passing as inside upload.
    return !realFolder.isEmpty() && realFile.startsWith(realFolder + QLatin1Char('/'));
}

// For example, a subpic of p1.png gives the program folder + upload/p1.png.
QString picture(const QVariant& subpic) {
    if (isEmpty(subpic)) return {};
    const QString name = subpic.toString();
    if (leavesFolder(name)) return {};
    const QString folder = ProgramFolder::file(QStringLiteral("upload"));
    const QString path = folder + QLatin1Char('/') + name;
    return staysInFolder(folder, path) ? path : QString();
}

QString animation(const QVariant& dhlj, const QString& suffix) {
    if (isEmpty(dhlj)) return {};
    // The base name itself must stay in flash/ too: ".." + ".html" is a plain file name,
    // but a base name of ".." only ever tries to leave the folder.
    const QString name = dhlj.toString() + suffix;
    if (leavesFolder(dhlj.toString()) || leavesFolder(name)) return {};
    const QString folder = ProgramFolder::file(QStringLiteral("flash"));
    const QString path = folder + QLatin1Char('/') + name;
    return staysInFolder(folder, path) ? path : QString();
}
} // namespace MediaPaths

// Returns -1 when the file cannot be opened for reading, and otherwise its size in bytes.
qint64 FileSizeOf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return file.size();
}
