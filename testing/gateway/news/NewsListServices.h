#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/gateway/news/NewsServices.h"

namespace testgateway {

class MarketDataLockServices;
class ResearchServices;
class SharedRequestServices;
class TestGateway;

// The demo news lists over the demo corpus of docs/news.md:
// - application 71 (JSON): "TopPageRequest", "SectionRequest", "NewsSqrlRequest",
//   "NewsFunctionRequest", "MostReadRequest", "BookmarkRequest", "MissedRequest",
//   "SortedCompanyDataRequest", "PageGroupRequest" ("MY_PAGES": the two custom pages) and
//   "TopCategoriesRequest" (a tree with spacers; parents selectable when asked), with the server rules of docs/news.md (paging by "lastHeadline"
//   and "isComplete", filters echoed, "readStatus" from the user's mark-as-read, bookmarks from
//   application 70's set, recently read in reading order, missed = unread of the corpus's last
//   day, most read per range, companies by sort type, prices only while the user's market data is
//   not locked); errors as {"ErrorResponse":{"code":12|17|19|20|22,"message":...}};
// - application 134, function 101: the ticker lists of an application as list-service pairs;
// - application 70 (registered with the shared services' dispatcher): function 20, the
//   ticker-list sort items; functions 5, 10 (most read: "MOST_READ", "MNI", "MCN") and 21
//   (missed: "MIS"), the older multi-search: a TOP list as "0|inckzx|<n>|..." of the corpus's top
//   stories, anything else as the tagged reply ("NUMHEADLINES", "SQRL", a company block for a
//   "COMPANY" criterion of a ticker-list company, then per story "SUID", "WIRE", "HEADLINE",
//   "DATETIME", "WEB", "BEST", "READ" from the user's mark-as-read, "TICKER"; research ("ENCID")
//   adds "DOCID", "BROKER", "RATING", "WIRENUM", "PAGES", "ANALYST"); "1|Bad multi-search
//   request" for a body that does not parse or a function that does not fit the mnemonic,
//   "17|Invalid search term" for a keyword holding INVALID.
// - application 71 "SavedSearchRequest": the user's terminal saved searches as
//   {"SavedSearchResponse":{"savedSearches":[{"name","description"}...]}} (by default "OIL" and
//   "TECH"; per user by setTerminalSavedSearches); setSavedSearchMode answers malformed (no
//   "SavedSearchResponse") or never.
// Scripting: setMode as for the story services, on all of them.
class NewsListServices : public std::enable_shared_from_this<NewsListServices> {
public:
    static constexpr std::int32_t kListApplicationId = 71;
    static constexpr std::int32_t kListItemsApplicationId = 134;
    static constexpr int kListItemsFunctionId = 101;
    static constexpr int kSortItemsFunctionId = 20;
    static constexpr int kMultiSearchFunctionId = 5;
    static constexpr int kMultiSearchMostReadFunctionId = 10;
    static constexpr int kMultiSearchMissedFunctionId = 21;
    // The newest story of the corpus (the demo "now" of the missed list): 2026-12-18T09:30:00Z.
    static constexpr std::int64_t kCorpusNewest = 1797586200;

    // Installs the handlers; every collaborator is held weakly and may be none (no reads, no
    // bookmarks, prices always).
    static std::shared_ptr<NewsListServices> install(TestGateway& gateway, const std::shared_ptr<NewsServices>& stories,
                                                     const std::shared_ptr<SharedRequestServices>& shared,
                                                     const std::shared_ptr<MarketDataLockServices>& marketDataLock);
    static std::shared_ptr<NewsListServices> create(const std::shared_ptr<NewsServices>& stories,
                                                    const std::shared_ptr<SharedRequestServices>& shared,
                                                    const std::shared_ptr<MarketDataLockServices>& marketDataLock);

    void setMode(NewsServices::Mode mode);
    enum class SavedSearchMode { Answer, Malformed, Silent };
    void setSavedSearchMode(SavedSearchMode mode);
    // The user's terminal saved searches: name and description pairs, in order.
    void setTerminalSavedSearches(const std::string& user, std::vector<std::pair<std::string, std::string>> searches);
    // Bodies received on application 71, in order of arrival.
    std::vector<std::string> listRequests() const;
    // Multi-search bodies received on application 70, in order of arrival.
    std::vector<std::string> multiSearchRequests() const;
    // Research searches ("ENCID") go to these services while they live (else the corpus answers).
    void setResearchServices(const std::shared_ptr<ResearchServices>& research);

    // The answers (for the handlers and the fuzz seeds).
    std::string answerListRequest(const std::string& body, const std::string& user) const;
    std::string answerMultiSearchRequest(const std::string& body, const std::string& user) const;
    static std::string answerListItemsRequest(const std::string& body);
    // The headline the lists give a story of the corpus; empty for any other story.
    static std::string corpusHeadline(const std::string& suid);
    static std::string answerSortItemsRequest(const std::string& body);

    struct Passkey;
    explicit NewsListServices(const Passkey&);

private:
    std::weak_ptr<NewsServices> stories_;
    std::weak_ptr<SharedRequestServices> shared_;
    std::weak_ptr<MarketDataLockServices> marketDataLock_;
    std::weak_ptr<ResearchServices> research_;  // set before the gateway starts
    mutable std::mutex newsListMutex_;  // guards the three fields below
    NewsServices::Mode mode_ = NewsServices::Mode::Answer;
    std::vector<std::string> listRequests_;
    std::vector<std::string> multiSearchRequests_;
    SavedSearchMode savedSearchMode_ = SavedSearchMode::Answer;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> terminalSavedSearches_;
};

}  // namespace testgateway
