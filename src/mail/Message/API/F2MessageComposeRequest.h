#pragma once

#include <optional>
#include <string>

#include <json/value.h>

class F2DraftMessage;

// The "compose" request of application 201 for a stored draft or unsent message: the store's own
// builder, from the draft's recipients, attachments, body and send options. It differs from the
// mail engine's compose text where the engine has rules of its own: a person is a user when its
// "uuid" is 1 or more; draft attachments go as their own objects with "mimeType" and
// "displayableName" filled in; file and upload attachment arrays are copied; every member the
// compose records do not declare is dropped; an upload attachment without a "fileNode" is not
// refused (the sender replaces upload attachments by their uploaded form first).
class F2MessageComposeRequest {
public:
    // {"compose": {...}} for the draft.
    static Json::Value fromDraftMessage(const F2DraftMessage& draft);
    // The same as the request's text.
    static std::string textFromDraftMessage(const F2DraftMessage& draft);
};

// Constants of the compose records.
inline constexpr const char* F2TarvoMsgAddressFlagTO = "TO";
inline constexpr const char* F2TarvoMsgAddressFlagCC = "CC";
inline constexpr const char* F2TarvoMsgAddressFlagBCC = "BCC";
inline constexpr const char* F2TarvoMsgComposeOptionsNoForward = "NO_FORWARD";
inline constexpr const char* F2TarvoMsgComposeOptionsFirmForward = "FIRM_FORWARD";
// The repeat frequencies of a delayed send, in the order of the stored draft's "frequency" numbers 0 to 8.
inline constexpr const char* const F2TarvoMsgDelayOptionsFrequencies[] = {
    "EVERYDAY", "BUSINESS_DAY", "WEEKLY", "BIWEEKLY", "MONTHLY", "QUARTERLY", "SEMI_ANNUAL", "YEARLY", "ONCE"};
