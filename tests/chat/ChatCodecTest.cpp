// The '|' codec: sign-on and sign-off bodies and replies, the reply envelope and its failures.

#include <gtest/gtest.h>

#include "src/chat/core/connection/SignOffRequestBuilder.h"
#include "src/chat/core/connection/SignOffResponseParser.h"
#include "src/chat/core/connection/SignOnRequestBuilder.h"
#include "src/chat/core/connection/SignOnResponseParser.h"
#include "src/chat/core/connection/ZQConnectionRequester.h"
#include "src/chat/core/session/IZQSignOffListener.h"
#include "src/chat/core/session/IZQSignOnListener.h"
#include "src/foundation/logging/KXConsole.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Listens for both sign-on and sign-off, so the outcome of either parser can be compared as one
// string. A callback overwrites heard instead of appending, so the string shows the last call
// made.
class SignListener : public IZQSignOnListener, public IZQSignOffListener {
public:
    std::string heard;
    void onSignOnSuccess(int uuid, const std::string& name) override {
        heard = "signed on " + std::to_string(uuid) + " " + name;
    }
    void onSignOnFailed(const std::string& message) override { heard = "sign-on failed: " + message; }
    void onSignOffSuccess() override { heard = "signed off"; }
    void onSignOffFailed(const std::string& message) override { heard = "sign-off failed: " + message; }
};

// Runs the reply through the parser as the transaction layer would, then the command.
std::string run(IZQResponseParser& parser, SignListener& listener, const std::string& reply) {
    // The cases of a table share one listener; without this, a command that called nothing would
    // pass with the text of the case before.
    listener.heard.clear();
    std::shared_ptr<ICommand> command;
    try {
        ByteBuffer payload(reply);
        command = parser.parse(payload);
    } catch (const BackendErrorException& e) {
        // The code is parked in heard for a moment and becomes a prefix of the result: "17|Not
        // entitled|" leaves "17 " here, and the command then adds "sign-on failed: Not entitled".
        command = parser.handleError(e.errorCode(), e.reason());
        listener.heard = std::to_string(e.errorCode()) + " ";
    }
    // Taken before process(), because the callback overwrites heard. It is empty when the parser
    // accepted the reply.
    const std::string code = listener.heard;
    command->process();
    return code + listener.heard;
}

TEST(ChatCodec, SignOnAndSignOffBodies) {
    RecordingPullRequester requester;
    // The requester lives on the stack, so the shared pointer gets a deleter that does nothing.
    // The connection is declared after it and is destroyed first.
    ZQConnectionRequester connection(std::shared_ptr<IPullRequester>(&requester, [](auto*) {}));
    auto listener = std::make_shared<SignListener>();
    connection.requestSignOn(listener);
    connection.requestSignOff(listener);
    ASSERT_EQ(requester.sent().size(), 2u);
    EXPECT_EQ(requester.sent()[0].line, "101/2600 2600|0|");
    EXPECT_EQ(requester.sent()[1].line, "101/1200 1200|0|");
}

TEST(ChatCodec, SignOnReplies) {
    // The name is read by its length field, not up to the next separator: length 7 takes "ab|c|de"
    // whole. The closing '|' is optional and further fields are ignored. A length of 99, -2 or 0,
    // a zero uuid or the wrong message id ends in -3, while a reply that stops before a needed
    // field ends in -4. A non-zero first field is the error code, with its text behind it.
    const struct {
        const char* reply;
        const char* heard;
    } cases[] = {
        {"0|2600|4711|5|abcde|", "signed on 4711 abcde"},
        {"0|2600|4711|5|abcde", "signed on 4711 abcde"},
        {"0|2600|4711|5|abcde|more|fields|", "signed on 4711 abcde"},
        {"0|2600|4711|7|ab|c|de|", "signed on 4711 ab|c|de"},
        {"0|2600|0|5|abcde|", "-3 sign-on failed: Bad response"},
        {"0|2600|4711|0||", "-3 sign-on failed: Bad response"},
        {"0|2600|4711|", "-4 sign-on failed: Unexpected end of response data - possibly due to bad coverage"},
        {"0|1200|4711|5|abcde|", "-3 sign-on failed: Bad response"},
        {"17|Not entitled|", "17 sign-on failed: Not entitled"},
        {"17", "-4 sign-on failed: Unexpected end of response data - possibly due to bad coverage"},
        {"x|2600|", "-3 sign-on failed: Bad response"},
        {"", "-1 sign-on failed: No response from server"},
        {"0|2600|4711|99|abc|", "-3 sign-on failed: Bad response"},
        {"0|2600|4711|-2|abc|", "-3 sign-on failed: Bad response"},
    };
    auto listener = std::make_shared<SignListener>();
    SignOnResponseParser parser(listener, nullptr, 2600);
    for (const auto& c : cases) EXPECT_EQ(run(parser, *listener, c.reply), c.heard) << c.reply;
}

TEST(ChatCodec, AnySignOffReplyCompletesTheSignOff) {
    auto listener = std::make_shared<SignListener>();
    SignOffResponseParser parser(listener, nullptr, 1200);
    // The expected text has no code in front, so even "17|Refused|" and "garbage" get through
    // parse without an exception. Sign-on turns a reply like the first into a failure.
    for (const char* reply : {"0|1200|", "", "17|Refused|", "garbage"})
        EXPECT_EQ(run(parser, *listener, reply), "signed off") << reply;
    // Failure is reported when the error handlers are called directly, with no reply to parse.
    parser.handleError(-1, "Timed out")->process();
    EXPECT_EQ(listener->heard, "sign-off failed: Timed out");
    parser.handleTransportError(-1, "Not connected")->process();
    EXPECT_EQ(listener->heard, "sign-off failed: Not connected");
}

// Logs are uploaded: a reply that does not parse is logged by where reading stopped, its length
// and the request it answers, never by its content (chat texts, names).
TEST(ChatCodec, BadReplyIsLoggedWithoutItsContent) {
    // Must exist before the replies are parsed, or their lines would be missed.
    LogCapture log;
    auto listener = std::make_shared<SignListener>();
    SignOnResponseParser parser(listener, nullptr, 2600);
    run(parser, *listener, "0|2600|4711|99|Secret Name|");
    run(parser, *listener, "0|1200|4711|5|abcde|");
    // Waits for the line of the second reply, the later one, before the text is read.
    ASSERT_TRUE(log.waitFor("Invalid message id"));
    const std::string all = log.text();
    EXPECT_EQ(all.find("Secret"), std::string::npos) << all;
    EXPECT_NE(all.find("ParsingException at position"), std::string::npos) << all;
    // 27 is the whole reply: 15 bytes up to and including "99|", then 11 for the name and 1 for
    // the last separator. The stated length of 99 runs past that end.
    EXPECT_NE(all.find("reply of 27 bytes to message id 2600"), std::string::npos) << all;
    EXPECT_NE(all.find("ParsingException: Invalid message id received: 1200 expecting id: 2600"), std::string::npos)
        << all;
}

}  // namespace
}  // namespace chat_test
