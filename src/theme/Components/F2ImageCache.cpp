/*
 * Puts key schemes for contact photos and document icons on top of one shared store. Contacts
 * become integer keys and document icons prefixed texts, so neither can hit the other's entries.
 * Document icons are drawn on a miss and stored without an expiry, while contact photos are only
 * stored and looked up here.
 */
#include "src/theme/Components/F2ImageCache.h"

#include "platform/app/Application.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2ImageCache> F2ImageCache::sharedCache() {
    static const std::shared_ptr<F2ImageCache> shared = [] {
        std::shared_ptr<F2ImageCache> cache(new F2ImageCache());
        // The observer's closure holds the cache weakly, so the registration kept in
        // m_memoryWarning does not own the object that owns it.
        std::weak_ptr<F2ImageCache> weakCache = cache;
        cache->m_memoryWarning = platform::NotificationCenter::defaultCenter().addObserver(
            platform::Application::kDidReceiveMemoryWarningNotification, [weakCache](const platform::Notification&) {
                if (auto self = weakCache.lock()) self->applicationDidReceiveMemoryWarning();
            });
        return cache;
    }();
    return shared;
}

std::shared_ptr<platform::ui::Image> F2ImageCache::findCachedContactsImage(std::uint64_t contact) {
    if (contact == 0) return nullptr;
    // Must convert the id just as cacheContactsImage does, or stored photos would not be found.
    // Contact 5 sits under the plain integer key 5, which findCachedImage reaches too.
    return m_store.findImageForKey(static_cast<std::int64_t>(contact));
}

void F2ImageCache::cacheContactsImage(const std::shared_ptr<platform::ui::Image>& image, std::uint64_t contact) {
    if (contact == 0) return;
    m_store.cacheImage(image, static_cast<std::int64_t>(contact), kContactImageLifetime);
}

std::shared_ptr<platform::ui::Image> F2ImageCache::documentImageWithBackground(const std::shared_ptr<platform::ui::Image>& background,
                                                                               const std::string& extension,
                                                                               const platform::ui::Color& textColor) {
    if (!background) return nullptr;
    platform::ui::Size size = background->size();
    // The size is in points; the screen's scale gives the bitmap enough pixels to stay sharp.
    auto context = platform::ui::GraphicsContext::createBitmap(size, platform::ui::Screen::main().scale());
    context->drawImage(*background, platform::ui::Point{0, 0});
    // Falls back to the system font at the same size when the theme font is not available.
    platform::ui::TextLayout layout(extension, UIFontF2Theme::F2kestrolanUnicodeI(10).value_or(platform::ui::Font::systemFont(10)), textColor);
    layout.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    layout.setMaxLines(1);
    layout.setMaxWidth(size.width - 4);
    // Measured after the limits are set, so a long extension counts at its truncated width. On a
    // page 30 wide the text may take 26, and a text of 20 starts at x 5.
    double width = layout.size().width;
    // The label's line starts 24 points down, in the empty lower part of the page; the text is
    // drawn at its own size, so aligning its centre to a shrunk line moves nothing.
    layout.draw(*context, {(size.width - width) / 2, 24});
    return context->makeImage();
}

std::shared_ptr<platform::ui::Image> F2ImageCache::documentImageWithExtension(const std::string& extension) {
    platform::Value key("documentImageWithExtension_" + extension);
    if (auto cached = m_store.findImageForKey(key)) return cached;
    auto image = documentImageWithBackground(platform::ui::Image::named("research_document.png"), extension, UIColorF2Theme::colorWithHex(0x4A90D3));
    // If the background picture is missing, image is null and the store ignores it, so the next
    // call tries again.
    m_store.cacheImage(image, key);
    return image;
}

std::shared_ptr<platform::ui::Image> F2ImageCache::documentHighlightedImageWithExtension(const std::string& extension) {
    // Its own prefix keeps the highlighted icon of an extension apart from the normal one.
    platform::Value key("documentHighlightedImageWithExtension_" + extension);
    if (auto cached = m_store.findImageForKey(key)) return cached;
    auto image = documentImageWithBackground(platform::ui::Image::named("research_document_highlighted.png"), extension,
                                             platform::ui::Color::black());
    m_store.cacheImage(image, key);
    return image;
}
