/*
 * Implements the view tree on top of layers: geometry and look are kept in the layer each view
 * owns, while the view adds subviews, layout, hit testing, gestures and the responder chain. The
 * subview list and the layer's sublayers are separate lists, so each method that adds, removes or
 * reorders a subview has to update both. A layout request marks the view and its ancestors and
 * schedules one shared pass on the main run loop, which then follows the marks down from the
 * windows. Overrides and delegate hooks may change the tree while it is being walked, so the walks
 * that call them work on copies of the subview list. Views have to be owned by a shared_ptr, since
 * many methods take a strong reference to themselves.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Shared by all views and windows, since a single pass covers the visible windows.
bool viewLayoutPassScheduled = false;

std::string viewNumber(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buffer[48];
    // Six significant digits at most: a third prints as 0.333333, and 1234567 as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Escapes line breaks, quotes and backslashes, so that text containing them still leaves a view on
// one line of recursiveDescription(). Other characters pass unchanged.
std::string viewQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Shares a change of `delta` among the flexible parts of one axis, in proportion to their sizes
// (evenly when they are all 0).
void viewDistribute(double delta, bool flexA, double& a, bool flexB, double& b, bool flexC, double& c) {
    // With a delta of 100, flexible parts of 50 and 150 and a fixed third part, the shares are 100
    // * 50 / 200 = 25 and 75, giving 75 and 225. When no part is flexible, the change is dropped
    // and the view keeps its place and size on this axis.
    int count = int(flexA) + int(flexB) + int(flexC);
    if (count == 0 || delta == 0) return;
    double sum = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
    auto share = [&](bool flex, double value) {
        if (!flex) return 0.0;
        // The test also keeps the division away from a sum of zero or less, which margins can
        // produce when a view reaches beyond its superview.
        return sum > 0 ? delta * value / sum : delta / count;
    };
    double da = share(flexA, a), db = share(flexB, b), dc = share(flexC, c);
    a += da;
    b += db;
    c += dc;
}

}  // namespace

std::shared_ptr<View> View::create(const Rect& frame) { return std::make_shared<View>(frame); }

View::View(const Rect& frame) : layer_(std::make_shared<Layer>()) {
    platform::assertMainThread("View::create");
    // Set before the layer knows its view, so that a view made inside an animation block does
    // not animate into place.
    layer_->bounds_ = {0, 0, frame.width(), frame.height()};
    // The position is the centre of the frame: {10, 20, 100, 40} gives {60, 40}.
    layer_->position_ = {frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
    layer_->view_ = this;
}

View::~View() {
    // Others may hold the layer longer than the view lives, so its plain pointer back has to be
    // cleared.
    layer_->view_ = nullptr;
    for (auto& recognizer : gestureRecognizers_) recognizer->view_.reset();
}

// Geometry.

Rect View::frame() const { return layer_->frame(); }
void View::setFrame(const Rect& frame) {
    platform::assertMainThread("View::setFrame");
    layer_->setFrame(frame);
}
Rect View::bounds() const { return layer_->bounds(); }
void View::setBounds(const Rect& bounds) {
    platform::assertMainThread("View::setBounds");
    layer_->setBounds(bounds);
}
Point View::center() const { return layer_->position(); }
void View::setCenter(Point center) { layer_->setPosition(center); }
AffineTransform View::transform() const { return layer_->affineTransform(); }
void View::setTransform(const AffineTransform& transform) { layer_->setAffineTransform(transform); }

void View::boundsSizeDidChange(Size oldSize) {
    // Autoresizing runs before the layout request, so a later layoutSubviews() starts from subview
    // frames already fitted to the new size.
    if (autoresizesSubviews_) resizeSubviews(oldSize);
    setNeedsLayout();
    // A superview that is resizing its subviews in its own layout does not need another pass.
    if (auto super = superview(); super && !super->layingOut_) super->setNeedsLayout();
}

void View::resizeSubviews(Size oldSize) {
    auto subviews = subviews_;
    for (const auto& subview : subviews) subview->resizeWithOldSuperviewSize(oldSize);
}

// The mask says which of the margins and sizes may take up the superview's change in size; the
// others keep their values. The old size has to be passed in, because the superview's bounds
// already hold the new one.
void View::resizeWithOldSuperviewSize(Size oldSize) {
    auto super = superview();
    if (!super || autoresizingMask_ == AutoresizingMask::None) return;
    Size newSize = super->bounds().size;
    Rect f = frame();
    // The right margin is measured against the old width. When a superview grows from 300 to 400,
    // a view at x 50 and 200 wide has a right margin of 50. With a flexible width it becomes 300
    // wide; with both margins flexible it keeps its width and moves to x 100.
    double left = f.x(), width = f.width(), right = oldSize.width - f.x() - f.width();
    viewDistribute(newSize.width - oldSize.width, hasFlag(autoresizingMask_, AutoresizingMask::FlexibleLeftMargin), left,
                   hasFlag(autoresizingMask_, AutoresizingMask::FlexibleWidth), width,
                   hasFlag(autoresizingMask_, AutoresizingMask::FlexibleRightMargin), right);
    double top = f.y(), height = f.height(), bottom = oldSize.height - f.y() - f.height();
    viewDistribute(newSize.height - oldSize.height, hasFlag(autoresizingMask_, AutoresizingMask::FlexibleTopMargin), top,
                   hasFlag(autoresizingMask_, AutoresizingMask::FlexibleHeight), height,
                   hasFlag(autoresizingMask_, AutoresizingMask::FlexibleBottomMargin), bottom);
    Rect next{left, top, width, height};
    // Skipped when nothing changed, as with a mask that has just a flexible right margin.
    if (next != f) setFrame(next);
}

// Tree.

std::shared_ptr<Window> View::window() const {
    // Uses the weak pointer, which yields null instead of throwing when no shared_ptr owns the
    // view, for example during construction or destruction; such a view has no window.
    std::shared_ptr<const View> root = std::static_pointer_cast<const View>(weak_from_this().lock());
    if (!root) return nullptr;
    while (auto super = root->superview()) root = super;
    // A tree is in a window when its root is a Window; a detached tree gives null.
    if (auto window = dynamic_cast<const Window*>(root.get())) return window->window();
    return nullptr;
}

// A view counts as its own descendant, and callers depend on that: insertSubviewAt() uses it to
// refuse cycles, and the first responder checks to include the view itself.
bool View::isDescendantOf(const View* view) const {
    if (!view) return false;
    std::shared_ptr<const View> keep;
    for (const View* v = this; v;) {
        if (v == view) return true;
        // Holds the superview while the plain pointer to it is in use, as a view refers to its
        // superview weakly.
        keep = v->superview();
        v = keep.get();
    }
    return false;
}

// The common path of the add and insert methods. The index is a place in the list before the
// change, with the largest std::size_t value standing for the end. The layer arguments fix the
// place among the sublayers; with neither given, the layer is added through addSublayer().
void View::insertSubviewAt(const std::shared_ptr<View>& view, std::size_t index, const Layer* layerAbove,
                           const Layer* layerBelow) {
    // Adding an ancestor would close a cycle in the tree, so that is ignored just like null and
    // the view itself.
    if (!view || view.get() == this || isDescendantOf(view.get())) return;
    // A copy of its own, because the argument may refer to an element of a subview list that is
    // changed below.
    auto keep = view;
    auto self = sharedAs<View>();
    auto oldSuper = view->superview();

    if (oldSuper.get() == this) {
        // Reordering among siblings: no moves to announce.
        auto it = std::find(subviews_.begin(), subviews_.end(), keep);
        std::size_t oldIndex = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Taking the view out shifts the later places down by one. Moving A to index 2 in [A, B,
        // C] leaves [B, C] and index 1, giving [B, A, C]. The end marker is left as it is and
        // clamped later.
        if (index > oldIndex && index != static_cast<std::size_t>(-1)) --index;
        keep->layer_->removeFromSuperlayer();
    } else {
        // Window and tint are read before anything moves; the comparisons further down need the
        // former values.
        auto oldWindow = keep->window();
        auto newWindow = window();
        Color oldTint = keep->tintColor();
        if (oldSuper) oldSuper->willRemoveSubview(keep.get());
        keep->willMoveToSuperview(this);
        if (oldWindow != newWindow) keep->notifyWillMoveToWindow(newWindow.get());
        if (oldSuper) {
            // Done while the view still hangs in the old tree, so that the responder gives up its
            // role inside the window it is leaving.
            if (oldWindow && oldWindow != newWindow) {
                if (auto first = std::dynamic_pointer_cast<View>(oldWindow->firstResponder());
                    first && first->isDescendantOf(keep.get())) {
                    first->resignFirstResponder();
                }
            }
            auto& siblings = oldSuper->subviews_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
            keep->layer_->removeFromSuperlayer();
            oldSuper->setNeedsLayout();
        }
        // Clamped after the hooks above have run, since they may have changed the list. This also
        // turns the end marker into the real end.
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
        keep->superview_ = self;
        if (layerAbove) {
            layer_->insertSublayerAbove(keep->layer_, layerAbove);
        } else if (layerBelow) {
            layer_->insertSublayerBelow(keep->layer_, layerBelow);
        } else {
            layer_->addSublayer(keep->layer_);
        }
        // Comes after superview_ is set, because notifyDidMoveToWindow() reads window() to see
        // whether the view arrived or left.
        if (oldWindow != newWindow) keep->notifyDidMoveToWindow();
        keep->didMoveToSuperview();
        didAddSubview(keep.get());
        // Concerns an inherited tint; a view with its own colour looks the same under any
        // superview.
        if (!keep->tintColor_ && keep->tintColor() != oldTint) keep->notifyTintColorDidChange();
        setNeedsLayout();
        // Also marks the new ancestors. Requests the view received before joining could not reach
        // them, and the layout pass would otherwise stop above it.
        keep->setNeedsLayout();
        return;
    }
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    if (layerAbove) {
        layer_->insertSublayerAbove(keep->layer_, layerAbove);
    } else if (layerBelow) {
        layer_->insertSublayerBelow(keep->layer_, layerBelow);
    } else {
        layer_->addSublayer(keep->layer_);
    }
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // The end marker puts the view in front; for a view that is already a subview this is a
    // reordering.
    insertSubviewAt(view, static_cast<std::size_t>(-1), nullptr, nullptr);
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    platform::assertMainThread("View::insertSubview");
    // The layer goes below the layer of the view now at `index` (its place among the sublayers).
    const Layer* below = nullptr;
    std::size_t count = subviews_.size();
    // Skips the view itself, because its layer is taken out before the insertion and could not
    // serve as the reference. With [A, B], inserting A at 0 refers to the layer of B. If no other
    // view follows, below stays null.
    for (std::size_t i = index; i < count; ++i) {
        if (subviews_[i] != view) {
            below = subviews_[i]->layer_.get();
            break;
        }
    }
    insertSubviewAt(view, index, nullptr, below);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    // A sibling that is not a subview here, or is the view itself, gives no position, so the view
    // goes to the end.
    if (it == subviews_.end() || it->get() == view.get()) {
        addSubview(view);
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    insertSubviewAt(view, index, sibling->layer_.get(), nullptr);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    if (it == subviews_.end() || it->get() == view.get()) {
        addSubview(view);
        return;
    }
    // The sibling's own index: inserting there pushes the sibling one place up.
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin());
    insertSubviewAt(view, index, nullptr, sibling->layer_.get());
}

void View::removeFromSuperview() {
    platform::assertMainThread("View::removeFromSuperview");
    auto super = superview();
    if (!super) return;
    // Keeps the view alive to the end of the method, as the superview's list may hold the last
    // other reference.
    auto self = sharedAs<View>();
    auto oldWindow = window();
    Color oldTint = tintColor();
    if (oldWindow) {
        // The first responder resigns before any announcement, while it is still in its window and
        // can finish normally.
        if (auto first = std::dynamic_pointer_cast<View>(oldWindow->firstResponder()); first && first->isDescendantOf(this)) {
            first->resignFirstResponder();
        }
    }
    super->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWillMoveToWindow(nullptr);
    auto& siblings = super->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    layer_->removeFromSuperlayer();
    // Cleared before the notifications below, so that their overrides see the view as already
    // detached.
    superview_.reset();
    if (oldWindow) notifyDidMoveToWindow();
    didMoveToSuperview();
    super->setNeedsLayout();
    // Without a superview an inherited tint falls back to the default colour, which may differ
    // from what was inherited.
    if (!tintColor_ && tintColor() != oldTint) notifyTintColorDidChange();
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    // The layer is placed again as well, so that drawing follows the list. No move hook is called
    // here and no layout is requested.
    layer_->addSublayer(keep->layer_);
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    layer_->insertSublayer(keep->layer_, 0);
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) return;
    auto a = subviews_[index1];
    auto b = subviews_[index2];
    std::swap(subviews_[index1], subviews_[index2]);
    // The layers are looked up by identity instead of by the two indexes, because the layer may
    // hold sublayers that belong to no subview.
    auto& sublayers = layer_->sublayers_;
    auto ia = std::find(sublayers.begin(), sublayers.end(), a->layer_);
    auto ib = std::find(sublayers.begin(), sublayers.end(), b->layer_);
    if (ia != sublayers.end() && ib != sublayers.end()) std::iter_swap(ia, ib);
}

// Searches depth first, starting with the view itself: an earlier subview's whole branch comes
// before the next subview, and the first match ends the search.
std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
    if (tag_ == tag) return sharedAs<View>();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

void View::visit(const std::function<void(View&)>& visitor) {
    auto self = sharedAs<View>();
    visitor(*this);
    // Copied after the visitor has run, so subviews it adds to this view are visited too, while
    // changes made during the loop do not disturb it.
    auto subviews = subviews_;
    for (const auto& subview : subviews) subview->visit(visitor);
}

void View::notifyWillMoveToWindow(Window* newWindow) {
    // The view's own method comes first, then the delegate's hook, then the subviews, so a parent
    // hears of the move before its children.
    willMoveToWindow(newWindow);
    if (viewDelegateHooks_.willMoveToWindow) viewDelegateHooks_.willMoveToWindow(*this, newWindow);
    auto subviews = subviews_;
    for (const auto& subview : subviews) subview->notifyWillMoveToWindow(newWindow);
}

void View::notifyDidMoveToWindow() {
    if (!window()) {
        // Gestures under way on a view that left the screen cannot go on.
        auto recognizers = gestureRecognizers_;
        for (const auto& recognizer : recognizers) recognizer->abandon();
    } else if (needsLayout_) {
        // A request made outside a window sets the flag but schedules nothing, so it is taken up
        // here on arrival.
        scheduleLayoutPass();
    }
    didMoveToWindow();
    if (viewDelegateHooks_.didMoveToWindow) viewDelegateHooks_.didMoveToWindow(*this);
    auto subviews = subviews_;
    for (const auto& subview : subviews) subview->notifyDidMoveToWindow();
}

// Look.

bool View::isHidden() const { return layer_->isHidden(); }
void View::setHidden(bool hidden) {
    platform::assertMainThread("View::setHidden");
    bool was = layer_->isHidden();
    layer_->setHidden(hidden);
    // Observers are told after the layer holds the new value, and not at all when it stays the
    // same.
    if (was != hidden) keyValueObservable_.didChangeValueForKey("hidden", was, hidden);
}
double View::alpha() const { return layer_->opacity(); }
void View::setAlpha(double alpha) { layer_->setOpacity(alpha); }
bool View::isOpaque() const { return layer_->isOpaque(); }
void View::setOpaque(bool opaque) { layer_->setOpaque(opaque); }
std::optional<Color> View::backgroundColor() const { return layer_->backgroundColor(); }
void View::setBackgroundColor(std::optional<Color> color) { layer_->setBackgroundColor(color); }
bool View::clipsToBounds() const { return layer_->masksToBounds(); }
void View::setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    layer_->setContentsGravity(mode);
    // The other modes place the existing contents by gravity when the bounds change; Redraw asks
    // for them to be drawn anew.
    layer_->setNeedsDisplayOnBoundsChange(mode == ContentMode::Redraw);
}

// The nearest colour set on the way up wins; with none set, the default is used. Nothing is
// cached, so a change above shows at once.
Color View::tintColor() const {
    if (tintColor_) return *tintColor_;
    if (auto super = superview()) return super->tintColor();
    return Color::hex(0x007AFF);
}

void View::setTintColor(std::optional<Color> color) {
    Color old = tintColor();
    tintColor_ = color;
    // Setting a colour is announced even if it equals the old one; clearing it is announced just
    // when the visible tint changes. Clearing red under a red superview therefore stays silent.
    if (tintColor() != old || color) notifyTintColorDidChange();
}

void View::notifyTintColorDidChange() {
    tintColorDidChange();
    auto subviews = subviews_;
    for (const auto& subview : subviews) {
        // A subview with a colour of its own shields its whole branch from the change.
        if (!subview->tintColor_) subview->notifyTintColorDidChange();
    }
}

// Layout.

void View::setNeedsLayout() {
    platform::assertMainThread("View::setNeedsLayout");
    needsLayout_ = true;
    // Every ancestor up to the root: one may be in the middle of the pass, its flag cleared.
    subtreeNeedsLayout_ = true;
    for (auto super = superview(); super; super = super->superview()) super->subtreeNeedsLayout_ = true;
    scheduleLayoutPass();
}

void View::scheduleLayoutPass() {
    // Ten requests in one turn of the run loop lead to one pass. Outside a window nothing is
    // scheduled.
    if (viewLayoutPassScheduled || !window()) return;
    viewLayoutPassScheduled = true;
    RunLoop::main().perform([] {
        // Cleared before the pass starts, so that a request made during it schedules another one.
        viewLayoutPassScheduled = false;
        Window::layoutVisibleWindows();
    });
}

void View::layoutIfNeeded() {
    platform::assertMainThread("View::layoutIfNeeded");
    // Start from the highest ancestor that needs layout, so that its layout runs before ours.
    auto start = sharedAs<View>();
    // Goes on to the root instead of stopping at the first match, so the highest marked ancestor
    // is kept. If that is a grandparent, marked views elsewhere in its branch are laid out too; if
    // no ancestor is marked, the work starts here.
    for (auto super = superview(); super; super = super->superview()) {
        if (super->needsLayout_) start = super;
    }
    start->layoutSubtreeIfNeeded();
}

void View::layoutSubtreeIfNeeded() {
    // Most of a page has nothing to do (a grid has thousands of views, walked per frame).
    if (!subtreeNeedsLayout_) return;
    // Cleared before the work, so that a request made meanwhile sets it again and is found by a
    // later pass.
    subtreeNeedsLayout_ = false;
    const auto self = sharedAs<View>();  // a layout may take this view out of the tree
    if (needsLayout_) layoutNow();
    // Layout may change the tree, so the subviews are held while they lay out: the few of a
    // usual view on the stack rather than in a copy of the list.
    const auto layOut = [this](const std::shared_ptr<View>& subview) {
        // Leaves out a subview that an earlier sibling's layout removed or moved to another
        // superview.
        if (subview->superview_.lock().get() == this) subview->layoutSubtreeIfNeeded();
    };
    constexpr std::size_t kHeldOnStack = 8;
    // The list is read after layoutNow(), so subviews created in layoutSubviews() are laid out in
    // the same pass.
    if (subviews_.size() > kHeldOnStack) {
        const auto subviews = subviews_;
        for (const auto& subview : subviews) layOut(subview);
        return;
    }
    std::array<std::shared_ptr<View>, kHeldOnStack> held;
    // Fixed before the loop, since subviews_ may grow or shrink while the held views lay out.
    const std::size_t count = subviews_.size();
    std::copy(subviews_.begin(), subviews_.end(), held.begin());
    for (std::size_t i = 0; i < count; ++i) layOut(held[i]);
}

void View::layoutNow() {
    // Cleared first, so that a request made from inside layoutSubviews() is kept for another pass.
    needsLayout_ = false;
    if (viewDelegateHooks_.willLayoutSubviews) viewDelegateHooks_.willLayoutSubviews(*this);
    // While this is set, boundsSizeDidChange() of a subview does not mark this view again;
    // otherwise a layout that resizes subviews would keep asking for itself.
    layingOut_ = true;
    try {
        layoutSubviews();
    } catch (...) {
        // Left set after an exception, the flag would make this view ignore later size changes of
        // its subviews. The didLayoutSubviews hook is skipped in that case.
        layingOut_ = false;
        throw;
    }
    layingOut_ = false;
    if (viewDelegateHooks_.didLayoutSubviews) viewDelegateHooks_.didLayoutSubviews(*this);
}

Size View::sizeThatFits(Size size) const {
    (void)size;
    // The default answer is the present size, which makes sizeToFit() keep the size of a view that
    // does not override this.
    return bounds().size;
}

void View::sizeToFit() {
    Size size = sizeThatFits(bounds().size);
    Rect f = frame();
    setFrame({f.origin, size});
}

// Drawing.

void View::draw(GraphicsContext& context, const Rect& rect) {
    (void)context;
    (void)rect;
}

void View::setNeedsDisplay() { layer_->setNeedsDisplay(); }
void View::setNeedsDisplay(const Rect& rect) {
    platform::assertMainThread("View::setNeedsDisplay");
    (void)rect;
    // The rectangle is not used: the layer is marked as a whole.
    layer_->setNeedsDisplay();
}
bool View::needsDisplay() const { return layer_->needsDisplay(); }

// Hit testing and coordinates.

bool View::pointInside(Point point, const Event* event) const {
    (void)event;
    return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    platform::assertMainThread("View::hitTest");
    // These tests come before the subviews are tried, so a hidden, disabled or nearly transparent
    // view takes its whole branch out of hit testing.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    // A subview that reaches beyond these bounds gets no touches there, even where it is drawn.
    if (!pointInside(point, event)) return nullptr;
    // Topmost first: the reverse of the drawing order (by z position, then by the list).
    auto subviews = subviews_;
    auto byZ = [](const auto& a, const auto& b) { return a->layer_->zPosition() < b->layer_->zPosition(); };
    // The sort is stable, so views of equal z keep their list order. Views A, B, C with z 0, 1, 0
    // become A, C, B and are tried as B, C, A. The check first spares the usual case, where the
    // list is already in order.
    if (!std::is_sorted(subviews.begin(), subviews.end(), byZ)) std::stable_sort(subviews.begin(), subviews.end(), byZ);
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        // The subview's transform leads from its coordinates to ours, so the point needs the
        // inverse.
        Point local = (*it)->layer_->transformToSuperlayer().inverted().apply(point);
        if (auto hit = (*it)->hitTest(local, event)) return hit;
    }
    return sharedAs<View>();
}

namespace {
// The view a null "to"/"from" stands for: the window, or the root of the tree outside one.
const Layer* viewCoordinateTarget(const View& self, const View* other, std::shared_ptr<View>& keep) {
    // The result is a plain layer pointer. For a window or root, the caller's keep holds the
    // owning view until the conversion is done; an explicit view has to be kept alive by the
    // caller.
    if (other) return other->layer().get();
    if (auto window = self.window()) {
        keep = window;
        return window->layer().get();
    }
    keep = std::static_pointer_cast<View>(std::const_pointer_cast<Object>(self.weak_from_this().lock()));
    while (keep) {
        auto super = keep->superview();
        if (!super) break;
        keep = super;
    }
    // A view that no shared_ptr owns has no root to find, so its own layer serves as the target.
    return keep ? keep->layer().get() : self.layer().get();
}
}  // namespace

Point View::convertPoint(Point point, const View* to) const {
    std::shared_ptr<View> keep;
    return layer_->convertPoint(point, viewCoordinateTarget(*this, to, keep));
}

Point View::convertPointFrom(Point point, const View* from) const {
    std::shared_ptr<View> keep;
    return layer_->convertPointFrom(point, viewCoordinateTarget(*this, from, keep));
}

Rect View::convertRect(const Rect& rect, const View* to) const {
    std::shared_ptr<View> keep;
    return layer_->convertRect(rect, viewCoordinateTarget(*this, to, keep));
}

Rect View::convertRectFrom(const Rect& rect, const View* from) const {
    std::shared_ptr<View> keep;
    return layer_->convertRectFrom(rect, viewCoordinateTarget(*this, from, keep));
}

// Gesture recognisers.

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    platform::assertMainThread("View::addGestureRecognizer");
    if (!recognizer) return;
    // Adding the same recogniser twice changes nothing.
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) != gestureRecognizers_.end()) return;
    // A recogniser serves one view at a time, so it leaves the former one before it is attached
    // here.
    if (auto former = recognizer->view()) former->removeGestureRecognizer(recognizer.get());
    gestureRecognizers_.push_back(recognizer);
    recognizer->attachToView(sharedAs<View>());
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                           [&](const auto& r) { return r.get() == recognizer; });
    if (it == gestureRecognizers_.end()) return;
    // The list may hold the last reference, and detachFromView() still needs the recogniser after
    // the erase.
    auto keep = *it;
    gestureRecognizers_.erase(it);
    keep->detachFromView();
}

// Responder chain.

std::shared_ptr<Responder> View::nextResponder() const {
    // The delegate sits between the view and its superview in the chain. Once it is gone, the
    // chain goes straight to the superview.
    if (auto delegate = viewDelegate_.lock()) return delegate;
    return superview();
}

// The delegate is held weakly, but the hooks run without checking that it still exists. They stay
// in place until the next call here, so whatever they capture has to last that long or be reached
// weakly.
void View::setViewDelegate(std::weak_ptr<Responder> delegate, ViewDelegateHooks hooks) {
    viewDelegate_ = std::move(delegate);
    viewDelegateHooks_ = std::move(hooks);
}

// Returns true when no editing is left in this branch, which includes having no window or a first
// responder elsewhere. False means that the responder refused to resign, which can happen just
// without force.
bool View::endEditing(bool force) {
    platform::assertMainThread("View::endEditing");
    auto window = this->window();
    if (!window) return true;
    auto first = window->firstResponder();
    auto view = std::dynamic_pointer_cast<View>(first);
    if (!view || !view->isDescendantOf(this)) return true;
    if (force) {
        // Told, not just dropped: a text field ends its editing, hides the keyboard and says so.
        view->forceResignFirstResponder();
        return true;
    }
    return view->resignFirstResponder();
}

// Accessibility.

bool View::isAccessibilityElement() const {
    // An explicit setting, true or false, wins over the default of the class.
    return isAccessibilityElement_ ? *isAccessibilityElement_ : isAccessibilityElementByDefault();
}

Rect View::accessibilityFrame() const {
    if (accessibilityFrame_) return *accessibilityFrame_;
    // Converts to window coordinates, then adds the window's own origin: a view at {10, 20} in a
    // window at {0, 100} gives {10, 120}. Outside a window the result stays in the coordinates of
    // the root view.
    Rect frame = convertRect(bounds(), nullptr);
    if (auto window = this->window()) {
        frame.origin.x += window->frame().origin.x;
        frame.origin.y += window->frame().origin.y;
    }
    return frame;
}

std::optional<std::size_t> View::indexOfAccessibilityElement(const AccessibilityElement& element) const {
    const auto elements = accessibilityElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] == element) return i;
    }
    return std::nullopt;
}

// Animation.

void View::animate(double duration, double delay, ViewAnimationOptions options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    ViewAnimation::animate(duration, delay, options, animations, std::move(completion));
}

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion) {
    ViewAnimation::animate(duration, 0, ViewAnimationOptions::None, animations, std::move(completion));
}

void View::transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
                      const std::function<void()>& animations, std::function<void(bool)> completion) {
    ViewAnimation::transition(view, duration, options, animations, std::move(completion));
}

void View::transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                      ViewAnimationOptions options, std::function<void(bool)> completion) {
    ViewAnimation::transition(from, to, duration, options, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& actions) { ViewAnimation::performWithoutAnimation(actions); }
void View::setAnimationsEnabled(bool enabled) { ViewAnimation::setAnimationsEnabled(enabled); }
bool View::areAnimationsEnabled() { return ViewAnimation::areAnimationsEnabled(); }
bool View::isAnimating() const { return layer_->hasRunningAnimations(); }

// Description.

void View::describeProperties(std::vector<std::string>& items) const {
    // The frame is listed for each view, while most other items appear when they differ from the
    // usual value, which keeps long tree dumps readable.
    Rect f = frame();
    items.push_back("frame = (" + viewNumber(f.x()) + " " + viewNumber(f.y()) + "; " + viewNumber(f.width()) + " " +
                    viewNumber(f.height()) + ")");
    AffineTransform t = transform();
    if (!t.isIdentity()) {
        items.push_back("transform = [" + viewNumber(t.a) + " " + viewNumber(t.b) + " " + viewNumber(t.c) + " " +
                        viewNumber(t.d) + " " + viewNumber(t.tx) + " " + viewNumber(t.ty) + "]");
    }
    if (isHidden()) items.push_back("hidden = YES");
    if (alpha() != 1) items.push_back("alpha = " + viewNumber(alpha()));
    if (!userInteractionEnabled_) items.push_back("userInteractionEnabled = NO");
    if (clipsToBounds()) items.push_back("clipsToBounds = YES");
    if (tag_ != 0) items.push_back("tag = " + std::to_string(tag_));
    if (!accessibilityIdentifier_.empty()) items.push_back("id = " + viewQuoted(accessibilityIdentifier_));
    std::string text = debugText();
    if (!text.empty()) items.push_back("text = " + viewQuoted(text));
    // A label equal to the text would repeat it, so it is left out.
    if (!accessibilityLabel_.empty() && accessibilityLabel_ != text) {
        items.push_back("label = " + viewQuoted(accessibilityLabel_));
    }
}

std::string View::description() const {
    std::vector<std::string> items;
    describeProperties(items);
    std::string out = "<" + className();
    // A colon follows the class name and semicolons separate the rest, as in: frame = (0 0; 10
    // 10); tag = 3.
    for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? ": " : "; ") + items[i];
    return out + ">";
}

void View::describeInto(std::string& out, int depth) const {
    for (int i = 0; i < depth; ++i) out += "   | ";
    out += description();
    out += '\n';
    // Subviews follow their parent in list order, one level deeper; z positions play no part here,
    // unlike in hitTest().
    for (const auto& subview : subviews_) subview->describeInto(out, depth + 1);
}

std::string View::recursiveDescription() const {
    std::string out;
    describeInto(out, 0);
    return out;
}

}  // namespace platform::ui
