#include "hover.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "forms/units.h"

namespace corvane::ui {

void ResetWhiteButtons(const HoverWindow& window) {
    for (forms::GraphicalButton* button : window.buttons()) {
        if (button->backColor() == forms::kButtonHighlight)
            button->setBackColor(forms::kButtonFace);
    }
}

void ShowTip(const HoverWindow& window, const QString& tag) {
    window.tipLine()->setVisible(true);
    window.tipLine()->setText(QLatin1Char(' ') + tag);
}

void HighlightButton(const HoverWindow& window, int index) {
    ResetWhiteButtons(window);
    forms::GraphicalButton* button = window.buttons().at(static_cast<std::size_t>(index));
    button->setBackColor(forms::kButtonHighlight);
    ShowTip(window, forms::Tag(button));
}

void ResetButtons(const HoverWindow& window) {
    ResetWhiteButtons(window);
    window.tipLine()->setVisible(false);
}

void SelectActiveText(QWidget* window) {
    QWidget* active = window->focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(active)) {
        if (!line->text().isEmpty()) line->selectAll();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(active)) {
        if (!box->document()->isEmpty()) box->selectAll();
    }
}

}  // namespace corvane::ui
