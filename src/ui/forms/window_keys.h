// Keys a whole window answers, wherever its focus is: Esc for its Cancel or close button,
// F1 for the help.
#pragma once

#include <QKeySequence>
#include <functional>

class QAbstractButton;
class QWidget;

namespace corvane::forms {

// Runs `handler` when `key` is pressed while `window` is the active window (a popup of
// its own, such as an open list, takes the key first).
void OnWindowKey(QWidget* window, const QKeySequence& key, std::function<void()> handler);

// Esc presses `button` (the window's Cancel or close button) as a click would.
void PressOnEscape(QWidget* window, QAbstractButton* button);

}  // namespace corvane::forms
