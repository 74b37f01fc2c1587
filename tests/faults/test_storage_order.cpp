// Lists without an ordering of their own come in the bank's storage order (rowid order), also
// on a bank whose subid is not its rowid and whose rows were stored out of subid order.
#include "TestBank.h"

#include "browse/F_lltkst.h"
#include "data/Query.h"
#include "practice/F_sxlxst.h"
#include "review/F_odct.h"
#include "view/AnimationView.h"
#include "view/WindowRegistry.h"

#include <QTest>

namespace {
QList<int> subidsOf(Query& q) {
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.integer(QStringLiteral("subid"));
    return ids;
}
} // namespace

class StorageOrderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void cleanup() { closeAllWindows(); }
    void listsComeInStorageOrder_data();
    void listsComeInStorageOrder();
};

void StorageOrderTest::listsComeInStorageOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("sequential practice") << "practice";
    QTest::newRow("browser, all types") << "browser";
    QTest::newRow("browser, one type") << "browser by type";
    QTest::newRow("mock-exam wrong-question records") << "records";
}

// Fault: the lists came in subid order, which differs from the storage order on any bank whose
// subid is not its rowid.
void StorageOrderTest::listsComeInStorageOrder() {
    QFETCH(QString, window);
    TestBank bank;
    MessageRecorder quiet;
    bank.keepSubidApartFromRowid();
    bank.addSort(1, QStringLiteral("法规"));
    TestQuestion q;
    q.sort = 1;
    q.type = 2;
    q.errorSign = 1;
    const QList<int> stored = {30, 10, 40, 20};
    for (const int id : stored) {
        q.id = id;
        bank.addQuestion(q);
    }
    QList<int> shown;
    if (window == "practice") {
        PracticeSortId = 1;
        PracticeSortName = QStringLiteral("法规");
        Tsxlxst* sheet = createWindow<Tsxlxst>();
        sheet->show();
        shown = subidsOf(sheet->q_subject);
    } else if (window.startsWith("browser")) {
        BrowseSortId = 1;
        BrowseSortName = QStringLiteral("法规");
        Tlltkst* browser = createWindow<Tlltkst>();
        browser->show();
        if (window == "browser by type") browser->rbnXztClick();
        shown = subidsOf(browser->q_subject);
    } else {
        Km1ErrorCount = stored.size();
        Km3ErrorCount = 0;
        Todct* records = createWindow<Todct>();
        records->show();
        shown = subidsOf(records->q_subject);
    }
    QCOMPARE(shown, stored);
}

QTEST_MAIN(StorageOrderTest)
#include "test_storage_order.moc"
