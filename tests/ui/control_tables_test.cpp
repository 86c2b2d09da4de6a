// Each window's widgets against the rules model's control tables: every named control
// a view makes has its row, and shows that row's caption, tag, tooltip and place.
#include <corvane/forms_model/controls.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <algorithm>
#include <utility>
#include <vector>

#include "code_to_sql_window.h"
#include "control_rows.h"
#include "more_options_window.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

QString CaptionOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    return {};
}

bool Tabled(const QWidget* control) {
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control) ||
           qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QComboBox*>(control) || qobject_cast<const QListWidget*>(control) ||
           qobject_cast<const QGroupBox*>(control);
}

// The window's own row and each named control's; labels that draw text at run time (the
// tip line, the status line) have rows without a caption.
void ExpectTheTable(const QWidget* window, const char* form,
                    const std::vector<QString>& drawnAtRunTime) {
    SCOPED_TRACE(form);
    const model::ControlRow& own = model::Control(form, form);
    ASSERT_EQ(own.name, form);
    EXPECT_EQ(window->windowTitle(), FromTable(own.caption));
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !Tabled(control)) continue;
        if (name == QLatin1String("Command1") || name == QLatin1String("cmdViewSql")) continue;
        SCOPED_TRACE(name.toStdString());
        const model::ControlRow& row = model::Control(form, name.toStdString());
        ASSERT_EQ(FromTable(row.name), name) << "no row";
        EXPECT_EQ(control->toolTip(), FromTable(row.tooltip));
        // The variable dialog tags each type option with its type's name.
        const bool typeOption = QLatin1String(form) == QLatin1String("frmVar") &&
                                name.startsWith(QLatin1String("Option1("));
        if (!typeOption) {
            EXPECT_EQ(forms::Tag(control), FromTable(row.tag));
        }
        const bool drawn =
            std::find(drawnAtRunTime.begin(), drawnAtRunTime.end(), name) != drawnAtRunTime.end();
        if (!drawn) {
            EXPECT_EQ(CaptionOf(control), FromTable(row.caption));
        }
        // The About box's labels grow to their text from the place given; check boxes and
        // option buttons grow from it to their caption and mark, rightwards and about
        // their middle.
        if (row.place.width > 0) {
            const bool marked = qobject_cast<const QCheckBox*>(control) != nullptr ||
                                qobject_cast<const QRadioButton*>(control) != nullptr;
            if (QLatin1String(form) == QLatin1String("frmSplash")) {
                EXPECT_EQ(control->pos(), Place(row).topLeft());
            } else if (marked) {
                EXPECT_EQ(control->x(), Place(row).x());
                EXPECT_TRUE(control->geometry().contains(Place(row)));
            } else {
                EXPECT_EQ(control->geometry(), Place(row));
            }
        }
    }
}

// The controls that take the focus, as the window's focus chain passes them (Tab goes
// along it), against the table's tab indices.
void ExpectTheTabOrder(QWidget* window) {
    const std::string form = window->objectName().toStdString();
    SCOPED_TRACE(form);
    std::vector<std::pair<int, QString>> table;
    std::vector<QWidget*> tabbed;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !(control->focusPolicy() & Qt::TabFocus)) continue;
        const model::ControlRow& row = model::Control(form, control->objectName().toStdString());
        if (row.tabIndex < 0) continue;
        table.emplace_back(row.tabIndex, control->objectName());
        tabbed.push_back(control);
    }
    ASSERT_FALSE(tabbed.empty());
    std::sort(table.begin(), table.end());
    std::vector<QString> expected;
    for (const auto& entry : table) expected.push_back(entry.second);
    // From the first in the table's order, once round the chain.
    QWidget* start = window->findChild<QWidget*>(expected.front());
    std::vector<QString> chain;
    QWidget* at = start;
    do {
        if (std::find(tabbed.begin(), tabbed.end(), at) != tabbed.end()) {
            chain.push_back(at->objectName());
        }
        at = at->nextInFocusChain();
    } while (at != start);
    EXPECT_EQ(chain, expected);
}

class ControlTablesTest : public WindowTest {};

TEST_F(ControlTablesTest, EveryWindowTakesItsTabOrderFromItsTable) {
    ExpectTheTabOrder(ShowMain());
    ExpectTheTabOrder(OpenOptions());
    program().ShowMoreOptions();
    ExpectTheTabOrder(program().LoadedMoreOptions());
    program().ShowCodeToSql();
    ExpectTheTabOrder(program().LoadedCodeToSql());
    ExpectTheTabOrder(program().variableDialog());
}

TEST_F(ControlTablesTest, EveryWindowShowsItsTable) {
    MainWindow* main = ShowMain();
    ExpectTheTable(main, "frmSql", {"lblTip", "lblStatus", "Picture1", "Picture2"});
    for (const QAction* action : main->findChildren<QAction*>()) {
        if (action->objectName().isEmpty()) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_EQ(action->text(),
                  FromTable(model::Control("frmSql", action->objectName().toStdString()).caption));
    }
    ExpectTheTable(OpenOptions(), "frmOptions", {"lblTip", "lblProcFunction"});
    program().ShowMoreOptions();
    ExpectTheTable(program().LoadedMoreOptions(), "frmMoreOptions", {"lblTip"});
    program().ShowCodeToSql();
    ExpectTheTable(program().LoadedCodeToSql(), "frmCodeToSql", {"lblTip", "lblStatus"});
    ExpectTheTable(program().variableDialog(), "frmVar", {"lblTip", "lblField"});
    program().ShowAbout();
    ExpectTheTable(program().LoadedSplash(), "frmSplash", {"lblVersion", "Image1"});
}

}  // namespace
}  // namespace corvane::ui::testing
