#include "src/news/ui/HeadlineList/Views/F2NewsHeadlineBadge.h"

#include "platform/ui/Image.h"

std::shared_ptr<platform::ui::Image> F2NewsHeadlineBadgeImage(bool isKestrolanExclusive, bool isMarketMover) {
    if (isMarketMover) return platform::ui::Image::named("news_kx_story_badge_green.png");
    if (isKestrolanExclusive) return platform::ui::Image::named("news_kx_story_badge.png");
    return nullptr;
}
