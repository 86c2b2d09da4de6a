// Finding the help file: beside the executable first, then in an installation's data
// folder, found from the executable's folder.
#include "help_location.h"

#include <QFile>
#include <QTemporaryDir>

#include "forms/dialogs.h"
#include "forms/lifecycle.h"
#include "help_viewer.h"
#include "main_window.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// An installed tree in a temporary folder: prefix/bin and prefix/share/corvane.
class InstalledTree {
  public:
    // These two only compose paths. A folder exists once mkpath has been called for it, in PutHelp
    // or in the test.
    QString bin() const { return root_.filePath(QStringLiteral("bin")); }
    QString share() const { return root_.filePath(QStringLiteral("share/corvane")); }

    // The ASSERT below returns from this helper only, so the calling test is marked as failed but
    // runs on.
    void PutHelp(const QString& folder, const QByteArray& text = "<p>Contents</p>") {
        // Opening a file for writing does not create its folder, so the whole path is made first;
        // mkpath also succeeds when it already exists.
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("CorvaneHelp.HLP")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

  private:
    // Deletes the folder and its contents when the tree goes out of scope, so the tree must
    // outlive each use of its paths.
    QTemporaryDir root_;
};

TEST(HelpLocationTest, BesideTheExecutableWinsThenTheDataFolder) {
    struct Case {
        const char* layout;
        bool beside;
        bool installed;
        bool expectInstalled;
    };
    // The data folder is expected in one combination only: no file beside the executable and one
    // installed.
    const Case cases[] = {
        {"in both places", true, true, false},
        {"only beside the executable", true, false, false},
        {"only in the data folder", false, true, true},
        {"nowhere: the report names the file beside the executable", false, false, false},
    };
    for (const Case& c : cases) {
        InstalledTree tree;
        QDir().mkpath(tree.bin());
        if (c.beside) tree.PutHelp(tree.bin());
        if (c.installed) tree.PutHelp(tree.share());
        const QString folder = c.expectInstalled ? tree.share() : tree.bin();
        // Only paths are compared, so the last case holds although no file exists there.
        EXPECT_EQ(HelpFileFor(tree.bin()), QDir(folder).filePath(QStringLiteral("CorvaneHelp.HLP")))
            << c.layout;
    }
}

class InstalledHelpTest : public WindowTest {};

TEST_F(InstalledHelpTest, HelpButtonOpensTheInstalledHelp) {
    InstalledTree tree;
    QDir().mkpath(tree.bin());
    tree.PutHelp(tree.share(), "<h1 id=\"contents\">Installed Contents</h1>");
    // This must precede the click, because the help file is looked for from this folder. Its bin
    // has no help file, which leaves the one under share.
    forms::OverrideExecutableFolder(tree.bin());
    MainWindow* main = ShowMain();
    Click(Find(main, forms::ArrayName(QStringLiteral("cmd"), MainWindow::kHelp)));
    // Taken back before the ASSERT, which returns on failure and would leave the override in place
    // for later tests.
    forms::OverrideExecutableFolder(QString());
    HelpViewer* viewer = program().LoadedHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->shownText().contains(QStringLiteral("Installed Contents")))
        << viewer->shownText().toStdString();
}

}  // namespace
}  // namespace corvane::ui::testing
