#include "synthetic_sql.h"

#include <array>
#include <string_view>

namespace corvane::bench {
namespace {

constexpr int kSlotsPerSelect = 4;

// Each criterion slot holds either an ordinary value or a placeholder of its kind.
struct Slot {
    std::string_view value;
    std::string_view placeholder;
};

constexpr std::array<Slot, kSlotsPerSelect> kSlots = {{
    {"\"Berlin\"", "\"aaaa\""},
    {"100", "1111"},
    {"#1/1/97#", "#11/11/11#"},
    {"Yes", "\"yyyy\""},
}};

void AppendSelect(std::string& sql, std::size_t index,
                  const std::array<bool, kSlotsPerSelect>& use) {
    const auto slot = [&](int i) {
        // Every other text slot asks for the quoting function instead.
        if (use[i] && i == 0 && index % 2 == 1) return std::string_view("\"qqqq\"");
        return use[i] ? kSlots[i].placeholder : kSlots[i].value;
    };
    const std::string n = std::to_string(index % 1000);
    sql +=
        "SELECT Orders.OrderID, Orders.CustomerID, Customers.CompanyName, [Order "
        "Details].UnitPrice, "
        "[Order Details].Quantity AS Qty" +
        n + "\r\n";
    sql +=
        "FROM (Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID) "
        "INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID\r\n";
    sql += "WHERE (((Customers.City)=";
    sql += slot(0);
    sql += ") AND ((Orders.Freight)>";
    sql += slot(1);
    sql += ") AND ((Orders.OrderDate)>=";
    sql += slot(2);
    sql +=
        ")) OR (((Customers.Country)='UK') AND ((Orders.ShipVia)=" + n + ") AND ((Orders.Shipped)=";
    sql += slot(3);
    sql += "))\r\n";
}

std::size_t SelectLength() {
    std::string one;
    AppendSelect(one, 0, {});
    return one.size() + std::string_view("UNION ").size();
}

}  // namespace

std::string SynthesiseQuery(std::size_t bytes, int placeholders) {
    const std::size_t selects = bytes / SelectLength() + 1;
    const std::size_t slots = selects * kSlotsPerSelect;
    std::string sql;
    sql.reserve(bytes + SelectLength());
    std::size_t slot = 0;
    for (std::size_t i = 0; i < selects; ++i) {
        std::array<bool, kSlotsPerSelect> use{};
        for (auto& used : use) {
            // Slot k carries a placeholder when it is the first at or past the next
            // evenly spaced mark.
            const std::size_t marksBefore = slot * placeholders / slots;
            const std::size_t marksAfter = (slot + 1) * placeholders / slots;
            used = marksAfter != marksBefore;
            ++slot;
        }
        if (i > 0) sql += "UNION ";
        AppendSelect(sql, i, use);
    }
    sql += "ORDER BY Orders.OrderID;";
    return sql;
}

std::string SynthesiseOneLineQuery(std::size_t bytes) {
    static constexpr std::array<std::string_view, 8> kWords = {
        "Berlin ", "Lyon ", "Sao Paulo ", "Madrid ", "Torino ", "Graz ", "Bergamo ", "Lille "};
    std::string sql = "SELECT Customers.CompanyName FROM Customers WHERE Customers.Notes = '";
    sql.reserve(bytes + 32);
    for (std::size_t i = 0; sql.size() < bytes; ++i) sql += kWords[i % kWords.size()];
    sql += "';";
    return sql;
}

}  // namespace corvane::bench
