// Texts between the generator's line breaks (CR LF) and the text boxes' (LF), in one
// pass each way: QString::replace moves the whole rest of a long text again for every
// thousand line breaks.
#pragma once

#include <QString>
#include <string_view>

namespace corvane::ui {

// UTF-8 `text` with its line breaks as a box shows them: CR LF and a lone CR become LF.
QString WithBoxLineBreaks(std::string_view text);

// A box's `text` with every LF written as CR LF.
QString WithCrLf(const QString& text);

}  // namespace corvane::ui
