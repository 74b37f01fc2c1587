// menuart FOLDER: draws the main menu's pictures (header, road scene, button icons and every look
// of each button) into FOLDER, in the form the program compiles in. This tool links none of them,
// so the menu it shows draws each one as the program would without them.
#include "app/F_main.h"
#include "view/Fonts.h"
#include "view/MenuArt.h"
#include "view/MenuButton.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: menuart FOLDER\n");
        return 2;
    }
    installProgramFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    Tmain menu;
    menu.show();
    QApplication::setActiveWindow(&menu); // the keyboard focus needs an active window
    QCoreApplication::processEvents();
    const auto save = [&](const QImage& image, const QString& name) {
        return MenuArt::save(image, folder.filePath(name));
    };
    bool ok = save(menu.Image6->pixmap().toImage(), QStringLiteral("header")) &&
              save(menu.Image7->pixmap().toImage(), QStringLiteral("road"));
    const QList<MenuButton*> buttons = menu.findChildren<MenuButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; ok && i < buttons.size(); ++i) {
        MenuButton* b = buttons[i];
        ok = save(b->icon().pixmap(b->iconSize()).toImage(), QStringLiteral("icon%1").arg(i));
        for (int look = 0; ok && look < MenuButton::kLooks; ++look) {
            b->putInLook(MenuButton::Look(look));
            ok = b->look() == look && save(menu.grab(b->geometry()).toImage(),
                                           QStringLiteral("button%1-%2").arg(i).arg(look));
        }
        b->putInLook(MenuButton::Plain);
    }
    if (!ok || buttons.size() != 8) {
        std::fprintf(stderr, "menuart: could not draw the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
