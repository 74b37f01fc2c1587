// The one seam through which windows talk to the learner with message boxes.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Dialogs {

enum class Kind { Ask, Inform, Error };

// A test installs a responder: it sees every box and answers it (true = Yes / OK)
// without a modal loop. Without one, real QMessageBoxes are shown.
using Responder = std::function<bool(Kind kind, const QString& text)>;
void setResponder(Responder responder);

// Question box: title "提示", Yes and No, question icon; true on Yes.
bool ask(QWidget* parent, const QString& text);
// Notice with one OK button.
void inform(QWidget* parent, const QString& text);
// The standard error box (database and conversion errors).
void error(QWidget* parent, const QString& text);

} // namespace Dialogs
