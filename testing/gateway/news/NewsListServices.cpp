#include "testing/gateway/news/NewsListServices.h"

#include "testing/gateway/research/ResearchServices.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

struct NewsListServices::Passkey {};

namespace {

constexpr std::int32_t kNewsListNotice = 158;

struct NewsListHeadline {
    const char* suid;
    const char* headline;
    const char* wire;
    std::int64_t secondsBeforeNewest;
    std::vector<std::string> topics;
    std::vector<std::string> tickers;  // first words of the securities ("IBM", "VOD")
    bool isBest;
    int reads[6];  // most-read counts per range: 1 hour, 8 hours, 1 day, 1 week, 1 month, 1 year
};

// The headline corpus, newest first (docs/news.md).
const std::vector<NewsListHeadline>& newsListCorpus() {
    static const std::vector<NewsListHeadline> corpus = {
        {"NEWSDEMO0001", "Demo Markets Close Higher as Rates Hold", "KZN", 0, {"TOP", "MARKETS", "BUSINESS"}, {}, true, {9, 30, 50, 80, 90, 99}},
        {"NEWSDEMO0002", "Demo Story With Every Kind of Link", "DJN", 600, {"TOP", "TECH"}, {"IBM"}, false, {3, 10, 20, 40, 60, 70}},
        {"NEWSDEMO0003", "Demo Chipmaker Beats Estimates", "KZN", 1800, {"TECH", "EARNINGS", "BUSINESS"}, {"IBM"}, true, {0, 5, 40, 50, 55, 60}},
        {"NEWSDEMO0004", "Demo Devices Unveils New Phone", "RTR", 3600, {"TECH"}, {"AAPL"}, false, {0, 2, 8, 30, 45, 50}},
        {"NEWSDEMO0005", "Demo Telecom Wins Spectrum Auction", "KZN", 7200, {"WORLD", "TELECOM", "WORLDWIDE"}, {"VOD"}, false, {0, 0, 4, 10, 20, 25}},
        {"NEWSDEMO0006", "Demo Central Bank Keeps Rates Unchanged", "KZN", 14400, {"TOP", "MARKETS", "WORLD"}, {}, false, {0, 0, 3, 25, 35, 40}},
        {"NEWSDEMO0007", "Demo Software Maker Raises Guidance", "DJN", 28800, {"TECH", "EARNINGS"}, {"MSFT"}, false, {0, 0, 2, 15, 18, 30}},
        {"NEWSDEMO0008", "Demo Oil Prices Slip on Supply", "RTR", 43200, {"MARKETS", "WORLD", "WORLDWIDE"}, {}, false, {0, 0, 1, 5, 12, 20}},
        {"NEWSDEMO0009", "Demo Enterprise Software Deal Closes", "KZN", 72000, {"TECH"}, {"SAP"}, false, {0, 0, 0, 6, 9, 10}},
        {"NEWSDEMO0010", "Demo Week Ahead: What to Watch", "KZN", 100000, {"TOP", "MARKETS", "OPINION"}, {}, false, {0, 0, 0, 4, 7, 9}},
        {"NEWSDEMO0011", "Demo Chip Supply Eases", "DJN", 200000, {"TECH"}, {"IBM", "AAPL"}, false, {0, 0, 0, 2, 5, 8}},
        {"NEWSDEMO0012", "Demo Telecom Merger Talks", "RTR", 400000, {"WORLD", "TELECOM"}, {"VOD"}, false, {0, 0, 0, 1, 3, 6}},
    };
    return corpus;
}

// The headlines of the demo economic releases' news tickers, listed only by their company-news
// command ("NFP TCH Index CN", "USURTOT Index CN"; docs/economic.md), so that no other list of
// the corpus changes.
const std::vector<NewsListHeadline>& newsListReleaseHeadlines() {
    static const std::vector<NewsListHeadline> headlines = {
        {"NEWSECO00001", "Payrolls Beat Forecasts as Hiring Picks Up", "KZN", 900, {"ECONOMICS"}, {"NFP"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSECO00002", "Economists See Payroll Gains Slowing Next Year", "RTR", 5400, {"ECONOMICS"}, {"NFP"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSECO00003", "Revisions Trim Prior Month's Job Gains", "DJN", 9000, {"ECONOMICS"}, {"NFP"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSECO00004", "Payroll Report Preview: What to Expect", "KZN", 90000, {"ECONOMICS"}, {"NFP"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSECO00005", "Unemployment Rate Edges Lower", "KZN", 1200, {"ECONOMICS"}, {"USURTOT"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSECO00006", "Jobless Rate Holds Near Cycle Lows", "RTR", 7200, {"ECONOMICS"}, {"USURTOT"}, false, {0, 0, 0, 0, 0, 0}},
    };
    return headlines;
}

// The company news of the demo's alerted securities (DemoSeries: ABC US, XYZ US, DEF LN, GHI US
// Equity), listed only by their company-news command ("ABC US Equity CN"), so that the quote's
// news panel and the phone quote's news section show headlines for the securities a person meets
// in the alerts, and no other list of the corpus changes.
const std::vector<NewsListHeadline>& newsListSecurityHeadlines() {
    static const std::vector<NewsListHeadline> headlines = {
        {"NEWSSEC00001", "ABC Raises Full-Year Outlook", "KZN", 1500, {"EARNINGS", "BUSINESS"}, {"ABC"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00002", "Analysts React to ABC's New Outlook", "DJN", 4200, {"BUSINESS"}, {"ABC"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00003", "ABC Chief Executive to Speak at Industry Conference", "RTR", 12000, {"BUSINESS"}, {"ABC"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00004", "ABC Shares Break Out to a One-Year High", "KZN", 30000, {"MARKETS"}, {"ABC"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00005", "XYZ Slips After Guidance Cut", "KZN", 2400, {"EARNINGS"}, {"XYZ"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00006", "XYZ Names New Finance Chief", "RTR", 20000, {"BUSINESS"}, {"XYZ"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00007", "XYZ Faces Supply Delays in Asia", "DJN", 90000, {"BUSINESS", "WORLD"}, {"XYZ"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00008", "DEF Volume Surges on Takeover Talk", "KZN", 3000, {"MARKETS"}, {"DEF"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00009", "DEF Confirms Early-Stage Merger Discussions", "RTR", 9000, {"BUSINESS"}, {"DEF"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00010", "DEF Raises Its Dividend for a Fifth Year", "DJN", 150000, {"EARNINGS"}, {"DEF"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00011", "GHI Sees Unusual Options Activity", "KZN", 1800, {"MARKETS"}, {"GHI"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00012", "GHI Wins Government Contract", "RTR", 26000, {"BUSINESS"}, {"GHI"}, false, {0, 0, 0, 0, 0, 0}},
        {"NEWSSEC00013", "GHI to Report Results Next Week", "KZN", 200000, {"EARNINGS"}, {"GHI"}, false, {0, 0, 0, 0, 0, 0}},
    };
    return headlines;
}

// The older archive behind the command "NI ARCHIVE": 120 headlines, a day older than the
// corpus and each a minute older than the last, so that a command list pages 50 + 50 + 20.
constexpr int kNewsListArchiveSize = 120;

const std::vector<NewsListHeadline>& newsListArchive() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 1; i <= kNewsListArchiveSize; ++i) {
            char suid[32], headline[48];
            std::snprintf(suid, sizeof suid, "NEWSARCH%04d", i);
            std::snprintf(headline, sizeof headline, "Demo Archive Story %d", i);
            t.push_back(suid);
            t.push_back(headline);
        }
        return t;
    }();
    static const std::vector<NewsListHeadline> archive = [] {
        std::vector<NewsListHeadline> a;
        for (int i = 0; i < kNewsListArchiveSize; ++i)
            a.push_back({texts[2 * i].c_str(), texts[2 * i + 1].c_str(), "KZN", 500000 + 60 * i, {"ARCHIVE"}, {}, false, {0, 0, 0, 0, 0, 0}});
        return a;
    }();
    return archive;
}

struct NewsListCompany {
    const char* parsekey;
    const char* name;
    const char* newsTicker;
    double lastPrice;
    double changeOnDay;
    double changeOnDayPercent;
    // Without prices the row has no market data (companies without a quote).
    bool priced = true;
};

struct NewsListTickerList {
    const char* code;
    const char* name;
    std::vector<NewsListCompany> companies;
};

const std::vector<NewsListTickerList>& newsListTickerLists() {
    static const std::vector<NewsListTickerList> lists = {
        {"TL-DEMO-TECH",
         "Demo Tech",
         {{"IBM US Equity", "Demo Machines Corp", "IBM", 151.25, 1.5, 1.0},
          {"AAPL US Equity", "Demo Devices Inc", "AAPL", 190.0, -3.8, -1.96},
          {"MSFT US Equity", "Demo Software", "MSFT", 410.5, 0.0, 0.0},
          {"", "Bad Key Holdings", "BAD", 1.0, 0.1, 10.0}}},
        {"TL-DEMO-EU",
         "Demo Europe",
         {{"VOD LN Equity", "Demo Telecom", "VOD", 72.1, 0.7, 0.98}, {"SAP GR Equity", "Demo Enterprise Software", "SAP", 180.4, -1.2, -0.66}}},
        {"TL-DEMO-PRIVATE",
         "Demo Private Companies",
         {{"DPRV1 US Equity", "Demo Private Holdings", "DPRV", 0, 0, 0, false},
          {"DSTU1 US Equity", "Demo Startup Labs", "DSTU", 0, 0, 0, false}}},
    };
    return lists;
}

// The security list of the view service's demo monitor "Global 2000" ("USR:1"): not among the
// lists the news app offers, but its news is asked for from the monitor.
const NewsListTickerList& newsListMonitorList() {
    static const NewsListTickerList list = {"USR:1",
                                            "Global 2000",
                                            {{"G0001 US Equity", "Demo Machines Corp", "IBM", 151.25, 1.5, 1.0},
                                             {"G0002 US Equity", "Demo Devices Inc", "AAPL", 190.0, -3.8, -1.96},
                                             {"G0003 US Equity", "Demo Software", "MSFT", 410.5, 0.0, 0.0},
                                             {"G0501 US Equity", "Demo Telecom", "VOD", 72.1, 0.7, 0.98}}};
    return list;
}

// The ticker list of a code: the news layer's own lists, the monitor's, and the lists the list
// service offers to news search ("IDX:1" ... "USR:2"), so that every list a person can open from
// the browse tree has companies.
const NewsListTickerList* newsListTickerListForCode(const std::string& code) {
    for (const auto& list : newsListTickerLists())
        if (code == list.code) return &list;
    if (code == newsListMonitorList().code) return &newsListMonitorList();
    static const std::vector<NewsListTickerList> offered = {
        {"USR:2", "Technology", newsListTickerLists()[0].companies},
        {"IDX:1", "Major US", newsListTickerLists()[0].companies},
        {"IDX:2", "Europe", newsListTickerLists()[1].companies},
        {"IDX:3", "Asia Pacific", newsListTickerLists()[2].companies},
    };
    for (const auto& list : offered)
        if (code == list.code) return &list;
    return nullptr;
}

std::string newsListUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string newsListIso(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

bool newsListHas(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

Json::Value newsListError(int code, const char* message) {
    Json::Value error(Json::objectValue);
    error["ErrorResponse"]["code"] = code;
    error["ErrorResponse"]["message"] = message;
    return error;
}

// Counted field: "<byte length>|<bytes>".
std::string newsListCounted(const std::string& text) { return std::to_string(text.size()) + "|" + text; }

class NewsListAnswer {
public:
    NewsListAnswer(std::set<std::string> read, std::vector<std::string> readingOrder, std::set<std::string> bookmarked,
                   bool pricesAllowed)
        : read_(std::move(read)), readingOrder_(std::move(readingOrder)), bookmarked_(std::move(bookmarked)),
          pricesAllowed_(pricesAllowed) {}

    Json::Value answer(const Json::Value& request) const {
        if (request.isMember("TopPageRequest")) return topPage(request["TopPageRequest"]);
        if (request.isMember("SectionRequest")) return section(request["SectionRequest"]);
        if (request.isMember("NewsSqrlRequest")) return sqrl(request["NewsSqrlRequest"]);
        if (request.isMember("NewsFunctionRequest")) return function(request["NewsFunctionRequest"]);
        if (request.isMember("MostReadRequest")) return mostRead(request["MostReadRequest"]);
        if (request.isMember("BookmarkRequest")) return bookmarks(request["BookmarkRequest"]);
        if (request.isMember("MissedRequest")) return missed(request["MissedRequest"]);
        if (request.isMember("SortedCompanyDataRequest")) return companies(request["SortedCompanyDataRequest"]);
        if (request.isMember("PageGroupRequest")) return pageGroup(request["PageGroupRequest"]);
        if (request.isMember("TopCategoriesRequest")) return topCategories(request["TopCategoriesRequest"]);
        return newsListError(22, "Bad request");
    }

private:
    Json::Value story(const NewsListHeadline& h) const {
        Json::Value s(Json::objectValue);
        s["suid"] = h.suid;
        s["headline"] = h.headline;
        s["wire"] = h.wire;
        s["toa"] = newsListIso(NewsListServices::kCorpusNewest - h.secondsBeforeNewest);
        s["publicationTime"] = static_cast<Json::Int64>(NewsListServices::kCorpusNewest - h.secondsBeforeNewest);
        s["isKZExclusive"] = std::string(h.wire) == "KZN";
        s["isMarketMover"] = h.isBest;
        s["isWeb"] = false;
        s["readStatus"] = read_.count(h.suid) ? "READ" : "NOT_READ";
        if (h.isBest) s["isBest"] = true;
        return s;
    }

    // A page of `matches` after the last headline (or from the offset), with "isComplete".
    Json::Value content(const std::vector<const NewsListHeadline*>& matches, std::size_t from, std::size_t wanted) const {
        Json::Value stories(Json::arrayValue);
        std::size_t at = from;
        for (; at < matches.size() && stories.size() < wanted; ++at) stories.append(story(*matches[at]));
        Json::Value result(Json::objectValue);
        result["stories"] = stories;
        result["isComplete"] = at >= matches.size();
        return result;
    }

    static std::vector<const NewsListHeadline*> withTopic(const std::string& topic) {
        std::vector<const NewsListHeadline*> result;
        for (const auto& h : newsListCorpus())
            if (newsListHas(h.topics, topic)) result.push_back(&h);
        return result;
    }

    static std::size_t afterLastHeadline(const std::vector<const NewsListHeadline*>& matches, const Json::Value& body) {
        const Json::Value& last = body["lastHeadline"];
        if (!last.isObject() || !last["suid"].isString()) return 0;
        for (std::size_t i = 0; i < matches.size(); ++i)
            if (last["suid"].asString() == matches[i]->suid) return i + 1;
        return matches.size();
    }

    static std::size_t count(const Json::Value& value, std::size_t fallback) {
        return value.isIntegral() && value.asInt64() >= 0 ? static_cast<std::size_t>(std::min<Json::Int64>(value.asInt64(), 1000))
                                                          : fallback;
    }
    // A search or command asking for 0 headlines leaves the number to the service (the contact
    // card's news asks so).
    static std::size_t wanted(const Json::Value& value, std::size_t fallback) {
        const std::size_t n = count(value, fallback);
        return n == 0 ? fallback : n;
    }

    // A section's own id is its content type, unless it names a page ("PAGE::...").
    struct PageSection {
        const char* title;
        const char* contentType;
        const char* ticl = nullptr;
    };
    struct Page {
        const char* ticl;
        const char* title;
        bool custom;
        std::vector<PageSection> sections;
        std::size_t headlinesPerSection = 3;
    };
    static const std::vector<Page>& pages() {
        static const std::vector<Page> all = {
            {"PAGE::CATEGORY::TOP", "Top News", false, {{"Top Stories", "TOP"}, {"Markets", "MARKETS"}}},
            {"PAGE::CATEGORY::WW", "World News", false, {{"World", "WORLD"}}},
            {"PAGE::CUSTOM::MY", "My Page", true, {{"Technology", "TECH"}, {"Telecoms", "TELECOM"}}},
            {"PAGE::CUSTOM::EARNINGS", "Earnings Watch", true, {{"Earnings", "EARNINGS"}}},
            {"PAGE::CATEGORY::TECH", "Technology", false,
             {{"Technology", "TECH"}, {"Telecoms", "TELECOM"}, {"World News", "WORLD", "PAGE::CATEGORY::WW"}}},
            // More headlines per section than the phone shows.
            {"PAGE::CATEGORY::LATEST", "Latest News", false, {{"Technology", "TECH"}}, 5},
        };
        return all;
    }

    Json::Value topPage(const Json::Value& body) const {
        const std::string ticl = body["ticl"].isString() ? body["ticl"].asString() : "";
        const bool custom = body["isCustomPage"].isBool() && body["isCustomPage"].asBool();
        for (const auto& page : pages()) {
            if (ticl != page.ticl || custom != page.custom) continue;
            Json::Value result(Json::objectValue);
            Json::Value& p = result["TopPageResponse"]["page"];
            p["header"]["title"] = page.title;
            p["header"]["ticl"] = page.ticl;
            p["sections"] = Json::Value(Json::arrayValue);
            for (const auto& section : page.sections) {
                Json::Value s(Json::objectValue);
                s["title"] = section.title;
                s["ticl"] = section.ticl ? section.ticl : section.contentType;
                s["contentType"] = section.contentType;
                s["content"] = content(withTopic(section.contentType), 0, page.headlinesPerSection);
                p["sections"].append(s);
            }
            return result;
        }
        return newsListError(20, "Unknown page");
    }

    // "MY_PAGES": the corpus's custom pages; any other group is unknown.
    Json::Value pageGroup(const Json::Value& body) const {
        if (!body["pageGroup"].isString() || body["pageGroup"].asString() != "MY_PAGES") return newsListError(20, "Unknown page group");
        Json::Value result(Json::objectValue);
        Json::Value& group = result["PageGroupResponse"];
        group["title"] = "My Pages";
        group["pageHeaders"] = Json::Value(Json::arrayValue);
        for (const auto& page : pages()) {
            if (!page.custom) continue;
            Json::Value header(Json::objectValue);
            header["title"] = page.title;
            header["ticl"] = page.ticl;
            group["pageHeaders"].append(header);
        }
        return result;
    }

    // Markets (with a spacer among its children), a spacer, Technology, and World over Telecoms;
    // parents carry their own category only when selectable parents are allowed.
    static Json::Value topCategories(const Json::Value& body) {
        const bool selectableParents = body["allowSelectableParentNodes"].isBool() && body["allowSelectableParentNodes"].asBool();
        auto node = [](const char* title, const char* symbol) {
            Json::Value n(Json::objectValue);
            n["title"] = title;
            if (symbol) n["topCategory"] = symbol;
            return n;
        };
        auto spacer = [] {
            Json::Value n(Json::objectValue);
            n["isSeparator"] = true;
            return n;
        };
        Json::Value markets = node("Markets", selectableParents ? "MARKETS" : nullptr);
        markets["categoriesOrGroups"].append(node("Earnings", "EARNINGS"));
        markets["categoriesOrGroups"].append(spacer());
        markets["categoriesOrGroups"].append(node("Commodities", "OIL"));
        Json::Value world = node("World", selectableParents ? "WORLD" : nullptr);
        world["categoriesOrGroups"].append(node("Telecoms", "TELECOM"));
        Json::Value result(Json::objectValue);
        Json::Value& top = result["TopCategoriesResponse"]["categoriesOrGroups"];
        top.append(markets);
        top.append(spacer());
        top.append(node("Technology", "TECH"));
        top.append(world);
        return result;
    }

    Json::Value section(const Json::Value& body) const {
        const Json::Value& criterion = body["criteria"][0];
        if (!criterion.isObject() || !criterion["contentType"].isString()) return newsListError(22, "Bad request");
        Json::Value result(Json::objectValue);
        result["SectionResponse"]["content"] = Json::Value(Json::arrayValue);
        result["SectionResponse"]["content"].append(
            content(withTopic(criterion["contentType"].asString()), 0, count(criterion["numRecords"], 5)));
        return result;
    }

    // The headline-list reply around `content`, with the filters and the query echoed.
    static Json::Value headlineList(Json::Value contentValue, const Json::Value& body, const std::string& nutStr,
                                    const std::string& keywordStr) {
        Json::Value result(Json::objectValue);
        Json::Value& list = result["HeadlineListResponse"];
        list["content"] = std::move(contentValue);
        list["sqrl"]["nutStr"] = nutStr;
        list["sqrl"]["keywordStr"] = keywordStr;
        for (const char* filter : {"relevanceFilter", "sourceFilter", "langFilter"})
            if (body.isMember(filter)) list[filter] = body[filter];
        return result;
    }

    static std::vector<std::string> tokens(const std::string& text, const std::string& prefix) {
        std::vector<std::string> found;
        std::size_t at = 0;
        while ((at = text.find(prefix, at)) != std::string::npos) {
            at += prefix.size();
            std::size_t end = at;
            while (end < text.size() && text[end] != ')' && text[end] != ' ') ++end;
            found.push_back(text.substr(at, end - at));
            at = end;
        }
        return found;
    }

    // The headlines holding every word of the text (any case).
    static std::vector<const NewsListHeadline*> containing(const std::string& text) {
        std::vector<std::string> words;
        for (const auto& word : tokens(" " + text, " "))
            if (!word.empty()) words.push_back(newsListUpper(word));
        std::vector<const NewsListHeadline*> found;
        if (words.empty()) return found;
        for (const auto& h : newsListCorpus()) {
            bool ok = true;
            for (const auto& w : words) ok = ok && newsListUpper(h.headline).find(w) != std::string::npos;
            if (ok) found.push_back(&h);
        }
        return found;
    }

    Json::Value sqrl(const Json::Value& body) const {
        const std::string query = body["sqrl"].isString() ? body["sqrl"].asString() : "";
        const std::string keywords = body["keywords"].isString() ? body["keywords"].asString() : "";
        if (newsListUpper(query + keywords).find("INVALID") != std::string::npos) return newsListError(17, "Invalid search term");
        const auto lists = tokens(query, "TICKERLIST:");
        if (lists.size() > 1) return newsListError(12, "Invalid operation for multiple ticker lists.");
        const auto topics = tokens(query, "TOPIC:");
        const auto companies = tokens(query, "COMPANY:");
        const auto wires = tokens(query, "WIRE:");
        std::vector<std::string> words;
        for (const auto& word : tokens(" " + keywords, " ")) {
            std::string w;
            for (char c : word)
                if (std::isalnum(static_cast<unsigned char>(c))) w += c;
            if (!w.empty() && w != "AND") words.push_back(newsListUpper(w));
        }
        std::vector<std::string> listTickers;
        if (const auto* list = lists.empty() ? nullptr : newsListTickerListForCode(lists[0]))
            for (const auto& c : list->companies) listTickers.push_back(c.newsTicker);
        std::vector<const NewsListHeadline*> pool;
        for (const auto& h : newsListCorpus()) pool.push_back(&h);
        if (newsListHas(topics, "ARCHIVE"))
            for (const auto& h : newsListArchive()) pool.push_back(&h);
        std::vector<const NewsListHeadline*> matches;
        for (const auto* stored : pool) {
            const NewsListHeadline& h = *stored;
            bool ok = true;
            for (const auto& t : topics) ok = ok && (t == "MAJOR" ? h.isBest : newsListHas(h.topics, t));
            for (const auto& c : companies) ok = ok && newsListHas(h.tickers, newsListUpper(c.substr(0, c.find(' '))));
            if (!wires.empty()) ok = ok && newsListHas(wires, h.wire);
            for (const auto& w : words) ok = ok && newsListUpper(h.headline).find(w) != std::string::npos;
            if (!lists.empty()) {
                bool any = false;
                for (const auto& t : h.tickers) any = any || newsListHas(listTickers, t);
                ok = ok && any;
            }
            if (ok) matches.push_back(&h);
        }
        return headlineList(content(matches, afterLastHeadline(matches, body), wanted(body["numSearchResultsWanted"], 10)), body,
                            query, keywords);
    }

    Json::Value function(const Json::Value& body) const {
        const Json::Value& f = body["function"];
        const std::string mnemonic = f["mnemonic"].isString() ? f["mnemonic"].asString() : "";
        const std::string tail = f["tail"].isString() ? f["tail"].asString() : "";
        std::vector<std::string> securities;
        for (const auto& s : f["security"])
            if (s.isString()) securities.push_back(newsListUpper(s.asString().substr(0, s.asString().find(' '))));
        // The demo monitor's securities stand for the corpus's companies.
        for (auto& security : securities)
            for (const auto& c : newsListMonitorList().companies)
                if (security == std::string(c.parsekey).substr(0, std::string(c.parsekey).find(' '))) security = c.newsTicker;
        std::vector<const NewsListHeadline*> matches;
        if (mnemonic == "TOP") {
            matches = withTopic("TOP");
        } else if (mnemonic == "NI" && newsListUpper(tail) == "ARCHIVE") {
            for (const auto& h : newsListArchive()) matches.push_back(&h);
        } else if (mnemonic == "NI") {
            // A topic of the corpus, else the headlines that name it ("NI OIL PRICES").
            matches = withTopic(newsListUpper(tail));
            if (matches.empty()) matches = containing(tail);
        } else if (mnemonic == "NH") {
            // A source: the stories of that wire, else the headlines naming it; "KZW" is the
            // first-take wire (the best stories).
            for (const auto& h : newsListCorpus())
                if (newsListUpper(tail) == h.wire || (newsListUpper(tail) == "KZW" && h.isBest)) matches.push_back(&h);
            if (matches.empty()) matches = containing(tail);
        } else if (mnemonic == "ERH") {
            for (const auto* h : withTopic("EARNINGS")) {
                bool any = securities.empty();
                for (const auto& s : securities) any = any || newsListHas(h->tickers, s);
                if (any) matches.push_back(h);
            }
        } else if (mnemonic == "NSE") {
            matches = containing(tail);
        } else if (mnemonic == "FIRS" || mnemonic == "FTWD") {
            for (const auto& h : newsListCorpus())
                if (h.isBest) matches.push_back(&h);
        } else if (mnemonic == "CN") {
            for (const auto& security : securities) {
                bool known = false;
                for (const auto& list : newsListTickerLists())
                    for (const auto& c : list.companies) known = known || security == c.newsTicker;
                for (const auto* list : {&newsListReleaseHeadlines(), &newsListSecurityHeadlines()})
                    for (const auto& h : *list) known = known || newsListHas(h.tickers, security);
                if (!known) return newsListError(19, "Security Not Supported");
            }
            for (const auto* list : {&newsListCorpus(), &newsListReleaseHeadlines(), &newsListSecurityHeadlines()}) {
                for (const auto& h : *list) {
                    bool any = false;
                    for (const auto& s : securities) any = any || newsListHas(h.tickers, s);
                    if (any) matches.push_back(&h);
                }
            }
        } else {
            return newsListError(20, "Unknown news function");
        }
        std::string nut = mnemonic;
        for (const auto& s : f["security"]) nut += " " + s.asString();
        if (!tail.empty()) nut += " " + tail;
        // The archive's query is one the search answers too, so its "more" pages can go either way.
        if (mnemonic == "NI" && newsListUpper(tail) == "ARCHIVE") nut = "(TOPIC:ARCHIVE)";
        return headlineList(content(matches, afterLastHeadline(matches, body), wanted(body["numSearchResultsWanted"], 10)), body,
                            nut, "");
    }

    Json::Value mostRead(const Json::Value& body) const {
        static const char* const ranges[] = {"ONE_HOUR", "EIGHT_HOURS", "ONE_DAY", "ONE_WEEK", "ONE_MONTH", "ONE_YEAR"};
        int range = -1;
        for (int i = 0; i < 6; ++i)
            if (body["timeRange"].isString() && body["timeRange"].asString() == ranges[i]) range = i;
        if (range < 0) return newsListError(22, "Bad time range");
        const Json::Value& filter = body["topicOrTicker"];
        std::vector<const NewsListHeadline*> matches;
        for (const auto& h : newsListCorpus()) {
            if (h.reads[range] == 0) continue;
            if (filter["ticker"].isString() &&
                !newsListHas(h.tickers, newsListUpper(filter["ticker"].asString().substr(0, filter["ticker"].asString().find(' ')))))
                continue;
            if (!filter["ticker"].isString() && filter["topic"].isString() && !newsListHas(h.topics, filter["topic"].asString()))
                continue;
            matches.push_back(&h);
        }
        std::stable_sort(matches.begin(), matches.end(),
                         [range](const NewsListHeadline* a, const NewsListHeadline* b) { return a->reads[range] > b->reads[range]; });
        return headlineList(content(matches, 0, count(body["numResultsWanted"], 10)), body, "", "");
    }

    Json::Value bookmarks(const Json::Value& body) const {
        const std::string type = body["bookmarkType"].isString() ? body["bookmarkType"].asString() : "";
        std::vector<const NewsListHeadline*> matches;
        if (type == "BOOKMARKED") {
            for (const auto& h : newsListCorpus())
                if (bookmarked_.count(h.suid)) matches.push_back(&h);
        } else if (type == "RECENTLY_READ") {
            for (auto it = readingOrder_.rbegin(); it != readingOrder_.rend(); ++it)
                for (const auto& h : newsListCorpus())
                    if (*it == h.suid) matches.push_back(&h);
        } else {
            return newsListError(22, "Bad bookmark type");
        }
        return headlineList(content(matches, count(body["offset"], 0), count(body["numResultsWanted"], 10)), body, "", "");
    }

    Json::Value missed(const Json::Value& body) const {
        std::vector<const NewsListHeadline*> matches;
        for (const auto& h : newsListCorpus())
            if (h.secondsBeforeNewest < 86400 && !read_.count(h.suid)) matches.push_back(&h);
        return headlineList(content(matches, count(body["offset"], 0), count(body["numResultsWanted"], 10)), body, "", "");
    }

    Json::Value companies(const Json::Value& body) const {
        const std::string code = body["prambleId"][0].isString() ? body["prambleId"][0].asString() : "";
        const NewsListTickerList* list = newsListTickerListForCode(code);
        if (!list || !body["prambleId"].isArray()) return newsListError(22, "Unknown ticker list");
        std::vector<const NewsListCompany*> rows;
        for (const auto& c : list->companies) rows.push_back(&c);
        const std::string sortBy = body["sortBy"].isString() ? body["sortBy"].asString() : "";
        const bool ascending = body["sortAscending"].isBool() && body["sortAscending"].asBool();
        auto storyCount = [](const NewsListCompany* c) {
            int n = 0;
            for (const auto& h : newsListCorpus()) n += newsListHas(h.tickers, c->newsTicker) ? 1 : 0;
            return n;
        };
        auto key = [&](const NewsListCompany* c) -> double {
            if (sortBy == "BEST_PERFORMER") return c->changeOnDayPercent;
            if (sortBy == "PERCENT_CHANGE") return std::fabs(c->changeOnDayPercent);
            if (sortBy == "STORY_FLOW" || sortBy == "USER_ACTIVITY") return storyCount(c);
            return 0;
        };
        if (sortBy == "ALPHABETICAL") {
            std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return std::string(a->name) < b->name; });
        } else if (!sortBy.empty()) {
            std::stable_sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return ascending ? key(a) < key(b) : key(a) > key(b); });
        }
        Json::Value result(Json::objectValue);
        Json::Value& reply = result["SortedCompanyDataResponse"];
        reply["hasMarketDataLock"] = pricesAllowed_;
        reply["companyData"] = Json::Value(Json::arrayValue);
        for (const auto* c : rows) {
            Json::Value row(Json::objectValue);
            if (*c->parsekey) row["parsekey"] = c->parsekey;
            else row["parsekey"] = "   ";  // no security key: the client keeps the row without one
            row["name"] = c->name;
            row["newsTicker"] = c->newsTicker;
            if (pricesAllowed_ && c->priced) {
                row["marketData"]["lastPrice"] = c->lastPrice;
                row["marketData"]["changeOnDay"] = c->changeOnDay;
                row["marketData"]["changeOnDayPercent"] = c->changeOnDayPercent;
            }
            reply["companyData"].append(row);
        }
        Json::Value skipped(Json::objectValue);
        skipped["name"] = "Row without a key";  // dropped by the client
        reply["companyData"].append(skipped);
        return result;
    }

    std::set<std::string> read_;
    std::vector<std::string> readingOrder_;
    std::set<std::string> bookmarked_;
    bool pricesAllowed_;
};

// The older '|'-delimited multi-search of application 70: "<fn>|CMD|<L>|<mnemonic>|" then
// "<NAME>|<L>|<value>|" per criterion value, "COUNT|<L>|<n>" and, for research, "|ENCID|1|Y|".
struct NewsMultiSearch {
    int function = 0;
    std::string mnemonic;
    std::vector<std::pair<std::string, std::string>> criteria;
    std::size_t count = 0;
    bool research = false;
};

std::optional<NewsMultiSearch> newsMultiSearchParse(const std::string& body) {
    std::size_t at = 0;
    auto field = [&](std::string& out) {
        if (at > body.size()) return false;
        const std::size_t bar = body.find('|', at);
        out = body.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        at = bar == std::string::npos ? body.size() + 1 : bar + 1;
        return true;
    };
    auto counted = [&](std::string& out) {
        std::string length;
        if (!field(length) || length.empty() || length.size() > 6 || length.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const std::size_t n = std::stoul(length);
        if (at + n > body.size()) return false;
        out = body.substr(at, n);
        at += n;
        if (at < body.size() && body[at] != '|') return false;
        ++at;
        return true;
    };
    NewsMultiSearch search;
    std::string text;
    if (!field(text) || (text != "5" && text != "10" && text != "21")) return std::nullopt;
    search.function = std::stoi(text);
    if (!field(text) || text != "CMD" || !counted(search.mnemonic)) return std::nullopt;
    while (field(text)) {
        if (text.empty() && at > body.size()) break;  // a closing "|"
        if (text == "COUNT") {
            std::string n;
            if (!counted(n) || n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            search.count = std::stoul(n);
        } else if (text == "ENCID") {
            std::string one, yes;
            if (!field(one) || !field(yes) || one != "1" || yes != "Y") return std::nullopt;
            search.research = true;
        } else {
            std::string value;
            if (text.empty() || !counted(value)) return std::nullopt;
            search.criteria.emplace_back(text, value);
        }
    }
    return search;
}

std::string newsMultiSearchAnswer(const NewsMultiSearch& search, const std::set<std::string>& read) {
    const std::string& m = search.mnemonic;
    const int expected = (m == "MOST_READ" || m == "MNI" || m == "MCN") ? 10 : m == "MIS" ? 21 : 5;
    if (search.function != expected || search.count == 0) return "1|Bad multi-search request";
    std::vector<const NewsListHeadline*> matches;
    std::vector<std::string> words;
    for (const auto& [name, value] : search.criteria)
        if (name == "KEYWORD" && newsListUpper(value).find("INVALID") != std::string::npos) return "17|Invalid search term";
    if (m == "TOP") {
        for (const auto& h : newsListCorpus())
            if (newsListHas(h.topics, "TOP")) matches.push_back(&h);
        if (matches.size() > search.count) matches.resize(search.count);
        std::string reply = "0|inckzx|" + std::to_string(matches.size());
        for (const auto* h : matches) {
            reply += "|" + std::string(h->suid) + " 1|" + h->wire + "|" + newsListCounted(h->headline) + "|" +
                     std::to_string(NewsListServices::kCorpusNewest - h->secondsBeforeNewest) + "|" +
                     (std::string(h->wire) == "KZN" ? "1" : "0");
        }
        return reply;
    }
    if (m == "MOST_READ" || m == "MNI" || m == "MCN") {
        for (const auto& h : newsListCorpus())
            if (h.reads[2] > 0) matches.push_back(&h);  // the day's reads
        std::stable_sort(matches.begin(), matches.end(), [](const auto* a, const auto* b) { return a->reads[2] > b->reads[2]; });
    } else if (m == "MIS") {
        for (const auto& h : newsListCorpus())
            if (h.secondsBeforeNewest < 86400 && !read.count(h.suid)) matches.push_back(&h);
    } else {
        // Every criterion narrows: companies (ticker list companies included) by their first
        // word, topics, wires and keywords in the headline.
        for (const auto& h : newsListCorpus()) {
            bool ok = true;
            for (const auto& [name, value] : search.criteria) {
                const std::string upper = newsListUpper(value);
                if (name == "COMPANY") {
                    ok = ok && newsListHas(h.tickers, upper.substr(0, upper.find(' ')));
                } else if (name == "TOPIC" || name == "SUBJECT") {
                    ok = ok && newsListHas(h.topics, upper);
                } else if (name == "WIRE") {
                    ok = ok && upper == h.wire;
                } else if (name == "KEYWORD") {
                    ok = ok && newsListUpper(h.headline).find(upper) != std::string::npos;
                } else if (name == "TICKERLIST") {
                    bool any = false;
                    for (const auto& list : newsListTickerLists())
                        if (list.code == value)
                            for (const auto& c : list.companies) any = any || newsListHas(h.tickers, c.newsTicker);
                    ok = ok && any;
                }
            }
            if (ok) matches.push_back(&h);
        }
    }
    if (matches.size() > search.count) matches.resize(search.count);
    std::string query = m;
    for (const auto& [name, value] : search.criteria) query += " " + name + ":" + value;
    std::string reply = "0|NUMHEADLINES|" + std::to_string(matches.size()) + "|SQRL|" + newsListCounted(query);
    // A company search names the company first, with its prices.
    const NewsListCompany* company = nullptr;
    for (const auto& [name, value] : search.criteria)
        if (name == "COMPANY")
            for (const auto& list : newsListTickerLists())
                for (const auto& c : list.companies)
                    if (newsListUpper(value).rfind(std::string(c.newsTicker) + " ", 0) == 0 || newsListUpper(value) == c.newsTicker)
                        company = &c;
    if (company) {
        char prices[96];
        std::snprintf(prices, sizeof prices, "|LAST| %.2f |CHG| %.2f |PCHG| %.2f", company->lastPrice, company->changeOnDay,
                      company->changeOnDayPercent);
        reply += "|COMP_DESC|" + newsListCounted(std::string(" ") + company->name + " ") + "|COMP_TICK|" + company->parsekey +
                 prices + "|UTIME|" + newsListIso(NewsListServices::kCorpusNewest);
    }
    for (const auto* h : matches) {
        reply += "|SUID|" + std::string(h->suid) + "|WIRE|" + h->wire + "|HEADLINE|" + newsListCounted(h->headline) +
                 "|DATETIME|" + std::to_string(NewsListServices::kCorpusNewest - h->secondsBeforeNewest) + "|WEB|NO|BEST|" +
                 (h->isBest ? "YES" : "NO") + "|READ|" + (read.count(h->suid) ? "YES" : "NO");
        if (search.research) {
            reply += "|DOCID|" + std::string(h->suid) + "-DOC|BROKER|Demo Research|RATING|BUY|WIRENUM|7|PAGES|12|ANALYST|A. Demo"
                     "|ANALYST|B. Sample";
        }
        if (!h->tickers.empty()) reply += "|TICKER|" + h->tickers[0] + " US";
    }
    return reply;
}

std::optional<Reply> newsListScriptedReply(NewsServices::Mode mode, const std::string& text) {
    if (mode == NewsServices::Mode::Silent) return std::nullopt;
    Reply reply;
    std::string payload = text;
    if (mode == NewsServices::Mode::Error) {
        payload = "News list service unavailable";
        reply.requestType = kNewsListNotice;
    } else if (mode == NewsServices::Mode::NotJson) {
        payload = "<html>not json";
    }
    reply.payload.assign(payload.begin(), payload.end());
    return reply;
}

}  // namespace

NewsListServices::NewsListServices(const Passkey&) {}

std::string NewsListServices::corpusHeadline(const std::string& suid) {
    for (const auto* list : {&newsListCorpus(), &newsListSecurityHeadlines(), &newsListReleaseHeadlines()})
        for (const auto& h : *list)
            if (suid == h.suid) return h.headline;
    return {};
}

std::shared_ptr<NewsListServices> NewsListServices::create(const std::shared_ptr<NewsServices>& stories,
                                                           const std::shared_ptr<SharedRequestServices>& shared,
                                                           const std::shared_ptr<MarketDataLockServices>& marketDataLock) {
    auto services = std::make_shared<NewsListServices>(Passkey{});
    services->stories_ = stories;
    services->shared_ = shared;
    services->marketDataLock_ = marketDataLock;
    return services;
}

std::shared_ptr<NewsListServices> NewsListServices::install(TestGateway& gateway, const std::shared_ptr<NewsServices>& stories,
                                                            const std::shared_ptr<SharedRequestServices>& shared,
                                                            const std::shared_ptr<MarketDataLockServices>& marketDataLock) {
    auto services = create(stories, shared, marketDataLock);
    gateway.setServiceHandler(kListApplicationId, services,
                              [](NewsListServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  const std::string body = request.bodyText();
                                  NewsServices::Mode mode;
                                  {
                                      std::lock_guard lock(self.newsListMutex_);
                                      self.listRequests_.push_back(body);
                                      mode = self.mode_;
                                      if (self.savedSearchMode_ == SavedSearchMode::Silent &&
                                          body.find("\"SavedSearchRequest\"") != std::string::npos)
                                          mode = NewsServices::Mode::Silent;
                                  }
                                  return newsListScriptedReply(
                                      mode, mode == NewsServices::Mode::Answer ? self.answerListRequest(body, session.user) : "");
                              });
    gateway.setServiceHandler(kListItemsApplicationId, services,
                              [](NewsListServices& self, const GatewayFrame& request, const SessionInfo&) {
                                  NewsServices::Mode mode;
                                  {
                                      std::lock_guard lock(self.newsListMutex_);
                                      mode = self.mode_;
                                  }
                                  return newsListScriptedReply(mode, answerListItemsRequest(request.bodyText()));
                              });
    if (shared) {
        std::weak_ptr<NewsListServices> weak = services;
        shared->setFunctionHandler(kSortItemsFunctionId, [weak](const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            auto self = weak.lock();
            if (!self) return std::nullopt;
            NewsServices::Mode mode;
            {
                std::lock_guard lock(self->newsListMutex_);
                mode = self->mode_;
            }
            return newsListScriptedReply(mode, answerSortItemsRequest(request.bodyText()));
        });
        for (int function : {kMultiSearchFunctionId, kMultiSearchMostReadFunctionId, kMultiSearchMissedFunctionId}) {
            shared->setFunctionHandler(function, [weak](const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                auto self = weak.lock();
                if (!self) return std::nullopt;
                const std::string body = request.bodyText();
                NewsServices::Mode mode;
                {
                    std::lock_guard lock(self->newsListMutex_);
                    self->multiSearchRequests_.push_back(body);
                    mode = self->mode_;
                }
                if (const auto research = self->research_.lock()) {
                    const auto search = newsMultiSearchParse(body);
                    if (search && search->research && search->mnemonic == "RSE") {
                        std::set<std::string> read;
                        if (auto stories = self->stories_.lock()) read = stories->readStories(session.user);
                        const auto text = research->answer(body, search->criteria, search->count, read);
                        if (!text) return std::nullopt;
                        return newsListScriptedReply(mode, *text);
                    }
                }
                return newsListScriptedReply(mode, self->answerMultiSearchRequest(body, session.user));
            });
        }
    }
    return services;
}

void NewsListServices::setSavedSearchMode(SavedSearchMode mode) {
    std::lock_guard lock(newsListMutex_);
    savedSearchMode_ = mode;
}

void NewsListServices::setTerminalSavedSearches(const std::string& user, std::vector<std::pair<std::string, std::string>> searches) {
    std::lock_guard lock(newsListMutex_);
    terminalSavedSearches_[user] = std::move(searches);
}

std::string NewsListServices::answerListRequest(const std::string& body, const std::string& user) const {
    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject()) return GatewayJson::write(newsListError(22, "Bad request"));
    if (parsed->isMember("SavedSearchRequest")) {
        std::lock_guard lock(newsListMutex_);
        Json::Value reply(Json::objectValue);
        if (savedSearchMode_ == SavedSearchMode::Malformed) {
            reply["SavedSearchList"] = Json::Value(Json::arrayValue);
            return GatewayJson::write(reply);
        }
        static const std::vector<std::pair<std::string, std::string>> demo = {{"OIL", "Oil and energy news"},
                                                                               {"TECH", "Technology companies"}};
        const auto found = terminalSavedSearches_.find(user);
        Json::Value list(Json::arrayValue);
        for (const auto& [name, description] : found == terminalSavedSearches_.end() ? demo : found->second) {
            Json::Value entry(Json::objectValue);
            entry["name"] = name;
            if (!description.empty()) entry["description"] = description;
            list.append(entry);
        }
        reply["SavedSearchResponse"]["savedSearches"] = list;
        return GatewayJson::write(reply);
    }
    std::set<std::string> read;
    std::vector<std::string> order;
    std::set<std::string> bookmarked;
    bool pricesAllowed = true;
    if (auto stories = stories_.lock()) {
        read = stories->readStories(user);
        order = stories->readingOrder(user);
    }
    if (auto shared = shared_.lock()) bookmarked = shared->bookmarkedStories();
    if (auto lock = marketDataLock_.lock()) pricesAllowed = !lock->isLocked(user);
    NewsListAnswer answer(std::move(read), std::move(order), std::move(bookmarked), pricesAllowed);
    return GatewayJson::write(answer.answer(*parsed));
}

std::string NewsListServices::answerMultiSearchRequest(const std::string& body, const std::string& user) const {
    const auto search = newsMultiSearchParse(body);
    if (!search) return "1|Bad multi-search request";
    std::set<std::string> read;
    if (auto stories = stories_.lock()) read = stories->readStories(user);
    return newsMultiSearchAnswer(*search, read);
}

void NewsListServices::setResearchServices(const std::shared_ptr<ResearchServices>& research) { research_ = research; }

std::vector<std::string> NewsListServices::multiSearchRequests() const {
    std::lock_guard lock(newsListMutex_);
    return multiSearchRequests_;
}

std::string NewsListServices::answerListItemsRequest(const std::string& body) {
    if (body.rfind("101|AppName|", 0) != 0) return "1|Bad list request|";
    std::string reply = "0";
    auto pair = [&reply](const std::string& key, const std::string& value) { reply += "|" + key + "|" + newsListCounted(value); };
    pair("PrambleSrc", "Demo Lists");
    pair("PrambleSrcCode", "SRC-DEMO");
    for (const auto& list : newsListTickerLists()) {
        pair("PrambleName", list.name);
        pair("PrambleCode", list.code);
    }
    pair("PrambleSrc", "Empty Source");
    pair("PrambleSrcCode", "SRC-EMPTY");
    return reply + "|";
}

std::string NewsListServices::answerSortItemsRequest(const std::string& body) {
    if (body != "20|") return "1|Bad sort request|";
    static const char* const items[][2] = {{"BEST", "Best Performers"}, {"WORST", "Worst Performers"}, {"CHG", "Percent Change"},
                                           {"ABC", "Alphabetical"},     {"FLOW", "Story Flow"},        {"ACTIVE", "Most Active"},
                                           {"DATE", "Date"}};
    std::string reply = "0";
    for (const auto& item : items) reply += "|CODE|" + newsListCounted(item[0]) + "|DESC|" + newsListCounted(item[1]);
    return reply + "|";
}

void NewsListServices::setMode(NewsServices::Mode mode) {
    std::lock_guard lock(newsListMutex_);
    mode_ = mode;
}

std::vector<std::string> NewsListServices::listRequests() const {
    std::lock_guard lock(newsListMutex_);
    return listRequests_;
}

}  // namespace testgateway
