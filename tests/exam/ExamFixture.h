// Helpers of the exam tests: a paper of known questions in notes and a sheet opened on it the
// way the start windows open it.
#pragma once

#include "TestBank.h"

#include "data/Query.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "view/AnimationView.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>

namespace ExamFixture {

// Questions 1 … n of practice set `set`, shaped by `shape` (type, answer, media …), loaded as
// the paper in storage order: paper row i holds question i (id i, plus 1000 for each later set).
inline int loadPaper(TestBank& bank, int n, const std::function<void(int, TestQuestion&)>& shape = {},
                     int set = 1) {
    bank.module().UniConn.exec(QStringLiteral("BEGIN"));
    for (int i = 1; i <= n; ++i) {
        TestQuestion q;
        q.id = (set - 1) * 1000 + i;
        q.set = set;
        q.title = QStringLiteral("第%1题的题目").arg(i);
        if (shape) shape(i, q);
        bank.addQuestion(q);
    }
    bank.module().UniConn.exec(QStringLiteral("COMMIT"));
    Query q_subject(&bank.module().UniConn), q_note(&bank.module().UniConn);
    Paper::emptyPaper(q_note);
    return Paper::startSetPaper(q_subject, q_note, set, n);
}

// Opens the sheet as the start windows do.
inline Tmnks* openSheet(int tag, const QString& classText) {
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(classText);
    sheet->Tag = tag;
    sheet->show();
    return sheet;
}

// Runs deferred deletes, so closed windows are really gone.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Stores answers straight into notes: `da` for paper rows first … first+n-1.
inline void setAnswers(TestBank& bank, int first, int n, const QString& da) {
    bank.exec(QStringLiteral("UPDATE notes SET da=? WHERE noteId BETWEEN ? AND ?"), {da, first, first + n - 1});
}

// Closes every top-level window the test left open and destroys it.
// Boxes they raise on the way (their database is gone by now) are answered quietly.
inline void closeAll() {
    MessageRecorder quiet;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<Tmnks*>(w)) sheet->handIn();
        w->close();
    }
    settle();
}

} // namespace ExamFixture
