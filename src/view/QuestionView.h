// Filling a window's question controls from one question row, in the three presentations:
// answering (exam sheet, practice), prompt (wrong-answer prompt) and answer-revealed (reviews,
// browser). Each window keeps its own controls and names; it hands them over here together
// with its choices as data.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class AnimationView;
class PictureBox;
class Query;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// One question as the displays read it, from subject, notes or Exercise.
struct QuestionRow {
    int subId = 0;
    int subType = 0;
    QString subTitle; // stored (enciphered)
    QString opt[4];
    QString answer;
    QString da;
    QString info;
    QVariant dhlj;
    QVariant subpic;

    // Reads the current row of an open query; columns it lacks stay empty.
    static QuestionRow read(const Query& query);
};

// The controls a window shows a question in; the ones a window lacks stay null.
struct QuestionControls {
    QLabel* title = nullptr;
    QLabel* opt[4] = {};
    QLabel* typeLabel = nullptr;   // "操作提示：单选题" (exam sheet) or "【单选题】"
    QLabel* instruction = nullptr; // exam sheet only
    QPushButton* button[4] = {};
    QCheckBox* check[4] = {};
    QLabel* answer = nullptr;      // the learner's answer (answering), the right answer (prompt)
    QLabel* yourAnswer = nullptr;  // prompt only
    QLabel* info = nullptr;        // explanation
    PictureBox* picture = nullptr;
    QWidget* group = nullptr;      // holds the animation view
    AnimationView* browser = nullptr;

    void setOptions(QLabel* a, QLabel* b, QLabel* c, QLabel* d) {
        opt[0] = a;
        opt[1] = b;
        opt[2] = c;
        opt[3] = d;
    }
    void setMedia(PictureBox* pictureBox, QWidget* area, AnimationView* view) {
        picture = pictureBox;
        group = area;
        browser = view;
    }
};

struct QuestionChoices {
    QString pageSuffix = QStringLiteral("x.html");
    bool pictureHidesAnimation = false;
    bool examTypeHints = false;   // "操作提示：…" with instruction and colours
    bool checkBoxesVisible = false;
};

namespace QuestionView {

inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlack(0, 0, 0);

// number + "、" + the deciphered title; a title that cannot be deciphered shows a notice instead.
QString titleText(int number, const QString& storedTitle);
// "【判断题】", "【单选题】", "【多选题】", or "" for another type.
QString bracketTypeText(int subType);
// The learner's answer as shown while answering: true/false "A" -> "√", "B" -> "X".
QString shownAnswer(int subType, const QString& da);
// "√" -> "A", "X" -> "B"; other captions stay as they are.
QString storedAnswer(const QString& caption);
// The letters of the ticked boxes in the order A, B, C, D.
QString checkedLetters(QCheckBox* const boxes[4]);

void showAnswering(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row, int number);
void showPrompt(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row, int number);
void showRevealed(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row, int number);

// Shrinks the title, the options (together) and the explanation where a long text would be
// cut at its label's edge; short texts keep the size the window gave them.
void fitTexts(const QuestionControls& c);

// The media of a row, shared by the three presentations.
void showMedia(const QuestionControls& c, const QuestionChoices& choices, const QuestionRow& row);

void setTextColor(QWidget* widget, const QColor& color);

} // namespace QuestionView
