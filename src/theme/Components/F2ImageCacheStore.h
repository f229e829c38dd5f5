#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform::ui {
class Image;
}

// Images that are costly to make, by key (a number, a text, a small dictionary): each held weakly
// with an optional expiry, and the recently stored ones held strongly up to a total cost of
// 4,194,304 (points × points × scale). Main thread only.
class F2ImageCacheStore {
public:
    static constexpr std::size_t kTotalCostLimit = 0x400000;

    // Nothing happens without an image.
    void cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key,
                    std::optional<platform::Date> expiresOn = std::nullopt);
    void cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key, double expiresAfter);
    // The live, unexpired image of the key (counted as a hit), or none (a miss).
    std::shared_ptr<platform::ui::Image> findImageForKey(const platform::Value& key);
    // Empties the strong cache and drops dead and expired entries.
    void clearCache();

    // Hits × 100 ÷ (hits + misses); 0 before any lookup.
    double hitRatio() const;
    std::uint32_t cacheHits() const { return m_cacheHits; }
    std::uint32_t cacheMisses() const { return m_cacheMisses; }
    std::uint32_t cacheCleanups() const { return m_cacheCleanups; }
    std::size_t entryCount() const { return m_imageAllCurrent.size(); }
    bool isStronglyCached(const platform::Value& key) const;
    std::size_t totalCost() const { return m_totalCost; }
    // ⌊width × height × scale⌋, sizes in points.
    static std::size_t imageCost(const platform::ui::Image& image);
    std::string description() const;

private:
    struct WeakRef {
        std::weak_ptr<platform::ui::Image> weakPointer;
        std::optional<platform::Date> expiresAfter;
        platform::Value key;  // as given, for the listing
    };
    struct Strong {
        std::shared_ptr<platform::ui::Image> image;
        std::size_t cost = 0;
    };
    // Equal texts for equal keys only (by kind and value).
    static std::string keyText(const platform::Value& key);
    void putStrong(const std::string& key, const std::shared_ptr<platform::ui::Image>& image);
    void removeStrong(const std::string& key);

    // The strong cache: least recently stored first.
    std::list<std::string> m_order;
    std::map<std::string, Strong> m_imageCache;
    std::size_t m_totalCost = 0;
    std::map<std::string, WeakRef> m_imageAllCurrent;
    std::uint32_t m_cacheHits = 0;
    std::uint32_t m_cacheMisses = 0;
    std::uint32_t m_cacheCleanups = 0;
};
