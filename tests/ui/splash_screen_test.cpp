// The start-up screen, its timer, the About box and the end of the program.
#include <QElapsedTimer>
#include <QPointer>

#include "window_test.h"

namespace corvane::ui::testing {
namespace {

class SplashScreenTest : public WindowTest {};

TEST_F(SplashScreenTest, StartUpScreenOpensTheMainWindowAfter725Milliseconds) {
    QElapsedTimer clock;
    clock.start();
    program().Start();
    QPointer<SplashScreen> splash = program().LoadedSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Corvane "));
    EXPECT_EQ(splash->timer().interval(), 725);
    EXPECT_TRUE(splash->timer().isActive());
    EXPECT_FALSE(Find(splash, QStringLiteral("cmdOK"))->isVisible());
    EXPECT_EQ(program().LoadedMainWindow(), nullptr);

    QTRY_VERIFY_WITH_TIMEOUT(program().LoadedMainWindow() != nullptr, 3000);
    EXPECT_GE(clock.elapsed(), 725);
    EXPECT_TRUE(program().LoadedMainWindow()->isVisible());
    EXPECT_EQ(program().LoadedSplash(), nullptr) << "gone at the same moment";
    EXPECT_TRUE(!splash || !splash->isVisible());
    EXPECT_FALSE(program().hasEnded());
}

TEST_F(SplashScreenTest, ClosingTheStartUpScreenEarlyEndsTheProgram) {
    program().Start();
    program().LoadedSplash()->close();
    EXPECT_TRUE(program().hasEnded());
    QTest::qWait(800);
    EXPECT_EQ(program().LoadedMainWindow(), nullptr) << "never shown";
}

TEST_F(SplashScreenTest, AboutStaysOpenWithItsCloseButtonUntilClosed) {
    MainWindow* main = ShowMain();
    QAction* about = Find<QAction>(main, QStringLiteral("mnuAbout"));
    about->trigger();
    SplashScreen* box = program().LoadedSplash();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->timer().isActive());
    QWidget* cmdOK = Find(box, QStringLiteral("cmdOK"));
    EXPECT_TRUE(cmdOK->isVisible());
    EXPECT_EQ(cmdOK->toolTip(), QStringLiteral("Close "));

    about->trigger();  // a second About keeps the same box
    EXPECT_EQ(program().LoadedSplash(), box);
    EXPECT_FALSE(box->timer().isActive());
    EXPECT_TRUE(cmdOK->isVisible());

    // The main window stays usable meanwhile.
    Click(Find(main, QStringLiteral("cmd(2)")));
    EXPECT_EQ(main->focusWidget(), Find(main, QStringLiteral("txtSql")));

    QTest::qWait(800);
    EXPECT_TRUE(box->isVisible()) << "never closes by itself";
    Click(cmdOK);
    EXPECT_EQ(program().LoadedSplash(), nullptr);
    EXPECT_FALSE(program().hasEnded());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(SplashScreenTest, ClosingTheAboutBoxWithItsCloseBoxLeavesTheProgramRunning) {
    MainWindow* main = ShowMain();
    Find<QAction>(main, QStringLiteral("mnuAbout"))->trigger();
    program().LoadedSplash()->close();
    EXPECT_EQ(program().LoadedSplash(), nullptr);
    EXPECT_FALSE(program().hasEnded());
}

TEST_F(SplashScreenTest, ClosingTheMainWindowRemovesTheAboutBox) {
    MainWindow* main = ShowMain();
    Find<QAction>(main, QStringLiteral("mnuAbout"))->trigger();
    QPointer<SplashScreen> box = program().LoadedSplash();
    main->close();
    EXPECT_TRUE(program().hasEnded());
    EXPECT_TRUE(box && !box->isVisible());
    EXPECT_EQ(program().LoadedSplash(), nullptr);
}

TEST_F(SplashScreenTest, StartUpScreenCarriesItsTexts) {
    program().Start();
    SplashScreen* splash = program().LoadedSplash();
    const std::pair<const char*, const char*> texts[] = {
        {"lblTitle", "Corvane"},
        {"lblVersion", "Version 2.00"},
        {"lblSlogan", "Your code generating solution."},
        {"lblCorner", "VB5"},
    };
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(Find<QLabel>(splash, QString::fromLatin1(name))->text(),
                  QString::fromLatin1(text));
    }
    EXPECT_EQ(Find<QLabel>(splash, QStringLiteral("Image1"))->pixmap().size(), QSize(256, 256));
    // The page draws the same labels at the same sizes: both take them from the model.
    const std::pair<const char*, double> sizes[] = {
        {"lblTitle", 48}, {"lblVersion", 14.25}, {"lblPublisher", 12},
        {"lblPhone", 16}, {"lblWeb", 10},        {"lblLegal", 8},
    };
    for (const auto& [name, points] : sizes) {
        const QFont font = Find<QLabel>(splash, QString::fromLatin1(name))->font();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), points) << name;
        EXPECT_TRUE(font.bold()) << name;
    }
    splash->StopTimer();
}

}  // namespace
}  // namespace corvane::ui::testing
