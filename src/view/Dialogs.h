// The one seam through which windows talk to the learner with message boxes.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace Dialogs {

enum class Kind { Ask, Inform, Error, Retry };

// A test installs a responder: it sees every box and answers it (true = Yes / OK)
// without a modal loop. Without one, real QMessageBoxes are shown.
using Responder = std::function<bool(Kind kind, const QString& text)>;
void setResponder(Responder responder);

// Question box: title "提示", Yes and No, question icon; true on Yes.
bool ask(QWidget* parent, const QString& text);
// Notice with one OK button ("确定"), title "提示".
void inform(QWidget* parent, const QString& text);
// The standard error box (database and conversion errors), title "错误".
void error(QWidget* parent, const QString& text);
// A failure that can be tried again: title "提示", warning icon, buttons "重试" and "放弃";
// true on 重试.
bool retry(QWidget* parent, const QString& text);

// The box that ask, inform, error and retry show, built but not yet shown: its caption is exactly
// the one given above, with nothing appended.
std::unique_ptr<QMessageBox> makeBox(Kind kind, QWidget* parent, const QString& text);

} // namespace Dialogs
