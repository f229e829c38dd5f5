#include "src/dataservices/Pramble/PrambleLazyCore.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleCoreService.h"
#include "src/dataservices/Pramble/PrambleLazyCoreDelegate.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

std::vector<PramblePair> pramblePairs(const platform::Value& items, const char* nameKey, const char* codeKey) {
    std::vector<PramblePair> pairs;
    if (const auto* array = items.arrayPtr()) {
        for (const auto& item : *array) pairs.emplace_back(item[nameKey].stringValue(), item[codeKey].stringValue());
    }
    return pairs;
}

}  // namespace

std::shared_ptr<PrambleLazyCore> PrambleLazyCore::create(std::shared_ptr<F2DataRequester> requester,
                                                         std::weak_ptr<PrambleLazyCoreDelegate> delegate, unsigned appName) {
    std::shared_ptr<PrambleLazyCore> core(new PrambleLazyCore());
    core->m_delegate = std::move(delegate);
    core->m_service = PrambleCoreService::create(std::move(requester), core, PrambleAppName::stringFromAppName(appName));
    return core;
}

void PrambleLazyCore::refreshSources(bool allowCached) { m_service->requestSources(allowCached); }

void PrambleLazyCore::refreshHeadersForSource(const std::string& source, bool allowCached) {
    m_service->requestHeadersForSource(source, allowCached);
}

std::optional<std::vector<PramblePair>> PrambleLazyCore::sources() const {
    std::lock_guard lock(sourcesMutex_);
    return m_sources;
}

bool PrambleLazyCore::hasHeadersForSource(const std::string& source) const {
    std::lock_guard lock(headersMutex_);
    return m_headers.count(source) > 0;
}

std::optional<std::vector<PramblePair>> PrambleLazyCore::headersForSource(const std::string& source) const {
    std::lock_guard lock(headersMutex_);
    auto found = m_headers.find(source);
    if (found == m_headers.end()) return std::nullopt;
    return found->second;
}

std::vector<std::shared_ptr<F2PrambleItem>> PrambleLazyCore::headersForSourceAsPrambleItems(const std::string& source) const {
    std::vector<std::shared_ptr<F2PrambleItem>> items;
    for (const auto& header : headersForSource(source).value_or(std::vector<PramblePair>{})) {
        items.push_back(F2PrambleItem::itemWithName(header.name(), header.code()));
    }
    return items;
}

std::vector<std::shared_ptr<F2PrambleItem>> PrambleLazyCore::sourcesAsPrambleItemsFilteringEmptySources(bool filter) const {
    std::vector<std::shared_ptr<F2PrambleItem>> result;
    for (const auto& source : sources().value_or(std::vector<PramblePair>{})) {
        auto headers = headersForSource(source.code());
        if (filter && (!headers || headers->empty())) continue;
        auto item = F2PrambleItem::itemWithName(source.name(), source.code());
        for (const auto& header : headers.value_or(std::vector<PramblePair>{})) {
            item->addChildItem(F2PrambleItem::itemWithName(header.name(), header.code()));
        }
        result.push_back(std::move(item));
    }
    return result;
}

void PrambleLazyCore::didGetSources(const platform::Value& sources, bool allowCached) {
    auto pairs = pramblePairs(sources, "label", "source");
    m_hasSources.store(!pairs.empty());
    {
        std::lock_guard lock(sourcesMutex_);
        m_sources = std::move(pairs);
    }
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self, allowCached] {
        if (auto delegate = self->m_delegate.lock()) delegate->prambleLazyCoreDidGetSources(*self, allowCached);
    });
}

void PrambleLazyCore::didGetHeaders(const platform::Value& headers, const std::string& source, bool allowCached) {
    if (!source.empty()) {
        auto pairs = pramblePairs(headers, "name", "lid");
        std::lock_guard lock(headersMutex_);
        m_headers[source] = std::move(pairs);
    }
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self, source, allowCached] {
        if (auto delegate = self->m_delegate.lock()) delegate->prambleLazyCoreDidGetHeadersForSource(*self, source, allowCached);
    });
}

void PrambleLazyCore::didEncounterSourcesError(const std::string& error, int failCode) {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self] {
        if (auto delegate = self->m_delegate.lock()) delegate->prambleLazyCoreDidFailToGetSources(*self);
    });
    logError(error, failCode);
}

void PrambleLazyCore::didEncounterHeadersError(const std::string& error, int failCode, const std::string& source) {
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self, source] {
        if (auto delegate = self->m_delegate.lock()) delegate->prambleLazyCoreDidFailToGetHeadersForSource(*self, source);
    });
    logError(error, failCode);
}

void PrambleLazyCore::logError(const std::string& error, int failCode) {
    if (failCode == 1 || failCode == 4) return;
    KXLOG_WARN(KXConsoleCategory::PRAMBLE, "Error: %s", error.c_str());
}
