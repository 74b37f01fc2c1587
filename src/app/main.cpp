// Start-up: the main menu, the usage instructions (hidden) and the data module, in that order.
#include "app/BankStart.h"
#include "app/F_login.h"
#include "app/F_main.h"
#include "app/Startup.h"
#include "data/AppError.h"
#include "data/BankLock.h"
#include "data/F_ado.h"
#include "view/AnimationView.h"
#include "view/Dialogs.h"
#include "view/Fonts.h"
#include "view/WindowRegistry.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    Startup::prepareProcess();
    prepareAnimationEngine();
    QApplication app(argc, argv);
    Startup::setUpApplication(app);
    installProgramFonts();
    std::unique_ptr<BankLock> bankLock; // held for the whole run: one program per bank
    if (!BankStart::openBank(QCoreApplication::arguments(), bankLock)) return 1;

    Tmain menu;
    newest<Tmain>() = &menu;
    QObject::connect(&menu, &Tmain::closed, &app, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });

    Tlogin hiddenInstructions; // created at start-up and never shown
    newest<Tlogin>() = &hiddenInstructions;

    Tado dataModule;
    menu.show();
    AnimationView::warmUpAfterFirstPaint(&menu);
    try {
        dataModule.DataModuleCreate();
    } catch (const AppError& e) {
        Dialogs::error(&menu, e.message());
    }
    return app.exec();
}
