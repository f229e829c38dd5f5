#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One question to the JSON autocomplete service: the typed text, the search context ("FON": the
// people directory, ...), and optionally a limit, a section filter and extra record fields wanted.
class F2MobAutoCQuery {
public:
    // initWithQueryString:context:cacheTime: (cacheTime is kept, not sent; 0 by default).
    static std::shared_ptr<F2MobAutoCQuery> create(std::optional<std::string> queryString,
                                                   std::optional<std::string> context, std::int32_t cacheTime = 0);

    const std::optional<std::string>& queryString() const { return queryString_; }
    const std::optional<std::string>& context() const { return context_; }
    std::int32_t cacheTTL() const { return cacheTTL_; }
    // None or below 1: no limit.
    const std::optional<std::int64_t>& maxResults() const { return maxResults_; }
    void setMaxResults(std::optional<std::int64_t> maxResults) { maxResults_ = maxResults; }
    const std::optional<std::string>& sectionFilter() const { return sectionFilter_; }
    void setSectionFilter(std::optional<std::string> filter) { sectionFilter_ = std::move(filter); }
    // None until the first addExtraKey.
    const std::optional<std::vector<std::string>>& extraKeys() const { return extraKeys_; }
    void addExtraKey(std::string key);

    // {"autocompleteRequest": {"queryString", "context", "maxResults" (the limit, or "" for none),
    // "sectionFilter" (when set), "extraKeys" (when any)}} as compact JSON.
    std::string requestString() const;
    std::vector<std::uint8_t> requestData() const;

    struct Passkey;
    F2MobAutoCQuery(const Passkey&, std::optional<std::string> queryString, std::optional<std::string> context,
                    std::int32_t cacheTime);

private:
    std::optional<std::string> queryString_;
    std::optional<std::string> context_;
    std::int32_t cacheTTL_ = 0;
    std::optional<std::int64_t> maxResults_;
    std::optional<std::string> sectionFilter_;
    std::optional<std::vector<std::string>> extraKeys_;
};

struct F2MobAutoCQuery::Passkey {
private:
    Passkey() = default;
    friend class F2MobAutoCQuery;
};
