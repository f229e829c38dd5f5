#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelGeometry.h"

namespace platform::ui {
class GraphicsContext;
class TextLayout;
struct TruncationToken;
}  // namespace platform::ui

class F2AttributedLabelContext;

// One piece of a context's column of text: its characters and its rectangle, and the geometry
// of its lines in the label's y-up space. Its own text layout is made on first use, under the
// frame's lock, which every later use also takes (a layout serves one thread at a time).
class F2AttributedLabelFrame {
public:
    // `storedBounds` is top-down: y = the heights of the frames above this one.
    static std::shared_ptr<F2AttributedLabelFrame> create(std::weak_ptr<const F2AttributedLabelContext> context,
                                                          F2TextRange range, const platform::ui::Rect& storedBounds);
    F2AttributedLabelFrame(std::weak_ptr<const F2AttributedLabelContext> context, F2TextRange range,
                           const platform::ui::Rect& storedBounds);
    ~F2AttributedLabelFrame();

    // In the label's space: y = H - (stored y + height); H is 0 once the context is gone.
    platform::ui::Rect bounds() const;
    const platform::ui::Rect& storedBounds() const { return m_bounds; }
    F2TextRange range() const { return m_range; }
    std::shared_ptr<const F2AttributedLabelContext> context() const { return m_context.lock(); }
    // Whether the frame's layout has been made yet.
    bool hasLayout() const;

    int lineCount() const;
    platform::ui::Rect rectForLineNo(int lineNo) const;
    platform::ui::Rect rectForIndex(int32_t index) const;
    // The outline of the range's part in this frame, or none.
    std::optional<platform::ui::Path> newPathForRange(F2TextRange range) const;
    int32_t closestIndexToPoint(platform::ui::Point p, const char* attribute = nullptr) const;

    // Used by the context.
    int32_t indexForPoint(platform::ui::Point p) const;
    F2TextRange wordRangeContainsIndex(int32_t index) const;
    // Draws the frame's text with the top left of its stored rectangle at `topLeft` (top-down).
    void draw(platform::ui::GraphicsContext& gc, platform::ui::Point topLeft) const;

    // Line by line. A line's origin is the left end of its baseline, relative to the bottom left
    // of `bounds()`, y up.
    std::vector<platform::ui::Point> lineOrigins() const;
    // Draws line `lineNo` with its origin at `origin` of a y-up context (the label's drawing).
    void drawLine(platform::ui::GraphicsContext& gc, int lineNo, platform::ui::Point origin) const;
    // The same, cut at its end to the width of its ink and ended with `token`; false when such a
    // line cannot be made (nothing is drawn then).
    bool drawTruncatedLine(platform::ui::GraphicsContext& gc, int lineNo, platform::ui::Point origin,
                           const platform::ui::TruncationToken& token) const;

private:
    struct Layout;
    struct LineGeometry;
    // Makes the layout if needed; the caller holds m_layoutMutex. Null without a context.
    const Layout* layoutLocked() const;
    LineGeometry lineGeometry(const Layout& layout, int lineNo) const;

    std::weak_ptr<const F2AttributedLabelContext> m_context;
    mutable std::mutex m_layoutMutex;  // guards m_layout: making it and every use of it
    mutable std::unique_ptr<Layout> m_layout;
    F2TextRange m_range;
    platform::ui::Rect m_bounds;
};
