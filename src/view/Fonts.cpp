/*
 * Maps the classic Chinese font names onto the Noto CJK families and makes Noto Sans the
 * application font at 14 px; the Fonts functions put an installed tick family first in a font's
 * list.
 */
#include "view/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

void installProgramFonts() {
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    // Song faces prefer the serif family and 黑体 prefers the sans family, each with the other as
    // fall-back.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("新宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {sans, serif});
    QFont font(sans);
    font.setPixelSize(14);
    QApplication::setFont(font);
}

namespace Fonts {

QFont answerMarkFont(const QFont& font) {
    // Looked up once per run, so a family installed later in the run is not noticed; the result is
    // empty when neither family is installed.
    static const QString tick = [] {
        for (const QString& family : kAnswerMarkFamilies)
            if (QFontDatabase::hasFamily(family)) return family;
        return QString();
    }();
    if (tick.isEmpty()) return font;
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    // Removing before prepending avoids a duplicate; [Noto Sans CJK SC] becomes [Lato, Noto Sans
    // CJK SC].
    families.removeAll(tick);
    families.prepend(tick);
    QFont mark = font;
    mark.setFamilies(families);
    return mark;
}

void useAnswerMarkFont(QWidget* widget) {
    if (widget) widget->setFont(answerMarkFont(widget->font()));
}

} // namespace Fonts
