#pragma once

#include "src/chat/core/network/pull/ZQPipeDelimitedResponseParser.h"

class IZQSignOnListener;

// The sign-on reply: the user's chat id (not 0) and counted name (not empty). Its outcome reaches
// the listener as onSignOnSuccess or onSignOnFailed (the text only).
class SignOnResponseParser : public ZQPipeDelimitedResponseParser {
public:
    SignOnResponseParser(std::shared_ptr<IZQSignOnListener> listener, std::shared_ptr<IZQResponseCommandFactory> factory,
                         int messageId);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    std::shared_ptr<IZQSignOnListener> listener_;
};
