#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

namespace platform::text {
class Regex;
}

// Compact JSON text (no whitespace, UTF-8 kept) as the lists write requests and stored values.
std::string F2MessageListsCompactJSON(const Json::Value& value);

// The parameters of one server search: a typed view of the request's JSON object. Setting a
// property to nothing removes its key, so the request carries only what was set.
class F2TarvoMsgBySearch {
public:
    F2TarvoMsgBySearch() : json_(Json::objectValue) {}
    explicit F2TarvoMsgBySearch(Json::Value json);

    const Json::Value& json() const { return json_; }

    std::optional<std::int64_t> owner() const { return integer("owner"); }
    void setOwner(std::optional<std::int64_t> v) { setInteger("owner", v); }
    std::optional<std::string> keywords() const;
    void setKeywords(std::optional<std::string> v);
    bool keywordsPartialMatch() const { return flag("keywordsPartialMatch"); }
    void setKeywordsPartialMatch(bool v) { setFlag("keywordsPartialMatch", v); }
    std::optional<std::int64_t> recipientOrSenderUuid() const;
    void setRecipientOrSenderUuid(std::optional<std::int64_t> v);
    std::optional<std::string> recipientOrSenderEmail() const;
    void setRecipientOrSenderEmail(std::optional<std::string> v);
    bool starredMessagesOnly() const { return flag("starredMessagesOnly"); }
    void setStarredMessagesOnly(bool v) { setFlag("starredMessagesOnly", v); }
    std::optional<std::int64_t> datesFrom() const { return integer("datesFrom"); }
    void setDatesFrom(std::optional<std::int64_t> v) { setInteger("datesFrom", v); }
    std::optional<std::int64_t> datesTo() const { return integer("datesTo"); }
    void setDatesTo(std::optional<std::int64_t> v) { setInteger("datesTo", v); }
    bool excludeIncoming() const { return flag("excludeIncoming"); }
    void setExcludeIncoming(bool v) { setFlag("excludeIncoming", v); }
    bool excludeOutgoing() const { return flag("excludeOutgoing"); }
    void setExcludeOutgoing(bool v) { setFlag("excludeOutgoing", v); }
    std::vector<std::string> excludeIncomingExceptByTag() const;
    void setExcludeIncomingExceptByTag(const std::vector<std::string>& tags);  // empty: removed
    bool excludeUnread() const { return flag("excludeUnread"); }
    void setExcludeUnread(bool v) { setFlag("excludeUnread", v); }
    bool excludeRead() const { return flag("excludeRead"); }
    void setExcludeRead(bool v) { setFlag("excludeRead", v); }
    std::optional<std::int64_t> resultsLimit() const { return integer("resultsLimit"); }
    void setResultsLimit(std::optional<std::int64_t> v) { setInteger("resultsLimit", v); }

private:
    std::optional<std::int64_t> integer(const char* key) const;
    void setInteger(const char* key, std::optional<std::int64_t> v);
    bool flag(const char* key) const;
    void setFlag(const char* key, bool v);  // false removes the key

    Json::Value json_;
};

// The words the user typed and, built once on first use, one expression per distinct word that
// finds it at the start of a word, ignoring case. Shared between threads once made. The texts they
// run over come from the server, so every expression runs under a work limit (a search that runs
// over it ends with platform::text::RegexError, which the filter takes for no match).
class F2MessageSearchPhrase {
public:
    static constexpr std::int32_t kWorkLimit = 200;  // ICU steps of about a millisecond

    using Ptr = std::shared_ptr<const F2MessageSearchPhrase>;
    explicit F2MessageSearchPhrase(std::string keywords) : keywords_(std::move(keywords)) {}
    static Ptr phraseWithKeywords(std::string keywords) { return std::make_shared<F2MessageSearchPhrase>(std::move(keywords)); }

    const std::string& keywords() const { return keywords_; }
    // Empty when the keywords hold no word.
    const std::vector<std::shared_ptr<platform::text::Regex>>& regularExpressions() const;
    // The distinct words, in order of first appearance.
    static std::vector<std::string> termsOfKeywords(const std::string& keywords);

private:
    const std::string keywords_;
    mutable std::once_flag built_;
    mutable std::vector<std::shared_ptr<platform::text::Regex>> expressions_;
};

enum F2MessageSearchSource : unsigned {
    F2MessageSearchSourceQuick = 0,   // the device only
    F2MessageSearchSourceServer = 1,  // the server too
};

// Where a search looks, and the parameters every request built under it starts from.
class F2MessageSearchPolicy {
public:
    using Ptr = std::shared_ptr<const F2MessageSearchPolicy>;
    explicit F2MessageSearchPolicy(unsigned source) : source_(source) {}
    static Ptr policyForQuickSearch(bool quick) {
        return std::make_shared<F2MessageSearchPolicy>(quick ? F2MessageSearchSourceQuick : F2MessageSearchSourceServer);
    }
    unsigned source() const { return source_; }
    const F2TarvoMsgBySearch& defaultSearchParams() const { return defaultSearchParams_; }

private:
    const unsigned source_;
    const F2TarvoMsgBySearch defaultSearchParams_;
};
