/*
 * Keeps a layer's content as a grid of bitmap tiles, each keyed by column and row and drawn
 * through the delegate. tilesMeeting turns a rectangle into keys and tileRect turns a key back
 * into a rectangle, so both must use the same origin and tile size. Drawing on screen fills gaps
 * at once, while background jobs fill them ahead and ask for a redisplay on the main queue. Both
 * paths share tiles_ under tilesMutex_, which is never held while the delegate draws.
 */
#include "platform/ui/TiledLayer.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace platform::ui {

struct TiledLayer::Tile {
    // Null in an entry that drawTilesInBackground has made and whose first picture is not stored
    // yet.
    std::shared_ptr<Image> image;
    // A background job remembers this number when it is queued and stores its picture only if the
    // number is still the same.
    std::uint64_t version = 0;  // raised by every invalidation
    bool valid = false;
};

std::shared_ptr<TiledLayer> TiledLayer::create() { return std::make_shared<TiledLayer>(); }

TiledLayer::TiledLayer() = default;
// Defaulted here, where Tile is complete: destroying the map needs its definition, which the
// header lacks.
TiledLayer::~TiledLayer() = default;

// A size below 1 in either direction is ignored. A real change drops all tiles, since the same key
// now stands for another rectangle.
void TiledLayer::setTileSize(Size pixels) {
    if (pixels.width < 1 || pixels.height < 1 || pixels == tileSize_) return;
    tileSize_ = pixels;
    std::lock_guard lock(tilesMutex_);
    tiles_.clear();
}

void TiledLayer::setDelegate(std::weak_ptr<TiledLayerDelegate> delegate) { delegate_ = std::move(delegate); }

// Tile size in layer points: 256 pixels at scale 2 give 128 points. A scale of 0 or less counts as
// 1, as it does where the bitmaps are made, so the two agree.
Size TiledLayer::tilePoints() const {
    const double scale = contentsScale() > 0 ? contentsScale() : 1;
    return {tileSize_.width / scale, tileSize_.height / scale};
}

// Takes no lock, so callers may hold tilesMutex_. Keys come row by row.
std::vector<TiledLayer::TileKey> TiledLayer::tilesMeeting(const Rect& rect) const {
    std::vector<TileKey> keys;
    const Rect b = bounds();
    const Rect area = rect.intersection(b);
    if (area.isEmpty()) return keys;
    const Size t = tilePoints();
    // Floor for the first and ceil for the end, which is exclusive. With 128-point tiles, an area
    // from x = 100 to 300 gives c0 = 0 and c1 = 3, hence columns 0, 1 and 2.
    const int c0 = static_cast<int>(std::floor((area.minX() - b.minX()) / t.width));
    const int c1 = static_cast<int>(std::ceil((area.maxX() - b.minX()) / t.width));
    const int r0 = static_cast<int>(std::floor((area.minY() - b.minY()) / t.height));
    const int r1 = static_cast<int>(std::ceil((area.maxY() - b.minY()) / t.height));
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) keys.emplace_back(c, r);
    return keys;
}

Rect TiledLayer::tileRect(TileKey key) const {
    const Rect b = bounds();
    const Size t = tilePoints();
    // Cut to the bounds: in a layer 300 points wide, column 2 of 128-point tiles runs from 256 to
    // 300, not to 384.
    return Rect{b.minX() + key.first * t.width, b.minY() + key.second * t.height, t.width, t.height}.intersection(b);
}

void TiledLayer::setNeedsDisplayInRect(const Rect& rect) {
    {
        std::lock_guard lock(tilesMutex_);
        for (const TileKey& key : tilesMeeting(rect)) {
            auto it = tiles_.find(key);
            // A tile with no entry needs no mark, because it will be drawn when it is first
            // wanted.
            if (it == tiles_.end()) continue;
            it->second.valid = false;
            ++it->second.version;
        }
    }
    // Called after the lock is released, since tilesMutex_ is not recursive and must not be taken
    // again by anything this sets off.
    setNeedsDisplay();
}

void TiledLayer::setNeedsDisplayAllTiles() {
    {
        std::lock_guard lock(tilesMutex_);
        for (auto& [key, tile] : tiles_) {
            tile.valid = false;
            ++tile.version;
        }
    }
    setNeedsDisplay();
}

void TiledLayer::geometryDidChange() {
    // Edge tiles are cut to the bounds: a new size draws them again.
    if (bounds().size != lastBoundsSize_) {
        lastBoundsSize_ = bounds().size;
        std::lock_guard lock(tilesMutex_);
        tiles_.clear();
    }
}

std::shared_ptr<Image> TiledLayer::drawTile(TiledLayer& layer, const std::shared_ptr<TiledLayerDelegate>& delegate,
                                            const Rect& rect, double scale) {
    auto context = GraphicsContext::createBitmap(rect.size, scale);
    // Shifts layer coordinates so that the tile's corner falls on the bitmap's origin; the clip
    // that follows is therefore given in layer coordinates.
    context->translate(-rect.x(), -rect.y());
    context->clipToRect(rect);
    if (delegate) delegate->drawLayer(layer, *context);
    ++layer.tilesDrawn_;
    return context->makeImage();
}

void TiledLayer::drawInContext(GraphicsContext& context) {
    const auto delegate = delegate_.lock();
    const double scale = contentsScale() > 0 ? contentsScale() : 1;
    for (const TileKey& key : tilesMeeting(context.clipBoundingBox())) {
        const Rect rect = tileRect(key);
        std::shared_ptr<Image> image;
        {
            std::lock_guard lock(tilesMutex_);
            auto it = tiles_.find(key);
            // With a delegate only a valid picture will do. Once the delegate is gone, an outdated
            // picture is still shown rather than a gap.
            if (it != tiles_.end() && (it->second.valid || !delegate)) image = it->second.image;
        }
        if (!image && delegate) {
            image = drawTile(*this, delegate, rect, scale);
            std::lock_guard lock(tilesMutex_);
            Tile& tile = tiles_[key];
            tile.image = image;
            tile.valid = true;
        }
        if (image) context.drawImage(*image, rect);
    }
}

void TiledLayer::drawTilesInBackground(const Rect& rect) {
    const auto delegate = delegate_.lock();
    if (!delegate) return;
    const double scale = contentsScale() > 0 ? contentsScale() : 1;
    const auto self = std::static_pointer_cast<TiledLayer>(shared_from_this());
    for (const TileKey& key : tilesMeeting(rect)) {
        std::uint64_t version = 0;
        {
            std::lock_guard lock(tilesMutex_);
            // Creates the entry if there is none, so that an invalidation during the drawing finds
            // it and raises its version.
            Tile& tile = tiles_[key];
            if (tile.valid) continue;
            version = tile.version;
        }
        const Rect area = tileRect(key);
        // Counted before the job is queued and taken off on the main queue, after the picture has
        // been stored or dropped.
        ++pendingTiles_;
        // The job owns the layer and the delegate until it ends, so neither can vanish while it
        // draws.
        dispatch::Queue::global()->async([self, delegate, key, area, scale, version] {
            auto image = drawTile(*self, delegate, area, scale);
            {
                std::lock_guard lock(self->tilesMutex_);
                Tile& tile = self->tiles_[key];
                // If the tile was queued at version 3 and invalidated since, it is now at 4: the
                // picture is dropped and the tile stays invalid for the next draw.
                if (tile.version == version) {
                    tile.image = std::move(image);
                    tile.valid = true;
                }
            }
            dispatch::Queue::main()->async([self] {
                --self->pendingTiles_;
                self->setNeedsDisplay();
            });
        });
    }
}

// Follows the map's order, by column and then row, unlike the row-by-row order of tilesMeeting.
std::vector<std::pair<int, int>> TiledLayer::validTiles() const {
    std::vector<TileKey> keys;
    std::lock_guard lock(tilesMutex_);
    for (const auto& [key, tile] : tiles_)
        if (tile.valid) keys.push_back(key);
    return keys;
}

}  // namespace platform::ui
