// The controls of the forms runtime, on Qt widgets: each adds the events and
// properties that the windows' rules are written against (a free-text tag, a
// background colour for graphical buttons, got-focus and mouse-up events).
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <vector>

namespace corvane::forms {

// Every control can carry a free-text tag; the windows keep tip texts in it.
void SetTag(QWidget* control, const QString& tag);
QString Tag(const QWidget* control);

// The object name of element `index` of a control array: "cmd(0)", "Option1(2)".
QString ArrayName(const QString& base, int index);

// Buttons, check boxes and option buttons act on their access key at once: the control
// takes the focus and is clicked (its rules run) before the next key is handled, so
// keys typed right after the access key reach wherever those rules put the focus.
// Returns true when `event` was such an access key and has been handled.
bool ClickOnAccessKey(QAbstractButton* button, QEvent* event);

// A push button in graphical style: a picture, no caption, a settable face colour.
// Enter and Return press it while it has the focus, as Space does.
class GraphicalButton : public QPushButton {
    Q_OBJECT
  public:
    GraphicalButton(QWidget* parent, const QString& arrayName, int index);

    int index() const { return index_; }
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& colour);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int index_;
    QColor backColor_;
};

using ButtonArray = std::vector<GraphicalButton*>;

// A check box that also reports a real mouse-button release on itself (after the box
// has toggled) and the loss of the focus; keyboard and code changes raise neither.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption);

  signals:
    void mouseUp();
    void lostFocus();

  protected:
    bool event(QEvent* event) override;
    // The whole control answers the mouse, not only the box and its caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// An option button; like a check box, the whole control answers the mouse. The option
// buttons sharing a container form one group and one stop in the tab order: Tab into
// the group lands on its selected option, and Tab from any of them leaves the group.
class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    OptionButton(QWidget* parent, const QString& arrayName, int index, const QString& caption);

    int index() const { return index_; }

  protected:
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    int index_;
};

// A single-line text box that reports receiving the focus from another of its window's
// controls (or from code), after its own handling; the focus coming back with the
// window's activation or a closed menu is not reported.
class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    TextBox(QWidget* parent, const QString& name);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    // Alt with a letter of no access key types nothing.
    void keyPressEvent(QKeyEvent* event) override;
};

// A multi-line text box with a vertical scroll bar that reports receiving the focus as a
// TextBox does.
// Tab and Shift+Tab move the focus on in the tab order; Ctrl+Tab types a tab character;
// Alt with a letter of no access key types nothing.
// Large texts never stop the window answering: a word far wider than the box is
// broken anywhere (breaking it at word boundaries costs time growing with the square
// of its length), a long text given by showTextInSteps() arrives in steps, and a paste
// goes straight into the text.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    MultiLineTextBox(QWidget* parent, const QString& name);

    // The text exactly as typed or pasted, each line break as one line feed. Unlike
    // toPlainText(), it keeps non-breaking spaces and line separators as they are. A
    // text still arriving in steps is completed first.
    QString typedText();

    // Replaces the text (not undoably). The first part is shown at once and the rest
    // follows in parts between the window's other events, so the window answers keys
    // and clicks meanwhile. Edits made meanwhile are kept, and mark the box modified.
    void showTextInSteps(const QString& text);
    bool isReceivingText() const { return pendingFrom_ < pending_.size(); }

    // Empties the box as one edit that Ctrl+Z takes back.
    void clearUndoably();

    // Gives the box a right margin so that neither its text nor its scroll bar lies
    // under `picture`, a sibling drawn over the box's right part.
    void keepClearOf(const QWidget* picture);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void ChooseWrapping(int position, int removed, int added);
    void AppendNextPart();
    void AppendRest();

    bool breaksAnywhere_ = false;
    QString pending_;
    qsizetype pendingFrom_ = 0;
};

// Gives a captioned control (check box, option button) the room its style asks for,
// inside its container: wider to the right where its caption runs past its place (the
// metric twins of the classic fonts run a little wider), taller about its middle where
// its mark would be cut off (a place of 13 pixels holds no mark at 150 % or 200 %).
void MakeRoomForCaption(QWidget* control);

// Enables or disables a name box and gives it the matching background: white while
// enabled, light grey while disabled. The two always change together.
void SetNameBoxEnabled(QLineEdit* box, bool enabled);
void SetBoxColour(QWidget* box, const QColor& colour);

// Runs `handler` on every pointer movement over `control` (no button needed). The
// movement is not passed on to the control's container.
void OnMouseMove(QWidget* control, std::function<void()> handler);

// Each control handles its own pointer movement and never passes it on to its
// container, whatever Qt's widgets do by themselves (check boxes track the pointer to
// draw their hover state). Call once a window's controls exist.
void KeepPointerMovesOnTheirControls(QWidget* window);

// Lets `window` see every key press before the focused control does: `handler` gets the
// key and returns true to discard it.
void InstallKeyPreview(QWidget* window, std::function<bool(int key)> handler);

}  // namespace corvane::forms
