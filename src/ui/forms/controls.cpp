#include "forms/controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "forms/units.h"

namespace corvane::forms {

namespace {

constexpr char kTagProperty[] = "tag";

// Calls a handler for one kind of event on one watched object and lets the event go on.
class EventHook : public QObject {
  public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> handler)
        : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

  private:
    std::function<bool(QEvent*)> handler_;
};

// The focus came back (or went) with the window's activation or a closed menu or popup:
// no focus moved between this window's controls, so no got-focus or lost-focus rule runs.
// (Coming back to the window must leave the caret and selection as the user left them.)
bool FromOutside(const QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// Alt with a key that is no access key: the key is a missed command, never text to type.
// (AltGr, which types characters, arrives as Ctrl+Alt on Windows and as its own
// modifier on X11.)
bool IsStrayAltKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
           !event->text().isEmpty();
}

bool IsEnterKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Whether `widget` takes the focus from Tab now.
bool TakesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
           widget->isVisibleTo(widget->window()) && widget->isVisible();
}

bool SameGroup(const QWidget* a, const QWidget* b) {
    return qobject_cast<const OptionButton*>(a) && qobject_cast<const OptionButton*>(b) &&
           a->parentWidget() == b->parentWidget();
}

// The selected option of the group `option` belongs to, or nullptr when none is.
OptionButton* SelectedInGroup(const OptionButton* option) {
    for (auto* sibling :
         option->parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->isChecked()) return sibling;
    }
    return nullptr;
}

// A word longer than this is far wider than any box: it is broken anywhere.
constexpr qsizetype kLongestWrappedWord = 1000;
// How much of a long text is added at a time: one part takes well under a tenth of a
// second to add, so keys and clicks are answered between parts.
constexpr qsizetype kTextPart = qsizetype{1} << 18;

bool HasLongWord(const QString& text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWrappedWord) return true;
    }
    return false;
}

// Whether a block from `first` to `last` (both included) holds a word too long to wrap
// at word boundaries; a word never spans two blocks.
bool HasLongWord(QTextBlock first, const QTextBlock& last) {
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.length() > kLongestWrappedWord && HasLongWord(block.text())) return true;
        if (block == last) break;
    }
    return false;
}

// The end of the next part of `text` from `from`: after a line break, so that no line
// arrives in two parts (each part added to a line lays out the whole line again, which
// would cost time growing with the square of a long line's length).
qsizetype PartEnd(const QString& text, qsizetype from) {
    if (text.size() - from <= kTextPart) return text.size();
    const qsizetype lineEnd = text.lastIndexOf(QLatin1Char('\n'), from + kTextPart - 1);
    if (lineEnd >= from) return lineEnd + 1;
    const qsizetype nextLineEnd = text.indexOf(QLatin1Char('\n'), from + kTextPart);
    return nextLineEnd < 0 ? text.size() : nextLineEnd + 1;
}

}  // namespace

bool ClickOnAccessKey(QAbstractButton* button, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return false;
    auto* shortcut = static_cast<QShortcutEvent*>(event);
    // Two controls sharing one access key: Qt moves the focus between them, no click.
    if (shortcut->isAmbiguous() || !button->isEnabled()) return false;
    if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

void SetTag(QWidget* control, const QString& tag) { control->setProperty(kTagProperty, tag); }

QString Tag(const QWidget* control) { return control->property(kTagProperty).toString(); }

QString ArrayName(const QString& base, int index) {
    return QStringLiteral("%1(%2)").arg(base).arg(index);
}

GraphicalButton::GraphicalButton(QWidget* parent, const QString& arrayName, int index)
    : QPushButton(parent), index_(index) {
    setObjectName(ArrayName(arrayName, index));
    setBackColor(kButtonFace);
}

void GraphicalButton::setBackColor(const QColor& colour) {
    if (colour == backColor_) return;
    backColor_ = colour;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset #7f7f7f; }"
                                 "QPushButton:pressed { border-style: inset; }"
                                 "QPushButton:focus { border-color: #000000; }")
                      .arg(colour.name()));
}

bool GraphicalButton::event(QEvent* event) {
    return ClickOnAccessKey(this, event) || QPushButton::event(event);
}

void GraphicalButton::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent) {
    setObjectName(name);
}

bool CheckBox::event(QEvent* event) {
    return ClickOnAccessKey(this, event) || QCheckBox::event(event);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* event) {
    QCheckBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit mouseUp();
}

void CheckBox::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    if (!FromOutside(event)) emit lostFocus();
}

OptionButton::OptionButton(QWidget* parent, const QString& arrayName, int index,
                           const QString& caption)
    : QRadioButton(caption, parent), index_(index) {
    setObjectName(ArrayName(arrayName, index));
}

bool OptionButton::event(QEvent* event) {
    return ClickOnAccessKey(this, event) || QRadioButton::event(event);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (!isChecked() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        if (OptionButton* selected = SelectedInGroup(this); selected && TakesTabFocus(selected)) {
            selected->setFocus(reason);
            return;
        }
    }
    QRadioButton::focusInEvent(event);
}

bool OptionButton::focusNextPrevChild(bool next) {
    // Walks the window's focus chain past the rest of this group.
    QWidget* candidate = this;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    } while (candidate != this && (!TakesTabFocus(candidate) || SameGroup(candidate, this) ||
                                   candidate->window() != window()));
    if (candidate == this) return false;
    candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) { setObjectName(name); }

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (IsStrayAltKey(event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!FromOutside(event)) emit gotFocus();
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // A document of the box's own, watched before the box itself watches it: the
    // wrapping is chosen before anything lays out a changed text (accessibility, for one,
    // reads the text around the cursor as soon as it changes), so a long word is never
    // laid out at word boundaries.
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new QPlainTextDocumentLayout(text));
    connect(text, &QTextDocument::contentsChange, this, &MultiLineTextBox::ChooseWrapping);
    setDocument(text);
}

void MultiLineTextBox::ChooseWrapping(int position, int removed, int added) {
    bool anywhere = breaksAnywhere_;
    if (!breaksAnywhere_ && added > 0) {
        anywhere =
            HasLongWord(document()->findBlock(position), document()->findBlock(position + added));
    } else if (breaksAnywhere_ && removed > 0) {
        anywhere = HasLongWord(document()->firstBlock(), document()->lastBlock());
    }
    if (anywhere == breaksAnywhere_) return;
    breaksAnywhere_ = anywhere;
    setWordWrapMode(anywhere ? QTextOption::WrapAnywhere
                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MultiLineTextBox::showTextInSteps(const QString& text) {
    pending_ = text;
    pendingFrom_ = PartEnd(pending_, 0);
    setPlainText(pending_.first(pendingFrom_));
    if (isReceivingText()) {
        document()->setUndoRedoEnabled(false);
        QTimer::singleShot(0, this, &MultiLineTextBox::AppendNextPart);
    } else {
        pending_.clear();
        pendingFrom_ = 0;
        document()->setUndoRedoEnabled(true);
    }
}

void MultiLineTextBox::AppendNextPart() {
    if (!isReceivingText()) return;
    const qsizetype end = PartEnd(pending_, pendingFrom_);
    // Adding the text is not the user's edit: the modified flag stays as it was.
    const bool modified = document()->isModified();
    QTextCursor atEnd(document());
    atEnd.movePosition(QTextCursor::End);
    atEnd.insertText(QStringView(pending_).sliced(pendingFrom_, end - pendingFrom_).toString());
    document()->setModified(modified);
    pendingFrom_ = end;
    if (isReceivingText()) {
        QTimer::singleShot(0, this, &MultiLineTextBox::AppendNextPart);
    } else {
        pending_.clear();
        pendingFrom_ = 0;
        document()->setUndoRedoEnabled(true);
    }
}

void MultiLineTextBox::AppendRest() {
    while (isReceivingText()) AppendNextPart();
}

QString MultiLineTextBox::typedText() {
    AppendRest();
    // The document keeps every character as inserted; only its block breaks need
    // writing as line feeds.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MultiLineTextBox::clearUndoably() {
    // A text still arriving is completed first, so that Ctrl+Z brings back all of it.
    AppendRest();
    QTextCursor everything(document());
    everything.select(QTextCursor::Document);
    everything.removeSelectedText();
}

// The blank space above a scroll bar that a picture covers.
constexpr char kSpacerName[] = "pictureClearance";

void MultiLineTextBox::keepClearOf(const QWidget* picture) {
    ensurePolished();
    constexpr int kGap = 2;
    const QRect boxPlace = geometry();
    const QRect picturePlace = picture->geometry();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int frame = frameWidth();
    // The text stops short of the picture's left edge.
    const int viewportRight = boxPlace.right() - frame - barWidth;
    const int textMargin = std::max(0, viewportRight - picturePlace.left() + 1 + kGap);
    setViewportMargins(0, 0, textMargin, 0);
    // The margin keeps the box's own background, as though the text area ran on.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
    setAutoFillBackground(true);
    // Where the picture reaches over the scroll bar, the bar starts below it.
    const int barLeft = viewportRight + 1;
    if (picturePlace.right() < barLeft) return;
    auto* spacer = findChild<QWidget*>(QString::fromLatin1(kSpacerName));
    if (!spacer) {
        spacer = new QWidget();
        spacer->setObjectName(QString::fromLatin1(kSpacerName));
        addScrollBarWidget(spacer, Qt::AlignTop);
    }
    spacer->setFixedHeight(picturePlace.bottom() - boxPlace.top() - frame + 1 + kGap);
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (!FromOutside(event)) emit gotFocus();
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    if (IsStrayAltKey(event)) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        if (!isReadOnly()) insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
    // Qt's own paste builds a second document from the text and copies it in, which
    // takes three to four times as long as inserting the text itself.
    if (isReadOnly() || source == nullptr || !source->hasText()) return;
    insertPlainText(source->text());
    ensureCursorVisible();
}

void MakeRoomForCaption(QWidget* control) {
    const QSize needed = control->sizeHint();
    QRect place = control->geometry();
    if (needed.width() > place.width()) place.setWidth(needed.width());
    if (needed.height() > place.height()) {
        const int middle = place.center().y();
        place.setHeight(needed.height());
        place.moveTop(middle - needed.height() / 2);
    }
    const QRect room = control->parentWidget()->rect();
    if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
    if (place.top() < room.top()) place.moveTop(room.top());
    if (place.right() > room.right()) place.setRight(room.right());
    control->setGeometry(place);
}

void SetBoxColour(QWidget* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Active, QPalette::Base, colour);
    palette.setColor(QPalette::Inactive, QPalette::Base, colour);
    palette.setColor(QPalette::Disabled, QPalette::Base, colour);
    box->setPalette(palette);
}

void SetNameBoxEnabled(QLineEdit* box, bool enabled) {
    box->setEnabled(enabled);
    SetBoxColour(box, enabled ? kEnabledBox : kDisabledBox);
}

void OnMouseMove(QWidget* control, std::function<void()> handler) {
    control->setMouseTracking(true);
    control->setAttribute(Qt::WA_NoMousePropagation);
    new EventHook(control, [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::MouseMove) handler();
        return false;
    });
}

void KeepPointerMovesOnTheirControls(QWidget* window) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void InstallKeyPreview(QWidget* window, std::function<bool(int key)> handler) {
    auto shared = std::make_shared<std::function<bool(int)>>(std::move(handler));
    auto hook = [shared](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        return (*shared)(static_cast<QKeyEvent*>(event)->key());
    };
    new EventHook(window, hook);
    for (QWidget* child : window->findChildren<QWidget*>()) new EventHook(child, hook);
}

}  // namespace corvane::forms
