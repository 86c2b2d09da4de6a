// Declarations of the substituted variables.
#include "declarations.h"

#include "test_support.h"

namespace corvane::testing {
namespace {

GenerationOptions Declaring(bool chooseNames = true) {
    GenerationOptions options;
    options.dimVariables = true;
    options.chooseVariableNames = chooseNames;
    return options;
}

TEST(Declarations, GroupsFollowTheFixedTypeOrder) {
    const std::vector<VariableRow> rows = {{"b", "Boolean"},  {"y", "Byte"},   {"d", "Date"},
                                           {"c", "Currency"}, {"s", "String"}, {"x", "string"}};
    // The block opens with CR LF and ends without one because it goes in behind the "As String" of
    // an existing line, whose own line end then closes the last declaration. Row x gets no line,
    // as "string" matches none of the type names.
    EXPECT_EQ(detail::DeclarationBlock(rows),
              "\r\n" +
                  JoinCrLf({"    Dim s As String", "    Dim c As Currency", "    Dim y As Byte",
                            "    Dim d As Date"}) +
                  "    Dim b As Boolean")
        << "type names match exactly, letter case included";
    EXPECT_EQ(detail::DimLinesForType(rows, "Byte"), "    Dim y As Byte\r\n");
    EXPECT_EQ(detail::DimLinesForType(rows, "Long"), "");
}

TEST(Declarations, EachNameIsDeclaredOnceWithItsFirstType) {
    // Var and VAR are one name to VBA, so only the first is declared, as Long; the statements keep
    // each spelling as answered. n comes first because the Integer group precedes Long, whatever
    // the order of use.
    EXPECT_EQ(
        BuildText("a=1111 AND b=1111 AND c=1111", Declaring(),
                  {{"Var", "Long"}, {"n", "Integer"}, {"VAR", "String"}}),
        JoinCrLf({"    Dim sSQL As String", "    Dim n As Integer", "    Dim Var As Long",
                  "    sSQL = \"a=\" & Var & \" \"", "    sSQL = sSQL &\"  AND b=\" & n & \" \"",
                  "    sSQL = sSQL &\"  AND c=\" & VAR & \"\""}));
}

TEST(Declarations, NoVariablesMeansNoDeclarationsAndNoMessage) {
    EXPECT_EQ(BuildText("SELECT a FROM t", Declaring(false)),
              JoinCrLf({"    Dim sSQL As String", "    sSQL = \"SELECT a \"",
                        "    sSQL = sSQL &\"  FROM t\""}));
}

TEST(Declarations, NothingIsDeclaredWithoutSubstitution) {
    // dimVariables alone declares nothing: with insertVariables off there are no rows to declare.
    GenerationOptions options = Declaring(false);
    options.insertVariables = false;
    EXPECT_EQ(BuildText("x=1111", options),
              JoinCrLf({"    Dim sSQL As String", "    sSQL = \"x=1111\""}));
}

TEST(Declarations, GoRightAfterTheFirstAsString) {
    GenerationOptions options = Declaring(false);
    options.procedureKind = ProcedureKind::Function;
    // The search for the place ignores letter case and starts at the top of the text, so it stops
    // at this name in the procedure header and the variables come before sSQL.
    options.procedureName = "Fetch as STRING";
    EXPECT_EQ(
        BuildText("x=1111", options),
        JoinCrLf({"Function Fetch as STRING", "    Dim var0 As Variant", "    Dim sSQL As String",
                  "    sSQL = \"x=\" & var0 & \"\"", "End Function"}));
}

}  // namespace
}  // namespace corvane::testing
