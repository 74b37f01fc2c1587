// Where the program's files lie: Exam.db, upload/ and flash/ beside the executable.
#pragma once

#include <QString>
#include <QVariant>

namespace ProgramFolder {
// The folder of the running executable (never the working folder), with a trailing '/'.
QString path();
// Points the program at another folder (the tests' temporary program folders).
void override(const QString& folder);
QString file(const QString& name);
} // namespace ProgramFolder

// Question media named by the database, confined to their folders.
namespace MediaPaths {
// True when a subpic or dhlj value names no media: NULL, blank after trimming, or "NULL".
bool isEmpty(const QVariant& value);
// A media name that would leave its folder (absolute, "..", separators, control characters).
bool leavesFolder(const QString& name);
// False when the file exists but its real path (symlinks resolved) lies outside the real path
// of the folder, or when it is a link to nowhere. A missing file is not judged here.
bool staysInFolder(const QString& folder, const QString& file);
// Full path of a question picture, or "" when the name is empty or the picture would leave
// upload/ (by its name or, as a link, by its real path).
QString picture(const QVariant& subpic);
// Full path of an animation page with the given suffix (".html" or "x.html"), or "" as above
// for flash/.
QString animation(const QVariant& dhlj, const QString& suffix);
} // namespace MediaPaths

// Size of a file in bytes, -1 when it cannot be opened.
qint64 FileSizeOf(const QString& fileName);
// The picture rule: files larger than this are stretched to their box.
inline constexpr qint64 kStretchAboveBytes = 4000;
// The exam sheet's picture box, where question pictures are mostly seen. It stretches pictures
// without keeping their proportions, so the bank tool renders them in the box's proportions.
inline constexpr int kSheetPictureWidth = 481;
inline constexpr int kSheetPictureHeight = 249;
