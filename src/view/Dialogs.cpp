#include "view/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace Dialogs {
namespace {
Responder& responder() {
    static Responder r;
    return r;
}

QString appTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("提示") : name;
}
} // namespace

void setResponder(Responder r) { responder() = std::move(r); }

bool ask(QWidget* parent, const QString& text) {
    if (responder()) return responder()(Kind::Ask, text);
    return QMessageBox::question(parent, QStringLiteral("提示"), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void inform(QWidget* parent, const QString& text) {
    if (responder()) {
        responder()(Kind::Inform, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, appTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void error(QWidget* parent, const QString& text) {
    if (responder()) {
        responder()(Kind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, appTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Dialogs
