#include "code_to_sql_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTextBlock>
#include <QThreadPool>
#include <memory>

#include "box_text.h"
#include "control_rows.h"
#include "forms/anchors.h"
#include "forms/units.h"
#include "forms/window_keys.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

const model::ControlRow& Row(const QString& name) {
    return model::Control("frmCodeToSql", name.toStdString());
}

QLabel* MakeLine(QWidget* parent, const QString& name) {
    const QRect place = Place(Row(name));
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(forms::ArialFont(8.25));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, QWidget* buddy) {
    auto* label = new QLabel(FromTable(Row(name).caption), parent);
    label->setObjectName(name);
    label->setGeometry(Place(Row(name)));
    label->setBuddy(buddy);
    return label;
}

// Code longer than this (bytes) is read off the window's thread: reading a megabyte
// takes some 60 ms, sixteen a second or more, and the window answers within a fifth of
// a second.
constexpr std::size_t kReadAtOnce = std::size_t{1} << 20;

}  // namespace

CodeToSqlWindow::CodeToSqlWindow(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmCodeToSql"));
    const model::ControlRow& window = Row(objectName());
    setWindowTitle(FromTable(window.caption));
    setWindowIcon(pictures::RingsIcon());
    setFont(forms::SansSerifFont(8.25));
    resize(forms::Px(window.place.width), forms::Px(window.place.height));

    CreateButtons();
    CreateBoxes();
    lblTip_ = MakeLine(this, QStringLiteral("lblTip"));
    lblTip_->hide();
    lblStatus_ = MakeLine(this, QStringLiteral("lblStatus"));
    lblStatus_->setText(QString::fromLatin1(state_.lblStatus.data()));

    for (forms::GraphicalButton* button : cmd_) {
        const int i = button->index();
        forms::OnMouseMove(button, [this, i] { HighlightButton(*this, i); });
    }
    const auto reset = [this] { ResetButtons(*this); };
    forms::OnMouseMove(this, reset);
    forms::OnMouseMove(txtCode_->viewport(), reset);
    forms::OnMouseMove(txtSqlOut_->viewport(), reset);
    forms::KeepPointerMovesOnTheirControls(this);
    // Paste, Tab, Enter: the Convert button comes right after the code box.
    OrderTabs(this);
    forms::PressOnEscape(this, cmd_[kClose]);
    AnchorControls();
}

void CodeToSqlWindow::AnchorControls() {
    using forms::Anchor;
    // The code box takes the window's growth; the SQL box below keeps its height.
    forms::AnchorToParent(txtCode_, Anchor::kStretchWidth | Anchor::kStretchHeight);
    for (forms::GraphicalButton* button : cmd_) forms::AnchorToParent(button, Anchor::kFollowRight);
    forms::AnchorToParent(findChild<QWidget*>(QStringLiteral("lblSqlOut")), Anchor::kFollowBottom);
    forms::AnchorToParent(txtSqlOut_, Anchor::kStretchWidth | Anchor::kFollowBottom);
    for (QLabel* line : {lblTip_, lblStatus_}) {
        forms::AnchorToParent(line, Anchor::kStretchWidth | Anchor::kFollowBottom);
    }
}

void CodeToSqlWindow::CreateButtons() {
    const QPixmap pictures[] = {pictures::SqlPlus(), pictures::OpenDoorArrow(),
                                pictures::DocumentExclamation()};
    for (int i = 0; i < 3; ++i) {
        auto* button = new forms::GraphicalButton(this, QStringLiteral("cmd"), i);
        button->setGeometry(Place(Row(button->objectName())));
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(32, 32));
        forms::SetTag(button, FromTable(Row(button->objectName()).tag));
        cmd_.push_back(button);
    }
    connect(cmd_[kConvert], &QPushButton::clicked, this, &CodeToSqlWindow::Convert);
    connect(cmd_[kClose], &QPushButton::clicked, this, [this] { close(); });
    connect(cmd_[kRewrite], &QPushButton::clicked, this, &CodeToSqlWindow::Rewrite);
}

void CodeToSqlWindow::CreateBoxes() {
    txtCode_ = new forms::MultiLineTextBox(this, QStringLiteral("txtCode"));
    txtCode_->setGeometry(Place(Row(txtCode_->objectName())));
    txtCode_->setFont(forms::MonospacedFont(9));
    // Code lines are never broken: a break inside a literal would read as a new line.
    txtCode_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCode_->setToolTip(FromTable(Row(txtCode_->objectName()).tooltip));
    MakeCaption(this, QStringLiteral("lblCode"), txtCode_);

    txtSqlOut_ = new forms::MultiLineTextBox(this, QStringLiteral("txtSqlOut"));
    txtSqlOut_->setGeometry(Place(Row(txtSqlOut_->objectName())));
    txtSqlOut_->setFont(forms::MonospacedFont(9));
    txtSqlOut_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtSqlOut_->setReadOnly(true);
    txtSqlOut_->setToolTip(FromTable(Row(txtSqlOut_->objectName()).tooltip));
    MakeCaption(this, QStringLiteral("lblSqlOut"), txtSqlOut_);
}

void CodeToSqlWindow::Convert() {
    Press([](const model::CodeToSqlFormState& state) { return model::PressConvert(state); });
}

void CodeToSqlWindow::Rewrite() {
    Press([options = program_.ReadOptions()](const model::CodeToSqlFormState& state) {
        return model::PressRewrite(state, options);
    });
}

void CodeToSqlWindow::Press(Rule rule) {
    state_.txtCode = txtCode_->typedText().toStdString();
    const std::uint64_t press = ++presses_;
    if (state_.txtCode.size() <= kReadAtOnce) {
        state_ = rule(state_);
        ShowState();
        return;
    }
    // The window answers meanwhile; only the last press's result is shown, and none
    // once the window has gone.
    QPointer<CodeToSqlWindow> window(this);
    QThreadPool::globalInstance()->start([window, rule = std::move(rule), state = state_, press] {
        auto read = std::make_shared<model::CodeToSqlFormState>(rule(state));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, read, press] {
                if (!window || window->presses_ != press) return;
                window->state_ = std::move(*read);
                window->ShowState();
            },
            Qt::QueuedConnection);
    });
}

bool CodeToSqlWindow::isReading() const {
    return presses_ != shownPress_ || txtSqlOut_->isReceivingText();
}

void CodeToSqlWindow::ShowState() {
    shownPress_ = presses_;
    txtSqlOut_->showTextInSteps(WithBoxLineBreaks(state_.txtSqlOut));
    lblStatus_->setText(QString::fromStdString(state_.lblStatus));
    if (state_.errorLine > 0) PutCursorAt(state_.errorLine, state_.errorColumn);
}

void CodeToSqlWindow::PutCursorAt(int line, int column) {
    // Lines are the box's blocks; columns count code points, which a surrogate pair
    // spends two QChars on.
    const QTextBlock block = txtCode_->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    const QString text = block.text();
    qsizetype at = 0;
    // Walks column - 1 code points from the start of the line. With "a", an emoji and "b", column
    // 3 steps 1 and then 2 QChars, so the cursor lands at 3, before "b". A column past the end
    // stops at the end of the line.
    for (int counted = 1; counted < column && at < text.size(); ++counted) {
        at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(at));
    txtCode_->setTextCursor(cursor);
    txtCode_->setFocus(Qt::OtherFocusReason);
}

void CodeToSqlWindow::closeEvent(QCloseEvent* event) {
    // The window only hides: the pasted code and what was read from it are there at the
    // next opening, until the program ends.
    event->accept();
}

}  // namespace corvane::ui
