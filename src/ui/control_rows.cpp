#include "control_rows.h"

#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace corvane::ui {

void OrderTabs(QWidget* window) {
    const std::string form = window->objectName().toStdString();
    std::vector<std::pair<int, QWidget*>> tabbed;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // The windows a window owns (its dialogs) have controls of the same names.
        if (control->window() != window || !(control->focusPolicy() & Qt::TabFocus)) continue;
        const model::ControlRow& row = model::Control(form, control->objectName().toStdString());
        if (row.tabIndex >= 0) tabbed.emplace_back(row.tabIndex, control);
    }
    std::sort(tabbed.begin(), tabbed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabbed.size(); ++i) {
        QWidget::setTabOrder(tabbed[i - 1].second, tabbed[i].second);
    }
}

}  // namespace corvane::ui
