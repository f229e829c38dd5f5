/*
 * Follows a travel sign-on exchange through its steps: the request's JSON body, the parsing of the
 * reply, the outcome drawn from the parsed reply, and the form body that carries the assertion on.
 * Replies can fail at two levels. Parsing throws for those that are empty, unreadable or carry a
 * top-level error, while the rest parse and are sorted into sign-on, message or generic error. The
 * last test runs the same steps against a demo service, whose script chooses the kind of answer.
 */
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <string>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/info/ZAD/F2ZADRequest.h"
#include "src/info/ZAD/F2ZADResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/travel/TravelSignOnServices.h"

using testgateway::TravelSignOnServices;

namespace {

// Runs the text through a real response object, as a payload of the transaction server type. A
// reply that fails there leaves as an exception, which ends the calling test unless it goes
// through failure().
Json::Value parsedReply(const std::string& text) {
    auto response = F2ZADResponse::create(F2ZADRequest::create());
    response->initWithPayload(text.data(), text.size(), TransactionServerRequest::TYPE_NAME);
    return response->root();
}

// Turns the exception into text, so that code and message are compared in one go: an empty reply
// gives "-1 No response from server". A reply that parses gives "parsed", so one accepted by
// mistake shows as a plain mismatch.
std::string failure(const std::string& text) {
    try {
        parsedReply(text);
    } catch (const BackendErrorException& e) {
        return std::to_string(e.errorCode()) + " " + e.what();
    }
    return "parsed";
}

}  // namespace

// The body is one line of compact JSON, the tail inside the doubled key, whatever the tail holds.
TEST(ZADRequestTest, BodyIsOneLineWithTheTail) {
    // Without a tail the key is still sent, with an empty string.
    EXPECT_EQ(F2ZADRequest::create()->bodyText(), "{\"GetSamlForGetThere\":{\"GetSamlForGetThere\":{\"requestTail\":\"\"}}}");
    // The tail is long and holds a line break and a two-byte UTF-8 letter. The break must be
    // escaped to keep the body on one line, and reading the body back must give the same bytes.
    const std::string tail = "LON NYC " + std::string(300, 'x') + "\nnext line \xC3\xA9";
    const auto request = F2ZADRequest::create(tail);
    const std::string body = request->bodyText();
    EXPECT_EQ(body.find('\n'), std::string::npos);
    Json::Value root;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    ASSERT_TRUE(reader->parse(body.data(), body.data() + body.size(), &root, &errors)) << errors;
    EXPECT_EQ(root["GetSamlForGetThere"]["GetSamlForGetThere"]["requestTail"].asString(), tail);
    EXPECT_FALSE(request->isCachable());
    EXPECT_EQ(request->cacheRefreshTime(), -1);
    EXPECT_FALSE(request->getServerRequest("another server"));
    EXPECT_TRUE(request->getServerRequest(TransactionServerRequest::TYPE_NAME));
}

// What each reply asks of the screen, and which replies fail before the screen sees them.
TEST(ZADRequestTest, ReplyTable) {
    using Kind = F2ZADResponse::Outcome::Kind;
    // Wraps the inner object in the two levels that a real reply has. The cases "[1,2]" and "{}"
    // go without it, to show that a missing envelope is a generic error and not a parse failure.
    const auto rcode = [](const std::string& inner) {
        return "{\"GetSamlForGetThere\":{\"GetSamlForGetThereResponse\":" + inner + "}}";
    };
    struct Case {
        std::string reply;
        Kind kind;
        std::string detail;  // the message or the consumer address
    };
    // The id and the fields beside it decide together. Id 0 signs on when the address and
    // assertion are there, but alone it is a generic error. Id 10 gives a message only if it
    // brings a text, and id 3 is a generic error although it has one.
    const std::vector<Case> cases = {
        {rcode("{\"rCode\":{\"id\":0},\"samlGetThere\":{\"consumerUrl\":\"https://trip.test/saml\",\"samlAssertion\":\"a+b/c=\"}}"),
         Kind::SignOn, "https://trip.test/saml"},
        {rcode("{\"rCode\":{\"id\":10,\"msg\":\"Call the desk on +1 212 555 0139. \xC3\x9C\"}}"), Kind::Message,
         "Call the desk on +1 212 555 0139. \xC3\x9C"},
        {rcode("{\"rCode\":{\"id\":10}}"), Kind::GenericError, ""},
        {rcode("{\"rCode\":{\"id\":3,\"msg\":\"Internal\"}}"), Kind::GenericError, ""},
        {rcode("{\"rCode\":{\"id\":\"0\"},\"samlGetThere\":{\"consumerUrl\":\"https://trip.test/saml\"}}"), Kind::GenericError, ""},
        {rcode("{\"rCode\":{\"id\":0}}"), Kind::GenericError, ""},
        {"[1,2]", Kind::GenericError, ""},
        {"{}", Kind::GenericError, ""},
    };
    for (const auto& c : cases) {
        const auto outcome = F2ZADResponse::outcomeOf(parsedReply(c.reply));
        EXPECT_EQ(outcome.kind, c.kind) << c.reply;
        // The expected kind chooses which field is compared. For a generic error both sides are
        // empty, so only the kind counts there.
        EXPECT_EQ(c.kind == Kind::Message ? outcome.message : c.kind == Kind::SignOn ? outcome.consumerUrl : "", c.detail) << c.reply;
    }
    // These replies never become an outcome. The error member's own text becomes the message, and
    // the last one shows that a valid object followed by other text is refused as a whole.
    EXPECT_EQ(failure(""), "-1 No response from server");
    EXPECT_EQ(failure("<html>down</html>"), "-1 Failed parsing response");
    EXPECT_EQ(failure("{\"error\":\"Service unavailable\"}"), "-1 Service unavailable");
    EXPECT_EQ(failure("{\"a\":1} trailing"), "-1 Failed parsing response");
}

// The reserved characters, '%' and the blank go as percent escapes of their UTF-8 bytes; the
// letters, digits and the rest as they are.
TEST(ZADRequestTest, AssertionEscapes) {
    // Base64 uses '+', '/' and '=', and in a form body a bare '+' is read as a blank, which would
    // spoil the assertion. Escaping goes byte by byte, so the two-byte letter becomes %C3%A9.
    const std::pair<std::string, std::string> cases[] = {
        {"PHNh+bWw/6Q==", "SAMLResponse=PHNh%2BbWw%2F6Q%3D%3D"},
        {"!*'\"();:@&=+$,/?%#[] ", "SAMLResponse=%21%2A%27%22%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20"},
        {"az-_.~09", "SAMLResponse=az-_.~09"},
        {"\xC3\xA9\n", "SAMLResponse=%C3%A9%0A"},
        {"", "SAMLResponse="},
    };
    for (const auto& [assertion, body] : cases) EXPECT_EQ(F2ZADResponse::samlPostBody(assertion), body) << assertion;
}

// The demo service: the assertion and the site's address for the users it knows, the travel
// desk's message for anyone else, and each scripted failure.
TEST(ZADRequestTest, DemoService) {
    using Kind = F2ZADResponse::Outcome::Kind;
    auto gateway = testgateway::TestGateway::create({});
    auto services = TravelSignOnServices::install(*gateway, {});
    const std::string body = F2ZADRequest::create("NYC")->bodyText();
    // The user is written in lower case here and in capitals further down, and is known either
    // way; "DEMO" is not and gets the desk's message.
    auto signOn = F2ZADResponse::outcomeOf(parsedReply(*services->answer(body, "staff")));
    EXPECT_EQ(signOn.kind, Kind::SignOn);
    EXPECT_EQ(signOn.consumerUrl, services->consumerUrl());
    EXPECT_EQ(signOn.assertion, TravelSignOnServices::demoAssertion());
    // The demo assertion must hold all three Base64 characters that need escaping, or it would not
    // exercise the form body's escapes.
    for (const char c : {'+', '/', '='}) EXPECT_NE(signOn.assertion.find(c), std::string::npos) << c;
    EXPECT_EQ(F2ZADResponse::outcomeOf(parsedReply(*services->answer(body, "DEMO"))).message, TravelSignOnServices::kDeniedMessage);
    EXPECT_EQ(services->requests().back(), body);

    // A script stays in force until the next one is set, so the order of the calls from here on
    // matters.
    services->setScript(TravelSignOnServices::Script::HttpConsumer);
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // tests the prefix.
    EXPECT_EQ(F2ZADResponse::outcomeOf(parsedReply(*services->answer(body, "STAFF"))).consumerUrl.rfind("http://", 0), 0u);
    services->setScript(TravelSignOnServices::Script::TopLevelError);
    EXPECT_EQ(failure(*services->answer(body, "STAFF")), "-1 Service unavailable");
    services->setScript(TravelSignOnServices::Script::Empty);
    // An empty reply is still a reply, whereas the silent script below gives no value at all.
    EXPECT_EQ(services->answer(body, "STAFF"), "");
    services->setScript(TravelSignOnServices::Script::Silent);
    EXPECT_FALSE(services->answer(body, "STAFF"));
    // The silent script is still set, yet a body that is not JSON gets an answer, so the service
    // checks the body before it follows the script.
    EXPECT_EQ(failure(*services->answer("not json", "STAFF")), "-1 Malformed request");
}
