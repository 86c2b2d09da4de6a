// corvane-screenshots: drives Corvane's windows into the states the README shows and
// saves a picture of each into the folder given as its argument. Run it on a display
// (scripts/screenshots.sh starts a virtual one).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "code_to_sql_window.h"
#include "forms/dialogs.h"
#include "main_window.h"
#include "more_options_window.h"
#include "options_dialog.h"
#include "program.h"
#include "splash_screen.h"
#include "variable_dialog.h"

namespace {

using corvane::ui::MainWindow;
using corvane::ui::OptionsDialog;
using corvane::ui::Program;
using corvane::ui::VariableDialog;

QString g_folder;

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(50);
    }
}

bool Save(QWidget* window, const char* name) {
    Settle();
    const QString path = QDir(g_folder).filePath(QString::fromLatin1(name));
    const bool saved = window->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

void ClickControl(QWidget* window, const char* name) {
    QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control) {
        std::fprintf(stderr, "no control %s\n", name);
        return;
    }
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

bool Run(Program& program) {
    program.ShowMainWindow();
    MainWindow* main = program.LoadedMainWindow();
    main->findChild<QPlainTextEdit*>(QStringLiteral("txtSql"))
        ->setPlainText(
            QStringLiteral("SELECT Customers.CustomerID, Customers.City\nFROM Customers\n"
                           "WHERE (((Customers.City)=\"Berlin\"))\n"
                           "ORDER BY Customers.CustomerID;"));
    program.ShowOptionsDialog();
    OptionsDialog* options = program.LoadedOptionsDialog();
    for (const char* name :
         {"Option1(1)", "chkErr", "OptDatabase(1)", "OptVBAccess(1)", "chkConnect",
          "chkOpenRecordset", "chkLoop", "chkEdit", "chkVarInsert"}) {
        ClickControl(options, name);
    }
    bool ok = Save(options, "options-dialog.png");
    ClickControl(options, "cmd(0)");
    ok = Save(main, "main-window.png") && ok;

    // The More Options window with ACE chosen and a module name typed, and Code to SQL
    // reading the main window's code back.
    main->findChild<QAction*>(QStringLiteral("mnuMoreOptions"))->trigger();
    corvane::ui::MoreOptionsWindow* more = program.LoadedMoreOptions();
    more->findChild<QComboBox*>(QStringLiteral("cboProvider"))->setCurrentIndex(2);
    QTest::keyClicks(more->findChild<QLineEdit*>(QStringLiteral("txtModuleName")),
                     QStringLiteral("Orders"));
    ok = Save(more, "more-options.png") && ok;
    ClickControl(more, "cmd(1)");
    main->findChild<QAction*>(QStringLiteral("mnuCodeToSql"))->trigger();
    corvane::ui::CodeToSqlWindow* toSql = program.LoadedCodeToSql();
    toSql->findChild<QPlainTextEdit*>(QStringLiteral("txtCode"))
        ->setPlainText(main->OutputForClipboard());
    ClickControl(toSql, "cmd(0)");
    ok = Save(toSql, "code-to-sql.png") && ok;
    toSql->close();

    // A build that asks for a variable name: the dialog is pictured while it waits.
    main->findChild<QPlainTextEdit*>(QStringLiteral("txtSql"))
        ->setPlainText(QStringLiteral("SELECT Orders.OrderID, Orders.ShipCity\nFROM Orders\n"
                                      "WHERE (((Orders.ShipCity)=\"aaaa\"));"));
    program.ShowOptionsDialog();
    for (const char* name : {"chkVarInsert", "chkVarDim", "chkVarName"})
        ClickControl(options, name);
    QTimer::singleShot(200, [&ok] {
        auto* dialog = qobject_cast<VariableDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ok = false;
            return;
        }
        QTest::keyClicks(dialog->findChild<QWidget*>(QStringLiteral("txtVar")),
                         QStringLiteral("sShipCity"));
        ok = Save(dialog, "variable-dialog.png") && ok;
        ClickControl(dialog, "cmd(0)");
    });
    ClickControl(options, "cmd(0)");

    main->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    ok = Save(program.LoadedSplash(), "about-box.png") && ok;
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(g_folder);
    // Any message box would stop the run; report it instead.
    corvane::forms::InterceptMessageBoxes([](const corvane::forms::MessageBoxCall& call) {
        std::fprintf(stderr, "message: %s\n", qPrintable(call.text));
    });
    Program program;
    const bool ok = Run(program);
    return ok ? 0 : 1;
}
