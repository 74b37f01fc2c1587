#include "view/Fonts.h"

#include <QApplication>
#include <QFont>

void installProgramFonts() {
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("新宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {sans, serif});
    QFont font(sans);
    font.setPixelSize(14);
    QApplication::setFont(font);
}
