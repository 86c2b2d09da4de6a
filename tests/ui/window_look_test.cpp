// How the windows look and follow the user: the output box's font, the room beside the
// decorative pictures, the main window growing when resized, tips and highlights that
// start afresh, and the splash picture filling its window.
#include <QFontInfo>
#include <QMenuBar>
#include <QScrollBar>

#include "forms/units.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// Every test here begins with the main window already shown and exposed, so geometry, fonts and
// mouse input can be tested at once. Sizes are compared with those read at the start of a test,
// apart from the one fixed minimum.
class WindowLookTest : public WindowTest {
  protected:
    void SetUp() override {
        // The base set-up must come first: it creates the program that ShowMain uses.
        WindowTest::SetUp();
        main_ = ShowMain();
    }

    // Find throws when the name is missing, so callers can use the result without a null check.
    QWidget* Control(const char* name) { return Find(main_, QString::fromLatin1(name)); }
    // A place of `control` in the client area's coordinates.
    QRect InClient(const QWidget* control) {
        // The viewport and scroll bar sit inside their box and the pictures elsewhere in the tree,
        // so their own positions can't be compared. Mapping each origin to the central widget puts
        // them in one system; mapTo needs that widget to be an ancestor of the control.
        const QWidget* client = main_->centralWidget();
        return QRect(control->mapTo(client, QPoint()), control->size());
    }
    // Neither the text nor the scroll bar of `box` lies under `picture`.
    void ExpectClear(const char* boxName, const char* pictureName) {
        SCOPED_TRACE(boxName);
        auto* box = Find<QPlainTextEdit>(main_, QString::fromLatin1(boxName));
        const QRect picture = InClient(Control(pictureName));
        EXPECT_FALSE(InClient(box->viewport()).intersects(picture));
        EXPECT_FALSE(InClient(box->verticalScrollBar()).intersects(picture));
        EXPECT_TRUE(InClient(box).contains(picture)) << "the picture still sits in the box";
    }

    MainWindow* main_ = nullptr;
};

TEST_F(WindowLookTest, CodeIsShownInAMonospacedFontWhereQuotesDiffer) {
    // QFontInfo reports the font the system really chose, so a silent substitute for a missing
    // family fails here.
    const QFontInfo shown(Control("txtVBA")->font());
    EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(shown.fixedPitch());
    EXPECT_NEAR(shown.pointSizeF(), 8.25, 0.5);
    // Both sides are resolved, so the check holds whichever family the machine supplies for the
    // sans serif request.
    EXPECT_EQ(QFontInfo(Control("txtSql")->font()).family(),
              QFontInfo(forms::SansSerifFont(8.25)).family())
        << "the query keeps its font";
}

TEST_F(WindowLookTest, NoTextOrScrollBarLiesUnderAPicture) {
    auto* input = Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"));
    // Typing leaves the cursor after the last character, so its rectangle marks where the text
    // ends; setPlainText would leave it at the start.
    QTest::keyClicks(input, QStringLiteral("SELECT Orders.OrderID, Orders.CustomerID, "
                                           "Orders.OrderDate FROM Orders;"));
    // The rectangle is in viewport coordinates, so it is mapped from the viewport and not from the
    // box.
    const QRect lineEnd = input->cursorRect();
    EXPECT_FALSE(
        QRect(input->viewport()->mapTo(main_->centralWidget(), lineEnd.topLeft()), lineEnd.size())
            .intersects(InClient(Control("Picture1"))));
    // Both sizes are worked out before the first resize, so the second pass is 300 by 200 larger
    // than the starting size.
    for (const QSize& size : {main_->size(), main_->size() + QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        main_->resize(size);
        ExpectClear("txtSql", "Picture1");
        ExpectClear("txtVBA", "Picture2");
    }
}

TEST_F(WindowLookTest, TheBoxesGrowWithTheWindowAndTheRestStaysBeside) {
    // The order matters: designed and expected are matched to these names by index.
    const char* names[] = {"txtSql",   "txtVBA", "pcToolbar", "Picture1",
                           "Picture2", "lblTip", "lblStatus"};
    std::vector<QRect> designed;
    for (const char* name : names) designed.push_back(Control(name)->geometry());
    const QSize start = main_->size();
    const int wider = 250;
    const int taller = 120;
    main_->resize(start + QSize(wider, taller));
    // adjusted moves only the right and bottom edges, so the box grows; translated moves the whole
    // control. With 250 and 120, txtSql gains width alone, txtVBA gains both, and lblStatus keeps
    // its size but moves by both.
    const QRect expected[] = {
        designed[0].adjusted(0, 0, wider, 0),  designed[1].adjusted(0, 0, wider, taller),
        designed[2].translated(wider, 0),      designed[3].translated(wider, 0),
        designed[4].translated(wider, 0),      designed[5].translated(0, taller),
        designed[6].translated(wider, taller),
    };
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(Control(names[i])->geometry(), expected[i]) << names[i];
    }
    // Going back must restore each rectangle exactly, which shows that resizing leaves no
    // accumulated offset.
    main_->resize(start);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(Control(names[i])->geometry(), designed[i]) << names[i];
    }
    // The request is below the starting size, so the minimum has to stop it. The central widget is
    // measured because the window's own height also includes the menu bar.
    main_->resize(start - QSize(100, 100));
    EXPECT_EQ(main_->centralWidget()->size(), QSize(614, 422)) << "never smaller than designed";
}

TEST_F(WindowLookTest, TheMenuBarKeepsTheUsualMenuFont) {
    // Child widgets normally inherit the window's font, so the bold has to be shown present before
    // its absence from the menu bar means anything.
    EXPECT_TRUE(main_->font().bold());
    EXPECT_FALSE(main_->menuBar()->font().bold());
}

TEST_F(WindowLookTest, ABuildAfterCopyShowsTheBuildTip) {
    auto* tip = Find<QLabel>(main_, QStringLiteral("lblTip"));
    Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"))
        ->setPlainText(QStringLiteral("SELECT a FROM t;"));
    Click(Control("cmd(3)"));
    Click(Control("cmd(1)"));
    // This must stop the test on failure: if the first build's tip were still showing, the later
    // check would pass without proving anything.
    ASSERT_EQ(tip->text(), QStringLiteral(" Copy generated SQL code to clipboard"));
    Click(Control("cmd(3)"));
    EXPECT_EQ(tip->text(), QStringLiteral(" Build formatted SQL code"));
    EXPECT_EQ(Find<forms::GraphicalButton>(main_, QStringLiteral("cmd(3)"))->backColor(),
              forms::kButtonHighlight);
}

TEST_F(WindowLookTest, TheOptionsDialogShownAgainStartsWithoutAHighlightOrTip) {
    OptionsDialog* options = OpenOptions();
    auto* cancel = Find<forms::GraphicalButton>(options, QStringLiteral("cmd(1)"));
    MoveOver(cancel);
    // The highlight has to be there before the dialog hides, or finding it gone afterwards would
    // prove nothing.
    ASSERT_EQ(cancel->backColor(), forms::kButtonHighlight);
    Click(cancel);
    ASSERT_FALSE(options->isVisible());
    // The same pointer means the old buttons are shown again, so their state was reset and not
    // merely built anew.
    ASSERT_EQ(OpenOptions(), options) << "hidden, not unloaded";
    EXPECT_EQ(cancel->backColor(), forms::kButtonFace);
    EXPECT_FALSE(Find<QLabel>(options, QStringLiteral("lblTip"))->isVisible());
}

TEST_F(WindowLookTest, TheSplashPictureFillsTheWholeWindow) {
    program().ShowAbout();
    SplashScreen* about = program().LoadedSplash();
    ASSERT_NE(about, nullptr);
    // geometry is relative to the parent and rect starts at (0, 0), so equality leaves no margin
    // on any side.
    EXPECT_EQ(Find(about, QStringLiteral("Image1"))->geometry(), about->rect());
    about->close();
}

}  // namespace
}  // namespace corvane::ui::testing
