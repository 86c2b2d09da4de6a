// Large texts in the windows' boxes: a paste goes in exactly, a long text arrives in
// steps without ever splitting a line, and Code to SQL reads long code while the window
// keeps answering.
#include <corvane/forms_model/code_to_sql_form.h>

#include <QClipboard>
#include <QTextBlock>
#include <QThreadPool>

#include "box_text.h"
#include "code_to_sql_window.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

class LargeTextTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
        txtSql_ = Find<forms::MultiLineTextBox>(main_, QStringLiteral("txtSql"));
    }

    CodeToSqlWindow* OpenCodeToSql() {
        program().ShowCodeToSql();
        CodeToSqlWindow* window = program().LoadedCodeToSql();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    // What Corvane writes for a query of `lines` clause lines: code that reads back.
    static QString CodeOfLines(int lines) {
        struct NoPrompts : BuildPrompts {
            void ShowError(const std::string&) override {}
            VariableAnswer AskVariable(const std::string&) override { return {}; }
        } prompts;
        std::string sql = "SELECT t.a FROM t WHERE t.a=0";
        for (int i = 1; i < lines; ++i)
            sql += "\r\nOR t.name='value number " + std::to_string(i) + "'";
        return QString::fromStdString(
            Generator().BuildCode(sql, GenerationOptions(), prompts).text);
    }

    MainWindow* main_ = nullptr;
    forms::MultiLineTextBox* txtSql_ = nullptr;
};

TEST_F(LargeTextTest, CtrlVPastesExactlyOverTheSelectionAsOneUndoableEdit) {
    const QString before = QStringLiteral("SELECT a FROM old;");
    txtSql_->setPlainText(before);
    txtSql_->setFocus();
    QTextCursor selected(txtSql_->document());
    selected.setPosition(14);
    selected.setPosition(17, QTextCursor::KeepAnchor);  // "old"
    txtSql_->setTextCursor(selected);
    // CR LF and a lone CR are one line break each; what Qt's plain text would turn
    // into a space or a line break stays as pasted.
    QApplication::clipboard()->setText(
        QStringLiteral("t\r\nWHERE b='x\u00a0y\u2028z'\rAND c='\t\U0001F600'"));
    QTest::keyClick(txtSql_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(
        main_->sqlText(),
        QStringLiteral("SELECT a FROM t\r\nWHERE b='x\u00a0y\u2028z'\r\nAND c='\t\U0001F600';"));
    QTest::keyClick(txtSql_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(main_->sqlText(), before);

    // A read-only box takes no paste.
    auto* output = Find<forms::MultiLineTextBox>(main_, QStringLiteral("txtVBA"));
    output->setReadOnly(true);
    output->setFocus();
    QTest::keyClick(output, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(output->document()->isEmpty());
}

TEST_F(LargeTextTest, ALongTextArrivesInStepsThatNeverSplitALine) {
    // A line far longer than a step, between short ones: laid out again for every step
    // that added to it, it would cost time growing with the square of its length.
    const QString text = QStringLiteral("first\n") + QString(700'000, QLatin1Char('x')) +
                         QStringLiteral("\nlast\n") + QString(300'000, QLatin1Char('y'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto* output = Find<forms::MultiLineTextBox>(main_, QStringLiteral("txtVBA"));
    output->showTextInSteps(text);
    int steps = 1;
    for (;;) {
        // Every block but the empty one after a closing line break is a whole line.
        for (QTextBlock block = output->document()->firstBlock(); block.isValid();
             block = block.next()) {
            const bool trailing = !block.next().isValid() && block.text().isEmpty();
            ASSERT_TRUE(trailing || block.text() == lines[block.blockNumber()])
                << "step " << steps << ", line " << block.blockNumber() << " of "
                << block.text().size() << " characters";
        }
        if (!output->isReceivingText()) break;
        QCoreApplication::processEvents();
        ++steps;
    }
    EXPECT_GT(steps, 1) << "long enough to arrive in steps";
    EXPECT_TRUE(output->typedText() == text);
}

TEST_F(LargeTextTest, CodeToSqlReadsLongCodeWhileTheWindowAnswers) {
    CodeToSqlWindow* window = OpenCodeToSql();
    auto* code = Find<forms::MultiLineTextBox>(window, QStringLiteral("txtCode"));
    auto* sqlOut = Find<forms::MultiLineTextBox>(window, QStringLiteral("txtSqlOut"));
    auto* status = Find<QLabel>(window, QStringLiteral("lblStatus"));
    const QString longCode = CodeOfLines(30'000);
    ASSERT_GT(longCode.toUtf8().size(), 1 << 20)
        << "long enough to be read off the window's thread";

    model::CodeToSqlFormState expected = model::CodeToSqlStartState();
    expected.txtCode = longCode.toStdString();
    expected = model::PressConvert(expected);
    ASSERT_EQ(expected.errorLine, 0) << expected.lblStatus;

    code->setPlainText(longCode);
    Click(Find(window, QStringLiteral("cmd(0)")));
    EXPECT_TRUE(window->isReading()) << "the click returns before the code is read";
    // The window answers meanwhile: a key typed into the code box goes in at once.
    code->moveCursor(QTextCursor::End);
    QTest::keyClicks(code, QStringLiteral("'"));
    EXPECT_TRUE(code->typedText().endsWith(QLatin1Char('\'')));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isReading(), 20000);
    EXPECT_TRUE(sqlOut->typedText() == WithBoxLineBreaks(expected.txtSqlOut));
    EXPECT_EQ(status->text().toStdString(), expected.lblStatus);

    // A later press wins over a read still running: short code is read at once.
    code->setPlainText(longCode);
    Click(Find(window, QStringLiteral("cmd(0)")));
    ASSERT_TRUE(window->isReading());
    code->setPlainText(QStringLiteral("sSQL = \"SELECT 1\""));
    Click(Find(window, QStringLiteral("cmd(0)")));
    EXPECT_FALSE(window->isReading());
    EXPECT_EQ(sqlOut->typedText(), QStringLiteral("SELECT 1"));
    QTest::qWait(0);
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 20000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sqlOut->typedText(), QStringLiteral("SELECT 1")) << "the earlier read is not shown";

    // A read that ends after its window has closed is dropped.
    code->setPlainText(longCode);
    Click(Find(window, QStringLiteral("cmd(0)")));
    Click(Find(window, QStringLiteral("cmd(1)")));
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 20000);
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace corvane::ui::testing
