// The OLE DB providers the ADO connection code can name, and what each one changes:
// the connection string and the files the database Browse dialog offers.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <span>
#include <string_view>

namespace corvane {

struct ProviderInfo {
    Provider provider;
    std::string_view name;          // the setting's name: "jet351", "jet4", "ace12", "ace16"
    std::string_view caption;       // how a list of choices shows it: "Jet 3.51", ...
    std::string_view oleDbName;     // what "Provider=" names: "Microsoft.Jet.OLEDB.3.51", ...
    std::string_view browseFilter;  // the file-open filter: description|patterns
    bool opensAccdb;                // ACE reads .accdb files; Jet only .mdb
};

// Every provider, in the order the settings list them (today's Jet 3.51 first).
std::span<const ProviderInfo> Providers();

const ProviderInfo& ProviderInfoOf(Provider provider);

// The provider with the given setting's name, if there is one (exact spelling).
std::optional<Provider> ProviderNamed(std::string_view name);

}  // namespace corvane
