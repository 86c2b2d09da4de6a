#include "forms/controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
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

}  // namespace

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

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent) {
    setObjectName(name);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* event) {
    QCheckBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit mouseUp();
}

void CheckBox::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    // Another window taking the activation moves no focus between this window's controls.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit lostFocus();
}

OptionButton::OptionButton(QWidget* parent, const QString& arrayName, int index,
                           const QString& caption)
    : QRadioButton(caption, parent), index_(index) {
    setObjectName(ArrayName(arrayName, index));
}

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) { setObjectName(name); }

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString MultiLineTextBox::typedText() const {
    // The document keeps every character as inserted; only its block breaks need
    // writing as line feeds.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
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
