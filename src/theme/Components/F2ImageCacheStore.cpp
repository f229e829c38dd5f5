#include "src/theme/Components/F2ImageCacheStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/Image.h"
#include "src/foundation/logging/KXConsole.h"

std::string F2ImageCacheStore::keyText(const platform::Value& key) { return key.description(); }

std::size_t F2ImageCacheStore::imageCost(const platform::ui::Image& image) {
    platform::ui::Size size = image.size();
    return static_cast<std::size_t>(std::floor(size.width * size.height * image.scale()));
}

void F2ImageCacheStore::putStrong(const std::string& key, const std::shared_ptr<platform::ui::Image>& image) {
    removeStrong(key);
    std::size_t cost = imageCost(*image);
    m_imageCache[key] = Strong{image, cost};
    m_order.push_back(key);
    m_totalCost += cost;
    while (m_totalCost > kTotalCostLimit && !m_order.empty()) removeStrong(m_order.front());
}

void F2ImageCacheStore::removeStrong(const std::string& key) {
    auto found = m_imageCache.find(key);
    if (found == m_imageCache.end()) return;
    m_totalCost -= found->second.cost;
    m_imageCache.erase(found);
    m_order.remove(key);
}

void F2ImageCacheStore::cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key,
                                   std::optional<platform::Date> expiresOn) {
    if (!image || key.isNull()) return;
    std::string text = keyText(key);
    putStrong(text, image);
    m_imageAllCurrent[text] = WeakRef{image, expiresOn};
}

void F2ImageCacheStore::cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key, double expiresAfter) {
    cacheImage(image, key, platform::Date::now().addingTimeInterval(expiresAfter));
}

std::shared_ptr<platform::ui::Image> F2ImageCacheStore::findImageForKey(const platform::Value& key) {
    if (key.isNull()) return nullptr;
    std::string text = keyText(key);
    auto found = m_imageAllCurrent.find(text);
    std::shared_ptr<platform::ui::Image> image = found == m_imageAllCurrent.end() ? nullptr : found->second.weakPointer.lock();
    if (!image) {
        ++m_cacheMisses;  // a dead entry stays until the next clean-up
        return nullptr;
    }
    if (found->second.expiresAfter && found->second.expiresAfter->secondsSince1970 <= platform::Date::now().secondsSince1970) {
        m_imageAllCurrent.erase(found);
        removeStrong(text);
        ++m_cacheMisses;
        return nullptr;
    }
    ++m_cacheHits;
    if (!m_imageCache.count(text)) putStrong(text, image);
    return image;
}

void F2ImageCacheStore::clearCache() {
    ++m_cacheCleanups;
    m_imageCache.clear();
    m_order.clear();
    m_totalCost = 0;
    int removed = 0;
    int expired = 0;
    const double now = platform::Date::now().secondsSince1970;
    for (auto entry = m_imageAllCurrent.begin(); entry != m_imageAllCurrent.end();) {
        bool isExpired = entry->second.expiresAfter && entry->second.expiresAfter->secondsSince1970 <= now;
        if (entry->second.weakPointer.expired() || isExpired) {
            ++removed;
            if (isExpired) ++expired;
            entry = m_imageAllCurrent.erase(entry);
        } else {
            ++entry;
        }
    }
    KXLOG_DEBUG(KXConsoleCategory::FRAMEWORK, "Flushing cache (Hit ratio: %.2f%%, Images still alive: %d, Dead Images: %d [%d have expired])",
                hitRatio(), static_cast<int>(m_imageAllCurrent.size()), removed, expired);
}

double F2ImageCacheStore::hitRatio() const {
    std::uint32_t total = m_cacheHits + m_cacheMisses;
    return total == 0 ? 0.0 : static_cast<double>(m_cacheHits) * 100.0 / total;
}

bool F2ImageCacheStore::isStronglyCached(const platform::Value& key) const { return m_imageCache.count(keyText(key)) > 0; }

std::string F2ImageCacheStore::description() const {
    std::string out = "Listing weak references:\n";
    const double now = platform::Date::now().secondsSince1970;
    for (const auto& [key, entry] : m_imageAllCurrent) {
        auto image = entry.weakPointer.lock();
        if (!image) continue;
        char line[160];
        std::snprintf(line, sizeof line, "( %p = { %.2f x %.2f @ %.2f} ), ", static_cast<const void*>(image.get()), image->size().width,
                      image->size().height, image->scale());
        std::string expiry = !entry.expiresAfter ? "never expires"
                             : entry.expiresAfter->secondsSince1970 <= now ? "expired"
                                                                            : "expires after " + platform::Value(*entry.expiresAfter).description();
        out += " - (" + key + ") => " + line + expiry + ", " + (m_imageCache.count(key) ? "cached" : "") + "\n";
    }
    return out;
}
