/*
 * Computes advisory quality findings for a question bank, each a key with readable text.
 * qualityFindings first loads every subject row into Items, deriving for each a normalised fact
 * and its set of character bigrams. It then runs the passes over those Items and the database:
 * duplicate and near-duplicate detection with disjoint-set clustering, single-choice option
 * counts, answer-key spread, explanations, unplanned categories and picture reuse. load must run
 * first, because every later pass except categories reads the items it fills. All passes append to
 * the shared findings list.
 */
#include "BankQuality.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "data/StoredText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace Bank {
namespace {

constexpr int kMinimumForSpread = 20; // fewer questions of a type say nothing about its keys

// One question as the quality passes see it, read once by load.
struct Item {
    int id = 0;
    int sort = 0;
    int type = 0;
    int subject = 0; // examType: 1 科目一, 2 科目四
    // Empty when the stored title does not decipher.
    QString title;
    // Trimmed option texts for A-D.
    QString options[4];
    QString answer;
    QString info;
    // Trimmed subpic, empty when the row has no picture.
    QString picture;
    QString fact;        // the normalised stem with the text of its right options
    QSet<quint32> grams; // character bigrams of `fact`
};

// Keeps only letters and digits, lowercased, so punctuation, spacing and case do not affect
// comparison; example: 'Stop, Now!' becomes 'stopnow'.
QString normalised(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.isLetterOrNumber()) out.append(c.toLower());
    return out;
}

// Each adjacent pair of UTF-16 units is packed into one 32-bit key, first unit in the high half; a
// string shorter than two units gives an empty set. Example: 'abc' gives the keys for ab and bc.
QSet<quint32> bigrams(const QString& norm) {
    QSet<quint32> grams;
    for (qsizetype i = 0; i + 1 < norm.size(); ++i)
        grams.insert((quint32(norm.at(i).unicode()) << 16) | norm.at(i + 1).unicode());
    return grams;
}

// Dice coefficient 2·shared/(|a|+|b|), which is 0 when both sets are empty; shared must be the
// size of the intersection. Example: 4 and 6 bigrams with 3 shared give 0.6.
double dice(const QSet<quint32>& a, const QSet<quint32>& b, int shared) {
    const qsizetype total = a.size() + b.size();
    return total == 0 ? 0.0 : 2.0 * shared / double(total);
}

QString subjectName(int subject) { return subject == 2 ? QStringLiteral("科目四") : QStringLiteral("科目一"); }

// A disjoint-set forest over item indices: the clusters of questions that ask one fact.
struct Clusters {
    QVector<int> parent;
    // Each index starts as its own root.
    explicit Clusters(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    // Path compression: every node visited on the way is pointed straight at the root.
    int find(int i) { return parent[i] == i ? i : parent[i] = find(parent[i]); }
    // Hangs a's root under b's root; joining items already in one tree changes nothing.
    void join(int a, int b) { parent[find(a)] = find(b); }
};

// Shared state of the passes: the open connection, the database folder, the thresholds and the
// findings collected so far.
struct Quality {
    Connection conn;
    QDir folder;
    QualityOptions options;
    QVector<Item> items;
    QVector<Finding> findings;

    void say(const QString& key, const QString& text) { findings.append({key, text}); }

    void load() {
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT subid, sortid, subtype, examType, subtitle, opta, optb, optc, optd,"
                                 " answer, info, subpic FROM subject ORDER BY subid")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            Item it;
            it.id = q.field(QStringLiteral("subid")).toInt();
            it.sort = q.field(QStringLiteral("sortid")).toInt();
            it.type = q.field(QStringLiteral("subtype")).toInt();
            it.subject = q.field(QStringLiteral("examType")).toInt();
            try {
                // DecodeStoredText throws ConvertError on a title that does not decipher; the
                // title then stays empty.
                it.title = DecodeStoredText(q.text(QStringLiteral("subtitle")));
            } catch (const ConvertError&) {
                // A title that does not decipher is an error of the bank check, not a finding here.
            }
            for (int i = 0; i < 4; ++i) it.options[i] = q.text(QStringLiteral("opt") + QChar('a' + i)).trimmed();
            it.answer = q.text(QStringLiteral("answer"));
            it.info = q.text(QStringLiteral("info")).trimmed();
            if (!MediaPaths::isEmpty(q.field(QStringLiteral("subpic"))))
                it.picture = q.text(QStringLiteral("subpic")).trimmed();
            // For choice questions the fact is the stem plus the text of each option the answer
            // names, so comparison covers what the question asserts rather than which letter
            // carries it; true/false questions use the stem alone.
            QString fact = it.title;
            if (it.type >= 2)
                for (const QChar c : it.answer) {
                    const int i = c.unicode() - 'A';
                    if (i >= 0 && i < 4) fact += QLatin1Char(' ') + it.options[i];
                }
            it.fact = normalised(fact);
            it.grams = bigrams(it.fact);
            items.append(it);
        }
    }

    // Exact and near duplicates, over both subjects. Two questions on different pictures ask
    // about different things even when their words agree ("这个标志是何含义？").
    void duplicates() {
        // Inverted index from each bigram to the items containing it, in ascending item order.
        QHash<quint32, QVector<int>> postings;
        for (int i = 0; i < items.size(); ++i)
            for (const quint32 g : items[i].grams) postings[g].append(i);
        Clusters clusters(int(items.size()));
        for (int i = 0; i < items.size(); ++i) {
            // Counts the bigrams item i shares with each later item j; since each item's bigrams
            // form a set, the count equals the intersection size dice needs. Items sharing no
            // bigram are never compared.
            QHash<int, int> shared;
            for (const quint32 g : items[i].grams)
                for (const int j : postings.value(g))
                    if (j > i) ++shared[j];
            // Sorted so that findings come out in a fixed order.
            QVector<int> partners = shared.keys().toVector();
            std::sort(partners.begin(), partners.end());
            for (const int j : partners) {
                const Item& a = items[i];
                const Item& b = items[j];
                // Skipped only when both have pictures and the pictures differ; a question without
                // a picture is compared with any other.
                if (!a.picture.isEmpty() && !b.picture.isEmpty() && a.picture != b.picture) continue;
                const double similarity = dice(a.grams, b.grams, shared.value(j));
                // Exact needs the same normalised fact and the same type, and is reported whatever
                // the similarity.
                const bool exact = a.fact == b.fact && a.type == b.type;
                if (!exact && similarity < options.nearDuplicate) continue;
                // Keys and texts put the lower subid first, so each pair has a single key.
                const int lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
                const QString where = a.subject == b.subject ? subjectName(a.subject)
                                                             : QStringLiteral("科目一 and 科目四");
                if (exact)
                    say(QStringLiteral("duplicate %1 %2").arg(lo).arg(hi),
                        QStringLiteral("questions %1 and %2 are the same question (%3): %4")
                            .arg(lo).arg(hi).arg(where, a.title));
                else
                    say(QStringLiteral("near-duplicate %1 %2").arg(lo).arg(hi),
                        QStringLiteral("questions %1 and %2 ask the same fact (%3, similarity %4): %5 / %6")
                            .arg(lo).arg(hi).arg(where).arg(similarity, 0, 'f', 2).arg(a.title, b.title));
                // Only same-subject pairs join a cluster; pairs across 科目一 and 科目四 are reported
                // but not counted.
                if (a.subject == b.subject) clusters.join(i, j);
            }
        }
        // One fact is asked at most twice in a subject.
        QMap<int, QVector<int>> groups;
        // Groups subids by cluster root; QMap orders the groups by root index.
        for (int i = 0; i < items.size(); ++i) groups[clusters.find(i)].append(items[i].id);
        for (QVector<int> ids : groups) {
            // Pairs are allowed; example: questions linked as 7–9 and 9–12 form one cluster,
            // reported as '7 9 12' asked 3 times.
            if (ids.size() <= 2) continue;
            std::sort(ids.begin(), ids.end());
            QStringList names;
            for (const int id : ids) names << QString::number(id);
            say(QStringLiteral("cluster %1").arg(ids.first()),
                QStringLiteral("questions %1 ask one fact %2 times in one subject")
                    .arg(names.join(QLatin1Char(' '))).arg(ids.size()));
        }
    }

    // Reports single-choice questions with fewer than four non-empty options, counted after the
    // trimming done in load.
    void weakOptions() {
        for (const Item& it : items) {
            if (it.type != 2) continue;
            const int filled = int(std::count_if(std::begin(it.options), std::end(it.options),
                                                 [](const QString& o) { return !o.isEmpty(); }));
            if (filled < 4)
                say(QStringLiteral("options %1").arg(it.id),
                    QStringLiteral("question %1: single choice with %2 options instead of four").arg(it.id).arg(filled));
        }
    }

    // Per subject, checks how answer keys are distributed, but only for a type with at least
    // kMinimumForSpread questions.
    void spread() {
        for (const int subject : {1, 2}) {
            QMap<QString, int> single, multiCounts;
            int singles = 0, judged = 0, right = 0, multis = 0;
            for (const Item& it : items) {
                if (it.subject != subject) continue;
                if (it.type == 1) {
                    ++judged;
                    if (it.answer == QLatin1String("A")) ++right;
                } else if (it.type == 2) {
                    ++singles;
                    // Counts by the whole answer string, so a malformed key forms its own bucket
                    // and lowers every letter's share.
                    ++single[it.answer];
                } else if (it.type == 3) {
                    ++multis;
                    // Buckets multiple-choice keys by their letter count, such as '2', '3' or '4'.
                    ++multiCounts[QString::number(it.answer.size())];
                }
            }
            const QString name = subjectName(subject);
            if (singles >= kMinimumForSpread)
                for (const char* letter : {"A", "B", "C", "D"}) {
                    // Example: 100 single-choice keys with 12 A's give a share of 0.12, below 15
                    // %, and are reported.
                    const double share = single.value(letter) / double(singles);
                    if (share < 0.15 || share > 0.35)
                        say(QStringLiteral("spread single-choice %1 %2").arg(subject).arg(letter),
                            QStringLiteral("%1: %2 of the single-choice keys are %3 (%4 %); each letter should be 15-35 %")
                                .arg(name).arg(single.value(letter)).arg(letter).arg(100 * share, 0, 'f', 1));
                }
            if (judged >= kMinimumForSpread) {
                // Key A counts as 正确; example: 30 A's among 40 true/false keys give 75 % and are
                // reported.
                const double share = right / double(judged);
                if (share < 0.35 || share > 0.65)
                    say(QStringLiteral("spread true-false %1").arg(subject),
                        QStringLiteral("%1: %2 % of the true/false keys are 正确; they should be 35-65 %")
                            .arg(name).arg(100 * share, 0, 'f', 1));
            }
            if (multis >= kMinimumForSpread)
                for (auto c = multiCounts.cbegin(); c != multiCounts.cend(); ++c) {
                    const double share = c.value() / double(multis);
                    // Each letter count held by more than half of the multiple-choice keys is
                    // reported.
                    if (share > 0.5)
                        say(QStringLiteral("spread multiple-choice %1 %2").arg(subject).arg(c.key()),
                            QStringLiteral("%1: %2 % of the multiple-choice keys have %3 letters; no count should pass 50 %")
                                .arg(name).arg(100 * share, 0, 'f', 1).arg(c.key()));
                }
        }
    }

    // Reports a missing explanation, or one using rule wording such as prohibitions or penalties
    // without naming a source: a title in 《》, a GB or JT/T standard, or 国家标准.
    void explanations() {
        static const QRegularExpression source(QStringLiteral("《[^》]+》|GB(/T)?\\s*\\d|JT/T|国家标准"));
        static const QRegularExpression rule(QStringLiteral("不得|禁止|严禁|罚款|记分|吊销|暂扣|拘留|违法|依法"));
        for (const Item& it : items) {
            if (it.info.isEmpty())
                say(QStringLiteral("explanation %1").arg(it.id),
                    QStringLiteral("question %1 has no explanation").arg(it.id));
            else if (rule.match(it.info).hasMatch() && !source.match(it.info).hasMatch())
                say(QStringLiteral("source %1").arg(it.id),
                    QStringLiteral("question %1: the explanation states a rule without naming its source: %2")
                        .arg(it.id).arg(it.info));
        }
    }

    // Lists categories in table sort that no ratio row draws from with a positive total.
    void categories() {
        Query q(&conn);
        q.setSql({QStringLiteral("SELECT sortID, sortName FROM sort WHERE sortID NOT IN"
                                 " (SELECT sortId FROM ratio WHERE pdt + xzt + dxt > 0) ORDER BY sortID")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            say(QStringLiteral("unplanned-category %1").arg(q.text(QStringLiteral("sortID"))),
                QStringLiteral("category %1 (%2) is drawn by no plan")
                    .arg(q.text(QStringLiteral("sortID")), q.text(QStringLiteral("sortName"))));
    }

    // A small thumbnail: equal pictures give equal thumbnails whatever their file size.
    static QImage thumbnail(const QString& path) {
        QImageReader reader(path);
        // The limit is in megabytes; a picture needing more than 64 MB to decode reads as null and
        // is left out of the pixel comparison.
        reader.setAllocationLimit(64);
        const QImage image = reader.read();
        if (image.isNull()) return {};
        // A fixed 64×40 size whatever the aspect, so that difference() can compare any two
        // thumbnails pixel by pixel.
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(64, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // The share of thumbnail pixels that differ clearly: small drawings on a common plain
    // background differ in few pixels, so a mean over the whole picture would hide them.
    static double difference(const QImage& a, const QImage& b) {
        // Expects both images to be the same size, which thumbnail provides.
        qint64 differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            // A pixel counts as differing when any channel differs by more than 48 of 255;
            // example: 128 of the 2560 thumbnail pixels differing give 0.05.
            for (int x = 0; x < a.width(); ++x)
                differing += std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                       std::abs(qBlue(pa[x]) - qBlue(pb[x]))}) > 48;
        }
        return differing / double(a.width() * a.height());
    }

    // Finds picture files no question uses, then pairs of used pictures that show the same thing,
    // judged by pixels, by name or by meaning.
    void pictures() {
        QSet<QString> used;
        for (const Item& it : items)
            if (!it.picture.isEmpty()) used.insert(it.picture);
        const QDir upload(folder.filePath(QStringLiteral("upload")));
        // Only files with these extensions, sorted by name, are reported as unused or compared.
        const QStringList files = upload.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                                    QStringLiteral("*.bmp"), QStringLiteral("*.png")},
                                                   QDir::Files, QDir::Name);
        for (const QString& file : files)
            if (!used.contains(file))
                say(QStringLiteral("unused-picture %1").arg(file),
                    QStringLiteral("picture upload/%1 is used by no question").arg(file));

        // The same picture under two names, found by its pixels ...
        QVector<QPair<QString, QImage>> thumbs;
        for (const QString& file : files)
            if (used.contains(file)) {
                const QImage t = thumbnail(upload.filePath(file));
                if (!t.isNull()) thumbs.append({file, t});
            }
        QSet<QString> reported;
        // Reports a pair once, whichever test finds it first and in either order, by keying on the
        // two names in sorted order.
        auto twice = [&](const QString& a, const QString& b, const QString& why) {
            const QString key = QStringLiteral("same-picture %1 %2").arg(std::min(a, b), std::max(a, b));
            if (reported.contains(key)) return;
            reported.insert(key);
            say(key, QStringLiteral("pictures %1 and %2 show the same thing (%3)").arg(std::min(a, b), std::max(a, b), why));
        };
        // Every pair of readable thumbnails is compared; a difference below options.samePicture
        // counts as the same picture.
        for (int i = 0; i < thumbs.size(); ++i)
            for (int j = i + 1; j < thumbs.size(); ++j)
                if (difference(thumbs[i].second, thumbs[j].second) < options.samePicture)
                    twice(thumbs[i].first, thumbs[j].first, QStringLiteral("nearly equal pixels"));

        // ... or by its name: "s1-no-horn" and "s4-no-horn" are one sign drawn for two subjects ...
        QMap<QString, QStringList> byName;
        for (const QString& file : files) {
            if (!used.contains(file)) continue;
            const QString base = QFileInfo(file).completeBaseName();
            const qsizetype dash = base.indexOf(QLatin1Char('-'));
            // Files are grouped by the name part after the first dash; a name without a dash, or
            // one starting with a dash, joins no group.
            if (dash > 0) byName[base.mid(dash + 1)].append(file);
        }
        // Only neighbours in each name-sorted group are reported, so three files of one name give
        // two pairs, enough to tie them together.
        for (auto n = byName.cbegin(); n != byName.cend(); ++n)
            for (int i = 0; i + 1 < n.value().size(); ++i)
                twice(n.value()[i], n.value()[i + 1], QStringLiteral("both named “%1”").arg(n.key()));

        // ... or by its meaning: two pictures whose "what does this sign mean" questions
        // have the same right answer.
        static const QRegularExpression meaning(QStringLiteral("何含义|什么含义|表示什么|是什么标志|是什么标线|什么意思"));
        QMap<QString, QSet<QString>> picturesByMeaning;
        for (const Item& it : items) {
            if (it.type != 2 || it.picture.isEmpty() || !meaning.match(it.title).hasMatch()) continue;
            // Only single-choice meaning questions take part; the first answer letter picks the
            // option whose normalised text becomes the meaning key.
            const int k = it.answer.isEmpty() ? -1 : it.answer.at(0).unicode() - 'A';
            if (k < 0 || k > 3 || it.options[k].isEmpty()) continue;
            picturesByMeaning[normalised(it.options[k])].insert(it.picture);
        }
        for (auto m = picturesByMeaning.cbegin(); m != picturesByMeaning.cend(); ++m) {
            // Sorted so that the pairs reported are neighbours in name order.
            QStringList names = m.value().values();
            names.sort();
            for (int i = 0; i + 1 < names.size(); ++i)
                twice(names[i], names[i + 1], QStringLiteral("both mean “%1”").arg(m.key()));
        }
    }
};

} // namespace

// Reads lines of the form KEY | reason, skipping blank lines and lines starting with #. Malformed
// lines are collected as problems with their line number in the file. A file that cannot be opened
// gives one problem and no reasons.
Allowances readAllowances(const QString& path) {
    Allowances a;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        a.problems << QStringLiteral("%1 cannot be read").arg(path);
        return a;
    }
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Counted for every line, skipped ones included, so the number matches the line in the
        // file.
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // With no bar, left(-1) keeps the whole line as the key and the reason stays empty, which
        // is reported; whitespace inside a key is collapsed to single spaces.
        const QString key = line.left(bar).simplified();
        const QString reason = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
        if (key.isEmpty() || reason.isEmpty())
            a.problems << QStringLiteral("%1:%2: an allowance needs a key and a reason: KEY | reason").arg(path).arg(number);
        else
            a.reasons.insert(key, reason);
    }
    return a;
}

// The same normalisation, bigrams and Dice score that duplicates() uses, applied to two free
// strings; the intersection is taken on a copy so ga stays whole.
double bigramSimilarity(const QString& a, const QString& b) {
    const QSet<quint32> ga = bigrams(normalised(a)), gb = bigrams(normalised(b));
    return dice(ga, gb, int(QSet<quint32>(ga).intersect(gb).size()));
}

// Errors from opening or querying the database propagate to the caller; the passes run in a fixed
// order, so findings come out grouped by pass.
QVector<Finding> qualityFindings(const QString& dbPath, const QualityOptions& options) {
    Quality q;
    q.options = options;
    q.folder = QFileInfo(dbPath).absoluteDir();
    q.conn.open(dbPath);
    q.load();
    q.duplicates();
    q.weakOptions();
    q.spread();
    q.explanations();
    q.categories();
    q.pictures();
    return q.findings;
}

} // namespace Bank
