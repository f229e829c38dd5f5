#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/news/news/NewsArticleType.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

class ByteArrayTokenizer;
class F2NewsArticleSummary;

namespace F2::News {

// A company value of this prefix is an index: "EQUITYINDEX:SPX" is sent as "SPX Index".
inline constexpr const char* EQUITY_INDEX = "EQUITYINDEX:";

// An older headline list: a mnemonic type, a query of criteria ("KEYWORDS:" → values) and a
// wanted count, sent as the '|'-delimited multi-search on application 70 (function 10 for READ,
// MNI and MCN, 21 for MIS, 5 otherwise). Cachable, stale after 300 s.
class NewsHeadlinesRequest : public Request, public std::enable_shared_from_this<NewsHeadlinesRequest> {
public:
    using Query = std::map<std::string, std::vector<std::string>>;
    static constexpr int APP_ID = 70;

    static std::shared_ptr<NewsHeadlinesRequest> createMultiSearchRequest(NewsArticleType type, Query query,
                                                                          std::uint32_t count);
    // Each key with the strings of its array (other elements skipped); a value that is no
    // dictionary gives an empty query.
    static Query queryFromQueryDictionary(const platform::Value& dictionary);
    static platform::Value queryDictionaryFromQuery(const Query& query);

    NewsArticleType getType() const { return m_type; }
    const Query& getQuery() const { return m_query; }
    std::uint32_t getCount() const { return m_count; }

    // The body text (function id first).
    std::string multiSearchBody() const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    std::shared_ptr<const ServerRequest> getMultiSearchServerRequest(const std::string& serverType) const;
    int cacheRefreshTime() const override { return 300; }
    bool responseObjectMemoryCachable() const override { return true; }

private:
    NewsHeadlinesRequest(NewsArticleType type, Query query, std::uint32_t count)
        : m_type(type), m_query(std::move(query)), m_count(count) {}

    NewsArticleType m_type;
    Query m_query;
    std::uint32_t m_count;
};

// The tagged reply of a multi-search (or the counted reply of a TOP list): older article
// summaries in reply order and the query the service ran. A non-zero status or a reply cut short
// raises BackendErrorException.
class NewsHeadlinesResponse : public Response {
public:
    explicit NewsHeadlinesResponse(std::shared_ptr<const Request> request);
    ~NewsHeadlinesResponse() override;

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    void processResponse(ByteArrayTokenizer& tokenizer);
    void processResponseTop(ByteArrayTokenizer& tokenizer);
    // Latest first when the user default "sortNewsKey" is 1.
    void sortHeadlines();
    std::shared_ptr<const NewsHeadlinesRequest> getNewsHeadlinesRequest() const;

    std::vector<std::shared_ptr<F2NewsArticleSummary>> headlines;
    std::string sqrl;

private:
    NewsArticleType requestType() const;
};

}  // namespace F2::News
