/*
 * Builds and shows the message boxes of the four kinds, unless a responder is set: then every call
 * goes to the responder and no box appears. makeBox picks the icon, title and buttons for each
 * kind, makes the text plain and relabels OK, and run executes the box modally and then frees it.
 * ask and retry turn the clicked button into a bool, while inform and error drop the result.
 */
#include "view/Dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

namespace Dialogs {
namespace {
// A function-local static, so the responder exists on first use whatever the order of static
// initialisation; it stays empty until setResponder fills it.
Responder& responder() {
    static Responder r;
    return r;
}

// Shows the box and waits; a box destroyed meanwhile with its parent is not deleted twice.
int run(std::unique_ptr<QMessageBox> box) {
    // The QPointer goes null if the box is deleted during exec, for example when its parent window
    // is destroyed and deletes its children; the unique_ptr then gives up ownership instead of
    // deleting the box a second time.
    QPointer<QMessageBox> alive = box.get();
    const int result = box->exec();
    if (!alive) (void)box.release();
    return result;
}
} // namespace

void setResponder(Responder r) {
    // Setting an empty std::function turns the check in each call false again, so real boxes come
    // back.
    responder() = std::move(r);
}

std::unique_ptr<QMessageBox> makeBox(Kind kind, QWidget* parent, const QString& text) {
    std::unique_ptr<QMessageBox> box;
    switch (kind) {
    case Kind::Ask:
        box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("提示"), text,
                                            QMessageBox::Yes | QMessageBox::No, parent);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case Kind::Inform:
        box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("提示"), text,
                                            QMessageBox::Ok, parent);
        break;
    case Kind::Error:
        box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("错误"), text,
                                            QMessageBox::Ok, parent);
        break;
    case Kind::Retry:
        box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("提示"), text,
                                            QMessageBox::Retry | QMessageBox::Abort, parent);
        // Both buttons exist because the box was built with Retry and Abort; their labels are set
        // here so they read the same with or without a Qt translation.
        box->button(QMessageBox::Retry)->setText(QStringLiteral("重试"));
        box->button(QMessageBox::Abort)->setText(QStringLiteral("放弃"));
        box->setDefaultButton(QMessageBox::Retry);
        break;
    }
    // Plain text keeps a message that contains '<' or '&' from being read as rich text.
    box->setTextFormat(Qt::PlainText);
    // the notices name this button ("按【确定】返回主界面"), with or without Qt's translation
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->setText(QStringLiteral("确定"));
    return box;
}

bool ask(QWidget* parent, const QString& text) {
    // The responder's return value is taken as the answer, where true means Yes.
    if (responder()) return responder()(Kind::Ask, text);
    return run(makeBox(Kind::Ask, parent, text)) == QMessageBox::Yes;
}

void inform(QWidget* parent, const QString& text) {
    if (responder()) {
        responder()(Kind::Inform, text);
        return;
    }
    run(makeBox(Kind::Inform, parent, text));
}

void error(QWidget* parent, const QString& text) {
    if (responder()) {
        responder()(Kind::Error, text);
        return;
    }
    run(makeBox(Kind::Error, parent, text));
}

bool retry(QWidget* parent, const QString& text) {
    if (responder()) return responder()(Kind::Retry, text);
    // Only the Retry button gives true; Abort or any other result gives false.
    return run(makeBox(Kind::Retry, parent, text)) == QMessageBox::Retry;
}

} // namespace Dialogs
