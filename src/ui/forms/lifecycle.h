// Window lifetime in the forms runtime: windows are centred when first shown, shown
// modeless, and either hidden (keeping every setting) or unloaded (destroyed, so the
// next use starts afresh).
#pragma once

#include <QString>

class QWidget;

namespace corvane::forms {

// Shows `window` modeless and raises it; centres it on the screen on its first showing.
// When it is hidden again while active, the focus goes back to what had it before
// (ReturnFocusTo).
void ShowModeless(QWidget* window);

// Centres `window` on the screen the first time this is called for it.
void CentreOnFirstShowing(QWidget* window);

// Gives the keyboard focus back to `control`, which held it before a window opened over
// it, once that window has gone: its window is activated again and the control (or the
// control the window's rules moved the focus to meanwhile) takes the focus as on a
// window's activation, so no got-focus rule runs. Nothing happens when the control is
// gone, hidden or unloaded.
void ReturnFocusTo(QWidget* control);

// Hides `window` and destroys it once control returns to the event loop. From this call
// on the window counts as unloaded.
void Unload(QWidget* window);
bool IsLoaded(const QWidget* window);

// The folder of the running executable, without a trailing separator.
QString ExecutableFolder();
// Tests point this at a folder of their own; an empty text restores the real one.
void OverrideExecutableFolder(const QString& folder);

}  // namespace corvane::forms
