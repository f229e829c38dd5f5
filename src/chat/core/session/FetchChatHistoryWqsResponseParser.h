#pragma once

#include <memory>

#include "src/chat/core/session/ZQWqsResponseParser.h"

class ChatTranscript;
class IChatMessageFactory;

// One page of room history (any of the three history requests). The page is read into messages on
// the reply thread; how far back the transcript then reaches is decided on the main thread, where
// the transcript lives. The command carries the page's range end, so a latest page keeps what was
// pushed after the service cut it.
class FetchChatHistoryWqsResponseParser : public ZQWqsResponseParser {
public:
    FetchChatHistoryWqsResponseParser(std::shared_ptr<IChatMessageFactory> messageFactory,
                                      std::shared_ptr<IZQResponseCommandFactory> factory,
                                      std::shared_ptr<ChatTranscript> transcript, bool latest, bool userInitiated);
    using ZQWqsResponseParser::parse;
    std::shared_ptr<ICommand> parse(const Json::Value& root) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

    // A story link: "<headline> {NSN <story id><GO>}", braces and line breaks taken out of both so a
    // server text cannot add command links of its own.
    static std::string newsLink(const std::string& headline, const std::string& storyId);

private:
    std::shared_ptr<IChatMessageFactory> messageFactory_;
    std::shared_ptr<ChatTranscript> transcript_;
    bool latest_;
    bool userInitiated_;
};
