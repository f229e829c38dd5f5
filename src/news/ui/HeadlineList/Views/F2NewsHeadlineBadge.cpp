#include "src/news/ui/HeadlineList/Views/F2NewsHeadlineBadge.h"

#include "platform/ui/Image.h"

// The rows draw the small badges of the image folder. The bundle's top level holds the story
// page's wider badges under the same names (the page finds its pictures there), and a look-up by
// name alone finds those first.
std::shared_ptr<platform::ui::Image> F2NewsHeadlineBadgeImage(bool isKestrolanExclusive, bool isMarketMover) {
    if (isMarketMover) return platform::ui::Image::named("images/news_kx_story_badge_green.png");
    if (isKestrolanExclusive) return platform::ui::Image::named("images/news_kx_story_badge.png");
    return nullptr;
}

std::shared_ptr<platform::ui::Image> F2NewsHeadlineBadgeHighlightedImage() {
    return platform::ui::Image::named("images/news_kx_story_badge_highlighted.png");
}
