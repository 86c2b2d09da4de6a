// Window lifetime in the forms runtime: windows are centred when first shown, shown
// modeless, and either hidden (keeping every setting) or unloaded (destroyed, so the
// next use starts afresh).
#pragma once

#include <QString>

class QWidget;

namespace corvane::forms {

// Shows `window` modeless and raises it; centres it on the screen on its first showing.
void ShowModeless(QWidget* window);

// Centres `window` on the screen the first time this is called for it.
void CentreOnFirstShowing(QWidget* window);

// Hides `window` and destroys it once control returns to the event loop. From this call
// on the window counts as unloaded.
void Unload(QWidget* window);
bool IsLoaded(const QWidget* window);

// The folder of the running executable, without a trailing separator.
QString ExecutableFolder();
// Tests point this at a folder of their own; an empty text restores the real one.
void OverrideExecutableFolder(const QString& folder);

}  // namespace corvane::forms
