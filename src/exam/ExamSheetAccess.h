// The exam sheet for the keyboard and for screen readers: answer and page keys with their hint,
// the Tab order, visible focus, Chinese names, the grid cells' states and "语音读题".
#pragma once

#include <QString>

class Tmnks;

namespace ExamSheetAccess {
void install(Tmnks* sheet);
// "未答", "已答" or "答错" for paper row n as stored; "" when it cannot be read.
QString stateOf(const Tmnks* sheet, int n);
} // namespace ExamSheetAccess
