#pragma once

#include <optional>
#include <string>

class F2DraftMessage;

// The "compose" request of application 201 for a stored draft or unsent message. The store's
// draft is the record the mail engine writes, so the engine's compose writer builds the body:
// the request is the one the engine itself would send for that message, by its owner.
class F2MessageComposeRequest {
public:
    // The request text, or none with the reason (an upload not finished, an unreadable record).
    static std::optional<std::string> fromDraftMessage(const F2DraftMessage& draft, std::string* error = nullptr);
};
