#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/dataservices/Pramble/PrambleLazyCoreDelegate.h"
#include "src/dataservices/Pramble/PramblePair.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2DataRequester;
class F2PrambleItem;

// A lazy core for many observers: each of its calls goes, on the main thread, to every observer
// (a `PrambleLazyCoreDelegate`) in the order they were added. Observers are held weakly, once each.
class PrambleLazyCoreWithObservers : public platform::Object, public PrambleLazyCoreDelegate {
public:
    static std::shared_ptr<PrambleLazyCoreWithObservers> create(std::shared_ptr<F2DataRequester> requester, unsigned appName);

    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer); }
    void removeObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.removeObserver(observer); }

    void refreshSources(bool allowCached);
    void refreshHeadersForSource(const std::string& source, bool allowCached);
    bool hasSources() const;
    bool hasHeadersForSource(const std::string& source) const;
    std::optional<std::vector<PramblePair>> sources() const;
    std::optional<std::vector<PramblePair>> headersForSource(const std::string& source) const;
    std::vector<std::shared_ptr<F2PrambleItem>> headersForSourceAsPrambleItems(const std::string& source) const;
    std::vector<std::shared_ptr<F2PrambleItem>> sourcesAsPrambleItemsFilteringEmptySources(bool filter) const;

    void prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) override;
    void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool allowCached) override;
    void prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) override;
    void prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) override;

private:
    PrambleLazyCoreWithObservers() = default;

    F2Observers m_observers;
    std::shared_ptr<PrambleLazyCore> m_core;
};
