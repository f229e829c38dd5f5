/*
 * Lets an observer follow a transcript as it is emptied, filled from a history page or left
 * without one.
 */
#pragma once

#include <string>

#include "src/transport/commands/queue/Interface.h"

// The events of a room's transcript.
class IChatTranscriptListener : public Interface<IChatTranscriptListener> {
public:
    ~IChatTranscriptListener() override = default;
    // A refresh that clears first raises this too, before its onChatHistoryUpdated.
    virtual void onChatTranscriptCleared() = 0;
    virtual void onChatHistoryUpdated() = 0;
    virtual void onChatHistoryUpdateFailed(int code, const std::string& message, bool userInitiated) = 0;
};
