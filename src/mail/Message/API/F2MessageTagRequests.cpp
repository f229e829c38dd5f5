/*
 * Builds the JSON bodies for changing the tags on a message and for editing an owner's tags. Each
 * constructor gives the base class the request's name, then writes its members through params().
 * Optional members that are empty are left out of the body, not sent as empty values.
 */
#include "src/mail/Message/API/F2MessageTagRequests.h"

#include <json/json.h>

// The extern declarations in the included header give these const pointers external linkage;
// without them each would be local to this file.
const char* const kF2TarvoTagsByTagActionOnMessageApplyInbox = "APPLY_INBOX";
const char* const kF2TarvoTagsByTagActionOnMessageDelete = "DELETE";
const char* const kF2TarvoTagsByTagActionOnMessageUnreadApplyInboxOtherDelete = "UNREAD_APPLY_INBOX_OTHER_DELETE";

namespace {
// Starting from arrayValue makes an empty list come out as [], not null. Order and duplicates are
// kept.
Json::Value textArray(const std::vector<std::string>& items) {
    Json::Value array(Json::arrayValue);
    for (const auto& item : items) array.append(item);
    return array;
}
}  // namespace

F2MessageTagUpdateRequest::F2MessageTagUpdateRequest(const std::string& messageId, std::int64_t owner,
                                                     const std::vector<std::string>& added,
                                                     const std::vector<std::string>& removed)
    : F2MessageRequestBody("tag") {
    // With added {"a"} and removed empty, the body gets "add":["a"] and no "remove" key.
    if (!added.empty()) params()["add"] = textArray(added);
    if (!removed.empty()) params()["remove"] = textArray(removed);
    setOwnerAndIds(owner, {messageId});
}

F2TarvoTagsAddOrUpdateRequest::F2TarvoTagsAddOrUpdateRequest(std::int64_t owner, const std::string& tagId,
                                                             const std::string& name)
    : F2MessageRequestBody("addOrUpdate") {
    // The cast names jsoncpp's own 64-bit type, which avoids an ambiguous Json::Value constructor
    // where std::int64_t is a different type.
    params()["owner"] = Json::Int64(owner);
    if (!tagId.empty()) params()["id"] = tagId;
    params()["name"] = name;
}

F2TarvoTagsEraseRequest::F2TarvoTagsEraseRequest(std::int64_t owner, const std::string& tagId,
                                                 const std::string& actionOnMessage)
    : F2MessageRequestBody("erase") {
    params()["owner"] = Json::Int64(owner);
    params()["id"] = tagId;
    // No action: the folder only leaves its messages (the key is absent).
    if (!actionOnMessage.empty()) params()["actionOnMessage"] = actionOnMessage;
}

F2TarvoTagsClearEnvelopeRequest::F2TarvoTagsClearEnvelopeRequest(std::int64_t owner, const std::string& tagId)
    : F2MessageRequestBody("clearEnvelope") {
    params()["owner"] = Json::Int64(owner);
    params()["id"] = tagId;
}

F2TarvoTagsBackfillRequest::F2TarvoTagsBackfillRequest(std::int64_t owner) : F2MessageRequestBody("backfillTags") {
    params()["owner"] = Json::Int64(owner);
}
