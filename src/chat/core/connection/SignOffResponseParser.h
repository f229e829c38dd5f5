#pragma once

#include "src/chat/core/network/pull/ZQPipeDelimitedResponseParser.h"

class IZQSignOffListener;

// The sign-off reply is not checked: any reply completes the sign-off; only a failed transaction
// reaches onSignOffFailed.
class SignOffResponseParser : public ZQPipeDelimitedResponseParser {
public:
    SignOffResponseParser(std::shared_ptr<IZQSignOffListener> listener,
                          std::shared_ptr<IZQResponseCommandFactory> factory, int messageId);
    std::shared_ptr<ICommand> parse(const ByteBuffer& payload) override;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    std::shared_ptr<IZQSignOffListener> listener_;
};
