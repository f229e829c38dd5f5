#pragma once

#include <memory>
#include <string>

class F2UserContext;
class KXATarvoPrefManager;

// Boolean switches read from the server-synced preferences under "enable.<domain>.<key>".
class F2TunableUtil {
public:
    static constexpr unsigned kDomainQuote = 0;

    F2TunableUtil() = delete;

    // "quote" for the quote domain, "unknown" for any other.
    static std::string stringForDomain(unsigned domain);
    // The preference's boolean reading of its text; the default without a preference manager (the
    // user context's) or without a value.
    static bool boolValueForDomain(unsigned domain, const std::string& key, bool defaultValue,
                                   const std::shared_ptr<KXATarvoPrefManager>& prefManager);
    // The same through the user context's preference manager.
    static bool boolValueForDomain(unsigned domain, const std::string& key, bool defaultValue,
                                   const std::shared_ptr<F2UserContext>& userContext);
};
