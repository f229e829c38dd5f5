/*
 * Tests an item against a query's service, account and group filters, all of which must pass; an
 * empty service is still compared unless anyService is set.
 */
#include "platform/security/KeychainQuery.h"

#include "platform/security/KeychainItem.h"

namespace platform::security {

bool KeychainQuery::matches(const KeychainItem& item) const {
    return (anyService || item.service == service) && (!account || item.account == *account) &&
           (accessGroup.empty() || item.accessGroup == accessGroup);
}

}  // namespace platform::security
