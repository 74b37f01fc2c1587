// The program's pictures, drawn by code: headers, decorations, menu icons, backgrounds.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace Artwork {

// The main menu's header strip with the system's title.
QPixmap header(int width, int height);
// The road scene beside the main menu's buttons.
QPixmap roadScene(int width, int height);
// Icon of a main-menu entry (0 … 7 in the order of the menu).
QPixmap menuIcon(int index, int size);
// A code-like square pattern for the download hint of the usage instructions.
QPixmap codePattern(int size);
// The exam terminal's welcome background: a title banner over two light-blue panels.
QPixmap terminalBackground(int width, int height, const QString& title);
// A soft background for the study windows (choosers, practice, browser, reviews).
QPixmap studyBackground(int width, int height, const QString& title = {});
// The candidate photo placeholder of the exam sheet.
QPixmap candidatePhoto(int width, int height);

inline const QColor kCream(255, 251, 235);
inline const QColor kHighlight(0, 120, 215);
inline const QColor kPanelBlue(115, 200, 245);

} // namespace Artwork
