// The browser chooser.
#include "browse/F_lltk.h"

#include "browse/F_lltkst.h"
#include "view/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>

Tlltk::Tlltk(QWidget* parent)
    : CategoryChooser(
          {QStringLiteral("禾岚学途驾校理论考试系统--试题浏览"), true, QStringLiteral("浏览题库"),
           QStringLiteral("浏览题库 · 选择车型、科目和试题分类"),
           QStringLiteral("SELECT subid FROM subject WHERE sortid=?"), true,
           [](CategoryChooser& chooser, int sortId, const QString& sortName) {
               // The sort's id and name are stored before the browser is created, because its
               // constructor runs FormCreate, which reads BrowseSortId for its queries.
               BrowseSortId = sortId;
               BrowseSortName = sortName;
               Tlltkst* browser = createWindow<Tlltkst>();
               // The class label is copied from the chooser's list before the chooser closes.
               browser->lblLic->setText(chooser.combLic->currentText());
               chooser.close();
               browser->show();
           }},
          parent) {
    setObjectName(QStringLiteral("lltk"));
}
