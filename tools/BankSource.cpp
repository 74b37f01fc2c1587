#include "BankSource.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace Bank {
namespace {

// Prefix of every located problem: ("sorts.txt", 3) gives "sorts.txt:3: ". The trailing ": " is
// exactly two characters, which at.chopped(2) in readSources relies on.
QString where(const QString& file, int line) { return QStringLiteral("%1:%2: ").arg(file).arg(line); }

// Blanks around the number are allowed. On failure value is still overwritten, with the 0 that
// toInt returns.
bool toNumber(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Checks the answer against the type and converts it to the stored encoding.
bool encodeAnswer(Question& q, QString& why) {
    // Checks run on the trimmed text. When a check fails, q.answer keeps its raw value.
    const QString a = q.answer.trimmed();
    // True/false accepts either the written word or the stored letter, so "对" and "A" both become
    // "A". It returns before the option check below, because a true/false question has no options.
    if (q.type == 1) {
        if (a == QStringLiteral("对") || a == QStringLiteral("A")) q.answer = QStringLiteral("A");
        else if (a == QStringLiteral("错") || a == QStringLiteral("B")) q.answer = QStringLiteral("B");
        else {
            why = QStringLiteral("a true/false answer is 对 or 错, not '%1'").arg(a);
            return false;
        }
        return true;
    }
    static const QString letters = QStringLiteral("ABCD");
    if (q.type == 2) {
        // Single choice must be exactly one of A-D, so "AB" and "E" fail.
        if (a.size() != 1 || !letters.contains(a)) {
            why = QStringLiteral("a single-choice answer is one letter A-D, not '%1'").arg(a);
            return false;
        }
    } else {
        // Only type 3 reaches this branch, because finishBlock rejects other types first.
        if (a.size() < 2 || a.size() > 4) {
            why = QStringLiteral("a multiple-choice answer has 2 to 4 letters, not '%1'").arg(a);
            return false;
        }
        for (int i = 0; i < a.size(); ++i) {
            // The strict ascending test rejects both repeats and disorder: "AC" passes, while
            // "CA", "AA" and "AE" fail.
            if (!letters.contains(a[i]) || (i > 0 && a[i] <= a[i - 1])) {
                why = QStringLiteral("multiple-choice letters must be distinct A-D in ascending order: '%1'").arg(a);
                return false;
            }
        }
    }
    // Every letter named must point at a filled option. The checks above limit c to A-D, so c -
    // 'A' is 0 to 3. This needs q.options to be filled first, which finishBlock does before it
    // calls this.
    for (const QChar c : a) {
        if (q.options[c.unicode() - 'A'].trimmed().isEmpty()) {
            why = QStringLiteral("the answer names option %1, which is empty").arg(c);
            return false;
        }
    }
    q.answer = a;
    return true;
}

// Turns one block's fields into a question; false (with problems reported) when it is unusable.
bool finishBlock(const QHash<QString, QString>& f, Question& q, const ProblemSink& problems) {
    const QString at = where(q.file, q.line);
    bool good = true;
    // Reports a key that is absent or blank and clears good. Its result lets callers skip using a
    // missing value.
    auto need = [&](const char* key) {
        if (!f.contains(QLatin1String(key)) || f.value(QLatin1String(key)).trimmed().isEmpty()) {
            problems(at + QStringLiteral("missing '%1'").arg(QLatin1String(key)));
            good = false;
            return false;
        }
        return true;
    };
    // A missing key is reported once by need. A present but non-numeric value gets its own
    // problem.
    auto number = [&](const char* key, int& value) {
        if (!need(key)) return;
        if (!toNumber(f.value(QLatin1String(key)), value)) {
            problems(at + QStringLiteral("'%1' is not a number").arg(QLatin1String(key)));
            good = false;
        }
    };
    number("id", q.id);
    number("sort", q.sort);
    number("type", q.type);
    number("err", q.errorTimes);
    // set is optional. When it is absent q.set stays 0, which the range check accepts and
    // readSources treats as having no set.
    if (f.contains(QStringLiteral("set")) && !toNumber(f.value(QStringLiteral("set")), q.set)) {
        problems(at + QStringLiteral("'set' is not a number"));
        good = false;
    }
    if (need("q")) q.title = f.value(QStringLiteral("q")).trimmed();
    if (need("info")) q.info = f.value(QStringLiteral("info")).trimmed();
    need("answer");
    // Stops before the range checks whenever a required field failed, so those checks never judge
    // default zeros.
    if (!good) return false;

    if (q.id < 1 || q.id > 99999 || q.id == Schema::kMarkerSubId) {
        problems(at + QStringLiteral("id %1 is outside 1-99999 or is the reserved 5000").arg(q.id));
        good = false;
    }
    // An unknown type returns at once, because the option and answer rules below depend on it. The
    // other range failures continue, so one block can report several problems.
    if (q.type < 1 || q.type > 3) {
        problems(at + QStringLiteral("type %1 is not 1, 2 or 3").arg(q.type));
        return false;
    }
    if (q.set < 0 || q.set > 26) {
        problems(at + QStringLiteral("set %1 is outside 0-26").arg(q.set));
        good = false;
    }
    if (q.errorTimes < 0) {
        problems(at + QStringLiteral("err must not be negative"));
        good = false;
    }
    static const char* const keys[] = {"A", "B", "C", "D"};
    // Absent option keys become empty strings.
    for (int i = 0; i < 4; ++i) q.options[i] = f.value(QLatin1String(keys[i])).trimmed();
    if (q.type == 1) {
        for (const QString& o : q.options)
            if (!o.isEmpty()) {
                problems(at + QStringLiteral("a true/false question has no options"));
                good = false;
                break;
            }
    } else {
        // Single choice needs A to C, with D optional. Multiple choice needs all four: a type 2
        // block with A, B and C but no D passes.
        const int needed = q.type == 3 ? 4 : 3;
        for (int i = 0; i < needed; ++i)
            if (q.options[i].isEmpty()) {
                problems(at + QStringLiteral("option %1 is missing").arg(QLatin1String(keys[i])));
                good = false;
            }
    }
    // The raw answer is checked even after option problems, so both kinds get reported. An answer
    // naming a missing option fails here as well.
    q.answer = f.value(QStringLiteral("answer"));
    QString why;
    if (!encodeAnswer(q, why)) {
        problems(at + why);
        good = false;
    }
    // Picture and animation are optional and left empty when absent.
    q.picture = f.value(QStringLiteral("pic")).trimmed();
    q.animation = f.value(QStringLiteral("anim")).trimmed();
    return good;
}

} // namespace

int parseQuestions(const QByteArray& text, const QString& fileName,
                   const std::function<void(const Question&)>& accept, const ProblemSink& problems) {
    // Any other key, or a line with no colon after at least one character, is reported and skipped
    // without ending the block.
    static const QSet<QString> known = {"id", "sort", "type", "q", "A", "B", "C", "D", "answer",
                                        "set", "err", "pic", "anim", "info"};
    // The split is on '\n' only. A trailing '\r' is chopped below, so files with CRLF line ends
    // parse the same.
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    QHash<QString, QString> fields;
    int blockLine = 0, blocks = 0;
    // blocks counts every non-empty block, accepted or not, so the return value is not the number
    // of questions accepted.
    auto flush = [&] {
        if (fields.isEmpty()) return;
        Question q;
        q.file = fileName;
        q.line = blockLine;
        ++blocks;
        if (finishBlock(fields, q, problems)) accept(q);
        fields.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A blank or whitespace-only line ends the current block.
        if (line.trimmed().isEmpty()) {
            flush();
            continue;
        }
        // Comment lines neither end a block nor set its starting line.
        if (line.trimmed().startsWith(QLatin1Char('#'))) continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString key = colon > 0 ? line.left(colon).trimmed() : QString();
        if (key.isEmpty() || !known.contains(key)) {
            problems(where(fileName, i + 1) + QStringLiteral("not a 'key: value' line of a known key"));
            continue;
        }
        // A block's line is that of its first key line, and problems found in finishBlock point
        // there.
        if (fields.isEmpty()) blockLine = i + 1;
        // For a repeated key the first value is kept.
        if (fields.contains(key)) {
            problems(where(fileName, i + 1) + QStringLiteral("'%1' given twice in one question").arg(key));
            continue;
        }
        // The value is everything after the first colon, so a value may itself contain colons.
        fields.insert(key, line.mid(colon + 1).trimmed());
    }
    // Flushes the last block when the file does not end with a blank line.
    flush();
    return blocks;
}

bool readSources(const QString& folder, Sources& out, const ProblemSink& report) {
    bool good = true;
    // Every problem clears good, including those from parseQuestions and finishBlock, because this
    // wrapper is the sink passed on.
    auto problems = [&](const QString& p) {
        good = false;
        report(p);
    };
    const QDir dir(folder);

    // An unreadable file is reported and reading goes on with the next one. Lines are trimmed,
    // blank and '#' lines are skipped, and n still counts every physical line from 1.
    auto readLines = [&](const QString& name, const std::function<void(const QString&, int)>& each) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            problems(QStringLiteral("%1: cannot be read").arg(file.fileName()));
            return;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) each(line, i + 1);
        }
    };

    // version.txt is optional: a bank without it is version 0, which any later version renews.
    if (QFile::exists(dir.filePath(QStringLiteral("version.txt"))))
        readLines(QStringLiteral("version.txt"), [&](const QString& line, int n) {
            // Each remaining line is read into out.version, so several lines leave the last one's
            // value. A bad line also resets it to 0.
            if (!toNumber(line, out.version) || out.version <= 0)
                problems(where(QStringLiteral("version.txt"), n) + QStringLiteral("expected one whole number above 0"));
        });

    // Maps category id to subject 1 or 2. Only categories accepted here pass the later checks.
    QHash<int, int> subjectOfSort;
    readLines(QStringLiteral("sorts.txt"), [&](const QString& line, int n) {
        const QStringList parts = line.split(QLatin1Char('|'));
        Sort s;
        // For example "12|1|Signs" gives id 12, subject 1, name "Signs". Any subject other than 1
        // or 2 rejects the line.
        if (parts.size() != 3 || !toNumber(parts[0], s.id) || !toNumber(parts[1], s.subject) ||
            (s.subject != 1 && s.subject != 2) || parts[2].trimmed().isEmpty()) {
            problems(where(QStringLiteral("sorts.txt"), n) + QStringLiteral("expected 'sortID|1 or 2|name'"));
            return;
        }
        s.name = parts[2].trimmed();
        // On a repeated id the later line is dropped and the first kept.
        if (subjectOfSort.contains(s.id)) {
            problems(where(QStringLiteral("sorts.txt"), n) + QStringLiteral("category %1 given twice").arg(s.id));
            return;
        }
        subjectOfSort.insert(s.id, s.subject);
        out.sorts.push_back(s);
    });

    readLines(QStringLiteral("ratio.txt"), [&](const QString& line, int n) {
        // Fields are split on spaces only, so runs of spaces are fine but tabs are not separators.
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        PlanRow r;
        if (parts.size() != 6 || !toNumber(parts[1], r.examType) || !toNumber(parts[2], r.sortId) ||
            !toNumber(parts[3], r.pdt) || !toNumber(parts[4], r.xzt) || !toNumber(parts[5], r.dxt)) {
            problems(where(QStringLiteral("ratio.txt"), n) + QStringLiteral("expected 'licId examType sortId pdt xzt dxt'"));
            return;
        }
        r.licId = parts[0];
        // examType 1 maps to subject 1, 3 maps to subject 2, and anything else to 0, which matches
        // no category. A row with examType 3 and a subject-1 category is reported.
        if (!subjectOfSort.contains(r.sortId))
            problems(where(QStringLiteral("ratio.txt"), n) + QStringLiteral("unknown category %1").arg(r.sortId));
        else if ((r.examType == 1 ? 1 : r.examType == 3 ? 2 : 0) != subjectOfSort.value(r.sortId))
            problems(where(QStringLiteral("ratio.txt"), n) +
                     QStringLiteral("category %1 does not belong to examType %2").arg(r.sortId).arg(r.examType));
        // The row is kept even after a category problem, which still makes readSources return
        // false.
        out.plan.push_back(r);
    });

    // Maps each id to the "file:line" of its first use across all question files.
    QHash<int, QString> seen;
    // Files are read in name order, so "first use" and the order of the problems stay the same
    // from run to run.
    const QStringList files = QDir(dir.filePath(QStringLiteral("questions")))
                                  .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(QStringLiteral("questions/") + name));
        if (!file.open(QIODevice::ReadOnly)) {
            problems(QStringLiteral("%1: cannot be read").arg(file.fileName()));
            continue;
        }
        parseQuestions(
            file.readAll(), QStringLiteral("questions/") + name,
            [&](const Question& q) {
                const QString at = where(q.file, q.line);
                // A repeated id is reported and that question dropped.
                if (seen.contains(q.id)) {
                    problems(at + QStringLiteral("id %1 is used again (first at %2)").arg(q.id).arg(seen.value(q.id)));
                    return;
                }
                // chopped(2) removes the ": " and leaves "questions/a.txt:12".
                seen.insert(q.id, at.chopped(2));
                if (!subjectOfSort.contains(q.sort)) {
                    problems(at + QStringLiteral("unknown category %1").arg(q.sort));
                    return;
                }
                const int subject = subjectOfSort.value(q.sort);
                // The set checks skip set 0. Otherwise subject 1 takes 1-10 and subject 2 takes
                // 11-26. finishBlock has already bounded set to 0-26.
                if (q.type == 3 && subject != 2)
                    problems(at + QStringLiteral("multiple-choice questions belong to 科目四"));
                if (q.set != 0 && subject == 1 && q.set > 10)
                    problems(at + QStringLiteral("a 科目一 question takes a set from 1 to 10"));
                if (q.set != 0 && subject == 2 && q.set < 11)
                    problems(at + QStringLiteral("a 科目四 question takes a set from 11 to 26"));
                if (!q.picture.isEmpty()) {
                    const QFileInfo pic(q.picture);
                    // The picture must be a .jpg named after an SVG source: "p12.jpg" needs
                    // pictures/p12.svg, and "a.b.jpg" needs pictures/a.b.svg.
                    if (pic.suffix() != QLatin1String("jpg") ||
                        !QFile::exists(dir.filePath(QStringLiteral("pictures/") + pic.completeBaseName() +
                                                    QStringLiteral(".svg"))))
                        problems(at + QStringLiteral("picture %1 has no source pictures/%2.svg")
                                          .arg(q.picture, pic.completeBaseName()));
                }
                if (!q.animation.isEmpty() &&
                    !QFile::exists(dir.filePath(QStringLiteral("flash/") + q.animation + QStringLiteral(".html"))))
                    problems(at + QStringLiteral("animation %1 has no page flash/%1.html").arg(q.animation));
                // Questions with type, set or media problems are still appended. Only a repeated
                // id or an unknown category drops one.
                out.questions.push_back(q);
            },
            problems);
    }
    return good;
}

} // namespace Bank
