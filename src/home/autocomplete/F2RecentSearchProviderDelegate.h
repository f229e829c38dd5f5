#pragma once

#include <string>

class F2RecentSearchProvider;

// The owner of a recent-search list (held weakly by the provider).
class F2RecentSearchProviderDelegate {
public:
    virtual ~F2RecentSearchProviderDelegate() = default;

    // The list changed.
    virtual void recentSearchProviderDidUpdate(F2RecentSearchProvider& provider) = 0;
    // The key-value context the list lives in (asked once, when the provider is made).
    virtual std::string recentSearchProviderContextName(F2RecentSearchProvider& provider) = 0;
};
