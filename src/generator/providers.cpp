#include <corvane/providers.h>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr std::array<ProviderInfo, 4> kProviders = {{
    {Provider::Jet351, "Microsoft.Jet.OLEDB.3.51", false},
    {Provider::Jet4, "Microsoft.Jet.OLEDB.4.0", false},
    {Provider::Ace12, "Microsoft.ACE.OLEDB.12.0", true},
    {Provider::Ace16, "Microsoft.ACE.OLEDB.16.0", true},
}};

}  // namespace

std::span<const ProviderInfo> Providers() { return kProviders; }

const ProviderInfo& ProviderInfoOf(Provider provider) {
    return *std::find_if(
        kProviders.begin(), kProviders.end(),
        [provider](const ProviderInfo& info) { return info.provider == provider; });
}

}  // namespace corvane
