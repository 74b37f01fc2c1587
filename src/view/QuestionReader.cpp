/*
 * Keeps the speech state in file-level variables. available() probes the installed engines once
 * and remembers the first one with a Chinese locale. say() creates that engine on first use and
 * reuses it afterwards. A test speaker set through setForTesting takes over say() entirely.
 */
#include "view/QuestionReader.h"

#include "view/WindowStyle.h"


#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextToSpeech>

namespace QuestionReader {
namespace {
std::optional<bool> voice;      // decided on first use
QString engineName;             // the engine with the Chinese voice
QPointer<QTextToSpeech> engine; // made on the first reading
std::function<void(const QString&)> testSpeaker;

std::optional<QLocale> chineseLocale(const QList<QLocale>& locales) {
    // Two passes let any Chinese locale win over a Cantonese one that is listed before it.
    for (const QLocale& l : locales)
        if (l.language() == QLocale::Chinese) return l;
    for (const QLocale& l : locales)
        if (l.language() == QLocale::Cantonese) return l;
    return std::nullopt;
}
} // namespace

bool chineseIn(const QList<QLocale>& locales) { return chineseLocale(locales).has_value(); }

bool available() {
    if (!voice) {
        // Set before probing, so a machine without a suitable voice is probed only once.
        voice = false;
        for (const QString& name : QTextToSpeech::availableEngines()) {
            QTextToSpeech probe(name);
            if (probe.state() == QTextToSpeech::Error || !chineseIn(probe.availableLocales())) continue;
            engineName = name;
            voice = true;
            break;
        }
    }
    return *voice;
}

void say(const QString& text) {
    // Checked before available(), so tests receive every text, empty ones included, without any
    // engine.
    if (testSpeaker) {
        testSpeaker(text);
        return;
    }
    if (!available() || text.isEmpty()) return;
    if (!engine) {
        // The engine is owned by the application object. The QPointer lets a deleted engine be
        // made again on the next call.
        engine = new QTextToSpeech(engineName, QCoreApplication::instance());
        if (const auto zh = chineseLocale(engine->availableLocales())) engine->setLocale(*zh);
    }
    engine->stop();
    engine->say(text);
}

QString questionText(const QLabel* title, std::initializer_list<const QLabel*> options) {
    QStringList sentences;
    auto add = [&](const QLabel* label) {
        if (!label || label->isHidden()) return false;
        QString line = label->text().trimmed();
        line.replace(QStringLiteral("√"), QStringLiteral("（正确答案）"));
        if (line.isEmpty()) return false;
        sentences << line;
        return true;
    };
    add(title);
    bool anyOption = false;
    // add comes first so that it runs for every option; with anyOption first, the || would skip
    // every option after the first shown one.
    for (const QLabel* option : options) anyOption = add(option) || anyOption;
    // Answering a true/false question clears its option labels, so only the title is collected and
    // this question sentence is appended.
    if (!anyOption && !sentences.isEmpty()) sentences << QStringLiteral("正确还是错误？");
    return sentences.join(QStringLiteral("。\n"));
}

QPushButton* button(QWidget* parent, const QRect& place, std::function<QString()> text) {
    auto* b = new QPushButton(QStringLiteral("语音读题"), parent);
    b->setObjectName(QStringLiteral("btnSpeak"));
    b->setGeometry(place);
    WindowStyle::setFont(b, QString(), 16);
    b->setAccessibleName(QStringLiteral("语音读题"));
    b->setAccessibleDescription(QStringLiteral("朗读题目和选项（L 键）"));
    b->setVisible(available());
    // text is called at click time, so the button reads whichever question is shown at that
    // moment.
    QObject::connect(b, &QPushButton::clicked, b, [text = std::move(text)] { say(text()); });
    return b;
}

void setForTesting(std::optional<bool> decided, std::function<void(const QString&)> speaker) {
    voice = decided;
    testSpeaker = std::move(speaker);
}

} // namespace QuestionReader
