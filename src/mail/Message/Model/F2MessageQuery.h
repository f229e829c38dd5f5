#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageHeader.h"

// What a mailbox query asks of the message filter of the lists (the list filter implements it):
// the folder, the search phrase's keywords, the index terms its matcher can be answered by, and
// the evaluation of one header (options 3: a listing walk; 4: after an index search).
class F2MessageQueryFilter {
public:
    using IndexTerms = std::map<std::string, std::vector<std::string>>;  // term -> header index definitions
    static constexpr int kEvaluateListing = 3;
    static constexpr int kEvaluateAfterIndexSearch = 4;

    virtual ~F2MessageQueryFilter() = default;
    virtual F2MessageFolder::Ptr folder() const = 0;
    virtual std::string keywords() const { return {}; }
    virtual std::optional<IndexTerms> indexSearchPathsByTerm() const { return std::nullopt; }
    virtual bool evaluateMessage(const F2MessageHeader& header, int options) const = 0;
};

// The store's own filter: one folder of a mailbox (a tag folder holds the messages carrying its
// tag), optionally only unread messages, optionally keywords for the index.
class F2MessageFolderQueryFilter : public F2MessageQueryFilter {
public:
    F2MessageFolderQueryFilter(F2MessageFolder::Ptr folder, bool unreadOnly = false, std::string keywords = {})
        : folder_(std::move(folder)), unreadOnly_(unreadOnly), keywords_(std::move(keywords)) {}
    F2MessageFolder::Ptr folder() const override { return folder_; }
    std::string keywords() const override { return keywords_; }
    bool evaluateMessage(const F2MessageHeader& header, int options) const override;

private:
    const F2MessageFolder::Ptr folder_;
    const bool unreadOnly_;
    const std::string keywords_;
};

// One read of a mailbox: which messages (the filter), from where (exclusive start id; none: the
// newest end when `older`, else the oldest), which way, how many. A new query is empty, limit
// included: it returns nothing until its maker says how many it wants.
struct F2MessageQuery {
    std::shared_ptr<const F2MessageQueryFilter> filter;
    std::string startId;
    bool older = false;
    int limit = 0;
    std::string description() const;
};

// Unread messages per tag, and those newer than the user's last entry into each folder.
struct F2MessageMailboxCountResult {
    std::map<std::string, std::size_t> unreadCounts;
    std::map<std::string, std::size_t> tripCounts;
    std::map<std::string, std::int64_t> lastEnteringTimes;  // folder id -> seconds since 1970
};
