// Where the desktop program finds its help file: next to the executable first (a build
// tree, or a folder the program was copied into with its help), then in the data folder
// of an installation, which is found relative to the executable so that an installed
// tree can be moved as a whole.
#pragma once

#include <QString>

namespace corvane::ui {

// The help file for an executable in `executableFolder`. When neither place holds it,
// the place next to the executable, so that the viewer's report names that file.
QString HelpFileFor(const QString& executableFolder);

}  // namespace corvane::ui
