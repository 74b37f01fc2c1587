// The program's fonts: the classic Chinese font names map to the Noto CJK families, and the
// answer marks get a family whose "√" is a tick as heavy as its "X".
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

void installProgramFonts();

namespace Fonts {
// Noto's "√" is a thin radical sign with a long overbar. Lato (Debian fonts-lato) draws it as a
// tick nearly as heavy as its "X"; DejaVu Sans (fonts-dejavu-core) as a lighter tick, the
// fall-back when Lato is missing.
inline const QStringList kAnswerMarkFamilies = {QStringLiteral("Lato"), QStringLiteral("DejaVu Sans")};
// `font` with the first installed tick family first: "√", "X" and "A" … "D" come from it,
// anything it lacks from the font's own families. Without one installed the font stays as it was.
QFont answerMarkFont(const QFont& font);
// Gives a control that shows answer marks (answer buttons, the answer label) the mark font.
void useAnswerMarkFont(QWidget* widget);
} // namespace Fonts
