// The stored-text cipher: question titles and the banner are kept as enciphered hex pairs.
#include "data/AppError.h"
#include "data/StoredText.h"

#include <QTest>

#include <cstring>

class StoredTextTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsTheText_data();
    void roundTripKeepsTheText();
    void pairsAreXoredWithTheKeyInTurn();
    void digitsOfEitherCaseAndOddLength_data();
    void digitsOfEitherCaseAndOddLength();
    void badPairThrowsNamingThePair_data();
    void badPairThrowsNamingThePair();
    void bannerConstantDecodesToTheBanner();
    void textOutsideGbkCannotBeStored_data();
    void textOutsideGbkCannotBeStored();
    void bytesThatAreNotGbkAreFlagged_data();
    void bytesThatAreNotGbkAreFlagged();
};

void StoredTextTest::roundTripKeepsTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    // bytes is the GBK length: two bytes for each Chinese or full-width character and one for each
    // ASCII one, so "限速40公里/小时（km/h）" is 8 × 2 + 7 = 23.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("chinese") << QStringLiteral("驾驶机动车在道路上违反道路交通安全法的行为，属于什么行为？") << 58;
    QTest::newRow("mixed") << QStringLiteral("限速40公里/小时（km/h）") << 23;
    // Twenty-six ASCII letters run past the eight-byte key, so the key is used more than once.
    QTest::newRow("longer than the key") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 26;
}

void StoredTextTest::roundTripKeepsTheText() {
    QFETCH(QString, text);
    QFETCH(int, bytes);
    const QString stored = EncodeStoredText(text);
    QCOMPARE(stored.size(), 2 * bytes); // GBK: two bytes per Chinese character, one per ASCII
    for (const QChar c : stored)
        QVERIFY2(StoredText::hexDigit(char(c.unicode())) >= 0 && !c.isLower(), qPrintable(stored));
    QCOMPARE(DecodeStoredText(stored), text);
}

void StoredTextTest::pairsAreXoredWithTheKeyInTurn() {
    // Zero bytes decipher to the key itself, and the key repeats after eight bytes.
    const auto key = StoredText::key();
    // Each byte is XORed with key[i % 8]; a stored byte of zero therefore gives the key byte
    // itself, and ten bytes show the key starting over at byte 9.
    QByteArray expected;
    for (int i = 0; i < 10; ++i) expected.append(char(key[i % 8]));
    QCOMPARE(StoredText::decodeBytes(QString(20, QLatin1Char('0'))), expected);
    // Encoding the key bytes gives back twenty zeros, so encoding and decoding use the same XOR.
    QCOMPARE(StoredText::encodeBytes(expected), QString(20, QLatin1Char('0')));
    // "FF" flips every bit of the key byte at its position.
    QByteArray flipped;
    // FF XOR a key byte is that byte's complement, so the second position reads as ~key[1].
    flipped.append(char(key[0])).append(char(~key[1]));
    QCOMPARE(StoredText::decodeBytes(QStringLiteral("00FF")), flipped);
    // An empty text decodes to no bytes.
    QVERIFY(StoredText::decodeBytes(QString()).isEmpty());
}

void StoredTextTest::digitsOfEitherCaseAndOddLength_data() {
    QTest::addColumn<QString>("stored");
    const QString upper = EncodeStoredText(QStringLiteral("安全文明驾驶"));
    QTest::newRow("upper case") << upper;
    QTest::newRow("lower case") << upper.toLower();
    // A last odd character is dropped without error, whether or not it is a hex digit.
    QTest::newRow("odd length, digit ignored") << upper + QLatin1Char('7');
    QTest::newRow("odd length, non-digit ignored") << upper + QLatin1Char('Z');
}

void StoredTextTest::digitsOfEitherCaseAndOddLength() {
    QFETCH(QString, stored);
    QCOMPARE(DecodeStoredText(stored), QStringLiteral("安全文明驾驶"));
}

void StoredTextTest::badPairThrowsNamingThePair_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pair");
    // Pairs are read two characters at a time from the start, and the error quotes the first bad
    // pair in single quotes, so "A1B2x9C3" fails at the third pair, x9.
    QTest::newRow("first pair") << QStringLiteral("G0A1") << QStringLiteral("G0");
    QTest::newRow("later pair") << QStringLiteral("A1B2x9C3") << QStringLiteral("x9");
    QTest::newRow("blank") << QStringLiteral("A1 2") << QStringLiteral(" 2");
    QTest::newRow("sign") << QStringLiteral("-1") << QStringLiteral("-1");
    // Only ASCII hex digits count; a full-width digit makes the pair bad.
    QTest::newRow("full-width digit") << QStringLiteral("A１") << QStringLiteral("A１");
}

void StoredTextTest::badPairThrowsNamingThePair() {
    QFETCH(QString, stored);
    QFETCH(QString, pair);
    try {
        DecodeStoredText(stored);
        QFAIL("a pair that is not hexadecimal must stop the decoding");
    } catch (const ConvertError& e) {
        QVERIFY2(e.message().contains(QLatin1Char('\'') + pair + QLatin1Char('\'')), qPrintable(e.message()));
    }
}

void StoredTextTest::bannerConstantDecodesToTheBanner() {
    const QString stored = QString::fromLatin1(kBannerConstant.data());
    // 180 hex characters make 90 stored bytes.
    QCOMPARE(int(std::strlen(kBannerConstant.data())), 180);
    QCOMPARE(stored.size(), 180);
    QCOMPARE(DecodeStoredText(stored),
             QStringLiteral("欢迎使用禾岚学途驾驶员理论考试系统，认真学习道路交通安全法律法规，安全文明驾驶，平安出行！"));
    // The compile-time encipherer and the run-time one agree.
    QCOMPARE(EncodeStoredText(DecodeStoredText(stored)), stored);
}

void StoredTextTest::textOutsideGbkCannotBeStored_data() {
    QTest::addColumn<QString>("text");
    // Characters that GBK cannot hold stop the encoding with a ConvertError instead of being
    // dropped.
    QTest::newRow("emoji") << QStringLiteral("红灯😀停");
    QTest::newRow("hangul") << QStringLiteral("정지");
}

void StoredTextTest::textOutsideGbkCannotBeStored() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ConvertError, EncodeStoredText(text));
}

void StoredTextTest::bytesThatAreNotGbkAreFlagged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("gbk");
    QTest::newRow("two characters") << QByteArray("\xD6\xD0\xCE\xC4") << true;
    QTest::newRow("ascii") << QByteArray("km/h") << true;
    // A lead byte followed by a blank and a two-byte character missing its second byte are both
    // reported as not GBK.
    QTest::newRow("lead byte before a blank") << QByteArray("\x81\x20") << false;
    QTest::newRow("character cut off at the end") << QByteArray("\xD6\xD0\xCE") << false;
}

void StoredTextTest::bytesThatAreNotGbkAreFlagged() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, gbk);
    // ok starts out opposite to the expected value, so a flag that fromGbk never sets fails the
    // comparison.
    bool ok = !gbk;
    StoredText::fromGbk(bytes, &ok);
    QCOMPARE(ok, gbk);
}

QTEST_GUILESS_MAIN(StoredTextTest)
#include "test_storedtext.moc"
