/*
 * Draws a label's text up to the last line that fits and can end that line in an ellipsis. Setting
 * a context builds the ellipsis token from the style of the text's last character and stores it
 * under the label's lock. Drawing then finds the line to cut from the vertical shift, draws the
 * lines before it as usual, puts the token on the cut line and stops. The cut is worked out again
 * on each draw, whatever part of the text is asked for.
 */
#include "src/theme/F2AttributedLabel/F2TruncatedAttributedLabel.h"

#include "platform/ui/GraphicsContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"

using platform::ui::Point;
using platform::ui::Rect;

// setUp runs only once the object is fully constructed, so labels should be made here and not
// through the constructor alone.
std::shared_ptr<F2TruncatedAttributedLabel> F2TruncatedAttributedLabel::create(const Rect& frame, bool usingTiledLayer) {
    auto label = std::make_shared<F2TruncatedAttributedLabel>(frame, usingTiledLayer);
    label->setUp();
    return label;
}

F2TruncatedAttributedLabel::F2TruncatedAttributedLabel(const Rect& frame, bool usingTiledLayer)
    : F2AttributedLabel(frame, usingTiledLayer) {}

void F2TruncatedAttributedLabel::setLabelContext(std::shared_ptr<F2AttributedLabelContext> context) {
    if (context == labelContext()) return;
    // The base class must take the new context first, because newTruncationToken reads it back
    // through labelContext().
    F2AttributedLabel::setLabelContext(std::move(context));
    // Built before the lock is taken, so the lock covers just the assignment.
    auto token = newTruncationToken();
    std::lock_guard lock(labelMutex());
    m_truncationToken = std::move(token);
}

// Returns a copy made under the lock, so a draw keeps its token even if the context changes
// meanwhile.
std::optional<platform::ui::TruncationToken> F2TruncatedAttributedLabel::truncationToken() const {
    std::lock_guard lock(labelMutex());
    return m_truncationToken;
}

std::optional<platform::ui::TruncationToken> F2TruncatedAttributedLabel::newTruncationToken() const {
    const auto context = labelContext();
    if (!context || context->length() == 0) return std::nullopt;
    // The length is known to be above 0 here, so the subtraction cannot go negative.
    const auto last = static_cast<std::size_t>(context->length() - 1);
    platform::ui::TruncationToken token;
    // Later runs win where runs overlap; what no run sets is the layout's default.
    for (const auto& run : context->attributedString().runs) {
        if (!run.range.found() || !run.range.contains(last)) continue;
        const auto& a = run.attributes;
        // A run replaces these only where it sets them. Underline and strikethrough are copied
        // from each matching run, so a later run without them turns them off.
        if (a.font) token.attributes.font = a.font;
        if (a.color) token.attributes.color = a.color;
        if (a.backgroundColor) token.attributes.backgroundColor = a.backgroundColor;
        if (a.kern) token.attributes.kern = a.kern;
        if (a.shadow) token.attributes.shadow = a.shadow;
        token.attributes.underline = a.underline;
        token.attributes.strikethrough = a.strikethrough;
    }
    // Font and colour fall back to the context's own after the runs have been read, so a run's
    // choice comes first.
    if (!token.attributes.font) token.attributes.font = context->font();
    if (!token.attributes.color) token.attributes.color = context->color();
    return token;
}

// With bounds at y 0, baselines at 80, 50 and 20 and an offset of 30, the shifted baselines are
// 50, 20 and -10; the third falls below, so the result is 1. A baseline at exactly 0 still counts
// as inside. The search stops at the first line below, which relies on origins running from top to
// bottom.
int F2TruncatedAttributedLabel::getLineIndexToTruncate(const F2AttributedLabelFrame& frame, double offset,
                                                       const std::vector<Point>& origins) const {
    const Rect b = frame.bounds();
    for (std::size_t n = 0; n < origins.size(); ++n)
        if (b.y() + origins[n].y - offset < 0) return static_cast<int>(n) - 1;
    return -1;
}

std::pair<std::shared_ptr<F2AttributedLabelFrame>, int> F2TruncatedAttributedLabel::lineToTruncate(
    const F2AttributedLabelContext& context, double offset) const {
    // The last frame that had lines, with the index of its last line, for a cut that falls between
    // two frames.
    std::shared_ptr<F2AttributedLabelFrame> previous;
    int previousLast = -1;
    for (const auto& frame : context.frames()) {
        const auto origins = frame->lineOrigins();
        // A frame without lines has no first origin to test and no line that could be cut.
        if (origins.empty()) continue;
        const Rect b = frame->bounds();
        // The frame's first line is already below: the line to cut ended the frame above.
        if (b.y() + origins.front().y - offset < 0) return {previous, previous ? previousLast : -1};
        // The first line is known to be inside here, so -1 can only mean that the whole frame
        // fits.
        const int k = getLineIndexToTruncate(*frame, offset, origins);
        if (k >= 0) return {frame, k};
        previous = frame;
        previousLast = static_cast<int>(origins.size()) - 1;
    }
    // Every line fits, so there is nothing to cut.
    return {nullptr, -1};
}

void F2TruncatedAttributedLabel::drawTextInRect(const Rect& rect, const DrawState& state,
                                                platform::ui::GraphicsContext& context) {
    if (!state.context) return;
    std::pair<std::shared_ptr<F2AttributedLabelFrame>, int> cut{nullptr, -1};
    std::optional<platform::ui::TruncationToken> token;
    if (truncateLastLine()) {
        // Without truncation the cut stays (null, -1), which matches no frame, and the lines of
        // all frames that meet the rectangle are drawn.
        cut = lineToTruncate(*state.context, state.shift);
        token = truncationToken();
    }
    // The context is turned so that text positions draw shifted (DrawState::shift): lines are
    // placed at their layout positions here.
    for (const auto& frame : state.context->frames()) {
        const Rect b = frame->bounds();
        const bool meets = b.intersects(rect);
        const bool holdsCut = cut.first == frame;
        // The frame with the cut is visited even when it lies outside the rectangle. Skipping it
        // would miss the return below, and frames after the cut would be drawn.
        if (!meets && !holdsCut) continue;
        const auto origins = frame->lineOrigins();
        for (std::size_t n = 0; n < origins.size(); ++n) {
            // Line origins are relative to their frame; adding the frame's corner gives the
            // position in the whole text.
            const Point origin{origins[n].x + b.x(), origins[n].y + b.y()};
            // Without a token, or when drawTruncatedLine returns false, the line is drawn by
            // drawLine instead, so it does not vanish.
            if (holdsCut && static_cast<int>(n) == cut.second) {
                // The last line shown; nothing after it is drawn.
                if (!token || !frame->drawTruncatedLine(context, static_cast<int>(n), origin, *token))
                    frame->drawLine(context, static_cast<int>(n), origin);
                return;
            }
            if (meets) frame->drawLine(context, static_cast<int>(n), origin);
        }
    }
}
