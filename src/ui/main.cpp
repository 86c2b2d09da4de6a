// corvane: the desktop program. It starts with the start-up screen and ends when the
// main window is closed.
#include <QApplication>
#include <QDir>

#include "forms/units.h"
#include "program.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    corvane::forms::LoadBundledFonts(
        QDir(QCoreApplication::applicationDirPath()).filePath(corvane::forms::kBundledFontsFolder));
    // The program decides itself when it ends (see Program::End).
    QApplication::setQuitOnLastWindowClosed(false);
    corvane::ui::Program program;
    QObject::connect(&program, &corvane::ui::Program::ended, &application,
                     [] { QCoreApplication::exit(0); });
    program.Start();
    return QApplication::exec();
}
