#include "view/web/FlashScheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
// Pages and their pictures are small; a larger file is refused rather than read into memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
} // namespace

namespace FlashScheme {

void registerScheme() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Pages of one origin reach each other's files (pictures, fetch); other schemes are filtered
    // out by the request filter, and file: stays out of reach.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl urlOf(const QString& name) {
    QUrl url;
    url.setScheme(QLatin1String(kScheme));
    url.setHost(QLatin1String(kHost));
    url.setPath(QLatin1Char('/') + name, QUrl::DecodedMode);
    return url;
}

bool isFlashUrl(const QUrl& url) {
    return url.scheme() == QLatin1String(kScheme) && url.host() == QLatin1String(kHost);
}

QString confinedFile(const QString& folder, const QString& relative) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || relative.isEmpty()) return {};
    const QString real = QFileInfo(root + QLatin1Char('/') + relative).canonicalFilePath();
    if (!real.startsWith(root + QLatin1Char('/')) || !QFileInfo(real).isFile()) return {};
    return real;
}

} // namespace FlashScheme

void FlashSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET" || !FlashScheme::isFlashUrl(url)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = FlashScheme::confinedFile(folder_, url.path(QUrl::FullyDecoded).mid(1));
    if (path.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QFile file(path);
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    auto* body = new QBuffer(job);
    body->setData(file.readAll());
    body->open(QIODevice::ReadOnly);
    static const QMimeDatabase types;
    job->reply(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(), body);
}

void FlashOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (FlashScheme::isFlashUrl(url)) return;
    // inline data (pictures, fonts) may load, but never as a frame
    const bool frame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
                       info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame;
    if (url.scheme() == QLatin1String("data") && !frame) return;
    info.block(true);
}
