#include "forms/window_keys.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcut>

namespace corvane::forms {

void OnWindowKey(QWidget* window, const QKeySequence& key, std::function<void()> handler) {
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(handler));
}

void PressOnEscape(QWidget* window, QAbstractButton* button) {
    OnWindowKey(window, QKeySequence(Qt::Key_Escape), [button = QPointer(button)] {
        if (button && button->isEnabled()) button->click();
    });
}

}  // namespace corvane::forms
