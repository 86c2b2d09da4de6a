// The windows' control tables: one row per control name in each window, every access key
// marked once, every control inside a container that its window holds.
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

}  // namespace
}  // namespace corvane::model
