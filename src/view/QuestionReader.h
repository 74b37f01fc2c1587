// Reading the question on screen aloud ("语音读题") with Qt TextToSpeech. The button exists only
// when the machine has a speech engine with a Chinese voice, decided once at run time; without
// one the windows look and work as before.
#pragma once

#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace QuestionReader {

// True when an installed engine offers a Chinese voice.
bool available();
// Whether an engine's locales hold a Chinese one.
bool chineseIn(const QList<QLocale>& locales);

// Reads `text` aloud in the Chinese voice, cutting off what was being read.
void say(const QString& text);

// What is read for a question: the title and the option lines as shown, one sentence each; the
// tick of a right option is read as words, and a true/false question without option lines asks
// "正确还是错误".
QString questionText(const QLabel* title, std::initializer_list<const QLabel*> options);

// The button "语音读题" in `parent` at `place`; a click reads what `text` returns. It stays
// hidden without a Chinese voice.
QPushButton* button(QWidget* parent, const QRect& place, std::function<QString()> text);

// Tests: decide the voice question and receive what would be said instead of an engine.
void setForTesting(std::optional<bool> voice, std::function<void(const QString&)> speaker);

} // namespace QuestionReader
