#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/dataservices/Pramble/PrambleLazyCoreDelegate.h"
#include "src/dataservices/Pramble/PramblePair.h"

class F2DataRequester;
class F2PrambleItem;
class PrambleFullCoreDelegate;

// Loads every source's headers: after each sources reply it asks for the headers of every source
// and announces `prambleFullCoreDidGetEverything` once all have answered or failed. A sources reply
// without sources, or a failed sources request, is announced at once (the latter with failed
// requests), so a caller never waits for ever.
class PrambleFullCore : public PrambleLazyCoreDelegate, public std::enable_shared_from_this<PrambleFullCore> {
public:
    static std::shared_ptr<PrambleFullCore> create(std::shared_ptr<F2DataRequester> requester, std::weak_ptr<PrambleFullCoreDelegate> delegate,
                                                   unsigned appName);

    void refreshEverything(bool allowCached);
    bool hasSources() const;
    std::optional<std::vector<PramblePair>> sources() const;
    std::optional<std::vector<PramblePair>> headersForSource(const std::string& source) const;
    std::vector<std::shared_ptr<F2PrambleItem>> sourcesAsPrambleItemsFilteringEmptySources(bool filter) const;
    // Whether a header request (or the sources request) failed since the last sources reply.
    bool hasFailedRequests() const;

    void prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) override;
    void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool allowCached) override;
    void prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) override;
    void prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) override;

private:
    PrambleFullCore() = default;
    // Removes a pending source; true when that emptied the pending set.
    bool finishSource(const std::string& source, bool failed);
    void announce();

    std::shared_ptr<PrambleLazyCore> m_core;
    std::weak_ptr<PrambleFullCoreDelegate> m_delegate;
    mutable std::mutex requestsMutex_;  // guards the pending and failed sets
    std::set<std::string> m_pendingHeaderRequests;
    std::set<std::string> m_failedHeaderRequests;
};
