// The rules model's control tables as the Qt views read them: a control's place, its
// texts and its tab order, by window and object name; and the message box, whose title is
// the table's.
#pragma once

#include <corvane/forms_model/controls.h>

#include <QRect>
#include <QString>
#include <string_view>

#include "forms/dialogs.h"
#include "forms/units.h"

namespace corvane::ui {

inline QString FromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect Place(const model::ControlRow& row) {
    return forms::TwipsRect(row.place.left, row.place.top, row.place.width, row.place.height);
}

// Gives the focus to `window`'s controls in the tab order of its table (the window's
// object name names it); controls without a row keep their places after them.
void OrderTabs(QWidget* window);

// The program's message box: title "Error" (the message box's table), the stop icon, OK.
inline void ShowErrorMessage(QWidget* parent, const QString& text) {
    forms::ShowStopMessage(parent, FromTable(model::Control("msgBox", "msgBox").caption), text);
}

}  // namespace corvane::ui
