// The windows' control tables: one row per control name in each window, every access key
// marked once, every control inside a container that its window holds.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

TEST(ControlTables, EachNameIsOneRowOfItsWindowAndSitsInAContainerOfIt) {
    ASSERT_FALSE(FormTables().empty());
    for (const FormTable& table : FormTables()) {
        SCOPED_TRACE(std::string(table.name));
        std::set<std::string_view> names;
        for (const ControlRow& row : table.controls) {
            SCOPED_TRACE(std::string(row.name));
            EXPECT_TRUE(names.insert(row.name).second) << "named twice";
            EXPECT_EQ(&Control(table.name, row.name), &row);
            if (!row.frame.empty()) {
                EXPECT_TRUE(names.count(row.frame)) << "its frame comes first";
            }
            const std::size_t key = row.caption.find('&');
            if (key != std::string_view::npos) {
                EXPECT_LT(key + 1, row.caption.size());
                EXPECT_EQ(row.caption.find('&', key + 1), std::string_view::npos);
            }
        }
        EXPECT_EQ(table.controls.front().name, table.name) << "the window's own row first";
    }
    EXPECT_TRUE(Control("frmSql", "no such control").name.empty());
}

// The page orders a window's controls frame by frame, the desktop by tab index alone:
// both orders are the same when each frame's controls come right after the frame.
TEST(ControlTables, TabIndicesNumberEachWindowOnceFrameByFrame) {
    for (const FormTable& table : FormTables()) {
        SCOPED_TRACE(std::string(table.name));
        std::map<int, std::string_view> byIndex;
        for (const ControlRow& row : table.controls) {
            SCOPED_TRACE(std::string(row.name));
            const bool untabbed = row.kind == ControlKind::Window ||
                                  row.kind == ControlKind::Menu ||
                                  row.kind == ControlKind::MenuEntry;
            EXPECT_EQ(row.tabIndex < 0, untabbed);
            if (row.tabIndex >= 0) {
                EXPECT_TRUE(byIndex.emplace(row.tabIndex, row.name).second) << "index twice";
            }
        }
        if (byIndex.empty()) continue;
        EXPECT_EQ(byIndex.begin()->first, 0);
        EXPECT_EQ(byIndex.rbegin()->first, static_cast<int>(byIndex.size()) - 1) << "a gap";
        // Every control inside a frame: between the frame and the frame's next sibling.
        for (const ControlRow& row : table.controls) {
            if (row.kind != ControlKind::Frame || row.tabIndex < 0) continue;
            int last = row.tabIndex;
            for (const ControlRow& inner : table.controls) {
                for (std::string_view up = inner.frame; !up.empty();
                     up = Control(table.name, up).frame) {
                    if (up == row.name) last = std::max(last, inner.tabIndex);
                }
            }
            for (int index = row.tabIndex + 1; index <= last; ++index) {
                std::string_view up = Control(table.name, byIndex[index]).frame;
                while (!up.empty() && up != row.name) up = Control(table.name, up).frame;
                EXPECT_EQ(up, row.name) << byIndex[index] << " breaks into " << row.name;
            }
        }
    }
}

TEST(ControlTables, TextsAreQuotedAsTheTablesHoldThem) {
    const struct {
        const char* text;
        TextsAs as;
        const char* quoted;
    } cases[] = {
        {"{{frmOptions/chkErr/caption}}", TextsAs::Plain, "E&rror Checking"},
        {"Check {{frmOptions/chkErr/text}}.", TextsAs::Plain, "Check Error Checking."},
        {"{{frmOptions/chkErr/text}}", TextsAs::Html, "Error Checking"},
        {"{{frmOptions/cmd(2)/tag}}", TextsAs::Plain, "Browse to find database"},
        {"{{frmSql/txtSql/tooltip}}", TextsAs::Plain, "Paste Access or SQL Server query here"},
        {"{{frmOptions/chkVarInsert/tag}}", TextsAs::Html,
         "QBE Criteria: &quot;aaaa&quot; for text, &quot;1111&quot; for numeric, "
         "&quot;11/11/11&quot; for date,&quot;yyyy&quot; for boolean"},
        {"{{frmSql/mnuMoreOptions/text}}", TextsAs::Plain, "More Options..."},
        // What no table holds stays as written, for a test to find.
        {"{{frmOptions/chkNone/text}}", TextsAs::Plain, "{{frmOptions/chkNone/text}}"},
        {"{{frmOptions/chkErr/colour}}", TextsAs::Plain, "{{frmOptions/chkErr/colour}}"},
        {"{{frmOptions}} {{", TextsAs::Plain, "{{frmOptions}} {{"},
        {"a {{frmVar/Label2/text}} b {{frmVar/frmVar/caption}}", TextsAs::Plain,
         "a Variable Name: b Variables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WithControlTexts(c.text, c.as), c.quoted);
    }
    EXPECT_EQ(ControlText("frmOptions/lblString/text"), "Prefix String:");
    EXPECT_EQ(ControlText("frmOptions/lblString"), std::nullopt);
}

}  // namespace
}  // namespace corvane::model
