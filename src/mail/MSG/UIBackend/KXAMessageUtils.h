#pragma once

#include <string>
#include <vector>

class KXAMessageID;
class KXAMessagePerson;
namespace MSG {
class MsgID;
struct cPersonage;
}  // namespace MSG

// Screen-side values copied back into engine records, for replies and forwards.
namespace KXAMessageUtils {

// The id's text (for a local message its "token_<n>"); left as it was when the id has no text.
void setupMsgIDFromMessageID(MSG::MsgID& msgId, const KXAMessageID* messageId);
// The person's user id, name, alias, e-mail, firm and type; other fields left as they were.
void setupPersonageFromMessagePerson(MSG::cPersonage& personage, const KXAMessagePerson& person);

}  // namespace KXAMessageUtils

// The items of `items`, in order and with repeats, equal to some (intersection) or to none
// (complement) of `other`.
std::vector<std::string> KXAStringSetIntersection(const std::vector<std::string>& items, const std::vector<std::string>& other);
std::vector<std::string> KXAStringSetComplement(const std::vector<std::string>& items, const std::vector<std::string>& other);
