/*
 * Turns one question row into widget state for three presentations. QuestionRow::read copies the
 * columns of a query row. showAnswering, showPrompt and showRevealed each write the title, the
 * option labels and the controls that depend on the type, and each of them ends with showMedia,
 * which decides between the animation area and the picture. Small helpers translate between the
 * stored answer letters and the marks shown for true/false questions. Any control may be null and
 * every write checks for that, so each window passes only the controls it has.
 */
#include "view/QuestionView.h"

#include "data/AppError.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/StoredText.h"
#include "view/AnimationView.h"
#include "view/Fonts.h"
#include "view/PictureBox.h"
#include "view/WindowStyle.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

QuestionRow QuestionRow::read(const Query& q) {
    QuestionRow row;
    // A column the query lacks yields an empty string or an invalid QVariant, so subId and subType
    // then become 0.
    auto text = [&](const char* name) { return q.hasField(QLatin1String(name)) ? q.text(QLatin1String(name)) : QString(); };
    auto value = [&](const char* name) { return q.hasField(QLatin1String(name)) ? q.field(QLatin1String(name)) : QVariant(); };
    row.subId = value("subId").toInt();
    row.subType = value("subType").toInt();
    row.subTitle = text("subTitle");
    row.opt[0] = text("OptA");
    row.opt[1] = text("OptB");
    row.opt[2] = text("OptC");
    row.opt[3] = text("OptD");
    row.answer = text("answer");
    row.da = text("da");
    row.info = text("info");
    row.dhlj = value("dhlj");
    row.subpic = value("subpic");
    return row;
}

namespace QuestionView {
namespace {
const QString kLetters = QStringLiteral("ABCD");

void setText(QLabel* label, const QString& text) {
    if (label) label->setText(text);
}
} // namespace

void setTextColor(QWidget* widget, const QColor& color) {
    if (!widget) return;
    QPalette pal = widget->palette();
    // All three roles are set because labels, buttons and edits take their text colour from
    // different roles.
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

QString titleText(int number, const QString& storedTitle) {
    QString title;
    try {
        // A title that cannot be decoded still keeps its number, so the learner sees which
        // question it is.
        title = DecodeStoredText(storedTitle);
    } catch (const ConvertError&) {
        title = QStringLiteral("（本题题目已损坏，无法显示）");
    }
    return QString::number(number) + QStringLiteral("、") + title;
}

QString bracketTypeText(int subType) {
    switch (subType) {
    case 1: return QStringLiteral("【判断题】");
    case 2: return QStringLiteral("【单选题】");
    case 3: return QStringLiteral("【多选题】");
    default: return {};
    }
}

QString shownAnswer(int subType, const QString& da) {
    if (subType == 1) {
        // Only the exact letters are mapped; a multi-letter or empty answer is returned unchanged.
        if (da == QLatin1String("A")) return QStringLiteral("√");
        if (da == QLatin1String("B")) return QStringLiteral("X");
    }
    return da;
}

QString storedAnswer(const QString& caption) {
    if (caption == QStringLiteral("√")) return QStringLiteral("A");
    if (caption == QLatin1String("X")) return QStringLiteral("B");
    return caption;
}

QString checkedLetters(QCheckBox* const boxes[4]) {
    QString letters;
    // With boxes A and C ticked, the result is "AC"; null boxes are skipped.
    for (int i = 0; i < 4; ++i)
        if (boxes[i] && boxes[i]->isChecked()) letters += kLetters[i];
    return letters;
}

void fitTexts(const QuestionControls& c) {
    // The separate calls let the title and the explanation size themselves independently of the
    // options.
    WindowStyle::fitFontToHeight({c.title});
    WindowStyle::fitFontToHeight({c.opt[0], c.opt[1], c.opt[2], c.opt[3]});
    WindowStyle::fitFontToHeight({c.info});
}

void showMedia(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row) {
    if (c.group) {
        const QString page = MediaPaths::animation(row.dhlj, choices.pageSuffix);
        // The group is shown only when the page path names an existing file; it still shows even
        // when no browser was passed.
        if (!page.isEmpty() && QFileInfo(page).isFile()) {
            if (c.browser) c.browser->showPage(page);
            c.group->show();
        } else {
            c.group->hide();
        }
    }
    if (!c.picture) return;
    // Because of this early return, pictureHidesAnimation takes effect only for rows that name a
    // picture.
    if (MediaPaths::isEmpty(row.subpic)) {
        c.picture->clear();
        c.picture->hide();
        return;
    }
    if (choices.pictureHidesAnimation && c.group) c.group->hide();
    const QString path = MediaPaths::picture(row.subpic);
    if (!path.isEmpty() && QFileInfo(path).isFile() && c.picture->loadFile(path)) {
        c.picture->show();
        if (c.group) c.group->raise(); // the animation area lies over the picture
    } else {
        // missing or unreadable pictures are hidden, like missing ones
        c.picture->clear();
        c.picture->hide();
    }
}

void showAnswering(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row, int number) {
    setText(c.title, titleText(number, row.subTitle));
    if (choices.examTypeHints) {
        // Every option starts black, so colours from a previous question of another type do not
        // carry over.
        for (int i = 0; i < 4; ++i) {
            setTextColor(c.button[i], kBlack);
            setTextColor(c.opt[i], kBlack);
        }
        const QString choose = QStringLiteral("请在备选答案中选择你认为正确的答案");
        switch (row.subType) {
        case 1:
            setText(c.typeLabel, QStringLiteral("操作提示：判断题"));
            setText(c.instruction, QStringLiteral("请判断对错！"));
            for (QWidget* w : {static_cast<QWidget*>(c.title), static_cast<QWidget*>(c.opt[0]),
                               static_cast<QWidget*>(c.opt[1])})
                setTextColor(w, kBlack);
            break;
        case 2:
        case 3: {
            const QColor color = row.subType == 2 ? kBlue : kRed;
            setText(c.typeLabel, row.subType == 2 ? QStringLiteral("操作提示：单选题") : QStringLiteral("操作提示：多选题"));
            setText(c.instruction, choose);
            setTextColor(c.title, color);
            for (QLabel* o : c.opt) setTextColor(o, color);
            break;
        }
        default:
            break;
        }
    }
    if (row.subType == 1) {
        // True/false questions show their choices on the buttons, so the option labels are emptied
        // and C and D are hidden.
        for (QLabel* o : c.opt) setText(o, QString());
        if (c.button[0]) c.button[0]->setText(QStringLiteral("√"));
        if (c.button[1]) c.button[1]->setText(QStringLiteral("X"));
        // a screen reader says what the marks mean
        if (c.button[0]) c.button[0]->setAccessibleName(QStringLiteral("正确"));
        if (c.button[1]) c.button[1]->setAccessibleName(QStringLiteral("错误"));
        if (c.button[2]) c.button[2]->hide();
        if (c.button[3]) c.button[3]->hide();
    } else {
        // The buttons are shown again here, since a preceding true/false question may have hidden
        // C and D.
        for (int i = 0; i < 4; ++i) {
            if (c.button[i]) {
                c.button[i]->setText(QString(kLetters[i]));
                c.button[i]->setAccessibleName(QStringLiteral("选项") + kLetters[i]);
                c.button[i]->show();
            }
            setText(c.opt[i], QString(kLetters[i]) + QStringLiteral("、") + row.opt[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!c.check[i]) continue;
        if (row.subType == 3) {
            // Ticks are restored from the stored answer: da "BD" ticks B and D.
            c.check[i]->setChecked(row.da.contains(kLetters[i]));
            c.check[i]->setVisible(choices.checkBoxesVisible);
        } else {
            c.check[i]->hide();
        }
    }
    setText(c.answer, shownAnswer(row.subType, row.da));
    showMedia(c, choices, row);
}

void showPrompt(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row, int number) {
    setText(c.title, titleText(number, row.subTitle));
    if (row.subType == 1) {
        setText(c.opt[0], QStringLiteral("A 正确"));
        setText(c.opt[1], QStringLiteral("B 错误"));
        setText(c.opt[2], QString());
        setText(c.opt[3], QString());
    } else {
        // Here a space, not "、", separates the letter from the option text.
        for (int i = 0; i < 4; ++i) setText(c.opt[i], QString(kLetters[i]) + QLatin1Char(' ') + row.opt[i]);
    }
    // In the prompt, answer holds the right answer and yourAnswer holds the learner's own.
    setText(c.answer, row.answer);
    setText(c.yourAnswer, row.da);
    setText(c.info, row.info);
    showMedia(c, choices, row);
}

void showRevealed(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row, int number) {
    setText(c.title, titleText(number, row.subTitle));
    for (QLabel* o : c.opt) {
        // Colours are reset first, so only this row's right options end up green.
        setTextColor(o, kBlack);
        if (o) o->setFont(Fonts::answerMarkFont(o->font())); // the "√" behind right options is a tick
    }
    // A blank explanation leaves the label empty rather than showing the heading on its own.
    if (c.info)
        c.info->setText(row.info.trimmed().isEmpty() ? QString()
                                                      : QStringLiteral("难点分析：\n   ") + row.info);
    const QString type = bracketTypeText(row.subType);
    // An unknown type leaves the label's previous text in place.
    if (!type.isEmpty()) setText(c.typeLabel, type);
    if (row.subType == 1) {
        setText(c.opt[0], QStringLiteral("正确"));
        setText(c.opt[1], QStringLiteral("错误"));
        setText(c.opt[2], QString());
        setText(c.opt[3], QString());
        // The two letters are tested separately, so an answer holding both A and B marks both
        // lines.
        if (row.answer.contains(QLatin1Char('A'))) {
            setText(c.opt[0], QStringLiteral("正确√"));
            setTextColor(c.opt[0], kGreen);
        }
        if (row.answer.contains(QLatin1Char('B'))) {
            setText(c.opt[1], QStringLiteral("错误√"));
            setTextColor(c.opt[1], kGreen);
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            QString text = QString(kLetters[i]) + QStringLiteral("、") + row.opt[i];
            // An answer of "AC" adds the tick and the green colour to options A and C.
            if (row.answer.contains(kLetters[i])) {
                text += QStringLiteral("√");
                setTextColor(c.opt[i], kGreen);
            }
            setText(c.opt[i], text);
        }
    }
    // Fitting comes after the final texts, ticks and heading included, because their length
    // decides how far each label shrinks.
    fitTexts(c);
    showMedia(c, choices, row);
}

} // namespace QuestionView
