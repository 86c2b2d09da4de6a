#include <corvane/providers.h>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// Jet reads only .mdb files; ACE reads .accdb files as well.
constexpr std::string_view kMdbFilter = "Database Files (*.mdb)|*.mdb";
constexpr std::string_view kAccdbFilter = "Database Files (*.mdb;*.accdb)|*.mdb;*.accdb";

constexpr std::array<ProviderInfo, 4> kProviders = {{
    {Provider::Jet351, "jet351", "Jet 3.51", "Microsoft.Jet.OLEDB.3.51", kMdbFilter, false},
    {Provider::Jet4, "jet4", "Jet 4.0", "Microsoft.Jet.OLEDB.4.0", kMdbFilter, false},
    {Provider::Ace12, "ace12", "ACE 12.0", "Microsoft.ACE.OLEDB.12.0", kAccdbFilter, true},
    {Provider::Ace16, "ace16", "ACE 16.0", "Microsoft.ACE.OLEDB.16.0", kAccdbFilter, true},
}};

}  // namespace

std::span<const ProviderInfo> Providers() { return kProviders; }

const ProviderInfo& ProviderInfoOf(Provider provider) {
    return *std::find_if(
        kProviders.begin(), kProviders.end(),
        [provider](const ProviderInfo& info) { return info.provider == provider; });
}

std::optional<Provider> ProviderNamed(std::string_view name) {
    for (const ProviderInfo& info : kProviders) {
        if (info.name == name) return info.provider;
    }
    return std::nullopt;
}

}  // namespace corvane
