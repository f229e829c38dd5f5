/*
 * Checks the older headline search without a gateway: the request text it writes, the reply text
 * it reads, and the summaries and commands built on them. Bodies are compared whole, field by
 * field. Replies go through parseReply, which lets a request create its own response, since the
 * list type decides which of two reply layouts is read; links then flattens the result for
 * comparison. A failed reply surfaces as a BackendErrorException. One test changes the
 * process-wide user defaults that decide the order of TOP lists, and removes its key again at the
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/OldNews/F2NewsCompanySummary.h"
#include "src/news/Model/OldNews/F2NewsOldArticleCommand.h"
#include "src/news/news/NewsHeadlinesRequest.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

using namespace F2::News;

// A body starts with a function number, then runs of name, value length and value. READ goes out
// as function 10 and MIS as 21, the other types here as 5. BRC and RES are written as RSE, and RSE
// bodies alone end with ENCID and a closing separator. Values are not escaped: "a\|b" is sent as
// 3\|a\|b, so only the length tells a reader where it ends.
TEST(OlderHeadlineRequestTest, MultiSearchBodies) {
    // The same query gives different bodies by type: RSE writes the SORT entry, NI leaves it out.
    const NewsHeadlinesRequest::Query oilByDate{{"KEYWORDS:", {"oil"}}, {"SORT:", {"DATE"}}};
    // TOP turns this ticker into the company "SPX Index" (9 characters), while RSE sends the 15
    // characters of "EQUITYINDEX:SPX" unchanged under TICKERLIST.
    const NewsHeadlinesRequest::Query index{{"TICKERLIST:", {"EQUITYINDEX:SPX"}}};
    const struct {
        NewsArticleType type;
        NewsHeadlinesRequest::Query query;
        std::uint32_t count;
        const char* body;
    } cases[] = {
        {RSE, oilByDate, 20, "5|CMD|3|RSE|KEYWORD|3|oil|SORT|4|DATE|COUNT|2|20|ENCID|1|Y|"},
        {NI, oilByDate, 20, "5|CMD|2|NI|KEYWORD|3|oil|COUNT|2|20"},
        {RSE, {}, 10, "5|CMD|3|RSE|COUNT|2|10|ENCID|1|Y|"},
        {BRC, {}, 10, "5|CMD|3|RSE|COUNT|2|10|ENCID|1|Y|"},
        {RES, {}, 1, "5|CMD|3|RSE|COUNT|1|1|ENCID|1|Y|"},
        {READ, {}, 5, "10|CMD|9|MOST_READ|COUNT|1|5"},
        {MNI, {}, 5, "10|CMD|3|MNI|COUNT|1|5"},
        {MIS, {}, 5, "21|CMD|3|MIS|COUNT|1|5"},
        {TOP, index, 5, "5|CMD|3|TOP|COMPANY|9|SPX Index|COUNT|1|5"},
        {RSE, index, 5, "5|CMD|3|RSE|TICKERLIST|15|EQUITYINDEX:SPX|COUNT|1|5|ENCID|1|Y|"},
        {NSE, {{"WIRE:", {}}, {"TAIL:", {"a|b"}}}, 5, "5|CMD|3|NSE|TAIL|3|a|b|COUNT|1|5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto request = NewsHeadlinesRequest::createMultiSearchRequest(c.type, c.query, c.count);
        EXPECT_EQ(request->multiSearchBody(), c.body);
    }
    // The request hands out a server request only for the transaction server's type name and null
    // for another name. The serialised bytes must equal multiSearchBody(), which ties the text
    // compared in the table to what is really sent.
    auto request = NewsHeadlinesRequest::createMultiSearchRequest(RSE, {}, 1);
    auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(request->getServerRequest(TransactionServerRequest::TYPE_NAME));
    ASSERT_TRUE(server);
    EXPECT_EQ(server->serialise()->toString(), request->multiSearchBody());
    EXPECT_FALSE(request->getServerRequest("other"));
    // In seconds, so a cached list counts as fresh for five minutes.
    EXPECT_EQ(request->cacheRefreshTime(), 300);
}

// Two name sets must not be mixed up: mnemonics, which are case-sensitive and looked up by text,
// and request strings, indexed by the enum value. MOST_READ is what READ sends, not a mnemonic, so
// the lookup gives NONE.
TEST(OlderHeadlineRequestTest, MnemonicTablesAndUnknownMnemonics) {
    EXPECT_EQ(newsArticleTypeForMnemonic(""), LAST);
    EXPECT_EQ(newsArticleTypeForMnemonic("TOP"), TOP);
    EXPECT_EQ(newsArticleTypeForMnemonic("RELATED"), RELATED);
    // An unknown text names no list rather than failing.
    EXPECT_EQ(newsArticleTypeForMnemonic("MOST_READ"), NONE);
    EXPECT_EQ(newsArticleTypeForMnemonic("top"), NONE);
    EXPECT_FALSE(isNewsArticleTypeMnemonic("MOST_READ"));
    EXPECT_EQ(NewsArticleTypeRequestStrings().size(), 29u);
    EXPECT_EQ(NewsArticleTypeRequestStrings()[RES], "RSE");

    // Reading a query from a dictionary is lenient: the number 1 inside the "B:" list is skipped,
    // and "C:", whose value is no list, keeps its key with no values.
    const platform::Value dictionary = platform::Value::dictionary(
        {{"B:", platform::Value::array({"x", 1, "y"})}, {"A:", platform::Value::array()}, {"C:", 7}});
    const auto query = NewsHeadlinesRequest::queryFromQueryDictionary(dictionary);
    EXPECT_EQ(query, (NewsHeadlinesRequest::Query{{"A:", {}}, {"B:", {"x", "y"}}, {"C:", {}}}));
    EXPECT_EQ(NewsHeadlinesRequest::queryDictionaryFromQuery(query)["B:"], platform::Value::array({"x", "y"}));
}

// Runs a reply through the same steps as a live one: the request creates the response, which then
// parses the payload. Parse failures are thrown from initWithPayload, so callers that expect one
// must catch it.
std::shared_ptr<NewsHeadlinesResponse> parseReply(NewsArticleType type, const std::string& reply) {
    auto request = NewsHeadlinesRequest::createMultiSearchRequest(type, {}, 20);
    auto response = std::dynamic_pointer_cast<NewsHeadlinesResponse>(request->createResponse());
    response->initWithPayload(reply.data(), reply.size(), TransactionServerRequest::TYPE_NAME);
    return response;
}

// One text per headline, as link/title/ticker, so a missing field shows up as nothing between the
// slashes: "A2//" has neither title nor ticker.
std::vector<std::string> links(const NewsHeadlinesResponse& response) {
    std::vector<std::string> result;
    for (const auto& headline : response.headlines) result.push_back(headline->link() + "/" + headline->title() + "/" + headline->ticker());
    return result;
}

// After the status 0, most lists are tag and value pairs in which SUID opens a new headline. Some
// values, such as HEADLINE and SQRL, carry a length first, so "3\|a\|b" is one value. TICKER stays
// in force for later headlines, and the unknown tag FOO is skipped with its value. TOP instead
// gives a count and fixed fields per headline; its link ends at the first space ("S1 x" gives S1),
// and a count that is no number gives an empty list.
TEST(OlderHeadlineRequestTest, TaggedAndTopReplies) {
    const struct {
        NewsArticleType type;
        const char* reply;
        std::vector<std::string> headlines;
    } cases[] = {
        {RSE, "0|SUID|A1|HEADLINE|5|Hello|SUID|A2", {"A1/Hello/", "A2//"}},
        {NI, "0|SUID|A1|TICKER|XYZ US|SUID|A2", {"A1//XYZ US", "A2//XYZ US"}},
        {NI, "0|COOKIE|c|NUMHEADLINES|2|FOO|bar|SUID|A1|SQRL|3|a|b", {"A1//"}},
        {NI, "0|", {}},
        {TOP, "0|3|S1 x|i|2|H1|100|1|S2|i|2|H2|200|0|S3|i|0||300|0", {"S1/H1/", "S2/H2/", "S3//"}},
        {TOP, "0|inckzx|2|S1|i|2|H1|100|0|S2|i|2|H2|50|1", {"S1/H1/", "S2/H2/"}},
        {TOP, "0|0", {}},
        {TOP, "0|nonsense", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(links(*parseReply(c.type, c.reply)), c.headlines);
    }
    // The description's length, 6, counts its blanks, which are trimmed afterwards, as they are
    // for the price. Repeated ANALYST tags add up, and a page count of -3 is raised to 1.
    auto company = parseReply(NI, "0|COMP_TICK|X US|COMP_DESC|6| Acme |LAST| 10.5 |UTIME|09:30|SUID|A1|WEB|YES|BEST|YES|READ|NO|PAGES|-3|ANALYST|a|ANALYST|b|DATETIME|1000");
    ASSERT_EQ(company->headlines.size(), 1u);
    const auto& summary = *company->headlines[0];
    ASSERT_TRUE(summary.companySummary());
    EXPECT_EQ(summary.companySummary()->companyDescription, "Acme");
    EXPECT_EQ(summary.companySummary()->lastPrice, "10.5");
    EXPECT_EQ(summary.companySummary()->priceTimeStamp, "09:30");
    EXPECT_TRUE(summary.companySummary()->ticker.empty());  // before the first description: no company yet
    EXPECT_TRUE(summary.isWeb());
    EXPECT_TRUE(summary.isBest());
    EXPECT_FALSE(summary.isServerRead());
    EXPECT_EQ(summary.pageCount(), 1);
    EXPECT_EQ(summary.analysts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(summary.publicationDate()->secondsSince1970, 1000);
    EXPECT_EQ(summary.newsArticleType(), NI);
    // A ticker after the description names that company; the research fields stay with their story.
    auto research = parseReply(
        RSE, "0|COMP_DESC|4|Acme|COMP_TICK|abc us equity|SUID|A1|DOCID|D9|BROKER|Demo|RATING|BUY|WIRENUM|7|SUID|A2");
    // The company ticker's case is normalised, "abc us equity" to "ABC US Equity". Document id,
    // broker, rating and wire number must not leak into A2, whose wire number stays at the default
    // -1.
    ASSERT_EQ(research->headlines.size(), 2u);
    const auto& first = *research->headlines[0];
    ASSERT_TRUE(first.companySummary());
    EXPECT_EQ(first.companySummary()->ticker, "ABC US Equity");
    EXPECT_EQ((std::vector<std::string>{first.docid(), first.broker(), first.rating()}),
              (std::vector<std::string>{"D9", "Demo", "BUY"}));
    EXPECT_EQ(first.wireNum(), 7);
    const auto& second = *research->headlines[1];
    EXPECT_EQ(second.docid() + second.broker() + second.rating(), "");
    EXPECT_EQ(second.wireNum(), -1);
    // The last field of a TOP entry is the exclusive flag. The SQRL text below keeps its trailing
    // blank, as its length of 7 demands.
    EXPECT_TRUE(parseReply(TOP, "0|1|S1|i|2|H1|100|1")->headlines[0]->isKzExclusive());
    EXPECT_EQ(parseReply(NI, "0|SQRL|7|KW:OIL |")->sqrl, "KW:OIL ");
}

// A non-zero status becomes the exception's code and the next field its message. A reply that
// stops early gives -4: a tag without a value, or a TOP count of 2 followed by one headline.
TEST(OlderHeadlineRequestTest, FailedReplies) {
    const struct {
        NewsArticleType type;
        const char* reply;
        int code;
        const char* message;
    } cases[] = {
        {NI, "12|Not allowed", 12, "Not allowed"},
        {NI, "0|SUID", -4, "Unexpected end of response data - possibly due to bad coverage"},
        {NI, "0|SUID|A1|DATETIME|", -4, "Unexpected end of response data - possibly due to bad coverage"},
        {TOP, "0|2|S1|i|2|H1|100|0", -4, "Unexpected end of response data - possibly due to bad coverage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        try {
            parseReply(c.type, c.reply);
            // Without this line a reply that parsed by mistake would pass the test unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), c.code);
            EXPECT_EQ(std::string(e.what()).find(c.message) != std::string::npos, true) << e.what();
        }
    }
}

// With the setting at 1 a TOP list is ordered by date, latest first: 1100, 1000, 900. The NI list
// keeps the server's order even then, and with 0 so does TOP.
TEST(OlderHeadlineRequestTest, TopListsSortLatestFirstOnlyWhenTheUserAskedForIt) {
    const std::string reply = "0|3|S9|i|0||900|0|S11|i|0||1100|0|S10|i|0||1000|0";
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("sortNewsKey", 1);
    EXPECT_EQ(links(*parseReply(TOP, reply)), (std::vector<std::string>{"S11//", "S10//", "S9//"}));
    EXPECT_EQ(links(*parseReply(NI, "0|SUID|S9|DATETIME|900|SUID|S11|DATETIME|1100")), (std::vector<std::string>{"S9//", "S11//"}));
    defaults.set("sortNewsKey", 0);
    EXPECT_EQ(links(*parseReply(TOP, reply)), (std::vector<std::string>{"S9//", "S11//", "S10//"}));
    // The defaults object is shared by the whole process, so a key left behind would reorder TOP
    // lists in other tests.
    defaults.remove("sortNewsKey");
}

// Equality and hash follow the link alone: "one" and "two" with link L are equal, while link M
// differs despite the same title and date. compareDate is negative when the receiver is the later
// one, which puts the latest first in a sort.
TEST(OlderHeadlineRequestTest, SummariesAndOlderCommands) {
    auto make = [](const std::string& link, const std::string& title, double date, const std::string& summary = "") {
        return F2NewsArticleSummary::create("", title, summary, link, platform::Date{date}, 0, "", 0, "", "", "", 0, {}, "", nullptr);
    };
    auto a = make("L", "one", 1);
    auto b = make("L", "two", 2);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(*a == *make("M", "one", 1));
    EXPECT_LT(b->compareDate(*a), 0);

    for (const char* docid : {"", "0"}) {
        a->setDocid(docid);
        EXPECT_FALSE(a->validDocid());
    }
    a->setDocid("D1");
    EXPECT_TRUE(a->validDocid());
    // Three leading blanks are removed but 25 are kept, so the trimming has a limit somewhere
    // between.
    EXPECT_EQ(make("L", "", 0, "   text")->summary(), "text");
    EXPECT_EQ(make("L", "", 0, std::string(25, ' ') + "text")->summary(), std::string(25, ' ') + "text");

    // A copy carries the best flag over but starts without the exclusive and cached marks.
    a->setIsBest(true);
    a->setKzExclusive(true);
    a->markCached();
    auto copy = a->copy();
    EXPECT_TRUE(copy->isBest());
    EXPECT_FALSE(copy->isKzExclusive());
    EXPECT_FALSE(copy->isCached());

    // The archive holds command id, text and tag id. The caption is not stored, so it comes back
    // unset, and a value that is no archive gives null.
    auto command = F2NewsOldArticleCommand::newsArticleCommandWithId("C1", "IBM US Equity CN", "tag7");
    command->caption = "shown";
    auto back = F2NewsOldArticleCommand::fromArchive(command->archive());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->commandId, "C1");
    EXPECT_EQ(back->text, "IBM US Equity CN");
    EXPECT_EQ(back->tagId, "tag7");
    EXPECT_FALSE(back->caption);
    EXPECT_FALSE(F2NewsOldArticleCommand::fromArchive(platform::Value("x")));
}

}  // namespace
