/*
 * Turns a headline query into a '|'-delimited request body and reads the reply back into article
 * summaries. The request hands itself to the response it creates, because the reply does not tell
 * its own layout: the response asks the request for its type and picks the counted TOP layout or
 * the tagged one. Parsing starts in initWithPayload, where a non-zero status ends it before an
 * article is read, and just the TOP list is sorted afterwards.
 */
#include "src/news/news/NewsHeadlinesRequest.h"

#include <algorithm>

#include "platform/foundation/UserDefaults.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/NumUtil.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/OldNews/F2NewsCompanySummary.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace F2::News {

namespace {

constexpr const char* kCutShort = "Unexpected end of response data - possibly due to bad coverage";

// BRC goes out under the request text and criteria rules of RSE. The request still reports BRC as
// its type, so the summaries of its reply are marked BRC.
NewsArticleType effectiveType(NewsArticleType type) { return type == BRC ? RSE : type; }

int functionIdFor(NewsArticleType type) {
    if (type == READ || type == MNI || type == MCN) return 10;
    if (type == MIS) return 21;
    return 5;
}

bool isSearchType(NewsArticleType type) { return type == NSE || type == RSE || type == RES; }

std::string trimmed(std::string text) { return helpers::trim(text); }

}  // namespace

std::shared_ptr<NewsHeadlinesRequest> NewsHeadlinesRequest::createMultiSearchRequest(NewsArticleType type, Query query,
                                                                                     std::uint32_t count) {
    // The constructor is private, so make_shared cannot reach it. The object must be owned by a
    // shared_ptr, since createResponse and getMultiSearchServerRequest call shared_from_this.
    return std::shared_ptr<NewsHeadlinesRequest>(new NewsHeadlinesRequest(type, std::move(query), count));
}

NewsHeadlinesRequest::Query NewsHeadlinesRequest::queryFromQueryDictionary(const platform::Value& dictionary) {
    Query query;
    const auto* entries = dictionary.dictionaryPtr();
    if (!entries) return query;
    for (const auto& [key, value] : *entries) {
        // The key is entered before its value is looked at, so a value that is no array leaves an
        // empty list, which multiSearchBody skips.
        auto& values = query[key];
        if (const auto* array = value.arrayPtr()) {
            for (const auto& element : *array) {
                if (const auto* text = element.string()) values.push_back(*text);
            }
        }
    }
    return query;
}

platform::Value NewsHeadlinesRequest::queryDictionaryFromQuery(const Query& query) {
    platform::Value dictionary = platform::Value::dictionary();
    for (const auto& [key, values] : query) {
        platform::Value::Array array(values.begin(), values.end());
        dictionary[key] = platform::Value(std::move(array));
    }
    return dictionary;
}

std::string NewsHeadlinesRequest::multiSearchBody() const {
    const NewsArticleType type = effectiveType(m_type);
    const auto& texts = NewsArticleTypeRequestStrings();
    // The cast turns a negative number into a huge one, so this one test covers both ends of the
    // table; outside it an empty text is sent.
    const std::string requestText = static_cast<std::size_t>(type) < texts.size() ? texts[type] : std::string();
    ByteBuffer body(64);
    // Texts are sent as length, '|', text. NSE with "KEYWORDS:" holding "oil" and a count of 20
    // gives "5|CMD|3|NSE|KEYWORD|3|oil|COUNT|2|20".
    body.put(functionIdFor(m_type)).put('|').put(std::string("CMD|")).putLengthPrepended(requestText, "|").put('|');
    for (const auto& [key, values] : m_query) {
        if (values.empty()) continue;
        // The last character is cut whatever it is, so keys must end in their colon: "KEYWORDS:"
        // becomes "KEYWORDS" here and "KEYWORD" on the next line.
        std::string name = key.empty() ? key : key.substr(0, key.size() - 1);
        if (name == "KEYWORDS") name = "KEYWORD";
        bool companyValues = false;
        // Search types (and BRC, already turned into RSE) keep SORT and TICKERLIST under their own
        // names. For the other types SORT is dropped and TICKERLIST becomes COMPANY, which also
        // opens its values to the index rewriting below.
        if (!isSearchType(type)) {
            if (name == "SORT") continue;
            if (name == "TICKERLIST") {
                name = "COMPANY";
                companyValues = true;
            }
        }
        if (name == "COMPANY") companyValues = true;
        for (const auto& value : values) {
            std::string sent = value;
            // Must come before the length is written: "EQUITYINDEX:SPX" becomes "SPX Index" and is
            // announced as 9 characters. The rfind from position 0 matches the prefix at the start
            // of the value only.
            if (companyValues && sent.rfind(EQUITY_INDEX, 0) == 0) sent = sent.substr(std::string(EQUITY_INDEX).size()) + " Index";
            body.put(name).put('|').putLengthPrepended(sent, "|").put('|');
        }
    }
    body.put(std::string("COUNT|")).putLengthPrepended(std::to_string(m_count), "|");
    // The block brings its own leading '|', because the count before it ends without one. BRC gets
    // it too, through its effective type.
    if (type == RSE || type == RES) body.put(std::string("|ENCID|1|Y|"));
    return body.toString();
}

std::shared_ptr<Response> NewsHeadlinesRequest::createResponse() const {
    return std::make_shared<NewsHeadlinesResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> NewsHeadlinesRequest::getServerRequest(const std::string& serverType) const {
    return getMultiSearchServerRequest(serverType);
}

std::shared_ptr<const ServerRequest> NewsHeadlinesRequest::getMultiSearchServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    const std::string text = multiSearchBody();
    KXLOG_DEBUG(KXConsoleCategory::NEWS, "NewsMultiSearchRequest byteBuffer: %s", text.c_str());
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID,
                                                                    std::make_shared<ByteBuffer>(text));
}

NewsHeadlinesResponse::NewsHeadlinesResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {
    headlines.reserve(20);
}

NewsHeadlinesResponse::~NewsHeadlinesResponse() = default;

std::shared_ptr<const NewsHeadlinesRequest> NewsHeadlinesResponse::getNewsHeadlinesRequest() const {
    return std::dynamic_pointer_cast<const NewsHeadlinesRequest>(getRequest());
}

// NONE when the response was made for some other kind of request; the reply is then read in the
// tagged layout.
NewsArticleType NewsHeadlinesResponse::requestType() const {
    auto request = getNewsHeadlinesRequest();
    return request ? request->getType() : NONE;
}

// A payload from another server type is ignored and leaves the list empty.
void NewsHeadlinesResponse::initWithPayload(const char* data, std::size_t length, const std::string& serverType) {
    if (serverType != TransactionServerRequest::TYPE_NAME) return;
    ByteArrayTokenizer tokenizer(data, static_cast<int>(length));
    processResponse(tokenizer);
    if (requestType() == TOP) sortHeadlines();
}

void NewsHeadlinesResponse::processResponse(ByteArrayTokenizer& tokenizer) {
    const int status = tokenizer.nextInt();
    if (status != 0) {
        // The message is optional; without one the status is raised with an empty text.
        const std::string message = tokenizer.hasMoreTokens() ? *tokenizer.nextString() : std::string();
        throw BackendErrorException(status, message);
    }
    const NewsArticleType type = requestType();
    if (type == TOP) {
        processResponseTop(tokenizer);
        return;
    }
    // Gathers the fields of one article until finish turns them into a summary and resets them.
    // The -1 values stay when the reply has no WIRENUM or PAGES tag.
    struct Article {
        std::string suid, wire, headline, docid, broker, rating;
        int wireNum = -1;
        int pageCount = -1;
        double date = 0;
        bool web = false, best = false, read = false;
        std::vector<std::string> analysts;
    } article;
    // Kept outside Article on purpose: finish does not reset them, so one ticker and one company
    // apply to the articles that follow until a new value replaces them.
    std::string ticker;
    std::shared_ptr<F2NewsCompanySummary> company;
    auto finish = [&] {
        auto summary = F2NewsArticleSummary::create("", article.headline, "", article.suid, platform::Date{article.date},
                                                    type, article.wire, article.wireNum, article.docid, article.broker,
                                                    article.rating, article.pageCount, article.analysts, ticker, company);
        summary->setIsWeb(article.web);
        summary->setIsBest(article.best);
        summary->setIsServerRead(article.read);
        headlines.push_back(std::move(summary));
        article = Article();
    };
    try {
        while (tokenizer.hasMoreTokens()) {
            const std::string tag = *tokenizer.nextString();
            // An article has no end tag; the next SUID or company closes it. This must run before
            // the tag is handled, so that the finished article still gets the company it was
            // listed under. With no suid yet nothing is closed, and fields read so far stay for
            // the coming article.
            if ((tag == "SUID" || tag == "COMP_DESC") && !article.suid.empty()) finish();
            if (tag == "COMP_TICK") {
                // The value is read even when there is no company to hold it, otherwise it would
                // be taken for the next tag. The price tags below do the same.
                const std::string text = *tokenizer.nextString();
                if (company) company->ticker = SecurityTicker::parseTicker(text).display();
            } else if (tag == "COMP_DESC") {
                company = F2NewsCompanySummary::create();
                company->companyDescription = trimmed(*tokenizer.nextStringWithLength());
            } else if (tag == "LAST" || tag == "CHG" || tag == "PCHG" || tag == "UTIME") {
                std::string text = *tokenizer.nextString();
                if (tag != "UTIME") text = trimmed(text);
                if (company) {
                    if (tag == "LAST") company->lastPrice = text;
                    else if (tag == "CHG") company->change = text;
                    else if (tag == "PCHG") company->percentChange = text;
                    else company->priceTimeStamp = text;
                }
            } else if (tag == "NUMHEADLINES" || tag == "DATETIME" || tag == "WIRENUM" || tag == "PAGES") {
                // NUMHEADLINES is read just to step past its number; the list grows by the
                // articles found, not by that count.
                const int number = tokenizer.nextInt();
                if (tag == "DATETIME") article.date = number;
                else if (tag == "WIRENUM") article.wireNum = number;
                else if (tag == "PAGES") article.pageCount = number < 0 ? 1 : number;
            } else if (tag == "HEADLINE") {
                article.headline = *tokenizer.nextStringWithLength();
            } else if (tag == "SQRL") {
                sqrl = *tokenizer.nextStringWithLength();
            } else {
                // An unknown tag is assumed to carry one plain value, which is read and dropped so
                // that tags and values stay in step. Flags are true for the exact text "YES"
                // alone.
                const std::string value = *tokenizer.nextString();
                if (tag == "SUID") article.suid = value;
                else if (tag == "WIRE") article.wire = value;
                else if (tag == "WEB") article.web = value == "YES";
                else if (tag == "BEST") article.best = value == "YES";
                else if (tag == "READ") article.read = value == "YES";
                else if (tag == "DOCID") article.docid = value;
                else if (tag == "BROKER") article.broker = value;
                else if (tag == "RATING") article.rating = value;
                else if (tag == "ANALYST") article.analysts.push_back(value);
                else if (tag == "TICKER") ticker = value;
            }
        }
    } catch (const EOFException&) {
        throw BackendErrorException(-1, kCutShort);
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, kCutShort);
    }
    // The last article has no following tag to close it. Fields that never got a suid are dropped.
    if (!article.suid.empty()) finish();
}

void NewsHeadlinesResponse::processResponseTop(ByteArrayTokenizer& tokenizer) {
    try {
        const std::string first = *tokenizer.nextString();
        // The count is either the first token itself or, when that token is the marker word, the
        // one after it: "2" and "inckzx" followed by 2 both announce two rows.
        const int count = first == "inckzx" ? tokenizer.nextInt() : NumUtil::textToInteger(first);
        for (int i = 0; i < count; ++i) {
            // Each row has a fixed order: id, a token that is skipped, headline with its length,
            // date, exclusive flag. Leaving out any of these reads would shift the rest of the
            // rows.
            const std::string idText = *tokenizer.nextString();
            // Keeps the part before the first space, "ABC 7" giving "ABC". Without a space, find
            // returns npos and substr keeps the whole text.
            const std::string suid = idText.substr(0, idText.find(' '));
            (void)tokenizer.nextString();
            const std::string headline = *tokenizer.nextStringWithLength();
            const int date = tokenizer.nextInt();
            const int exclusive = tokenizer.nextInt();
            auto summary = F2NewsArticleSummary::create("", headline, "", suid, platform::Date{static_cast<double>(date)},
                                                        TOP, "", -1, "", "", "", -1, {}, "", nullptr);
            summary->setKzExclusive(exclusive != 0);
            headlines.push_back(std::move(summary));
        }
    } catch (const EOFException&) {
        // Rows read before the cut are already in headlines and stay there when this is thrown.
        throw BackendErrorException(-1, kCutShort);
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, kCutShort);
    }
}

void NewsHeadlinesResponse::sortHeadlines() {
    // With any other setting the server's order stands.
    if (headlines.empty() || platform::UserDefaults::standard().integer("sortNewsKey") != 1) return;
    // A stable sort, so articles of equal date keep their reply order.
    std::stable_sort(headlines.begin(), headlines.end(),
                     [](const auto& a, const auto& b) { return a->compareDate(*b) < 0; });
}

}  // namespace F2::News
