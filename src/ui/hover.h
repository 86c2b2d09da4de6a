// The pointer feedback shared by the working windows: the button under the pointer
// turns white and shows its tag in the window's tip line; moving onto the background
// turns it back. The pointer never moves the keyboard focus: a key pressed while it
// rests on a button still reaches the control the user is typing in. Also the select-all-on-focus
// routine of text boxes.
#pragma once

#include <QLabel>

#include "forms/controls.h"

namespace corvane::ui {

// A window with a push-button array `cmd` and a tip line `lblTip`.
class HoverWindow {
  public:
    virtual ~HoverWindow() = default;
    virtual const forms::ButtonArray& buttons() const = 0;
    virtual QLabel* tipLine() const = 0;
};

// Sets every white button back to the face colour; the highlight has no other state.
void ResetWhiteButtons(const HoverWindow& window);

void HighlightButton(const HoverWindow& window, int index);
void ResetButtons(const HoverWindow& window);

// Shows `tag` in the tip line after one blank, the way a hovered button's tag is shown.
void ShowTip(const HoverWindow& window, const QString& tag);

// Selects the whole text of whichever control of `window` holds the focus, when that
// control is a text box holding text; anything else is left as it is.
void SelectActiveText(QWidget* window);

}  // namespace corvane::ui
