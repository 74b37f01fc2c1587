#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace Startup {
namespace {
// A folder that is ours alone: a real directory (not a link), owned by us, mode 0700.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && chmod(path.constData(), 0700) != 0) return false;
    return true;
}
} // namespace

QString quietLoggingRules() {
    // the engine's report of its graphics and sandbox set-up at the first page
    return QStringLiteral("qt.webenginecontext.debug=false\n"
                          "qt.webenginecontext.info=false\n");
}

QString privateRuntimeFolder() {
    const QByteArray fixed = QFile::encodeName(
        QDir::tempPath() + QStringLiteral("/runtime-theoryexam-") + QString::number(geteuid()));
    if (mkdir(fixed.constData(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(fixed)) return QFile::decodeName(fixed);
    }
    // the usual name is taken by someone else: a fresh folder of our own
    QByteArray fresh =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-theoryexam-XXXXXX"));
    if (mkdtemp(fresh.data()) == nullptr) return {};
    return QFile::decodeName(fresh);
}

void prepareProcess() {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString folder = privateRuntimeFolder();
        if (!folder.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    QLoggingCategory::setFilterRules(quietLoggingRules());
}

bool installQtTranslation(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    for (const char* name : {"qt_zh_CN", "qtbase_zh_CN"}) {
        if (translator->load(QLatin1String(name), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

void setUpApplication(QCoreApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("theoryexam"));
    installQtTranslation(app);
}

} // namespace Startup
