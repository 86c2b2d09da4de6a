// How the windows look and follow the user: the output box's font, the room beside the
// decorative pictures, the main window growing when resized, tips and highlights that
// start afresh, and the splash picture filling its window.
#include <QAbstractButton>
#include <QFontInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "code_to_sql_window.h"
#include "forms/units.h"
#include "more_options_window.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// Checks geometry, fonts, colours and line layout on the real widgets, looked up by object name,
// rather than on the text the program builds. SetUp leaves a shown main window in main_, and the
// other windows are reached through program(). Most layout tests record positions or margins
// first, resize or maximise, then compare with the record, so the reading must come before the
// change. Positions of nested widgets are brought into the central widget's coordinates before
// they are compared.
class WindowLookTest : public WindowTest {
  protected:
    // The base class goes first because it creates the Program that ShowMain uses and parks the
    // pointer away from the window about to open.
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
    }

    // Find throws when no control has this name, so callers use the result without a null check.
    QWidget* Control(const char* name) { return Find(main_, QString::fromLatin1(name)); }
    // A place of `control` in the client area's coordinates.
    QRect InClient(const QWidget* control) {
        // geometry() is relative to the direct parent, and a viewport or scroll bar sits deeper
        // than a picture does. Mapping them all to the central widget makes their rectangles
        // comparable; mapTo needs that widget to be an ancestor of `control`.
        const QWidget* client = main_->centralWidget();
        return QRect(control->mapTo(client, QPoint()), control->size());
    }
    // Neither the text nor the scroll bar of `box` lies under `picture`.
    void ExpectClear(const char* boxName, const char* pictureName) {
        SCOPED_TRACE(boxName);
        auto* box = Find<QPlainTextEdit>(main_, QString::fromLatin1(boxName));
        const QRect picture = InClient(Control(pictureName));
        // The picture has to lie within the box's outer rectangle yet outside its viewport and
        // scroll bar. Without the containment check below, a picture moved away from the box
        // altogether would pass too.
        EXPECT_FALSE(InClient(box->viewport()).intersects(picture));
        EXPECT_FALSE(InClient(box->verticalScrollBar()).intersects(picture));
        EXPECT_TRUE(InClient(box).contains(picture)) << "the picture still sits in the box";
    }

    // Set again in SetUp for each test and not deleted here.
    MainWindow* main_ = nullptr;
};

TEST_F(WindowLookTest, CodeIsShownInAMonospacedFontWhereQuotesDiffer) {
    // QFontInfo describes the font the system really matched, while the QFont alone would only
    // repeat the family asked for, even if another had been substituted.
    const QFontInfo shown(Control("txtVBA")->font());
    EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(shown.fixedPitch());
    // Sizes from 7.75 to 8.75 points pass, as the matched font may be rounded to whole pixels.
    EXPECT_NEAR(shown.pointSizeF(), 8.25, 0.5);
    // Both sides go through QFontInfo, so a system that substitutes the family does so for both
    // and the comparison still holds.
    EXPECT_EQ(QFontInfo(Control("txtSql")->font()).family(),
              QFontInfo(forms::SansSerifFont(8.25)).family())
        << "the query keeps its font";
}

TEST_F(WindowLookTest, NoTextOrScrollBarLiesUnderAPicture) {
    auto* input = Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"));
    QTest::keyClicks(input, QStringLiteral("SELECT Orders.OrderID, Orders.CustomerID, "
                                           "Orders.OrderDate FROM Orders;"));
    // After typing, the cursor stands behind the last character, so its rectangle marks where the
    // text ends. It is in viewport coordinates and is mapped to the client area below.
    const QRect lineEnd = input->cursorRect();
    EXPECT_FALSE(
        QRect(input->viewport()->mapTo(main_->centralWidget(), lineEnd.topLeft()), lineEnd.size())
            .intersects(InClient(Control("Picture1"))));
    // Both sizes are worked out before the loop starts, so the second is the starting size plus
    // 300 by 200, whatever the first resize did.
    for (const QSize& size : {main_->size(), main_->size() + QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        main_->resize(size);
        ExpectClear("txtSql", "Picture1");
        ExpectClear("txtVBA", "Picture2");
    }
}

TEST_F(WindowLookTest, TheBoxesGrowWithTheWindowAndTheRestStaysBeside) {
    const char* names[] = {"txtSql",   "txtVBA", "pcToolbar", "Picture1",
                           "Picture2", "lblTip", "lblStatus"};
    std::vector<QRect> designed;
    for (const char* name : names) designed.push_back(Control(name)->geometry());
    const QSize start = main_->size();
    const int wider = 250;
    const int taller = 120;
    main_->resize(start + QSize(wider, taller));
    // The entries follow the order of `names`. adjusted() moves only the right and bottom edges,
    // so a box 300 wide becomes 550 wide in the same place; translated() moves a control and keeps
    // its size. Only txtVBA takes up the extra height, so lblTip and lblStatus below move down by
    // 120.
    const QRect expected[] = {
        designed[0].adjusted(0, 0, wider, 0),  designed[1].adjusted(0, 0, wider, taller),
        designed[2].translated(wider, 0),      designed[3].translated(wider, 0),
        designed[4].translated(wider, 0),      designed[5].translated(0, taller),
        designed[6].translated(wider, taller),
    };
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(Control(names[i])->geometry(), expected[i]) << names[i];
    }
    // Going back to the first size must give the first geometry exactly, which shows that resizing
    // leaves no drift behind.
    main_->resize(start);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(Control(names[i])->geometry(), designed[i]) << names[i];
    }
    // Asks for 100 pixels less each way. The central widget is measured because the window's own
    // size also takes in the menu bar.
    main_->resize(start - QSize(100, 100));
    EXPECT_EQ(main_->centralWidget()->size(), QSize(614, 422)) << "never smaller than designed";
}

TEST_F(WindowLookTest, TheMenuBarKeepsTheUsualMenuFont) {
    // Child widgets normally inherit the window's font, so the bold window font is what gives the
    // check on the menu bar its meaning.
    EXPECT_TRUE(main_->font().bold());
    EXPECT_FALSE(main_->menuBar()->font().bold());
}

TEST_F(WindowLookTest, ABuildAfterCopyShowsTheBuildTip) {
    auto* tip = Find<QLabel>(main_, QStringLiteral("lblTip"));
    Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"))
        ->setPlainText(QStringLiteral("SELECT a FROM t;"));
    Click(Control("cmd(3)"));
    Click(Control("cmd(1)"));
    // Stops here unless the copy tip replaced the first build's tip; otherwise the check after the
    // second build could pass on text that had never changed.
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
    // Proves there is a highlight to lose before the dialog is hidden.
    ASSERT_EQ(cancel->backColor(), forms::kButtonHighlight);
    Click(cancel);
    ASSERT_FALSE(options->isVisible());
    // Being the same object, the dialog could carry its old state over, which is the case under
    // test. It also keeps `cancel` valid for the checks that follow.
    ASSERT_EQ(OpenOptions(), options) << "hidden, not unloaded";
    EXPECT_EQ(cancel->backColor(), forms::kButtonFace);
    EXPECT_FALSE(Find<QLabel>(options, QStringLiteral("lblTip"))->isVisible());
}

TEST_F(WindowLookTest, TheSplashPictureFillsTheWholeWindow) {
    program().ShowAbout();
    SplashScreen* about = program().LoadedSplash();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Find(about, QStringLiteral("Image1"))->geometry(), about->rect());
    about->close();
}

// What of `window` is cut off: a control reaching out of its container, a caption wider
// than its control, or an option's or check box's mark taller than it.
std::vector<std::string> ClippedIn(const QWidget* window) {
    // An empty result means that everything fits.
    std::vector<std::string> clipped;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Names starting with "qt_" belong to Qt's own inner widgets, such as a scroll area's
        // viewport. isVisibleTo leaves out controls hidden on purpose, without depending on
        // whether the window itself is on screen.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
            !control->isVisibleTo(window)) {
            continue;
        }
        const std::string what = window->objectName().toStdString() + "/" + name.toStdString();
        // A control's geometry and its parent's rect() share one coordinate system. In a parent
        // 100 wide, a control at x 90 that is 20 wide ends at 109, past the last column 99, and is
        // reported.
        if (!control->parentWidget()->rect().contains(control->geometry())) {
            clipped.push_back(what + " leaves its container");
        }
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        // Push buttons are left out because their size hint adds the style's padding around the
        // caption, so a larger hint does not mean cut text. Labels showing a picture have no
        // caption to measure.
        const bool captioned =
            (button && !button->text().isEmpty() && !qobject_cast<const QPushButton*>(control)) ||
            (label && !label->text().isEmpty() && label->pixmap().isNull());
        if (captioned) {
            const QSize needed = control->sizeHint();
            // Either direction is enough: a hint of 80x13 in a control of 75x15 is reported for
            // its width.
            if (needed.width() > control->width() || needed.height() > control->height()) {
                clipped.push_back(what + " needs " + std::to_string(needed.width()) + "x" +
                                  std::to_string(needed.height()) + ", has " +
                                  std::to_string(control->width()) + "x" +
                                  std::to_string(control->height()));
            }
        }
    }
    return clipped;
}

// Sets no scale itself, so it judges the layout at the scale the test process runs with.
TEST_F(WindowLookTest, NothingIsCutOffAtAnyScale) {
    program().ShowOptionsDialog();
    program().ShowMoreOptions();
    program().ShowCodeToSql();
    program().ShowAbout();
    std::vector<std::string> clipped;
    // The variable dialog, modal in a build, is shown here on its own.
    program().variableDialog()->show();
    const std::vector<QWidget*> windows = {main_,
                                           program().LoadedOptionsDialog(),
                                           program().LoadedMoreOptions(),
                                           program().LoadedCodeToSql(),
                                           program().LoadedSplash(),
                                           program().LoadedVariableDialog()};
    for (QWidget* window : windows) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const std::vector<std::string> cut = ClippedIn(window);
        clipped.insert(clipped.end(), cut.begin(), cut.end());
    }
    // Reported only after all the windows have been searched, so one run lists every cut-off
    // control instead of stopping at the first window.
    for (const std::string& cut : clipped) ADD_FAILURE() << cut;
    program().LoadedSplash()->close();
    program().UnloadVariableDialog();
}

TEST_F(WindowLookTest, CodeToSqlAndMoreOptionsLayOutWhenMaximised) {
    program().ShowMoreOptions();
    program().ShowCodeToSql();
    // A control may stand in several lists: txtSqlOut keeps both its right and its bottom margin.
    const struct {
        QWidget* window;
        std::vector<const char*> widen;   // keep their right margin
        std::vector<const char*> follow;  // keep their right margin and size
        std::vector<const char*> bottom;  // keep their bottom margin
    } cases[] = {
        {program().LoadedMoreOptions(),
         {"cboParameters", "cboProvider", "cboCodePage", "txtModuleName", "cboWildcards"},
         {"cmd(0)", "cmd(1)"},
         {}},
        {program().LoadedCodeToSql(),
         {"txtCode", "txtSqlOut", "lblStatus"},
         {"cmd(0)", "cmd(1)", "cmd(2)"},
         {"txtSqlOut", "lblStatus", "lblSqlOut"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        const QSize designed = c.window->size();
        // Reads the current geometry at each call, so it serves before and after maximising.
        // QRect::right() is left + width - 1, which makes the result one more than the real gap:
        // in a window 500 wide, a control at 400 that is 90 wide gives 11. Both readings carry the
        // same extra pixel.
        const auto rightMargin = [&](const char* name) {
            return c.window->width() -
                   Find(c.window, QString::fromLatin1(name))->geometry().right();
        };
        const auto bottomMargin = [&](const char* name) {
            return c.window->height() -
                   Find(c.window, QString::fromLatin1(name))->geometry().bottom();
        };
        std::vector<int> right;
        std::vector<QSize> sizes;
        std::vector<int> below;
        // `right` holds the margins of `widen` first and then those of `follow`, and the checks
        // below walk it with one index in that order. For the first window cmd(0) is at right[5],
        // after five widened controls, but at sizes[0].
        for (const char* name : c.widen) right.push_back(rightMargin(name));
        for (const char* name : c.follow) {
            right.push_back(rightMargin(name));
            sizes.push_back(Find(c.window, QString::fromLatin1(name))->size());
        }
        for (const char* name : c.bottom) below.push_back(bottomMargin(name));

        c.window->showMaximized();
        // The window system maximises in its own time, so the test waits. Asking for over 100
        // pixels more keeps the margin checks from passing on a window that hardly changed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.window->width() > designed.width() + 100; }))
            << "the window grows when maximised";
        std::size_t at = 0;
        for (const char* name : c.widen) EXPECT_EQ(rightMargin(name), right[at++]) << name;
        for (std::size_t i = 0; i < c.follow.size(); ++i) {
            EXPECT_EQ(rightMargin(c.follow[i]), right[at++]) << c.follow[i];
            EXPECT_EQ(Find(c.window, QString::fromLatin1(c.follow[i]))->size(), sizes[i]);
        }
        for (std::size_t i = 0; i < c.bottom.size(); ++i) {
            EXPECT_EQ(bottomMargin(c.bottom[i]), below[i]) << c.bottom[i];
        }
        for (const std::string& cut : ClippedIn(c.window)) ADD_FAILURE() << cut;
        c.window->showNormal();
    }
}

TEST_F(WindowLookTest, CodeLinesAreNeverBrokenInsideTheBox) {
    // A literal far wider than the box, with blanks inside: broken, its rest would stand at
    // the start of the next line, where VBA reads a new statement.
    const QString literal =
        QStringLiteral("'") + QString(QStringLiteral("ab ")).repeated(200) + QStringLiteral("'");
    auto* input = Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"));
    // The literal has 602 characters: 200 times three, and the two quotes.
    input->setPlainText(QStringLiteral("SELECT a FROM t WHERE b = ") + literal + ";");
    Click(Control("cmd(3)"));
    program().ShowCodeToSql();
    CodeToSqlWindow* toSql = program().LoadedCodeToSql();
    auto* code = Find<QPlainTextEdit>(toSql, QStringLiteral("txtCode"));
    // The built code becomes the other window's input, so converting it back carries the same long
    // literal into txtSqlOut.
    code->setPlainText(Find<QPlainTextEdit>(main_, QStringLiteral("txtVBA"))->toPlainText());
    Click(Find(toSql, QStringLiteral("cmd(0)")));
    for (auto* box : {Find<QPlainTextEdit>(main_, QStringLiteral("txtVBA")), code,
                      Find<QPlainTextEdit>(toSql, QStringLiteral("txtSqlOut"))}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // An empty box would pass the line check below without proving anything.
        ASSERT_TRUE(box->toPlainText().contains(QStringLiteral("ab ab")));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box->window()));
        // A text block ends at a real line break, while a wrapped line shows as more layout lines
        // within one block. None is accepted as well as one, since a block not yet laid out has no
        // lines.
        for (QTextBlock line = box->document()->firstBlock(); line.isValid(); line = line.next()) {
            EXPECT_LE(line.layout()->lineCount(), 1) << line.text().left(60).toStdString();
        }
        // With wrapping on, the text would fit the width and leave nothing to scroll.
        EXPECT_GT(box->horizontalScrollBar()->maximum(), 0) << "the long line scrolls instead";
    }
}

}  // namespace
}  // namespace corvane::ui::testing
