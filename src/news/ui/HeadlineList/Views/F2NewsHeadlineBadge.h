#pragma once

#include <memory>

namespace platform::ui {
class Image;
}

// The story badge of the headline rows: green for a market-moving story, else the standard badge
// for an exclusive of the service's own brand, else none (market mover wins).
std::shared_ptr<platform::ui::Image> F2NewsHeadlineBadgeImage(bool isKestrolanExclusive, bool isMarketMover);
// The badge of a selected row, whichever badge shows.
std::shared_ptr<platform::ui::Image> F2NewsHeadlineBadgeHighlightedImage();
