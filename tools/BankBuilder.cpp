/*
 * Builds a question bank's files from its sources. writeDatabase writes the schema and every row
 * into a ".part" file in one transaction, then moves that file over the target. writeMedia renders
 * each SVG picture to a JPG on a fixed canvas, removes outputs whose source is gone, and copies
 * each HTML page under two names. Problems go to the sink: the loop carries on and the function
 * returns false. renderIcon draws an SVG into a square PNG.
 */
#include "BankBuilder.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/StoredText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <sqlite3.h>

namespace Bank {

namespace {
// Pictures are rendered at twice the size of the exam sheet's picture box, whose proportions
// they take: the box stretches a picture to its own size, so a circle stays a circle there.
constexpr int kPictureWidth = 2 * kSheetPictureWidth;
constexpr int kPictureHeight = 2 * kSheetPictureHeight;

// The drawing centred and unstretched on the canvas; the margins continue its edge colours.
QImage renderOnCanvas(QSvgRenderer& renderer) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QSizeF view = renderer.viewBoxF().size();
    // The aspect ratio is kept and the drawing is centred. A viewBox with no size is drawn over
    // the whole canvas instead.
    QSizeF size = view.isEmpty() ? QSizeF(image.size()) : view.scaled(image.size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((kPictureWidth - size.width()) / 2, (kPictureHeight - size.height()) / 2), size);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Clipping keeps any drawing that overflows its viewBox out of the margins, which are filled
    // below.
    painter.setClipRect(target);
    renderer.render(&painter, target);
    painter.end();
    // one pixel inside the drawing, clear of its antialiased edge
    const int left = qCeil(target.left()) + 1, right = qFloor(target.right()) - 2;
    const int top = qCeil(target.top()) + 1, bottom = qFloor(target.bottom()) - 2;
    // A target too thin for an inner rectangle keeps plain white margins.
    if (left >= right || top >= bottom) return image;
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Every read clamps into the inner rectangle, and the loop never writes there. Filling the
        // image in place therefore always copies unchanged edge pixels into the margins.
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(qBound(top, y, bottom)));
        for (int x = 0; x < kPictureWidth; ++x) {
            if (x >= left && x <= right && y >= top && y <= bottom) continue;
            line[x] = source[qBound(left, x, right)];
        }
    }
    return image;
}

// Any old file at the path is removed first. When the open fails before a handle exists, the
// message comes from the result code instead. The handle is closed in both cases, and closing a
// null handle is a no-op in SQLite.
void createEmpty(const QString& path) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw DbError(message);
}
} // namespace

void writeDatabase(const Sources& sources, const QString& dbPath) {
    const QString temp = dbPath + QStringLiteral(".part");
    createEmpty(temp);
    {
        Connection conn;
        conn.open(temp);
        conn.exec(QStringLiteral("BEGIN"));
        for (const QString& statement : Schema::statements()) conn.exec(statement);
        conn.exec(Schema::bankInfoStatement());
        for (const QString& statement : Schema::learnerStatements()) conn.exec(statement);
        Query q(&conn);
        q.setSql({QStringLiteral("INSERT INTO bankinfo (name, value) VALUES ('version', ?)")}, {sources.version});
        q.ExecSQL();
        for (const Sort& s : sources.sorts) {
            q.setSql({QStringLiteral("INSERT INTO sort (sortID, sortName) VALUES (?, ?)")}, {s.id, s.name});
            q.ExecSQL();
        }
        for (const PlanRow& r : sources.plan) {
            q.setSql({QStringLiteral("INSERT INTO ratio (sortId, pdt, xzt, dxt, licId, examType)"
                                     " VALUES (?, ?, ?, ?, ?, ?)")},
                     {r.sortId, r.pdt, r.xzt, r.dxt, r.licId, r.examType});
            q.ExecSQL();
        }
        // value() gives 0 for a question whose sort is not listed.
        QHash<int, int> subjectOfSort;
        for (const Sort& s : sources.sorts) subjectOfSort.insert(s.id, s.subject);
        for (const Question& x : sources.questions) {
            // An empty picture or animation name is stored as NULL.
            auto optional = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
            // True/false questions (type 1) store NULL options. subflash is always NULL and
            // errorSign always 0.
            q.setSql({QStringLiteral(
                          "INSERT INTO subject (subid, sortid, subtype, subtitle, info, opta, optb,"
                          " optc, optd, subpic, subflash, answer, dhlj, sybz, examType, errorTimes,"
                          " errorSign) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")},
                     {x.id, x.sort, x.type, EncodeStoredText(x.title), x.info,
                      x.type == 1 ? QVariant() : QVariant(x.options[0]),
                      x.type == 1 ? QVariant() : QVariant(x.options[1]),
                      x.type == 1 ? QVariant() : QVariant(x.options[2]),
                      x.type == 1 ? QVariant() : QVariant(x.options[3]),
                      optional(x.picture), QVariant(), x.answer, optional(x.animation), x.set,
                      subjectOfSort.value(x.sort), x.errorTimes});
            q.ExecSQL();
        }
        conn.exec(QStringLiteral("COMMIT"));
        // VACUUM runs after COMMIT because SQLite does not allow it inside a transaction.
        conn.exec(QStringLiteral("VACUUM"));
    }
    // The old file is removed first because QFile::rename does not overwrite. If the move fails,
    // DbError is thrown and the ".part" file is left behind.
    QFile::remove(dbPath);
    if (!QFile::rename(temp, dbPath))
        throw DbError(QStringLiteral("cannot move %1 to %2").arg(temp, dbPath));
}

bool writeMedia(const QString& bankFolder, const QString& outFolder, const ProblemSink& problems) {
    bool good = true;
    const QDir bank(bankFolder), out(outFolder);
    out.mkpath(QStringLiteral("upload"));
    out.mkpath(QStringLiteral("flash"));

    const QDir pictures(bank.filePath(QStringLiteral("pictures")));
    for (const QFileInfo& svg : pictures.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        const QString target = out.filePath(QStringLiteral("upload/") + svg.completeBaseName() + QStringLiteral(".jpg"));
        const QFileInfo existing(target);
        // a picture rendered before on another canvas is rendered again
        if (existing.exists() && existing.lastModified() >= svg.lastModified() &&
            QImageReader(target).size() == QSize(kPictureWidth, kPictureHeight))
            continue;
        QSvgRenderer renderer(svg.absoluteFilePath());
        if (!renderer.isValid()) {
            problems(QStringLiteral("pictures/%1: not a readable SVG").arg(svg.fileName()));
            good = false;
            continue;
        }
        const QImage image = renderOnCanvas(renderer);
        if (!image.save(target, "JPG", 90)) {
            problems(QStringLiteral("upload/%1: cannot be written").arg(QFileInfo(target).fileName()));
            good = false;
        }
    }

    // Pictures and pages whose source is gone are not left behind for the program to show.
    for (const QFileInfo& jpg : QDir(out.filePath(QStringLiteral("upload")))
                                    .entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        if (!QFile::exists(pictures.filePath(jpg.completeBaseName() + QStringLiteral(".svg"))))
            QFile::remove(jpg.absoluteFilePath());

    const QDir pages(bank.filePath(QStringLiteral("flash")));
    for (const QFileInfo& html : QDir(out.filePath(QStringLiteral("flash")))
                                     .entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        // A page is kept if it has its own source or is the "x" copy of one: "animx.html" stays
        // while the source "anim.html" exists.
        const QString base = html.completeBaseName();
        const bool ownPage = QFile::exists(pages.filePath(base + QStringLiteral(".html")));
        const bool xPage = base.endsWith(QLatin1Char('x')) && QFile::exists(pages.filePath(base.chopped(1) + QStringLiteral(".html")));
        if (!ownPage && !xPage) QFile::remove(html.absoluteFilePath());
    }
    for (const QFileInfo& page : pages.entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        // Each source page is written under two names, as "anim.html" and "animx.html". The target
        // is removed first because QFile::copy does not overwrite.
        for (const QString& suffix : {QStringLiteral(".html"), QStringLiteral("x.html")}) {
            const QString target = out.filePath(QStringLiteral("flash/") + page.completeBaseName() + suffix);
            QFile::remove(target);
            if (!QFile::copy(page.absoluteFilePath(), target)) {
                problems(QStringLiteral("flash/%1: cannot be written").arg(QFileInfo(target).fileName()));
                good = false;
            }
        }
    }
    return good;
}

// Returns false for an unreadable SVG or a failed save. The drawing fills the whole size-by-size
// square on a transparent background.
bool renderIcon(const QString& svgPath, int size, const QString& pngPath) {
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.save(pngPath, "PNG");
}

} // namespace Bank
