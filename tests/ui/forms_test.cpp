// The forms layer: measures and fonts, the message box seam, window lifetime.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>

#include "control_rows.h"
#include "forms/lifecycle.h"
#include "forms/units.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

TEST(FormsUnitsTest, TwipsBecomePixelsAtFifteenToOne) {
    EXPECT_EQ(forms::Px(0), 0);
    EXPECT_EQ(forms::Px(15), 1);
    EXPECT_EQ(forms::Px(9210), 614);
    EXPECT_EQ(forms::Px(7), 0);
    EXPECT_EQ(forms::Px(8), 1) << "rounded to the nearest pixel";
    EXPECT_EQ(forms::TwipsRect(90, 1260, 9000, 4575), QRect(6, 84, 600, 305));
}

TEST(FormsUnitsTest, ClassicFontsFallBackToTheirMetricTwins) {
    EXPECT_EQ(forms::ArialFont(8.25, true).families(), (QStringList{"Arial", "Liberation Sans"}));
    EXPECT_TRUE(forms::ArialFont(8.25, true).bold());
    EXPECT_DOUBLE_EQ(forms::ArialFont(8.25).pointSizeF(), 8.25);
    EXPECT_EQ(forms::TimesFont(48).families().first(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(forms::SansSerifFont(8.25).families().first(), QStringLiteral("MS Sans Serif"));
}

// Whatever the system, each classic font is shown in one of the faces it names, never
// in a default face that has other measures.
TEST(FormsUnitsTest, ClassicFontsResolveToAFaceTheyName) {
    if (QFontDatabase::families().isEmpty()) GTEST_SKIP() << "the platform lists no fonts";
    for (const QFont& font :
         {forms::ArialFont(8.25), forms::SansSerifFont(8.25), forms::TimesFont(12)}) {
        const QString shown = QFontInfo(font).family();
        EXPECT_TRUE(font.families().contains(shown))
            << shown.toStdString() << " shown for " << font.families().join(", ").toStdString();
    }
}

// The Windows zip carries DejaVu Sans Mono in a folder beside the program, which loads it
// at start; where that folder is missing nothing is loaded.
TEST(FormsUnitsTest, BundledFontsAreLoadedFromTheirFolder) {
    const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!QFile::exists(font)) GTEST_SKIP() << "no DejaVu Sans Mono to bundle";
    QTemporaryDir root;
    const QString folder = root.filePath(QString::fromLatin1(forms::kBundledFontsFolder));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(font, QDir(folder).filePath(QStringLiteral("DejaVuSansMono.ttf"))));
    QFile(QDir(folder).filePath(QStringLiteral("readme.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(forms::LoadBundledFonts(folder), QStringList{QStringLiteral("DejaVu Sans Mono")});
    EXPECT_EQ(forms::LoadBundledFonts(root.filePath(QStringLiteral("missing"))), QStringList());
}

class FormsLifecycleTest : public WindowTest {};

TEST_F(FormsLifecycleTest, MessagesGoThroughTheSeamWithTitleAndIcon) {
    ShowErrorMessage(nullptr, QStringLiteral("Something"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages_[0].text, QStringLiteral("Something"));
    EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
}

TEST_F(FormsLifecycleTest, UnloadedWindowsCountAsGoneAtOnce) {
    ShowMain();
    OptionsDialog* first = program().optionsDialog();
    EXPECT_EQ(program().optionsDialog(), first) << "created once, then reused";
    program().UnloadForm(first);
    EXPECT_EQ(program().LoadedOptionsDialog(), nullptr);
    EXPECT_NE(program().optionsDialog(), nullptr) << "the next use loads it anew";
    EXPECT_FALSE(program().hasEnded());
}

TEST_F(FormsLifecycleTest, UnloadingTheLastWindowEndsTheProgram) {
    program().UnloadForm(program().optionsDialog());
    EXPECT_TRUE(program().hasEnded());
}

TEST_F(FormsLifecycleTest, WindowsAreCentredWhenFirstShown) {
    MainWindow* main = ShowMain();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(main->geometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(main->geometry().center().y() - screen.center().y()), 30);
}

}  // namespace
}  // namespace corvane::ui::testing
