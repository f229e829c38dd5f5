/*
 * Keeps two maps under the same text keys: the weak one answers lookups and holds the expiry, the
 * strong one only keeps images alive. Storing fills both, and eviction by cost touches only the
 * strong one, so an evicted image is still found while somebody else holds it. Every strong key
 * also has a weak entry. m_imageCache, m_order and m_totalCost describe the same set and must
 * change together.
 */
#include "src/theme/Components/F2ImageCacheStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/Image.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// A number by its value: whole ones as integers, so that 5 and 5.0 write alike.
void writeNumber(double x, std::string& out) {
    char text[40];
    // The bound lies below 2^63 (about 9.22e18), so the cast cannot overflow; infinities and NaN
    // take the other branch.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e18) {
        std::snprintf(text, sizeof text, "i%lld;", static_cast<long long>(x));  // 0 and -0 alike
    } else {
        // %a writes the double exactly in hexadecimal, so two close fractions do not round to one
        // key.
        std::snprintf(text, sizeof text, "r%a;", x);
    }
    out += text;
}

// Writes `value` so that two keys give the same text exactly when they are equal values: each part
// carries its kind and texts their length, so the number 5 and the text "5" stay two keys, and no
// text can pass for the end of a dictionary. Numbers are equal by their value, as number objects
// are: 5, 5.0 and true-as-1 are one key.
void writeKey(const platform::Value& value, std::string& out) {
    // The text "5" becomes s1:5, while the number 5 becomes i5; and so stays a separate key.
    const auto bytes = [&out](char kind, const auto& text) {
        out += kind;
        out += std::to_string(text.size());
        out += ':';
        out.append(text.begin(), text.end());
    };
    switch (value.type()) {
        case platform::Value::Type::Null: out += 'n'; break;
        case platform::Value::Type::Bool: out += value.boolValue() ? "i1;" : "i0;"; break;
        // Integers as they are: a double would round those beyond 2^53.
        case platform::Value::Type::Integer: out += 'i' + std::to_string(value.intValue()) + ';'; break;
        case platform::Value::Type::Real: writeNumber(value.doubleValue(), out); break;
        case platform::Value::Type::String: bytes('s', *value.string()); break;
        case platform::Value::Type::Data: bytes('d', *value.data()); break;
        case platform::Value::Type::Date:
            // The leading t keeps a date apart from a number of the same seconds: ti5; against
            // i5;.
            out += 't';
            writeNumber(value.date()->secondsSince1970, out);
            break;
        case platform::Value::Type::Array:
            // An array of 1 and "a" becomes a2[i1;s1:a].
            out += 'a' + std::to_string(value.arrayPtr()->size()) + '[';
            for (const auto& item : *value.arrayPtr()) writeKey(item, out);
            out += ']';
            break;
        case platform::Value::Type::Dictionary:
            out += 'm' + std::to_string(value.dictionaryPtr()->size()) + '{';
            for (const auto& [name, item] : *value.dictionaryPtr()) {  // in key order
                bytes('s', name);
                writeKey(item, out);
            }
            out += '}';
            break;
    }
}

}  // namespace

std::string F2ImageCacheStore::keyText(const platform::Value& key) {
    std::string text;
    writeKey(key, text);
    return text;
}

std::size_t F2ImageCacheStore::imageCost(const platform::ui::Image& image) {
    platform::ui::Size size = image.size();
    // An image of 100 × 50 points at scale 2 costs 10,000, so 419 of that size fit within the
    // limit.
    return static_cast<std::size_t>(std::floor(size.width * size.height * image.scale()));
}

void F2ImageCacheStore::putStrong(const std::string& key, const std::shared_ptr<platform::ui::Image>& image) {
    // Storing a key again must first take out its old cost and its place in the order, or both
    // would count twice. It also makes the key the newest.
    removeStrong(key);
    std::size_t cost = imageCost(*image);
    m_imageCache[key] = Strong{image, cost};
    m_order.push_back(key);
    // The new cost is added before the loop evicts from the oldest end, and the new image itself
    // can go last: one costing 5,000,000 empties the strong cache and then lives only as long as
    // others hold it.
    m_totalCost += cost;
    while (m_totalCost > kTotalCostLimit && !m_order.empty()) removeStrong(m_order.front());
}

void F2ImageCacheStore::removeStrong(const std::string& key) {
    auto found = m_imageCache.find(key);
    if (found == m_imageCache.end()) return;
    // Subtracts the cost recorded at storing, so the total returns to exactly what it was; read it
    // before the erase ends the iterator.
    m_totalCost -= found->second.cost;
    m_imageCache.erase(found);
    m_order.remove(key);
}

void F2ImageCacheStore::cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key,
                                   std::optional<platform::Date> expiresOn) {
    if (!image || key.isNull()) return;
    std::string text = keyText(key);
    putStrong(text, image);
    // Replaces the whole entry, so storing again without a date also lifts an earlier expiry.
    m_imageAllCurrent[text] = WeakRef{image, expiresOn, key};
}

void F2ImageCacheStore::cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key, double expiresAfter) {
    // Stored at second 1,000 with 600, the image expires at second 1,600. Zero or less makes it
    // expired at once.
    cacheImage(image, key, platform::Date::now().addingTimeInterval(expiresAfter));
}

std::shared_ptr<platform::ui::Image> F2ImageCacheStore::findImageForKey(const platform::Value& key) {
    if (key.isNull()) return nullptr;
    std::string text = keyText(key);
    auto found = m_imageAllCurrent.find(text);
    // The locked pointer keeps the image alive for the rest of the lookup, even if the strong
    // entry goes.
    std::shared_ptr<platform::ui::Image> image = found == m_imageAllCurrent.end() ? nullptr : found->second.weakPointer.lock();
    if (!image) {
        ++m_cacheMisses;  // a dead entry stays until the next clean-up
        return nullptr;
    }
    // The moment of expiry itself already counts as expired. The entry then leaves both maps, so a
    // later clean-up does not meet it again.
    if (found->second.expiresAfter && found->second.expiresAfter->secondsSince1970 <= platform::Date::now().secondsSince1970) {
        m_imageAllCurrent.erase(found);
        removeStrong(text);
        ++m_cacheMisses;
        return nullptr;
    }
    ++m_cacheHits;
    // A live image that had been evicted becomes strong again as the newest. One that is still
    // strong keeps its place, so the order follows storing and not use.
    if (!m_imageCache.count(text)) putStrong(text, image);
    return image;
}

void F2ImageCacheStore::clearCache() {
    ++m_cacheCleanups;
    // The strong holds must go before the walk below: images that only this cache kept die here,
    // and their weak entries then show as expired.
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
            // An expired entry counts in both numbers, even when its image is still held
            // elsewhere.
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
    // 3 hits and 1 miss give 75. Clean-ups leave the counters alone, so the ratio covers the
    // store's whole life.
    return total == 0 ? 0.0 : static_cast<double>(m_cacheHits) * 100.0 / total;
}

bool F2ImageCacheStore::isStronglyCached(const platform::Value& key) const { return m_imageCache.count(keyText(key)) > 0; }

std::string F2ImageCacheStore::description() const {
    std::string out = "Listing weak references:\n";
    const double now = platform::Date::now().secondsSince1970;
    for (const auto& [key, entry] : m_imageAllCurrent) {
        auto image = entry.weakPointer.lock();
        // Dead entries are left out of the listing, though entryCount() still includes them until
        // they are cleaned up.
        if (!image) continue;
        char line[160];
        std::snprintf(line, sizeof line, "( %p = { %.2f x %.2f @ %.2f} ), ", static_cast<const void*>(image.get()), image->size().width,
                      image->size().height, image->scale());
        std::string expiry = !entry.expiresAfter ? "never expires"
                             : entry.expiresAfter->secondsSince1970 <= now ? "expired"
                                                                            : "expires after " + platform::Value(*entry.expiresAfter).description();
        out += " - (" + entry.key.description() + ") => " + line + expiry + ", " + (m_imageCache.count(key) ? "cached" : "") +
               "\n";
    }
    return out;
}
