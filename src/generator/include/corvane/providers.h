// The OLE DB providers the ADO connection code can name, and what each one changes:
// the connection string and the files it opens.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <span>
#include <string_view>

namespace corvane {

struct ProviderInfo {
    Provider provider;
    std::string_view oleDbName;  // what "Provider=" names: "Microsoft.Jet.OLEDB.3.51", ...
    bool opensAccdb;             // ACE reads .accdb files; Jet only .mdb
};

// Every provider, in the order the settings list them (today's Jet 3.51 first).
std::span<const ProviderInfo> Providers();

const ProviderInfo& ProviderInfoOf(Provider provider);

}  // namespace corvane
