/*
 * Copies screen-side ids and persons into engine records, and filters one string list by
 * membership in another. Both list functions run the same helper with opposite flags, so for the
 * same inputs each item lands in exactly one of the two results.
 */
#include "src/mail/MSG/UIBackend/KXAMessageUtils.h"

#include <algorithm>
#include <unordered_set>

#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace KXAMessageUtils {

void setupMsgIDFromMessageID(MSG::MsgID& msgId, const KXAMessageID* messageId) {
    // A null messageId is accepted and, like an id without text, leaves msgId untouched.
    if (messageId && !messageId->messageID().empty()) msgId = MSG::MsgID(messageId->messageID());
}

void setupPersonageFromMessagePerson(MSG::cPersonage& personage, const KXAMessagePerson& person) {
    personage.uuid = person.uuid();
    personage.name = person.name();
    personage.alias = person.alias();
    personage.email = person.email();
    personage.firm = person.firm();
    personage.type = person.type();
}

}  // namespace KXAMessageUtils

namespace {
std::vector<std::string> keepWhere(const std::vector<std::string>& items, const std::vector<std::string>& other,
                                   bool present) {
    // The set is built once, so each item costs one hash look-up instead of a scan of other.
    const std::unordered_set<std::string> lookup(other.begin(), other.end());
    std::vector<std::string> out;
    // Items a, b, a against other a give a, a when present is true and b when it is false.
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [&](const std::string& item) { return lookup.contains(item) == present; });
    return out;
}
}  // namespace

std::vector<std::string> KXAStringSetIntersection(const std::vector<std::string>& items,
                                                  const std::vector<std::string>& other) {
    return keepWhere(items, other, true);
}

std::vector<std::string> KXAStringSetComplement(const std::vector<std::string>& items,
                                                const std::vector<std::string>& other) {
    return keepWhere(items, other, false);
}
