/*
 * Checks the rules for message bodies held on the device: when to ask the server for a body, how a
 * request time is noted, how a reply is merged with the held copy, and how requests are written
 * and replies read. Most cases are JSON texts turned into contents by the local helper, run
 * through F2MessageContentRules, and compared as JSON or as a yes or no. The fixture freezes the
 * clock, because the rules compare request times with the current time.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "MailJsonTestSupport.h"

namespace {

// The request times in the tables are offsets from this value, so 1699999997 means three seconds
// ago. Changing it means changing those texts too.
constexpr double kNow = 1700000000;

using mail_test::parseJson;

F2MessageContent::Ptr content(const std::string& text) {
    return F2MessageContent::fromJSONObject(parseJson(text), F2MessageIndexPath("m1", "INBOX", 1000));
}

class MessageContentTest : public ::testing::Test {
protected:
    // Without a fixed clock the cases at the edge of the interval would depend on when the test
    // runs.
    void SetUp() override { platform::Clock::useVirtual(platform::Date{kNow}); }
    // The virtual clock is shared by the process, so it is put back for the tests that follow.
    void TearDown() override { platform::Clock::useReal(); }
};

TEST_F(MessageContentTest, RequestTimesAreRecentOnlyWithinTheIntervalAndNeverAhead) {
    // The interval passed below is 5 seconds and its end is included: 1700000000 - 1699999995 = 5
    // is recent, 6 is not. A fraction is accepted, while a time ahead of the clock, a text that is
    // no number and a missing time are not recent.
    const struct {
        std::optional<std::string> time;
        bool recent;
    } cases[] = {
        {std::nullopt, false},  {"1700000000", true},   {"1699999997", true},  {"1699999995", true},
        {"1699999994", false},  {"1700000010", false},  {"junk", false},       {"1699999998.7", true},
        {"99999999999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F2MessageContentRules::isLastRequestTimeTooRecent(c.time, 5), c.recent) << c.time.value_or("none");
}

TEST_F(MessageContentTest, DeviceCopyIsEnoughUnlessTheWantedFormIsMissingAndNotAskedForLately) {
    // With rich set, a string under html is enough, even an empty one; pages are enough only with
    // SHORT_STYLE. Without rich, a list of pages with something in it is needed. A recent request
    // holds back only a request for its own form, so a fresh HTML time does not stop a plain text
    // fetch.
    const struct {
        const char* json;
        bool rich;
        bool fetch;
    } cases[] = {
        {R"({"html":"<p>x</p>"})", true, false},
        {R"({"html":""})", true, false},  // an empty body is a body
        {R"({"textPages":["a"],"flags":["SHORT_STYLE"]})", true, false},  // no HTML form exists
        {R"({"textPages":["a"]})", true, true},
        {R"({"textPages":["a"],"flags":["HTML_STYLE"]})", true, true},
        {R"({"lastHTMLContentRqTime":"1699999997"})", true, false},  // asked 3 s ago
        {R"({"lastHTMLContentRqTime":"1700000100"})", true, true},   // ahead of the clock
        {R"({"html":7})", true, true},                                // another type is no body
        {R"({"textPages":["a"]})", false, false},
        {R"({"textPages":[]})", false, true},
        {R"({"html":"<p>x</p>"})", false, true},
        {R"({"lastPlaintextContentRqTime":"1699999999"})", false, false},
        {R"({"lastHTMLContentRqTime":"1699999999"})", false, true},
        {R"({"textPages":"a"})", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F2MessageContentRules::isAlternateContentFetchRequiredWithMessageContent(*content(c.json), c.rich), c.fetch)
            << c.json << " rich:" << c.rich;
}

TEST_F(MessageContentTest, TimeStampMakesANewContentOfTheWantedForm) {
    // Holds an older plain text time, so the test can tell a time that is carried over from one
    // that is replaced.
    const auto held = content(R"({"html":"<p>x</p>","lastPlaintextContentRqTime":"5"})");
    const auto rich = F2MessageContentRules::addRqTimeStampToMessageContent(*held, true);
    const auto plain = F2MessageContentRules::addRqTimeStampToMessageContent(*held, false);
    // The stamp is the fixture's clock written as whole seconds in text, the form the request time
    // check reads.
    EXPECT_EQ(rich->lastHTMLContentRqTime(), "1700000000");
    EXPECT_EQ(rich->lastPlaintextContentRqTime(), "5");
    EXPECT_EQ(plain->lastPlaintextContentRqTime(), "1700000000");
    EXPECT_FALSE(plain->lastHTMLContentRqTime());
    EXPECT_EQ(rich->indexPath(), held->indexPath());
    EXPECT_FALSE(held->lastHTMLContentRqTime());  // the held copy is unchanged
}

TEST_F(MessageContentTest, FixupGivesEmptyBodiesEmptyPages) {
    // LONG_STYLE or SHORT_STYLE without a body gets an empty page list, and so does HTML_STYLE
    // with an empty html. Pages or HTML already there are kept, and flags that are not a list
    // change nothing. Without the empty list such a message would look as if its body had not been
    // fetched.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {R"({"flags":["LONG_STYLE"]})", R"({"flags":["LONG_STYLE"],"textPages":[]})"},
        {R"({"flags":["SHORT_STYLE"],"html":"x"})", R"({"flags":["SHORT_STYLE"],"html":"x"})"},
        {R"({"flags":["SHORT_STYLE"],"textPages":["a"]})", R"({"flags":["SHORT_STYLE"],"textPages":["a"]})"},
        {R"({"flags":["HTML_STYLE"],"html":""})", R"({"flags":["HTML_STYLE"],"html":"","textPages":[]})"},
        {R"({"flags":["HTML_STYLE"],"html":"","textPages":["kept"]})",
         R"({"flags":["HTML_STYLE"],"html":"","textPages":["kept"]})"},
        {R"({"flags":["HTML_STYLE"],"html":"<b/>"})", R"({"flags":["HTML_STYLE"],"html":"<b/>"})"},
        {R"({"flags":"LONG_STYLE"})", R"({"flags":"LONG_STYLE"})"},
        {R"({})", R"({})"},
    };
    for (const auto& c : cases) {
        Json::Value json = parseJson(c.before);
        // Edits the value in place, hence a fresh parse for each case.
        F2MessageContentRules::fixupMissingContentElementsForEmptyMessages(json);
        EXPECT_EQ(json, parseJson(c.after)) << c.before;
    }
}

TEST_F(MessageContentTest, MergeKeepsTheReplyButTheDeviceBodyAndTheLaterRequestTimes) {
    // The reply wins member by member, but an empty or missing body in it does not wipe out a body
    // held on the device. An empty device body is not carried over. The last case has no body on
    // either side and ends with the empty page list that the fixup adds.
    const struct {
        const char* device;
        const char* reply;
        const char* merged;
    } cases[] = {
        {R"({"textPages":["old"]})", R"({"recipients":[]})", R"({"recipients":[],"textPages":["old"]})"},
        {R"({"textPages":["old"]})", R"({"textPages":["new"]})", R"({"textPages":["new"]})"},
        {R"({"textPages":["old"]})", R"({"textPages":[]})", R"({"textPages":["old"]})"},
        {R"({"html":"<old/>"})", R"({"subject":"s"})", R"({"html":"<old/>","subject":"s"})"},
        {R"({"html":"<old/>"})", R"({"html":""})", R"({"html":"<old/>"})"},
        {R"({"html":"<old/>"})", R"({"html":"<new/>"})", R"({"html":"<new/>"})"},
        {R"({"html":""})", R"({})", R"({})"},
        {R"({"lastHTMLContentRqTime":"1699999990"})", R"({})", R"({"lastHTMLContentRqTime":"1699999990"})"},
        {R"({"lastHTMLContentRqTime":"20","lastPlaintextContentRqTime":"10"})",
         R"({"lastHTMLContentRqTime":"3","lastPlaintextContentRqTime":"11"})",
         R"({"lastHTMLContentRqTime":"3","lastPlaintextContentRqTime":"11"})"},  // compared as texts
        {R"({"textPages":["old"]})", R"({"flags":["HTML_STYLE"],"html":""})",
         R"({"flags":["HTML_STYLE"],"html":"","textPages":["old"]})"},
        {R"({})", R"({"flags":["HTML_STYLE"],"html":""})", R"({"flags":["HTML_STYLE"],"html":"","textPages":[]})"},
    };
    for (const auto& c : cases) {
        const auto device = content(c.device);
        // The reply gets another mailbox than the device copy, so the path check below shows which
        // of the two the merged content takes.
        const auto reply =
            F2MessageContent::fromJSONObject(parseJson(c.reply), F2MessageIndexPath("m1", "OUTBOX", 1000));
        const auto merged = F2MessageContentRules::mergeMessageContent(*device, *reply);
        EXPECT_EQ(merged->json(), parseJson(c.merged)) << c.device << " + " << c.reply;
        EXPECT_EQ(merged->indexPath(), reply->indexPath());
    }
}

TEST_F(MessageContentTest, RequestBodiesForOneAndManyMessages) {
    const F2MessageFolderIdPath inbox{"INBOX", 1000};
    // The id member is a list even for one message, and options that are off add no member at all.
    EXPECT_EQ(F2MessageFetchContentRequest(inbox, {"m1"}, false, false).text(),
              R"({"fetchMessageContent":{"folder":"INBOX","id":["m1"],"owner":1000}})");
    // The comparison is by exact text, so the order of members counts: they come out sorted by
    // name.
    EXPECT_EQ(F2MessageFetchContentRequest(inbox, {"m1", "m2"}, true, true).text(),
              R"({"fetchMessageContent":{"folder":"INBOX","id":["m1","m2"],"includeEvents":true,)"
              R"("includeHtmlV2":"WHEN_BEST","includePlainV2":"WHEN_BEST","owner":1000}})");
}

TEST_F(MessageContentTest, ReplyKeepsOnlyTheIdsAskedFor) {
    const F2MessageFolderIdPath inbox{"INBOX", 1000};
    // Asked for are m1, m2 and m3. Left out are four message items (a foreign id, a missing id, a
    // number as id, a bare string) and two events (a foreign id, a missing id), which makes the
    // ignored count of 6. That m3 is absent from the reply is no failure.
    const std::string reply = R"({"messages":{"messages":[
        {"id":"m1","textPages":["a"]},{"id":"other","html":"<evil/>"},{"textPages":["no id"]},{"id":7},"junk",
        {"id":"m2","html":"<p/>"}],
      "events":[{"id":"m2","subject":"s","timestamp":5},{"id":"other","subject":"added"},{"subject":"no id"}]}})";
    // Each content item without an id is reported: a server sending such items is worth knowing of.
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"MESSAGE", platform::Value::dictionary({{"stdoutLevel", "ERROR"}, {"logfileLevel", "NONE"}})}}));
    std::vector<std::string> lines;
    // The tap holds a reference to lines, so it must be taken out before lines goes away.
    kxConsole_installTap([&lines](LogLevelType level, const std::string& text) {
        if (level == LogLevelType::ERROR) lines.push_back(text);
    });
    const auto response = F2MessageFetchContentResponse::fromResponseData(reply, inbox, {"m1", "m2", "m3"});
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    // The item with a foreign id is dropped without this message, and so is the event without an
    // id.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("got empty message content response.") != std::string::npos; }),
              3)
        << "the item without id, the one with a number for id and the one that is no object";
    ASSERT_TRUE(response);
    // Stops here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(response->messages().size(), 2u);
    EXPECT_EQ(response->messages()[0]->indexPath(), F2MessageIndexPath("m1", "INBOX", 1000));
    EXPECT_EQ(response->messages()[1]->html(), "<p/>");
    ASSERT_EQ(response->events().size(), 1u);
    EXPECT_EQ(response->events()[0]->subject(), "s");
    EXPECT_EQ(response->ignoredCount(), 6u);

    // Text that is not a JSON object gives no response. An object without usable messages gives a
    // response with an empty list, so a refusal by the server still counts as read.
    const struct {
        const char* data;
        bool read;
    } replies[] = {
        {"not json", false}, {"[]", false}, {R"("text")", false}, {R"({"error":"refused"})", true},
        {R"({"messages":{"messages":"x"}})", true},
    };
    for (const auto& r : replies) {
        const auto read = F2MessageFetchContentResponse::fromResponseData(r.data, inbox, {"m1"});
        EXPECT_EQ(read.has_value(), r.read) << r.data;
        if (read) {
            EXPECT_TRUE(read->messages().empty()) << r.data;
        }
    }
}

TEST_F(MessageContentTest, ContentNeedsAMessageIdAndReadsOtherTypesAsAbsent) {
    EXPECT_THROW(F2MessageContent::emptyContent(F2MessageIndexPath("", "INBOX", 1)), std::invalid_argument);
    // Wrong types are dropped one by one: the number inside a list is skipped and its neighbours
    // are kept, while a single member of the wrong type reads as absent.
    const auto odd = content(R"({"html":1,"textPages":["a",2,"b"],"flags":[3,"HTML_STYLE"],"lastHTMLContentRqTime":4})");
    EXPECT_FALSE(odd->html());
    EXPECT_EQ(odd->textPages(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(odd->hasFlag("HTML_STYLE"));
    EXPECT_FALSE(odd->lastHTMLContentRqTime());
    // A value that is no object is replaced by an object, so code that looks up members in json()
    // need not check first.
    EXPECT_TRUE(F2MessageContent::fromJSONObject(Json::Value("x"), F2MessageIndexPath("m", "INBOX", 1))->json().isObject());
}

}  // namespace
