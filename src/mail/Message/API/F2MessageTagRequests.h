#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/mail/Message/API/F2MessageRequests.h"

// What an erased tag does to the messages filed under it.
extern const char* const kF2TarvoTagsByTagActionOnMessageApplyInbox;                  // "APPLY_INBOX"
extern const char* const kF2TarvoTagsByTagActionOnMessageDelete;                      // "DELETE"
extern const char* const kF2TarvoTagsByTagActionOnMessageUnreadApplyInboxOtherDelete;  // "UNREAD_APPLY_INBOX_OTHER_DELETE"

// {"tag":{"id":[message id],"owner":N,"add"?:[…],"remove"?:[…]}} on application 201; a list that
// is empty is left out.
class F2MessageTagUpdateRequest : public F2MessageRequestBody {
public:
    F2MessageTagUpdateRequest(const std::string& messageId, std::int64_t owner, const std::vector<std::string>& added,
                              const std::vector<std::string>& removed);
};

// Application 202: {"addOrUpdate":{"owner","id"?,"name"}} (no "id": a new folder, the server
// names it), {"erase":{"owner","id","actionOnMessage"}}, {"clearEnvelope":{"owner","id"}},
// {"backfillTags":{"owner"}}.
class F2TarvoTagsAddOrUpdateRequest : public F2MessageRequestBody {
public:
    F2TarvoTagsAddOrUpdateRequest(std::int64_t owner, const std::string& tagId, const std::string& name);
};
class F2TarvoTagsEraseRequest : public F2MessageRequestBody {
public:
    F2TarvoTagsEraseRequest(std::int64_t owner, const std::string& tagId, const std::string& actionOnMessage);
};
class F2TarvoTagsClearEnvelopeRequest : public F2MessageRequestBody {
public:
    F2TarvoTagsClearEnvelopeRequest(std::int64_t owner, const std::string& tagId);
};
class F2TarvoTagsBackfillRequest : public F2MessageRequestBody {
public:
    explicit F2TarvoTagsBackfillRequest(std::int64_t owner);
};
