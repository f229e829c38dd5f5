#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ui/Layer.h"

namespace platform::ui {

class TiledLayer;

// Draws a tiled layer's content, one tile at a time, possibly on a background thread.
class TiledLayerDelegate {
public:
    virtual ~TiledLayerDelegate() = default;
    // Draws into `context`, whose clip box is the tile being drawn, in the layer's coordinates.
    virtual void drawLayer(TiledLayer& layer, GraphicsContext& context) = 0;
};

// A layer whose content is drawn in tiles through its delegate and kept, so that a long
// content draws only the tiles seen and a change redraws only the tiles it touches. The
// renderer draws the tiles meeting the visible area, drawing the missing or invalid ones
// there and then; `drawTilesInBackground` draws them ahead on a global queue. A tile keeps its
// last picture until it is drawn again, and a new tile shows at once (no fade-in).
//
// The layer does not own its delegate. Geometry, the delegate and invalidation are main-thread
// only; the tile store is guarded so that background drawing may run meanwhile.
class TiledLayer : public Layer {
public:
    static std::shared_ptr<TiledLayer> create();
    TiledLayer();
    ~TiledLayer() override;

    // Tile size in pixels (points × contentsScale); 256 × 256 unless set.
    Size tileSize() const { return tileSize_; }
    void setTileSize(Size pixels);
    // Seconds new tiles take to fade in; this layer shows them at once.
    virtual double fadeDuration() const { return 0; }

    std::shared_ptr<TiledLayerDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(std::weak_ptr<TiledLayerDelegate> delegate);

    // Marks the tiles meeting `rect` (layer coordinates) for drawing again; every tile.
    void setNeedsDisplayInRect(const Rect& rect);
    void setNeedsDisplayAllTiles();

    // Draws the missing and invalid tiles meeting `rect` on a global queue; each is kept unless
    // it was invalidated again meanwhile.
    void drawTilesInBackground(const Rect& rect);
    // Whether background tiles are still being drawn.
    bool hasPendingTiles() const { return pendingTiles_.load() > 0; }

    // The tiles kept and valid, as grid positions (column, row); tiles drawn so far.
    std::vector<std::pair<int, int>> validTiles() const;
    std::uint64_t tilesDrawn() const { return tilesDrawn_.load(); }

    void drawInContext(GraphicsContext& context) override;
    bool drawsContent() const override { return true; }

protected:
    void geometryDidChange() override;

private:
    struct Tile;
    using TileKey = std::pair<int, int>;
    Size tilePoints() const;
    std::vector<TileKey> tilesMeeting(const Rect& rect) const;
    Rect tileRect(TileKey key) const;
    // Draws one tile's picture through the delegate (any thread).
    static std::shared_ptr<Image> drawTile(TiledLayer& layer, const std::shared_ptr<TiledLayerDelegate>& delegate,
                                           const Rect& rect, double scale);

    Size tileSize_{256, 256};
    std::weak_ptr<TiledLayerDelegate> delegate_;
    Size lastBoundsSize_;
    mutable std::mutex tilesMutex_;  // guards tiles_
    std::map<TileKey, Tile> tiles_;
    std::atomic<int> pendingTiles_{0};
    std::atomic<std::uint64_t> tilesDrawn_{0};
};

}  // namespace platform::ui
