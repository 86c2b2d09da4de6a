// The worked examples of the generated text, compared byte for byte.
#include "worked_examples.h"

#include "test_support.h"

namespace corvane::testing {
namespace {

const std::string kOrdersQuery =
    "SELECT Orders.OrderID, Orders.ShipCity\r\n"
    "FROM Orders INNER JOIN Customers ON Orders.CustomerID = Customers.CustomerID\r\n"
    "WHERE ((Orders.Freight>100) AND (Customers.Country=\"UK\"))\r\n"
    "ORDER BY Orders.OrderID;";

TEST(WorkedExamples, OrdersQueryOneLinePerClause) {
    EXPECT_EQ(
        BuildText(kOrdersQuery, {}),
        JoinCrLf({"    Dim sSQL As String", "    sSQL = \"SELECT Orders.OrderID,\"",
                  "    sSQL = sSQL &\"  Orders.ShipCity\"", "    sSQL = sSQL &\"  FROM Orders \"",
                  "    sSQL = sSQL &\"  INNER JOIN Customers \"",
                  "    sSQL = sSQL &\"  ON Orders.CustomerID = Customers.CustomerID\"",
                  "    sSQL = sSQL &\"  WHERE ((Orders.Freight>100) \"",
                  "    sSQL = sSQL &\"  AND (Customers.Country=\"\"UK\"\"))\"",
                  "    sSQL = sSQL &\"  ORDER BY Orders.OrderID;\""}));
}

TEST(WorkedExamples, OrdersQueryWithLineFeeds) {
    GenerationOptions options;
    options.lineFeed = true;
    EXPECT_EQ(
        BuildText(kOrdersQuery, options),
        JoinCrLf({"    Dim sSQL As String", "    sSQL = \"SELECT Orders.OrderID,\" & vbCrLf",
                  "    sSQL = sSQL &\"  Orders.ShipCity\" & vbCrLf",
                  "    sSQL = sSQL &\"  FROM Orders \" & vbCrLf",
                  "    sSQL = sSQL &\"  INNER JOIN Customers \" & vbCrLf",
                  "    sSQL = sSQL &\"  ON Orders.CustomerID = Customers.CustomerID\" & vbCrLf",
                  "    sSQL = sSQL &\"  WHERE ((Orders.Freight>100) \" & vbCrLf",
                  "    sSQL = sSQL &\"  AND (Customers.Country=\"\"UK\"\"))\" & vbCrLf",
                  "    sSQL = sSQL &\"  ORDER BY Orders.OrderID;\""}));
}

TEST(WorkedExamples, LineEndForEveryOptionPair) {
    struct Case {
        bool lineFeed, extraSpace;
        std::string firstSqlLine;
    };
    const Case cases[] = {
        {false, false, "    sSQL = \"SELECT Orders.OrderID,\""},
        {false, true, "    sSQL = \"SELECT Orders.OrderID,\"&\" \""},
        {true, false, "    sSQL = \"SELECT Orders.OrderID,\" & vbCrLf"},
        {true, true, "    sSQL = \"SELECT Orders.OrderID,\"&\" \" & vbCrLf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSqlLine);
        GenerationOptions options;
        options.lineFeed = c.lineFeed;
        options.extraSpace = c.extraSpace;
        const std::string text = BuildText(kOrdersQuery, options);
        EXPECT_EQ(text.substr(0, text.find("\r\n", 26)),
                  "    Dim sSQL As String\r\n" + c.firstSqlLine);
        EXPECT_NE(text.find("    sSQL = sSQL &\"  ORDER BY Orders.OrderID;\"\r\n"),
                  std::string::npos)
            << "the last line never gets a line end";
    }
}

// Each shared worked example, built with its own settings.
TEST(WorkedExamples, SharedExamplesWithTheirOptions) {
    for (const examples::NamedExample& named : examples::AllWorkedExamples()) {
        SCOPED_TRACE(named.name);
        ExpectGolden(named.example.sql, named.example.options, named.example.expected);
    }
}

TEST(WorkedExamples, EachPlaceholderKind) {
    struct Case {
        std::string sql, sqlLine;
    };
    const Case cases[] = {
        {"(Name=\"aaaa\")", "(Name=\" & \"'\" & var0 & \"'\" & \")"},
        {"(Name=\"qqqq\")", "(Name=\" & \"'\" & PQ(var0,\"'\") & \"'\" & \")"},
        {"(Qty=1111)", "(Qty=\" & var0 & \")"},
        {"(Sent=#11/11/11#)", "(Sent=\" & \"#\" & var0 & \"#\" & \")"},
        {"(Paid=\"yyyy\")", "(Paid=\" & var0 & \")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(BuildText(c.sql, {}),
                  JoinCrLf({"    Dim sSQL As String", "    sSQL = \"" + c.sqlLine + "\""}));
    }
}

TEST(WorkedExamples, DeclarationsGroupedByType) {
    GenerationOptions options;
    options.dimVariables = true;
    options.chooseVariableNames = true;
    const std::string sql =
        "SELECT * FROM t WHERE a=\"aaaa\" AND b=\"aaaa\" AND c=\"aaaa\" AND d=\"aaaa\"";
    const std::string text = BuildText(
        sql, options,
        {{"dFrom", "Date"}, {"sName", "String"}, {"iQty", "Integer"}, {"sTown", "String"}});
    EXPECT_EQ(
        text.substr(0, text.find("    sSQL = ")),
        JoinCrLf({"    Dim sSQL As String", "    Dim sName As String", "    Dim sTown As String",
                  "    Dim iQty As Integer", "    Dim dFrom As Date"}));
}

}  // namespace
}  // namespace corvane::testing
