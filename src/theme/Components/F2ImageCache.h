#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "src/theme/Components/F2ImageCacheStore.h"

namespace platform::ui {
class Image;
struct Color;
}

// The process's one image cache: contact photos (600 s), tinted and faded icons, document icons
// labelled with a file extension. A memory warning empties its strong part. Main thread only.
class F2ImageCache {
public:
    static std::shared_ptr<F2ImageCache> sharedCache();

    F2ImageCacheStore& imageCacheStore() { return m_store; }
    std::shared_ptr<platform::ui::Image> findCachedImage(const platform::Value& key) { return m_store.findImageForKey(key); }
    void cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key) { m_store.cacheImage(image, key); }
    void cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key, double expiresAfter) {
        m_store.cacheImage(image, key, expiresAfter);
    }
    void cacheImage(const std::shared_ptr<platform::ui::Image>& image, const platform::Value& key, platform::Date expiresOn) {
        m_store.cacheImage(image, key, std::optional<platform::Date>(expiresOn));
    }
    // None (and no lookup counted) for contact 0.
    std::shared_ptr<platform::ui::Image> findCachedContactsImage(std::uint64_t contact);
    // Ignored for contact 0; kept for 600 s.
    void cacheContactsImage(const std::shared_ptr<platform::ui::Image>& image, std::uint64_t contact);
    void applicationDidReceiveMemoryWarning() { m_store.clearCache(); }

    // The research document icon with the extension written on it (and its highlighted form).
    std::shared_ptr<platform::ui::Image> documentImageWithExtension(const std::string& extension);
    std::shared_ptr<platform::ui::Image> documentHighlightedImageWithExtension(const std::string& extension);
    static std::shared_ptr<platform::ui::Image> documentImageWithBackground(const std::shared_ptr<platform::ui::Image>& background,
                                                                            const std::string& extension, const platform::ui::Color& textColor);

    static constexpr double kContactImageLifetime = 600;

private:
    F2ImageCache() = default;
    F2ImageCacheStore m_store;
    platform::ObserverToken m_memoryWarning;
};
