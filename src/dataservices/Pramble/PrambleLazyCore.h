#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Pramble/PrambleCoreServiceDelegate.h"
#include "src/dataservices/Pramble/PramblePair.h"

class F2DataRequester;
class F2PrambleItem;
class PrambleCoreService;
class PrambleLazyCoreDelegate;

// Keeps the security-list service's sources and the headers asked for so far, converting replies
// on the requester's thread and telling its one delegate on the main queue, in reply order. The
// sources are replaced whole by each reply; headers per source until a later reply for it.
class PrambleLazyCore : public PrambleCoreServiceDelegate, public std::enable_shared_from_this<PrambleLazyCore> {
public:
    static std::shared_ptr<PrambleLazyCore> create(std::shared_ptr<F2DataRequester> requester, std::weak_ptr<PrambleLazyCoreDelegate> delegate,
                                                   unsigned appName);

    void refreshSources(bool allowCached);
    void refreshHeadersForSource(const std::string& source, bool allowCached);

    // True once the last sources reply held a source.
    bool hasSources() const { return m_hasSources.load(); }
    // Nothing before the first sources reply.
    std::optional<std::vector<PramblePair>> sources() const;
    bool hasHeadersForSource(const std::string& source) const;
    std::optional<std::vector<PramblePair>> headersForSource(const std::string& source) const;
    std::vector<std::shared_ptr<F2PrambleItem>> headersForSourceAsPrambleItems(const std::string& source) const;
    // Each source with its lists as children; with filtering, sources without lists are left out.
    std::vector<std::shared_ptr<F2PrambleItem>> sourcesAsPrambleItemsFilteringEmptySources(bool filter) const;

    // PrambleCoreServiceDelegate.
    void didGetSources(const platform::Value& sources, bool allowCached) override;
    void didGetHeaders(const platform::Value& headers, const std::string& source, bool allowCached) override;
    void didEncounterSourcesError(const std::string& error, int failCode) override;
    void didEncounterHeadersError(const std::string& error, int failCode, const std::string& source) override;

    // Logs "Error: …" unless the fail code is a transport failure (1) or no offline data (4).
    static void logError(const std::string& error, int failCode);

private:
    PrambleLazyCore() = default;

    std::shared_ptr<PrambleCoreService> m_service;
    std::weak_ptr<PrambleLazyCoreDelegate> m_delegate;
    std::atomic<bool> m_hasSources{false};
    mutable std::mutex sourcesMutex_;  // guards m_sources
    std::optional<std::vector<PramblePair>> m_sources;
    mutable std::mutex headersMutex_;  // guards m_headers
    std::map<std::string, std::vector<PramblePair>> m_headers;
};
