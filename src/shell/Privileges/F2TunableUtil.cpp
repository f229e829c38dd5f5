/*
 * Builds a preference name from domain and key, looks it up in the preference manager and reads
 * the result as a boolean, falling back to the caller's default.
 */
#include "src/shell/Privileges/F2TunableUtil.h"

#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/shell/User/F2UserContext.h"

std::string F2TunableUtil::stringForDomain(unsigned domain) { return domain == kDomainQuote ? "quote" : "unknown"; }

bool F2TunableUtil::boolValueForDomain(unsigned domain, const std::string& key, bool defaultValue,
                                       const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    if (!prefManager) return defaultValue;
    // Domain 0 with key "x" gives "enable.quote.x"; domain 1 gives "enable.unknown.x", so all
    // other domains share one set of names.
    const std::string name = "enable." + stringForDomain(domain) + "." + key;
    const auto value = prefManager->valueForPrefKey(KXATarvoPrefPreferenceKeyPair::keyWithKey(name, false));
    if (!value) return defaultValue;
    return platform::Value(*value).boolValue();
}

bool F2TunableUtil::boolValueForDomain(unsigned domain, const std::string& key, bool defaultValue,
                                       const std::shared_ptr<F2UserContext>& userContext) {
    // The null pointer is typed so that the call resolves to the manager overload, which answers
    // with the default.
    return boolValueForDomain(domain, key, defaultValue,
                              userContext ? userContext->tarvoPrefManager() : std::shared_ptr<KXATarvoPrefManager>());
}
