/*
 * Draws attributed text and lets the user select, copy and look up words and open links in it. A
 * context holds the laid-out text as frames, which are drawn into the view's own layer or into a
 * tiled layer. Gestures turn touches into character indexes through that context, change the
 * selection or highlight, and invalidate the frames concerned. The text context, ranges, colours
 * and label height are guarded by one mutex, because tiles may draw while the main thread changes
 * them. Points are kept in label coordinates, with y growing upwards from the bottom edge.
 */
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"

#include <cmath>

#include "platform/text/Utf16.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ReferenceLibrary.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelDelegate.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelLayer.h"
#include "src/theme/F2AttributedLabel/F2CaretView.h"
#include "src/theme/F2AttributedLabel/F2LoupeView.h"
#include "src/theme/GestureRecognizers/F2TouchDownGestureRecognizer.h"

using platform::ui::Color;
using platform::ui::GestureRecognizer;
using platform::ui::GestureState;
using platform::ui::Point;
using platform::ui::Rect;

namespace {

// A location of -1 means no range, whatever the length says.
constexpr F2TextRange kF2NoRange{-1, 0};
// How far outside its bounds, in points, the label still takes touches while text is selected.
constexpr double kF2HitMargin = 20;
// A caret dragged within this distance of the scroll view's visible top or bottom scrolls it by
// the step below.
constexpr double kF2AutoScrollEdge = 30;
constexpr double kF2AutoScrollStep = 40;
// The loupes capture an area smaller than their content by this factor and draw it enlarged.
constexpr double kF2LoupeMagnification = 1.3;
constexpr double kF2TouchDownMovement = 5;

bool f2RangeSelected(F2TextRange r) { return r.location != -1 && r.length > 0; }

// Runs a label gesture handler on the label, if it is still there.
template <class Handler>
GestureRecognizer::Action f2LabelAction(const std::weak_ptr<F2AttributedLabel>& label, Handler handler) {
    // The label holds its recognizers, so a strong reference in the action would keep the label
    // alive for good.
    return [label, handler](GestureRecognizer& recognizer) {
        if (auto self = label.lock()) ((*self).*handler)(recognizer);
    };
}

}  // namespace

std::shared_ptr<F2AttributedLabel> F2AttributedLabel::create(const Rect& frame, bool usingTiledLayer) {
    auto label = std::make_shared<F2AttributedLabel>(frame, usingTiledLayer);
    // A separate step, because setUp takes a shared pointer to the label, which does not exist yet
    // while the constructor runs.
    label->setUp();
    return label;
}

F2AttributedLabel::F2AttributedLabel(const Rect& frame, bool usingTiledLayer)
    : View(frame),
      m_selectedRange(kF2NoRange),
      m_usingTiledLayer(usingTiledLayer),
      m_textSelectionColor(Color::hex(0x0000FF)),
      m_textHighlightColor(Color::white(0.3, 0.9)),
      m_highlightedRange(kF2NoRange),
      m_labelHeight(frame.height()) {
    View::setBackgroundColor(Color::white(1));
    // A second copy of the view's colour, kept under the mutex so that drawing need not read the
    // view from another thread.
    m_backgroundColor = Color::white(1);
    layer()->setContentsGravity(platform::ui::ContentMode::TopLeft);
    layer()->setNeedsDisplayOnBoundsChange(true);
}

void F2AttributedLabel::setUp() {
    m_roundLoupeView = F2LoupeView::roundLoupeView();
    m_rectangleLoupeView = F2LoupeView::rectangleLoupeView();
    m_leftCaretView = F2CaretView::leftCaretView();
    m_rightCaretView = F2CaretView::rightCaretView();
    const std::weak_ptr<F2AttributedLabel> self = sharedAs<F2AttributedLabel>();

    auto tap = platform::ui::TapGestureRecognizer::create(f2LabelAction(self, &F2AttributedLabel::didTap));
    addGestureRecognizer(tap);
    addGestureRecognizer(
        platform::ui::LongPressGestureRecognizer::create(f2LabelAction(self, &F2AttributedLabel::didLongPress)));
    auto touchDown = F2TouchDownGestureRecognizer::create(f2LabelAction(self, &F2AttributedLabel::didTouchDown));
    touchDown->setMaximumMovementAllowed(kF2TouchDownMovement);
    addGestureRecognizer(touchDown);
    m_caretPanGesture = platform::ui::PanGestureRecognizer::create(f2LabelAction(self, &F2AttributedLabel::didPanCaret));
    // Makes the label decide in shouldReceiveTouch which touches may start a caret drag; the other
    // recognizers here are given no delegate.
    m_caretPanGesture->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self.lock()));
    addGestureRecognizer(m_caretPanGesture);
    auto doubleTap = platform::ui::TapGestureRecognizer::create(f2LabelAction(self, &F2AttributedLabel::didDoubleTap));
    doubleTap->setNumberOfTapsRequired(2);
    addGestureRecognizer(doubleTap);
    // The second tap of a double tap would otherwise clear the word it has just selected.
    tap->requireToFail(doubleTap);
}

F2AttributedLabel::~F2AttributedLabel() {
    {
        std::lock_guard lock(m_labelMutex);
        // The context is shared and may outlive the label, so its link back is cleared first.
        if (m_context) m_context->setAttributedLabel({});
        m_context.reset();
    }
    for (auto* kept : {&m_tiledLayer, &m_oldTiledLayer}) {
        if (!*kept) continue;
        (*kept)->setDelegate({});
        (*kept)->removeFromSuperlayer();
        kept->reset();
    }
    if (m_attributedLabelWindow) m_attributedLabelWindow->setHidden(true);
}

// --- Text and layout -------------------------------------------------------------------------

void F2AttributedLabel::setAttributedString(platform::ui::AttributedString attributedString) {
    // The line width is fixed when the context is created, so a label that changes width needs a
    // new context.
    setLabelContext(F2AttributedLabelContext::create(std::move(attributedString), bounds().width(),
                                                     sharedAs<F2AttributedLabel>()));
}

// Swaps the laid-out text and brings the display up to date. Untiled, the view is redrawn; tiled,
// each new text gets a new layer as high as the text, or none when the text has no height.
void F2AttributedLabel::setLabelContext(std::shared_ptr<F2AttributedLabelContext> context) {
    {
        std::lock_guard lock(m_labelMutex);
        if (context == m_context) return;
        if (m_context) m_context->setAttributedLabel({});
        m_context = std::move(context);
        if (m_context) m_context->setAttributedLabel(sharedAs<F2AttributedLabel>());
    }
    // Told after the lock is released, since the delegate may well read the label, and those
    // getters take the same lock.
    if (auto d = delegate()) d->attributedLabelTextDidChange(*this);
    if (!m_usingTiledLayer) {
        setNeedsDisplay();
        return;
    }
    const double height = textSize().height;
    if (height > 0) {
        auto layer = F2AttributedLabelLayer::layerWithAttributedLabel(sharedAs<F2AttributedLabel>());
        setTiledLayer(layer);
        layer->alignToSuperlayerTopWithHeight(height);
    } else {
        removeTiledLayers();
    }
}

std::shared_ptr<F2AttributedLabelContext> F2AttributedLabel::currentContext() const {
    // The returned shared pointer keeps the context alive for the caller even if another thread
    // replaces it right afterwards.
    std::lock_guard lock(m_labelMutex);
    return m_context;
}

std::optional<platform::ui::AttributedString> F2AttributedLabel::attributedString() const {
    const auto context = currentContext();
    if (!context) return std::nullopt;
    return context->attributedString();
}

std::shared_ptr<F2AttributedLabelContext> F2AttributedLabel::labelContext() const { return currentContext(); }

platform::ui::Size F2AttributedLabel::textSize() const {
    const auto context = currentContext();
    return context ? context->size() : platform::ui::Size{0, 0};
}

void F2AttributedLabel::setFrame(const Rect& frame) {
    const Rect old = this->frame();
    if (frame == old) return;
    View::setFrame(frame);
    heightMayHaveChanged();
    if (m_usingTiledLayer) {
        platform::ui::Transaction::begin();
        // Without this the layers could slide to their new position in an implicit animation
        // instead of moving with the label.
        platform::ui::Transaction::setDisableActions(true);
        if (m_tiledLayer) m_tiledLayer->alignToSuperlayerTop();
        if (m_oldTiledLayer) m_oldTiledLayer->alignToSuperlayerTop();
        platform::ui::Transaction::commit();
    }
    // Only the width affects line breaks; a new height just realigns the layers. Laying out again
    // goes through setLabelContext, so the delegate is told of a text change although the string
    // is the same.
    if (frame.width() != old.width()) {
        if (auto string = attributedString()) setAttributedString(std::move(*string));
    }
}

void F2AttributedLabel::setBounds(const Rect& bounds) {
    View::setBounds(bounds);
    heightMayHaveChanged();
}

// Records the height for the drawing threads, which use this copy instead of the view's bounds. An
// unchanged height ends the whole method, so carets are not placed again for nothing.
void F2AttributedLabel::heightMayHaveChanged() {
    {
        std::lock_guard lock(m_labelMutex);
        if (m_labelHeight == bounds().height()) return;
        m_labelHeight = bounds().height();
    }
    // The carets stand where the text is drawn: a new height moves them in view coordinates.
    if (m_leftCaretView && m_leftCaretView->superview().get() == this) showSelectionCarets();
}

// The distance between label and text coordinates, both measured upwards from a bottom edge. For
// text 300 high in a tiled label 100 high it is 200: label y 100, the top edge, is text y 300, so
// the tops coincide. Untiled, the two systems are the same.
double F2AttributedLabel::textShift(double textHeight, double labelHeight) const {
    return m_usingTiledLayer ? textHeight - labelHeight : 0;
}

double F2AttributedLabel::textShift() const {
    const auto context = currentContext();
    // Takes the lock through currentContext, so code already holding it, such as drawState, must
    // use the overload with explicit heights.
    return textShift(context ? context->size().height : 0, bounds().height());
}

// --- Drawing ---------------------------------------------------------------------------------

std::shared_ptr<platform::ui::Layer> F2AttributedLabel::contentLayer() const {
    if (m_usingTiledLayer) return m_tiledLayer;
    return layer();
}

void F2AttributedLabel::draw(platform::ui::GraphicsContext& context, const Rect&) {
    // A tiled label leaves its own layer without text; otherwise the text would appear twice.
    if (!m_usingTiledLayer) drawContentLayer(*layer(), context);
}

F2AttributedLabel::DrawState F2AttributedLabel::drawState() const {
    std::lock_guard lock(m_labelMutex);
    DrawState state;
    state.context = m_context;
    state.selectedRange = m_selectedRange;
    state.highlightedRange = m_highlightedRange;
    state.backgroundColor = m_backgroundColor;
    state.selectionColor = m_textSelectionColor;
    state.highlightColor = m_textHighlightColor;
    state.labelHeight = m_labelHeight;
    // Computed from the copied height and the context under the same lock, so the shift matches
    // the rest of the snapshot.
    state.shift = textShift(m_context ? m_context->size().height : 0, m_labelHeight);
    return state;
}

void F2AttributedLabel::drawContentLayer(platform::ui::Layer& layer, platform::ui::GraphicsContext& context) {
    // Everything read of the label is taken at once under its lock: the main thread may change
    // the text, selection or colours while tiles draw.
    const DrawState state = drawState();
    if (state.backgroundColor) {
        context.setFillColor(*state.backgroundColor);
        context.fillRect(context.clipBoundingBox());
    }
    if (!state.context) return;
    // The label's own layer is as high as the label; a tiled layer as high as the text.
    const bool own = &layer == this->layer().get();
    // Moves the origin to the bottom of the text before y is turned upwards. In a tiled layer for
    // text 300 high, layer y 0 becomes text y 300. Untiled the shift is 0 and the label's height
    // is used.
    const double flip = own ? state.labelHeight + state.shift : state.context->size().height;
    context.save();
    context.translate(0, flip);
    context.scaleBy(1, -1);
    const Rect clip = context.clipBoundingBox();
    // Both ranges are filled before the text, so the letters stay readable on top; where they
    // overlap, the selection covers the highlight.
    drawHighlightedRange(state.highlightedRange, state.highlightColor, clip, state, context);
    drawHighlightedRange(state.selectedRange, state.selectionColor, clip, state, context);
    drawTextInRect(clip, state, context);
    context.restore();
}

void F2AttributedLabel::drawHighlightedRange(F2TextRange range, const Color& color, const Rect& rect,
                                             const DrawState& state, platform::ui::GraphicsContext& context) {
    context.setFillColor(color);
    if (range.location == -1 || range.length < 1 || !state.context) return;
    for (const auto& frame : state.context->framesIntersectRect(rect)) {
        // A range can run over several frames, so each frame fills only the part it holds.
        const F2TextRange part = CFRangeIntersection(range, frame->range());
        if (!part.found()) continue;
        if (auto path = frame->newPathForRange(part)) context.fill(*path);
    }
}

void F2AttributedLabel::drawTextInRect(const Rect& rect, const DrawState& state, platform::ui::GraphicsContext& context) {
    if (!state.context) return;
    for (const auto& frame : state.context->framesIntersectRect(rect)) {
        const Rect b = frame->bounds();
        // The frame's layout draws y-down from its top left.
        context.save();
        // Undoes the upward flip for this frame: one covering text y 200 to 300 is drawn downwards
        // starting from 300.
        context.translate(b.x(), b.maxY());
        context.scaleBy(1, -1);
        frame->draw(context, {0, 0});
        context.restore();
    }
}

// Makes a layer current and keeps the one before it as the old layer, so at most two are held. If
// texts change quickly, the older of the two is dropped here. Setting the current layer again is
// ignored; otherwise it would become its own old layer.
void F2AttributedLabel::setTiledLayer(std::shared_ptr<F2AttributedLabelLayer> layer) {
    if (!m_usingTiledLayer || layer == m_tiledLayer) return;
    if (m_oldTiledLayer) {
        m_oldTiledLayer->setDelegate({});
        m_oldTiledLayer->removeFromSuperlayer();
    }
    m_oldTiledLayer = m_tiledLayer;
    // The former layer keeps showing what it drew until the new one has drawn over it.
    if (m_oldTiledLayer) m_oldTiledLayer->setDelegate({});
    m_tiledLayer = std::move(layer);
    // Passing null still moves the current layer to the old slot, where it stays visible;
    // removeTiledLayers is the way to clear both.
    if (!m_tiledLayer) return;
    m_tiledLayer->setBackgroundColor(Color::clear());
    // Under the carets (subviews), over the kept layer.
    if (m_oldTiledLayer && m_oldTiledLayer->superlayer() == this->layer())
        this->layer()->insertSublayerAbove(m_tiledLayer, m_oldTiledLayer.get());
    else
        this->layer()->insertSublayer(m_tiledLayer, 0);
}

// Replaces the kept former layer, detaching the previous one first. Null simply drops it, as
// removeTiledLayers does.
void F2AttributedLabel::setOldTiledLayer(std::shared_ptr<F2AttributedLabelLayer> layer) {
    if (!m_usingTiledLayer || layer == m_oldTiledLayer) return;
    if (m_oldTiledLayer) {
        m_oldTiledLayer->setDelegate({});
        m_oldTiledLayer->removeFromSuperlayer();
    }
    m_oldTiledLayer = std::move(layer);
}

void F2AttributedLabel::removeTiledLayers() {
    setOldTiledLayer(nullptr);
    if (m_tiledLayer) {
        // The layer may still be held elsewhere, so it is cut off from the label before being
        // released.
        m_tiledLayer->setDelegate({});
        m_tiledLayer->removeFromSuperlayer();
        m_tiledLayer.reset();
    }
}

void F2AttributedLabel::setBackgroundColor(std::optional<Color> color) {
    View::setBackgroundColor(color);
    std::lock_guard lock(m_labelMutex);
    m_backgroundColor = color;
}

Color F2AttributedLabel::textSelectionColor() const {
    std::lock_guard lock(m_labelMutex);
    return m_textSelectionColor;
}

// Nothing is invalidated here: the new colour shows the next time the text is drawn.
void F2AttributedLabel::setTextSelectionColor(Color color) {
    std::lock_guard lock(m_labelMutex);
    m_textSelectionColor = color;
}

Color F2AttributedLabel::textHighlightColor() const {
    std::lock_guard lock(m_labelMutex);
    return m_textHighlightColor;
}

// As with the selection colour, this does not cause a redraw by itself.
void F2AttributedLabel::setTextHighlightColor(Color color) {
    std::lock_guard lock(m_labelMutex);
    m_textHighlightColor = color;
}

// --- Coordinates -----------------------------------------------------------------------------

Point F2AttributedLabel::labelPointFromView(Point p) const { return {p.x, bounds().height() - p.y}; }

Rect F2AttributedLabel::viewRectFromLabel(const Rect& r) const {
    // Flipping y makes the rectangle's upper edge its new origin, hence maxY. In a label 100 high,
    // label y 10 to 30 becomes a view rectangle starting at 70.
    return {r.x(), bounds().height() - r.maxY(), r.width(), r.height()};
}

// Needed before asking the context what lies at a point. With a shift of 200, label y 40 is text y
// 240; labelRectFromText goes the other way.
Point F2AttributedLabel::textPointFromLabel(Point p) const { return {p.x, p.y + textShift()}; }

Rect F2AttributedLabel::labelRectFromText(const Rect& r) const { return r.offsetBy(0, -textShift()); }

Point F2AttributedLabel::gesturePoint(GestureRecognizer& recognizer) const {
    return labelPointFromView(recognizer.locationIn(this));
}

// --- Selection and links ---------------------------------------------------------------------

bool F2AttributedLabel::hasSelection() const { return f2RangeSelected(selectedCFRange()); }

F2TextRange F2AttributedLabel::selectedCFRange() const {
    std::lock_guard lock(m_labelMutex);
    return m_selectedRange;
}

platform::text::Range F2AttributedLabel::selectedRange() const {
    const F2TextRange r = selectedCFRange();
    // Handled apart because casting -1 to an unsigned location would yield a huge number.
    if (r.location == -1) return {platform::text::Range::notFound, 0};
    return {static_cast<std::size_t>(r.location), static_cast<std::size_t>(r.length)};
}

void F2AttributedLabel::setSelectedRange(platform::text::Range range) {
    // A location that does not fit 32 bits counts as not found. The length is capped rather than
    // rejected, so a range with location -1 can still carry a positive length, and tests for a
    // selection must look at both.
    if (!range.found() || range.location > static_cast<std::size_t>(INT32_MAX)) {
        setSelectedCFRange({-1, static_cast<int32_t>(std::min<std::size_t>(range.length, INT32_MAX))});
        return;
    }
    setSelectedCFRange({static_cast<int32_t>(range.location), static_cast<int32_t>(std::min<std::size_t>(range.length, INT32_MAX))});
}

// The central place where the selection changes. It redraws the old and new ranges and removes the
// carets when nothing is selected, but does not move them for a new range: callers follow up with
// showSelectionCarets.
void F2AttributedLabel::setSelectedCFRange(F2TextRange range) {
    // With selection disabled the range stays as it is, and requests to clear it are ignored too.
    if (!m_allowsTextSelection) return;
    F2TextRange old;
    {
        std::lock_guard lock(m_labelMutex);
        if (range == m_selectedRange) return;
        old = m_selectedRange;
        m_selectedRange = range;
    }
    // Done outside the lock, since invalidateRange locks again to get the context.
    invalidateRange(range);
    invalidateRange(old);
    if (range.location == -1 || range.length == 0) hideSelectionCarets();
}

void F2AttributedLabel::invalidateRange(F2TextRange range) {
    const auto context = currentContext();
    if (!context || range.location == -1 || range.length < 1) return;
    const double height = context->size().height;
    const double shift = textShift();
    // Whole frames are redrawn, not just the characters in the range.
    for (const auto& frame : context->framesIntersectRange(range)) {
        const Rect b = frame->bounds();
        if (m_usingTiledLayer) {
            // The tiled layer is as high as the text and its y grows downwards. With text 300
            // high, a frame at text y 250 to 270 is invalidated from layer y 30.
            if (m_tiledLayer) m_tiledLayer->setNeedsDisplayInRect({b.x(), height - b.maxY(), b.width(), b.height()});
        } else {
            setNeedsDisplay(viewRectFromLabel(b.offsetBy(0, -shift)));
        }
    }
}

// Takes a label point. When nothing is found at or after it, the selection stays as it was.
void F2AttributedLabel::selectWordAtPoint(Point p) {
    const auto context = currentContext();
    if (!context) return;
    const int32_t index = context->indexAtOrAfterPoint(textPointFromLabel(p));
    if (index == -1) return;
    F2TextRange word = context->wordRangeContainsIndex(index);
    // Where no word contains the index, that one character is selected: index 7 gives {7, 1}.
    if (!word.found()) word = {index, 1};
    setSelectedCFRange(word);
}

// Moves one end of the selection to the character at a label point, scrolling an enclosing scroll
// view along and showing the loupe. The other end stays fixed, and the caret cannot cross it.
void F2AttributedLabel::moveCaretToCharacterForPoint(const std::shared_ptr<F2CaretView>& caret, Point p) {
    const auto context = currentContext();
    if (!caret || !context) return;
    const int32_t index = context->indexAtOrAfterPoint(textPointFromLabel(p));
    // Scrolling comes before the check for a missing character, so a drag past the text still
    // scrolls. With 0 to 400 visible, a caret at 385 is beyond 370 and asks for 40 to 440.
    if (auto scroll = scrollView()) {
        const Point inScroll = convertPoint(viewRectFromLabel({p.x, p.y, 0, 0}).origin, scroll.get());
        const Rect b = scroll->bounds();
        if (inScroll.y < b.y() + kF2AutoScrollEdge)
            scroll->scrollRectToVisible(b.offsetBy(0, -kF2AutoScrollStep), true);
        else if (inScroll.y > b.maxY() - kF2AutoScrollEdge)
            scroll->scrollRectToVisible(b.offsetBy(0, kF2AutoScrollStep), true);
    }
    if (index == -1) return;
    const F2TextRange selection = selectedCFRange();
    int32_t start = selection.location;
    // The end is inclusive: selection {4, 3} has start 4 and end 6. Moving the left caret to 2
    // then gives {2, 5}.
    int32_t end = selection.location + selection.length - 1;
    const Rect r = labelRectFromText(context->frameForIndex(index));
    if (caret->type() == F2CaretViewTypeLeft) {
        // Index equal to the end is allowed, so the selection can shrink to one character but not
        // to none. The right caret has the mirrored limit.
        if (index <= end) {
            showRectangleLoupeAtPoint({std::floor(r.minX()) - 1, r.midY()});
            start = index;
        }
    } else if (index >= start) {
        showRectangleLoupeAtPoint({std::floor(r.maxX()) + 1, r.midY()});
        end = index;
    }
    // If the move was refused, start and end are unchanged and this call returns early; the carets
    // are still placed again.
    setSelectedCFRange({start, end - start + 1});
    showSelectionCarets();
}

F2TextRange F2AttributedLabel::highlightedRange() const {
    std::lock_guard lock(m_labelMutex);
    return m_highlightedRange;
}

// Unlike the selection, the highlight ignores m_allowsTextSelection, so links light up in labels
// without text selection too.
void F2AttributedLabel::setHighlightedRange(F2TextRange range) {
    F2TextRange old;
    {
        std::lock_guard lock(m_labelMutex);
        old = m_highlightedRange;
        m_highlightedRange = range;
    }
    invalidateRange(range);
    invalidateRange(old);
}

std::string F2AttributedLabel::selectedText() const {
    const auto context = currentContext();
    const F2TextRange r = selectedCFRange();
    // Needed before the casts below, which would turn a location of -1 into a huge offset.
    if (!context || !f2RangeSelected(r)) return {};
    return platform::text::substring(context->attributedString().text,
                                     {static_cast<std::size_t>(r.location), static_cast<std::size_t>(r.length)});
}

// --- Gestures --------------------------------------------------------------------------------

void F2AttributedLabel::didTouchDown(GestureRecognizer& recognizer) {
    const GestureState state = recognizer.state();
    if (state == GestureState::Began) {
        const auto context = currentContext();
        const auto d = delegate();
        // A link is highlighted only if the delegate can open it, so the feedback matches what a
        // tap will do.
        if (!context || !d || !d->implementsOpenLink()) return;
        // Receives the range the link covers, so the whole link is highlighted, not just the
        // touched character.
        F2TextRange run;
        if (context->valueForAttribute(kF2AttributedLabelLinkAttributeName,
                                       textPointFromLabel(gesturePoint(recognizer)), &run))
            setHighlightedRange(run);
    } else if (state == GestureState::Ended || state == GestureState::Cancelled) {
        setHighlightedRange(kF2NoRange);
    }
}

void F2AttributedLabel::didTap(GestureRecognizer& recognizer) {
    const Point p = gesturePoint(recognizer);
    // Comes before the link lookup: a tap clears the selection and the menu whether or not it hits
    // a link.
    setSelectedCFRange(kF2NoRange);
    hideSelectionMenu(true);
    const auto context = currentContext();
    const auto d = delegate();
    if (!context) return;
    const auto link = context->valueForAttribute(kF2AttributedLabelLinkAttributeName, textPointFromLabel(p));
    if (link && d && d->implementsOpenLink()) d->attributedLabelOpenLink(*this, *link);
}

void F2AttributedLabel::didDoubleTap(GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureState::Ended) return;
    // Any earlier menu goes first; the new one is then aimed at the newly selected word.
    hideSelectionMenu(true);
    selectWordAtPoint(gesturePoint(recognizer));
    showSelectionMenu(true);
    showSelectionCarets();
}

// Chooses at the start between two modes and keeps to it until the gesture ends: dragging a caret
// when the press is close to one, otherwise selecting the word under the finger with the round
// loupe.
void F2AttributedLabel::didLongPress(GestureRecognizer& recognizer) {
    const Point p = gesturePoint(recognizer);
    // A caret already taken by the pan gesture is left alone, since both gestures share
    // m_currentAdjustmentCaret.
    if (recognizer.state() == GestureState::Began && !m_currentAdjustmentCaret) {
        setHighlightedRange(kF2NoRange);
        hideSelectionMenu(true);
        if (m_allowsTextSelection && hasSelection()) {
            const double left = CGPointDistanceToPoint(p, m_leftCaretView->labelFrame().center());
            const double right = CGPointDistanceToPoint(p, m_rightCaretView->labelFrame().center());
            if (std::min(left, right) < kF2AttributedLabelFatFingerTolerance) {
                m_currentAdjustmentCaret = left < right ? m_leftCaretView : m_rightCaretView;
                // Remembers where the finger sits relative to the character, so the caret does not
                // jump to the fingertip.
                m_caretGestureOffset = CGPointSubtractFromPoint(p, m_currentAdjustmentCaret->characterCenter());
            }
        }
    }
    if (!m_allowsTextSelection) return;
    if (m_currentAdjustmentCaret)
        moveCaret(recognizer);
    else
        moveLoupe(recognizer);
}

void F2AttributedLabel::moveLoupe(GestureRecognizer& recognizer) {
    const GestureState state = recognizer.state();
    if (state != GestureState::Cancelled && m_allowsTextSelection) {
        const Point p = gesturePoint(recognizer);
        // Runs for every movement, so the selected word follows the finger; the round loupe hides
        // the carets until hideLoupe brings them back.
        selectWordAtPoint(p);
        showRoundLoupeAtPoint(p);
    }
    if (state == GestureState::Ended || state == GestureState::Cancelled) hideLoupe();
}

// Needs no distance check of its own, because shouldReceiveTouch admits only touches near a caret.
// At equal distances the right caret is taken.
void F2AttributedLabel::didPanCaret(GestureRecognizer& recognizer) {
    if (recognizer.state() == GestureState::Began && hasSelection()) {
        const Point p = gesturePoint(recognizer);
        const double left = CGPointDistanceToPoint(p, m_leftCaretView->labelFrame().center());
        const double right = CGPointDistanceToPoint(p, m_rightCaretView->labelFrame().center());
        m_currentAdjustmentCaret = left < right ? m_leftCaretView : m_rightCaretView;
        m_caretGestureOffset = CGPointSubtractFromPoint(p, m_currentAdjustmentCaret->characterCenter());
    }
    if (m_currentAdjustmentCaret) moveCaret(recognizer);
}

void F2AttributedLabel::moveCaret(GestureRecognizer& recognizer) {
    // A local reference, because the member is reset at the end of the gesture.
    const auto caret = m_currentAdjustmentCaret;
    if (!caret) return;
    // With the finger first placed 5 points right of the character's centre, a touch at x 105 aims
    // the caret at 100.
    Point q = CGPointSubtractFromPoint(gesturePoint(recognizer), m_caretGestureOffset);
    // A caret never passes to the other one's line.
    if (caret == m_leftCaretView && q.y < m_rightCaretView->characterCenter().y)
        q.y = m_rightCaretView->characterCenter().y;
    // Since y grows upwards, a greater y is a higher line: the right caret is held at the left
    // one's line, from where it can still move sideways.
    if (caret == m_rightCaretView && q.y > m_leftCaretView->characterCenter().y)
        q.y = m_leftCaretView->characterCenter().y;
    moveCaretToCharacterForPoint(caret, q);
    const GestureState state = recognizer.state();
    if (state == GestureState::Ended || state == GestureState::Cancelled) {
        hideLoupe();
        // Frees the choice of caret, so the next press or pan picks one afresh.
        m_currentAdjustmentCaret.reset();
        showSelectionMenu(true);
    }
}

bool F2AttributedLabel::shouldReceiveTouch(GestureRecognizer& recognizer, platform::ui::Touch& touch) {
    if (&recognizer != m_caretPanGesture.get()) return true;
    // Refusing the touch leaves drags that start away from the carets to other recognizers, such
    // as those of an enclosing scroll view.
    if (!m_allowsTextSelection || !hasSelection()) return false;
    const Point p = labelPointFromView(touch.locationIn(this));
    return CGPointDistanceToPoint(p, m_leftCaretView->labelFrame().center()) < kF2AttributedLabelFatFingerTolerance ||
           CGPointDistanceToPoint(p, m_rightCaretView->labelFrame().center()) < kF2AttributedLabelFatFingerTolerance;
}

std::shared_ptr<platform::ui::View> F2AttributedLabel::hitTest(Point point, const platform::ui::Event* event) {
    if (!hasSelection()) return View::hitTest(point, event);
    // View::hitTest is bypassed while text is selected, so a hidden, disabled or transparent label
    // has to be ruled out here.
    if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01) return nullptr;
    // Carets at the edge stick out: the label takes every touch near it while text is selected.
    if (!bounds().insetBy(-kF2HitMargin, -kF2HitMargin).contains(point)) return nullptr;
    // The label itself is returned, not a caret, so that its own recognizers handle touches on the
    // carets.
    return sharedAs<View>();
}

// --- Menu ------------------------------------------------------------------------------------

void F2AttributedLabel::showSelectionMenu(bool animated) {
    const auto context = currentContext();
    const F2TextRange selection = selectedCFRange();
    // Lets callers ask for the menu freely; without a selection nothing happens.
    if (!context || !f2RangeSelected(selection)) return;
    // Comes before the menu is shown, so that its edit actions are directed at this label.
    becomeFirstResponder();
    auto& menu = platform::ui::MenuController::shared();
    std::vector<platform::ui::MenuItem> items;
    if (platform::ui::ReferenceLibrary::hasDefinition(selectedText())) {
        // The menu controller is shared and keeps the item, so it must not keep the label alive.
        const std::weak_ptr<F2AttributedLabel> self = sharedAs<F2AttributedLabel>();
        items.push_back({"Define", [self] {
                             if (auto label = self.lock()) label->defineWord();
                         }});
    }
    // Set even when the list is empty, which removes a Define item left from an earlier selection.
    menu.setMenuItems(std::move(items));
    menu.setTargetRect(viewRectFromLabel(labelRectFromText(context->frameForRange(selection))), sharedAs<View>());
    menu.setMenuVisible(true, animated);
}

void F2AttributedLabel::hideSelectionMenu(bool animated) {
    platform::ui::MenuController::shared().setMenuVisible(false, animated);
}

bool F2AttributedLabel::canPerformEditAction(platform::ui::EditAction action) const {
    switch (action) {
        case platform::ui::EditAction::Copy: return true;
        case platform::ui::EditAction::SelectAll: {
            const F2TextRange selection = selectedCFRange();
            const auto context = currentContext();
            const int32_t length = context ? context->length() : 0;
            // Select All is offered until everything is selected: with 12 characters, {0, 11}
            // still offers it and {0, 12} does not.
            return !(selection.location == 0 && selection.length == length);
        }
        default: return false;
    }
}

void F2AttributedLabel::performEditAction(platform::ui::EditAction action) {
    if (action == platform::ui::EditAction::Copy) copy();
    if (action == platform::ui::EditAction::SelectAll) selectAll();
}

void F2AttributedLabel::copy() {
    // Copy is offered regardless of the selection, so this check keeps an empty string from
    // replacing the pasteboard's content.
    if (!hasSelection()) return;
    platform::ui::Pasteboard::general()->setString(selectedText());
}

void F2AttributedLabel::selectAll() {
    const auto context = currentContext();
    // Without a context this sets {0, 0}, which counts as no selection: the carets are hidden and
    // the two calls below return at once.
    setSelectedCFRange({0, context ? context->length() : 0});
    showSelectionCarets();
    showSelectionMenu(true);
}

void F2AttributedLabel::defineWord() {
    if (auto d = delegate()) d->attributedLabelDefineWord(*this, selectedText());
}

void F2AttributedLabel::parentViewDidBeginScrolling() { hideSelectionMenu(true); }

void F2AttributedLabel::parentViewDidStopScrolling() {
    // While the rectangle loupe is on screen a caret is being dragged, possibly scrolling the view
    // itself, so the menu stays away.
    if (m_attributedLabelWindow && m_rectangleLoupeView->superview() != m_attributedLabelWindow) showSelectionMenu(true);
}

std::shared_ptr<platform::ui::ScrollView> F2AttributedLabel::scrollView() const {
    // Looks at the direct parent only; a scroll view further up gives null, and dragging a caret
    // then does not scroll.
    return std::dynamic_pointer_cast<platform::ui::ScrollView>(superview());
}

// --- Carets and loupes -----------------------------------------------------------------------

void F2AttributedLabel::showSelectionCarets() {
    const auto context = currentContext();
    const F2TextRange selection = selectedCFRange();
    if (!context || !f2RangeSelected(selection)) return;
    // Both are added if either is missing, so they are shown as a pair.
    if (m_leftCaretView->superview().get() != this || m_rightCaretView->superview().get() != this) {
        addSubview(m_leftCaretView);
        addSubview(m_rightCaretView);
    }
    m_leftCaretView->setCharacterFrame(labelRectFromText(context->frameForIndex(selection.location)));
    // The right caret belongs to the last selected character, index 6 for selection {4, 3}, not to
    // the one after it.
    m_rightCaretView->setCharacterFrame(labelRectFromText(context->frameForIndex(selection.end() - 1)));
}

void F2AttributedLabel::hideSelectionCarets() {
    if (m_leftCaretView) m_leftCaretView->removeFromSuperview();
    if (m_rightCaretView) m_rightCaretView->removeFromSuperview();
}

std::shared_ptr<platform::ui::Window> F2AttributedLabel::attributedLabelWindow() {
    // Created when a loupe is first shown and then reused by both loupes.
    if (!m_attributedLabelWindow) {
        m_attributedLabelWindow = platform::ui::Window::create(platform::ui::Screen::main().bounds());
        m_attributedLabelWindow->setWindowLevel(platform::ui::Window::kLevelStatusBar);
        // Only shows the loupes: touches go on to the windows below.
        m_attributedLabelWindow->setUserInteractionEnabled(false);
        m_attributedLabelWindow->setBackgroundColor(std::nullopt);
    }
    return m_attributedLabelWindow;
}

namespace {

// Places a loupe (anchored at its bottom middle) over `frame`, whatever its transform.
void f2PlaceLoupe(F2LoupeView& loupe, const Rect& frame) {
    loupe.setBounds({0, 0, frame.width(), frame.height()});
    // The centre is set to the bottom middle, where the loupe is anchored: a frame at (10, 20)
    // sized 100 by 40 gives (60, 60).
    loupe.setCenter({frame.midX(), frame.maxY()});
}

}  // namespace

void F2AttributedLabel::showRoundLoupeAtPoint(Point p) {
    hideSelectionCarets();
    F2LoupeView& loupe = *m_roundLoupeView;
    const platform::ui::Size size = loupe.bounds().size;
    // Since y grows upwards, the loupe reaches from 20 points below the touched point to well
    // above it, out from under the finger.
    const Rect area{p.x - std::floor(size.width * 0.5), p.y - 20, size.width, size.height};
    f2PlaceLoupe(loupe, window() ? convertRect(viewRectFromLabel(area), nullptr) : Rect{});
    const platform::ui::Size content = loupe.contentView()->bounds().size;
    // Content 130 wide captures 100 points. At 127 the quotient is rounded to 98, and the scale
    // passed on is 127 / 98, so the image still fills the width exactly.
    const double cw = std::round(content.width / kF2LoupeMagnification);
    const double ch = std::round(content.height / kF2LoupeMagnification);
    // The captured area is centred on the point across; the extra 8 moves it that much lower in
    // the text.
    const Rect captured{std::floor(p.x - (content.width / kF2LoupeMagnification) * 0.5),
                        std::floor(p.y - (content.height / kF2LoupeMagnification) * 0.5) - 8, cw, ch};
    loupe.contentView()->setImage(drawImageFromRect(captured, content.width / cw));
    loupe.showInView(attributedLabelWindow(), true);
}

void F2AttributedLabel::showRectangleLoupeAtPoint(Point p) {
    hideSelectionMenu(true);
    F2LoupeView& loupe = *m_rectangleLoupeView;
    const platform::ui::Size size = loupe.bounds().size;
    // The rectangle loupe starts 13 points above the point, leaving the caret's line visible
    // beneath it.
    const Rect area{p.x - std::floor(size.width * 0.5), p.y + 13, size.width, size.height};
    f2PlaceLoupe(loupe, window() ? convertRect(viewRectFromLabel(area), nullptr) : Rect{});
    const platform::ui::Size content = loupe.contentView()->bounds().size;
    const double cw = std::round(content.width / kF2LoupeMagnification);
    const double ch = std::round(content.height / kF2LoupeMagnification);
    // Centred on the point both ways, without the round loupe's downward offset.
    const Rect captured{std::floor(p.x - (content.width / kF2LoupeMagnification) * 0.5),
                        std::floor(p.y - (content.height / kF2LoupeMagnification) * 0.5), cw, ch};
    loupe.contentView()->setImage(drawImageFromRect(captured, content.width / cw));
    loupe.showInView(attributedLabelWindow(), true);
}

// Hides both loupes, so callers need not know which one was up, then restores the menu and carets;
// without a selection those two calls do nothing.
void F2AttributedLabel::hideLoupe() {
    m_roundLoupeView->hideAnimated(true);
    m_rectangleLoupeView->hideAnimated(true);
    showSelectionMenu(true);
    showSelectionCarets();
}

std::shared_ptr<platform::ui::Image> F2AttributedLabel::drawImageFromRect(const Rect& rect, double scale) {
    // Pixels per point combine magnification and screen density: 1.3 on a screen of scale 2 gives
    // 2.6, so the text is drawn sharp instead of being enlarged afterwards.
    auto context = platform::ui::GraphicsContext::createBitmap(rect.size, scale * platform::ui::Screen::main().scale());
    // Fills the bitmap first, because drawContentLayer paints no background when the label has
    // none, and a tiled label without text has no content layer at all.
    context->setFillColor(backgroundColor().value_or(Color::white(1)));
    context->fillRect(context->clipBoundingBox());
    const auto content = contentLayer();
    if (content) {
        const Rect inContent = content->convertRectFrom(viewRectFromLabel(rect), layer().get());
        context->save();
        // Moves the captured corner to the bitmap's origin, so the normal drawing code can be used
        // in the layer's own coordinates.
        context->translate(-inContent.x(), -inContent.y());
        // The clip also limits the work: drawContentLayer asks the context only for frames that
        // meet it.
        context->clipToRect(inContent);
        drawContentLayer(*content, *context);
        context->restore();
    }
    return context->makeImage();
}
