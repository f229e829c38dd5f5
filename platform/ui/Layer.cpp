/*
 * Holds a tree of layers with their geometry, look and animations, and answers what a layer shows
 * while animated. Most setters store the new value at once, skip equal values and pass the change
 * to recordChange, so view animation blocks can pick it up. Animations never write to those stored
 * values: they sit in animations_, and presentationValue lays them over the stored value when
 * asked. An animation enters through addAnimation, is driven by run loop callbacks, and ends in
 * finishAnimation, stopEntry or the destructor, where the finished flag keeps its delegate from
 * hearing of the stop twice. Points convert through the root of the tree, times through the chain
 * of superlayers.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AnimationDelegate.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace platform::ui {

// One animation on a layer: the layer's copy, its progress, and what it holds until it stops
// (timers, the open transactions' waiter).
struct Layer::AnimationEntry {
    // Callbacks find their entry by this number, because a key may be empty or may by then belong
    // to a newer animation.
    std::uint64_t id = 0;
    std::string key;
    std::shared_ptr<Animation> animation;
    bool started = false;
    // Set before the delegate is told of the stop, so a removal made inside that callback finds
    // the entry already done.
    bool finished = false;
    std::shared_ptr<Timer> startTimer;
    std::shared_ptr<Timer> stopTimer;
    std::shared_ptr<Transaction::Waiter> waiter;

    void invalidateTimers() {
        if (startTimer) startTimer->invalidate();
        if (stopTimer) stopTimer->invalidate();
        startTimer.reset();
        stopTimer.reset();
    }
};

namespace {

// Shared by all layers, so an id is not repeated between them. It is a plain integer, so
// animations must be added from one thread at a time.
std::uint64_t layerNextAnimationId = 1;

// Runs `work` on the main run loop at `when` (platform clock): on the next turn when due already.
std::shared_ptr<Timer> layerScheduleAt(double when, std::function<void()> work) {
    double now = Date::now().secondsSince1970;
    if (when <= now) {
        // Work handed over here has no timer to invalidate and will run even if the animation is
        // removed first. The callbacks therefore look their entry up again and check its state.
        RunLoop::main().perform(std::move(work));
        return nullptr;
    }
    return RunLoop::main().scheduleTimer(when - now, false, [work = std::move(work)](Timer&) { work(); });
}

// concat applies the left transform first: move p to the origin, transform, move back. Doubling
// about (50, 50) takes (60, 50) to (10, 0), then (20, 0), then (70, 50).
AffineTransform layerAboutPoint(const AffineTransform& t, Point p) {
    return AffineTransform::translation(-p.x, -p.y).concat(t).concat(AffineTransform::translation(p.x, p.y));
}

std::string layerNumber(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buffer[48];
    // %g keeps six significant digits, so 100.0 prints as 100 and 1234567 as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() = default;

Layer::~Layer() {
    // Animations cut short by the layer's end still tell their delegates (and let transactions
    // and view animation blocks complete).
    for (auto& entry : animations_) {
        entry->invalidateTimers();
        // An entry that stayed after finishing has already told its delegate.
        if (entry->finished) continue;
        entry->finished = true;
        // The closure owns the entry, so the animation and the waiter outlive the layer until the
        // delegate has been told.
        RunLoop::main().perform([entry] {
            if (auto delegate = entry->animation->delegate()) delegate->animationDidStop(*entry->animation, false);
            entry->waiter.reset();
        });
    }
}

void Layer::recordChange(const char* keyPath, AnimationValue from, AnimationValue to) {
    // Only a layer that belongs to a view records. The setters call this after storing the new
    // value, so the layer already holds `to` at this point.
    if (view_ && ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, keyPath, std::move(from), std::move(to));
}

// Geometry.

void Layer::setBounds(const Rect& bounds) {
    if (bounds == bounds_) return;
    Rect old = bounds_;
    bounds_ = bounds;
    recordChange("bounds", old, bounds);
    // A change of the origin alone, as in scrolling, does not ask for a redraw here.
    if (needsDisplayOnBoundsChange_ && old.size != bounds.size) needsDisplay_ = true;
    geometryDidChange();
    // The view is told last, when the new bounds are in place, and is given the old size to
    // compare with.
    if (view_ && old.size != bounds.size) view_->boundsSizeDidChange(old.size);
}

void Layer::setPosition(Point position) {
    if (position == position_) return;
    Point old = position_;
    position_ = position;
    recordChange("position", old, position);
    geometryDidChange();
}

void Layer::setAnchorPoint(Point anchor) {
    if (anchor == anchorPoint_) return;
    Point old = anchorPoint_;
    anchorPoint_ = anchor;
    recordChange("anchorPoint", old, anchor);
    geometryDidChange();
}

void Layer::setZPosition(double z) {
    if (z == zPosition_) return;
    double old = zPosition_;
    zPosition_ = z;
    recordChange("zPosition", old, z);
}

// Places the bounds around the anchor point, transforms them, then moves them to the position.
// With anchor (0.5, 0.5), size 100 by 40 and position (50, 20), the local box starts at (-50, -20)
// and the frame at (0, 0). The origin of the bounds plays no part.
Rect Layer::frame() const {
    Rect local{-anchorPoint_.x * bounds_.width(), -anchorPoint_.y * bounds_.height(), bounds_.width(), bounds_.height()};
    return transform_.affine().apply(local).offsetBy(position_.x, position_.y);
}

void Layer::setFrame(const Rect& frame) {
    AffineTransform t = transform_.affine();
    Size size = frame.size;
    if (!t.isIdentity()) {
        // Under a transform the frame is a bounding box: an axis-aligned scale can be undone, and
        // so can a quarter turn (with its scale), which swaps the sides; anything else keeps the
        // present size and only moves the layer.
        if (t.b == 0 && t.c == 0 && t.a != 0 && t.d != 0) {
            // The absolute value keeps a mirrored layer's size positive: a frame 200 wide under a
            // horizontal scale of -2 gives bounds 100 wide.
            size = {frame.width() / std::fabs(t.a), frame.height() / std::fabs(t.d)};
        } else if (std::fabs(t.a) < 1e-9 && std::fabs(t.d) < 1e-9 && t.b != 0 && t.c != 0) {
            // (The cosine of a quarter turn is not exactly zero in doubles.)
            size = {frame.height() / std::fabs(t.b), frame.width() / std::fabs(t.c)};
        } else {
            size = bounds_.size;
        }
    }
    Rect local{-anchorPoint_.x * size.width, -anchorPoint_.y * size.height, size.width, size.height};
    // This is the frame the layer would have at position (0, 0), so the distance from it to the
    // wanted frame is the position. Frame (10, 20, 100, 40) with a centred anchor and no transform
    // gives a box at (-50, -20) and position (60, 40).
    Rect box = t.apply(local);
    // The origin of the bounds is kept, so setting a frame does not scroll the content. Going
    // through both setters records the size and the position as separate changes.
    setBounds({bounds_.origin, size});
    setPosition({frame.x() - box.x(), frame.y() - box.y()});
}

void Layer::setTransform(const Transform3D& transform) {
    if (transform == transform_) return;
    Transform3D old = transform_;
    transform_ = transform;
    recordChange("transform", old, transform);
    geometryDidChange();
}

AffineTransform Layer::affineTransform() const { return transform_.affine(); }

void Layer::setAffineTransform(const AffineTransform& transform) { setTransform(Transform3D::fromAffine(transform)); }

void Layer::setSublayerTransform(const Transform3D& transform) {
    if (transform == sublayerTransform_) return;
    Transform3D old = sublayerTransform_;
    sublayerTransform_ = transform;
    recordChange("sublayerTransform", old, transform);
}

AffineTransform Layer::transformToSuperlayer() const {
    // The anchor point is taken in the layer's own coordinates, including the bounds origin. With
    // anchor (0, 0), position (0, 0) and bounds starting at (0, 30), the point (0, 30) lands at
    // (0, 0) in the superlayer.
    Point anchorOffset{bounds_.x() + anchorPoint_.x * bounds_.width(), bounds_.y() + anchorPoint_.y * bounds_.height()};
    AffineTransform local = AffineTransform::translation(-anchorOffset.x, -anchorOffset.y)
                                .concat(transform_.affine())
                                .concat(AffineTransform::translation(position_.x, position_.y));
    if (auto super = superlayer(); super && !super->sublayerTransform_.isIdentity()) {
        const Rect& b = super->bounds_;
        // The superlayer's sublayerTransform acts about the superlayer's own anchor point, so it
        // comes after the step into superlayer coordinates.
        Point about{b.x() + super->anchorPoint_.x * b.width(), b.y() + super->anchorPoint_.y * b.height()};
        local = local.concat(layerAboutPoint(super->sublayerTransform_.affine(), about));
    }
    return local;
}

AffineTransform Layer::transformToRoot() const {
    AffineTransform t;
    // The link to the superlayer is weak, so this reference keeps each ancestor alive while the
    // raw pointer is on it.
    std::shared_ptr<const Layer> keep;
    for (const Layer* layer = this; layer;) {
        t = t.concat(layer->transformToSuperlayer());
        keep = layer->superlayer();
        layer = keep.get();
    }
    return t;
}

Point Layer::convertPoint(Point p, const Layer* to) const {
    Point root = transformToRoot().apply(p);
    // A null `to` means the space around the root layer, since transformToRoot includes the root's
    // own position and transform.
    return to ? to->transformToRoot().inverted().apply(root) : root;
}

Point Layer::convertPointFrom(Point p, const Layer* from) const {
    Point root = from ? from->transformToRoot().apply(p) : p;
    return transformToRoot().inverted().apply(root);
}

Rect Layer::convertRect(const Rect& r, const Layer* to) const {
    AffineTransform t = transformToRoot();
    // The two transforms are joined before the rectangle is mapped, because each mapping yields a
    // bounding box. A 10 by 10 square passed through a 45 degree turn and back in two steps would
    // come out 20 by 20.
    if (to) t = t.concat(to->transformToRoot().inverted());
    return t.apply(r);
}

Rect Layer::convertRectFrom(const Rect& r, const Layer* from) const {
    AffineTransform t = from ? from->transformToRoot() : AffineTransform{};
    return t.concat(transformToRoot().inverted()).apply(r);
}

// Tree.

std::vector<std::shared_ptr<Layer>> Layer::sublayersInDrawingOrder() const {
    auto ordered = sublayers_;
    // A stable sort keeps layers of equal zPosition in list order. It works on a copy, so
    // zPosition affects drawing order but not the indexes used by the insert methods.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->zPosition_ < b->zPosition_; });
    return ordered;
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    // Inserting a layer into itself or into one of its descendants would make a cycle, and the
    // walks up the tree would never end.
    if (!layer || layer.get() == this || isDescendantOf(layer.get())) return;
    // The caller's reference may be an element of a sublayer list that the removal below erases,
    // so a copy holds the layer.
    auto keep = layer;
    keep->removeFromSuperlayer();
    // The index counts positions after the layer has been taken out, and one past the end means
    // the end.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    // shared_from_this requires this layer to be owned by a shared_ptr already, as create()
    // arranges.
    keep->superlayer_ = std::static_pointer_cast<Layer>(shared_from_this());
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    if (!layer) return;
    std::size_t end = sublayers_.size();
    // With sublayers A, B, C, adding A again gives index 2, which is the end of the remaining B,
    // C.
    if (layer->superlayer().get() == this) --end;  // it moves to the end of the list
    insertSublayer(layer, end);
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    if (!layer) return;
    auto keep = layer;
    // Taken out before the search, so the index found needs no correction. Moving A below C in A,
    // B, C searches B, C, finds 1 and gives B, A, C.
    keep->removeFromSuperlayer();
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    // A sibling that is not in the list, or is null, puts the layer at the bottom.
    insertSublayer(keep, it == sublayers_.end() ? 0 : static_cast<std::size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling) {
    if (!layer) return;
    auto keep = layer;
    keep->removeFromSuperlayer();
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    // Here an unknown sibling puts the layer on top, the opposite end from insertSublayerBelow.
    insertSublayer(keep, it == sublayers_.end() ? sublayers_.size() : static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

void Layer::replaceSublayer(const Layer* old, const std::shared_ptr<Layer>& layer) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == old; });
    if (it == sublayers_.end() || !layer) return;
    std::size_t index = static_cast<std::size_t>(it - sublayers_.begin());
    // Keeps the old layer alive after the list lets go of it, until the replacement is in.
    auto former = *it;
    former->removeFromSuperlayer();
    insertSublayer(layer, index);
}

void Layer::removeFromSuperlayer() {
    auto super = superlayer();
    if (!super) return;
    // The superlayer's list may hold the last owning reference. Without this one the layer could
    // be destroyed by the erase, before superlayer_ is reset.
    auto keep = std::static_pointer_cast<Layer>(shared_from_this());
    auto& list = super->sublayers_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    superlayer_.reset();
}

// A layer counts as its own descendant, which insertSublayer relies on. A null argument gives
// false.
bool Layer::isDescendantOf(const Layer* layer) const {
    std::shared_ptr<const Layer> keep;
    for (const Layer* l = this; l;) {
        if (l == layer) return true;
        keep = l->superlayer();
        l = keep.get();
    }
    return false;
}

// Look.

void Layer::setHidden(bool hidden) { hidden_ = hidden; }

void Layer::setOpacity(double opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    double old = opacity_;
    opacity_ = opacity;
    recordChange("opacity", old, opacity);
}

void Layer::setBackgroundColor(std::optional<Color> color) {
    if (color == backgroundColor_) return;
    // A missing colour is recorded as clear, so an animation has a colour at both ends.
    AnimationValue from = backgroundColor_ ? AnimationValue(*backgroundColor_) : AnimationValue(Color::clear());
    AnimationValue to = color ? AnimationValue(*color) : AnimationValue(Color::clear());
    backgroundColor_ = color;
    recordChange("backgroundColor", from, to);
}

void Layer::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    double old = cornerRadius_;
    cornerRadius_ = radius;
    recordChange("cornerRadius", old, radius);
}

void Layer::setBorderWidth(double width) {
    if (width == borderWidth_) return;
    double old = borderWidth_;
    borderWidth_ = width;
    recordChange("borderWidth", old, width);
}

void Layer::setBorderColor(Color color) {
    if (color == borderColor_) return;
    Color old = borderColor_;
    borderColor_ = color;
    recordChange("borderColor", old, color);
}

// These two, like hidden, the shadow path and the contents, change without recordChange, so a view
// animation block does not pick them up.
void Layer::setMasksToBounds(bool masks) { masksToBounds_ = masks; }
void Layer::setMask(std::shared_ptr<Layer> mask) { mask_ = std::move(mask); }

void Layer::setShadowColor(Color color) {
    if (color == shadowColor_) return;
    Color old = shadowColor_;
    shadowColor_ = color;
    recordChange("shadowColor", old, color);
}

void Layer::setShadowOpacity(double opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == shadowOpacity_) return;
    double old = shadowOpacity_;
    shadowOpacity_ = opacity;
    recordChange("shadowOpacity", old, opacity);
}

void Layer::setShadowOffset(Size offset) {
    if (offset == shadowOffset_) return;
    Size old = shadowOffset_;
    shadowOffset_ = offset;
    recordChange("shadowOffset", old, offset);
}

void Layer::setShadowRadius(double radius) {
    if (radius == shadowRadius_) return;
    double old = shadowRadius_;
    shadowRadius_ = radius;
    recordChange("shadowRadius", old, radius);
}

void Layer::setShadowPath(std::optional<Rect> path) { shadowPath_ = path; }

void Layer::setContents(std::shared_ptr<Image> image) {
    contents_ = std::move(image);
    // Set even when the same image is given again.
    needsDisplay_ = true;
}

void Layer::drawInContext(GraphicsContext& context) {
    // The view takes precedence: a draw callback on a layer with a view is not called.
    // drawsContent makes the same choice, and the two must stay in step.
    if (view_) {
        view_->draw(context, bounds_);
    } else if (drawCallback_) {
        drawCallback_(context);
    }
}

bool Layer::drawsContent() const { return view_ ? view_->drawsContent() : static_cast<bool>(drawCallback_); }

// Animations.

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) return;
    auto entry = std::make_shared<AnimationEntry>();
    entry->id = layerNextAnimationId++;
    entry->key = key;
    // The layer works on its own copy, so later changes to the caller's object have no effect
    // here, and delegates are handed the copy.
    entry->animation = animation->copy();
    double now = Animation::currentMediaTime();
    // A begin time of zero or less means now; any other is in the layer's local time. From here on
    // the entry's begin time is media time, which the timers and presentationValue expect.
    if (entry->animation->beginTime() <= 0) {
        entry->animation->setBeginTime(now);
    } else {
        entry->animation->setBeginTime(mediaTimeFromLocalTime(entry->animation->beginTime()));
    }
    entry->waiter = Transaction::waiterForOpenTransactions();

    // A non-empty key names at most one animation, so the earlier one is stopped and its delegate
    // hears that it did not finish. Animations with an empty key pile up side by side.
    if (!key.empty()) {
        auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e->key == key; });
        if (it != animations_.end()) stopEntry(static_cast<std::size_t>(it - animations_.begin()));
    }
    // The end of the list matters: presentationValue applies entries in order, so the newest has
    // the last word.
    animations_.push_back(entry);

    // The callbacks hold the layer weakly, so a long or endless animation does not keep it alive.
    std::weak_ptr<Layer> weakSelf = std::static_pointer_cast<Layer>(shared_from_this());
    std::uint64_t id = entry->id;
    // In this mode durations are ignored: even an endless animation finishes, as completed, on a
    // later run loop turn. finishAnimation tells the delegate of the start first.
    if (Animation::mode() == Animation::Mode::Immediate) {
        RunLoop::main().perform([weakSelf, id] {
            if (auto self = weakSelf.lock()) self->finishAnimation(id, true);
        });
        return;
    }
    double begin = entry->animation->beginTime();
    double end = begin + entry->animation->activeDuration();
    {
        entry->startTimer = layerScheduleAt(begin, [weakSelf, id] {
            auto self = weakSelf.lock();
            if (!self) return;
            for (const auto& e : self->animations_) {
                if (e->id != id || e->started) continue;
                e->started = true;
                // `e` refers into animations_, which the delegate may change, so the animation is
                // held separately during the call.
                auto animation = e->animation;
                if (auto delegate = animation->delegate()) delegate->animationDidStart(*animation);
                // The loop must end here, since the delegate may have added or removed entries and
                // left the iterators invalid.
                break;
            }
        });
    }
    // An animation that repeats forever has no stop timer and runs until it is removed or the
    // layer goes away.
    if (std::isfinite(end)) {
        entry->stopTimer = layerScheduleAt(end, [weakSelf, id] {
            if (auto self = weakSelf.lock()) self->finishAnimation(id, true);
        });
    }
}

void Layer::finishAnimation(std::uint64_t entryId, bool finished) {
    // A delegate may drop the last outside reference to the layer while this method is still using
    // it.
    auto keep = std::static_pointer_cast<Layer>(shared_from_this());
    auto find = [&]() -> std::shared_ptr<AnimationEntry> {
        for (const auto& e : animations_) {
            if (e->id == entryId) return e;
        }
        return nullptr;
    };
    auto entry = find();
    // The entry may have been removed or replaced since the callback was queued.
    if (!entry || entry->finished) return;
    auto animation = entry->animation;
    // The stop can arrive before the start callback has run, so the start is reported here: a
    // delegate told of the end by this method has also been told of the beginning.
    if (!entry->started) {
        entry->started = true;
        if (auto delegate = animation->delegate()) delegate->animationDidStart(*animation);
        entry = find();  // the delegate may have removed it (which told it of the stop)
        if (!entry || entry->finished) return;
    }
    entry->finished = true;
    entry->invalidateTimers();
    // Moved out because an entry that stays in the list would otherwise hold the waiter on. It is
    // released after the delegate call, so waiting transactions complete only after
    // animationDidStop.
    auto waiter = std::move(entry->waiter);
    // An entry that is not removed stays as finished: presentationValue still uses it if it fills
    // forwards, and animationCount counts it, but hasRunningAnimations does not.
    if (animation->isRemovedOnCompletion()) {
        animations_.erase(std::remove(animations_.begin(), animations_.end(), entry), animations_.end());
    }
    if (auto delegate = animation->delegate()) delegate->animationDidStop(*animation, finished);
    waiter.reset();
}

// Removes the entry at once but tells the delegate from the run loop, so callers can go on using
// animations_ without a delegate changing it under them.
void Layer::stopEntry(std::size_t index) {
    auto entry = animations_[index];
    animations_.erase(animations_.begin() + static_cast<std::ptrdiff_t>(index));
    entry->invalidateTimers();
    if (entry->finished) return;
    entry->finished = true;
    RunLoop::main().perform([entry] {
        if (auto delegate = entry->animation->delegate()) delegate->animationDidStop(*entry->animation, false);
        entry->waiter.reset();
    });
}

void Layer::removeAnimation(const std::string& key) {
    // Animations without a key cannot be removed singly; they leave at their end or through
    // removeAllAnimations.
    if (key.empty()) return;
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e->key == key; });
    if (it != animations_.end()) stopEntry(static_cast<std::size_t>(it - animations_.begin()));
}

// Each stopEntry call shortens the list by one and runs no delegate code, so the loop ends. The
// stop messages are queued newest first.
void Layer::removeAllAnimations() {
    while (!animations_.empty()) stopEntry(animations_.size() - 1);
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& e : animations_) {
        // Returns the layer's own copy, whose begin time is already in media time, not the object
        // given to addAnimation.
        if (e->key == key) return e->animation;
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& e : animations_) {
        if (!e->key.empty()) keys.push_back(e->key);
    }
    return keys;
}

std::size_t Layer::animationCount() const { return animations_.size(); }

bool Layer::hasRunningAnimations() const {
    return std::any_of(animations_.begin(), animations_.end(), [](const auto& e) { return !e->finished; });
}

std::string Layer::description() const {
    Rect f = frame();
    std::string out = "<" + className() + ": frame = (" + layerNumber(f.x()) + " " + layerNumber(f.y()) + "; " +
                      layerNumber(f.width()) + " " + layerNumber(f.height()) + ")";
    if (!name_.empty()) out += "; name = \"" + name_ + "\"";
    if (hidden_) out += "; hidden = YES";
    if (opacity_ != 1) out += "; opacity = " + layerNumber(opacity_);
    if (zPosition_ != 0) out += "; zPosition = " + layerNumber(zPosition_);
    if (cornerRadius_ != 0) out += "; cornerRadius = " + layerNumber(cornerRadius_);
    if (!sublayers_.empty()) out += "; sublayers = " + std::to_string(sublayers_.size());
    return out + ">";
}

}  // namespace platform::ui

namespace platform::ui {

// Timing.

double Layer::localTimeFromMediaTime(double mediaTime) const {
    std::vector<const Layer*> chain;
    for (const Layer* at = this; at; at = at->superlayer_.lock().get()) chain.push_back(at);
    double t = mediaTime;
    // Runs from the root down, as each layer's time is measured in its superlayer's. If the
    // superlayer has begin 10, speed 2, offset 0 and this layer begin 0, speed 1, offset 1, media
    // time 13 becomes 6, then 7.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) t = (t - (*it)->beginTime_) * (*it)->speed_ + (*it)->timeOffset_;
    return t;
}

double Layer::mediaTimeFromLocalTime(double localTime) const {
    // Undoes localTimeFromMediaTime from this layer upwards. With the same numbers, 7 becomes 6,
    // then 6 / 2 + 10 = 13.
    double t = localTime;
    for (const Layer* at = this; at; at = at->superlayer_.lock().get()) {
        // A stopped timeline (speed 0) maps every time to its offset; keep the time as it is.
        if (at->speed_ != 0) t = (t - at->timeOffset_) / at->speed_;
        t += at->beginTime_;
    }
    return t;
}

double Layer::convertTime(double t, const Layer* from) const {
    // A null `from` means `t` is media time already.
    const double media = from ? from->mediaTimeFromLocalTime(t) : t;
    return localTimeFromMediaTime(media);
}

// Presentation.

namespace {

// Presentation knows only the two ends of an animation and computes nothing in between: one that
// is running already shows its end value.
enum class LayerPhase { Start, End };

// Gathers animated parts such as "rotation.z" apart from the whole transform. The initial values
// are neutral, so parts that are not animated change nothing.
struct LayerTransformComponents {
    double translation[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
    double scale[3] = {1, 1, 1};
    bool any = false;

    Transform3D transform() const {
        // Scale comes first, then the turns about x, y and z, and translation last, so the
        // distance moved is neither scaled nor turned.
        Transform3D t = Transform3D::scale(scale[0], scale[1], scale[2]);
        t = t.concat(Transform3D::rotation(rotation[0], 1, 0, 0));
        t = t.concat(Transform3D::rotation(rotation[1], 0, 1, 0));
        t = t.concat(Transform3D::rotation(rotation[2], 0, 0, 1));
        return t.concat(Transform3D::translation(translation[0], translation[1], translation[2]));
    }
};

// "rotation.y" → the component's slot; null for anything else.
double* layerComponentSlot(LayerTransformComponents& c, std::string_view sub) {
    // Gives the index of the axis, or -1 for a name that is not an axis. With no axis named, the
    // caller's default decides.
    auto axis = [](std::string_view rest, int orDefault) -> int {
        if (rest.empty()) return orDefault;
        if (rest == ".x") return 0;
        if (rest == ".y") return 1;
        if (rest == ".z") return 2;
        return -1;
    };
    auto take = [&](std::string_view name, double* slots, int orDefault) -> double* {
        if (sub.substr(0, name.size()) != name) return nullptr;
        const int i = axis(sub.substr(name.size()), orDefault);
        return i < 0 ? nullptr : &slots[i];
    };
    // Plain "rotation" means the z axis, while plain "translation" or "scale" is refused because
    // its default is -1. The pointer returned leads into `c` and lives only as long as it does.
    if (auto* slot = take("rotation", c.rotation, 2)) return slot;
    if (auto* slot = take("translation", c.translation, -1)) return slot;
    if (auto* slot = take("scale", c.scale, -1)) return slot;
    return nullptr;
}

bool layerIsScaleComponent(std::string_view sub) { return sub.substr(0, 5) == "scale"; }

double layerNumberOf(const AnimationValue& v, double orElse) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return orElse;
}

AnimationValue layerAdd(const AnimationValue& a, const AnimationValue& b) {
    const auto* x = std::get_if<double>(&a);
    const auto* y = std::get_if<double>(&b);
    // Only two numbers are summed; for other kinds of value the second one is the result.
    if (x && y) return *x + *y;
    return b;
}

// What a basic animation shows at one end; `base` is what the property had before it.
AnimationValue layerBasicValue(const BasicAnimation& a, LayerPhase phase, const AnimationValue& base) {
    const bool hasFrom = !std::holds_alternative<std::monostate>(a.fromValue());
    const bool hasTo = !std::holds_alternative<std::monostate>(a.toValue());
    const bool hasBy = !std::holds_alternative<std::monostate>(a.byValue());
    // For numbers: to 5 and by 2 without a from value start at 3, and from 1 with by 2 ends at 3.
    // An end that the animation leaves open falls back to `base`.
    if (phase == LayerPhase::Start) {
        if (hasFrom) return a.fromValue();
        if (hasTo && hasBy) return layerAdd(a.toValue(), -layerNumberOf(a.byValue(), 0));
        return base;
    }
    // The to value decides the end even when a by value is set too.
    if (hasTo) return a.toValue();
    if (hasBy) return layerAdd(hasFrom ? a.fromValue() : base, a.byValue());
    return base;
}

bool layerFillsBackwards(FillMode m) { return m == FillMode::Backwards || m == FillMode::Both; }
bool layerFillsForwards(FillMode m) { return m == FillMode::Forwards || m == FillMode::Both; }

// Applies an animation to what `apply` keeps, for one key path. `apply(keyPath, value)` receives
// the value of each basic animation that counts at `phase`.
void layerApplyAnimation(const Animation& animation, LayerPhase phase,
                         const std::function<void(const BasicAnimation&, LayerPhase)>& apply) {
    if (const auto* basic = dynamic_cast<const BasicAnimation*>(&animation)) {
        apply(*basic, phase);
        return;
    }
    const auto* group = dynamic_cast<const AnimationGroup*>(&animation);
    // Kinds other than basic animations and groups contribute nothing.
    if (!group) return;
    const double groupDuration = group->duration() > 0 ? group->duration() : Animation::kDefaultDuration;
    // The moment looked at, in the group's own time: its first or its last instant.
    const double at = phase == LayerPhase::Start ? 0 : groupDuration;
    for (const auto& member : group->animations()) {
        if (!member) continue;
        // Members begin relative to the group; addAnimation converts the begin time of the group
        // only.
        const double begin = member->beginTime();
        // A member without a duration of its own lasts as long as the group, and the next line
        // cuts it off at the group's end.
        const double duration = member->duration() > 0 ? member->duration() : groupDuration;
        const double end = std::min(groupDuration, begin + duration);
        // In a 2 second group, a member with begin 0.5 and duration 1 has not begun at the start
        // and is over at 1.5. It therefore shows at the start only if it fills backwards, and at
        // the end only if it fills forwards. A member lasting until 2 shows its end value there in
        // any case.
        if (at < begin) {
            if (layerFillsBackwards(member->fillMode())) layerApplyAnimation(*member, LayerPhase::Start, apply);
        } else if (at <= begin && phase == LayerPhase::Start) {
            layerApplyAnimation(*member, LayerPhase::Start, apply);
        } else if (at > end) {
            if (layerFillsForwards(member->fillMode())) layerApplyAnimation(*member, LayerPhase::End, apply);
        } else {
            layerApplyAnimation(*member, LayerPhase::End, apply);
        }
    }
}

}  // namespace

AnimationValue Layer::presentationValue(const std::string& keyPath) const {
    // The property and, for a transform component, the component.
    std::string property = keyPath;
    std::string component;
    // "transform.rotation.z" splits into the property "transform" and the component "rotation.z";
    // other paths stay whole.
    for (const char* whole : {"sublayerTransform", "transform"}) {
        const std::string prefix = std::string(whole) + ".";
        if (keyPath.rfind(prefix, 0) == 0) {
            property = whole;
            component = keyPath.substr(prefix.size());
            break;
        }
    }
    LayerTransformComponents components;
    // An unknown component gives an empty value, as does a property outside the list below.
    if (!component.empty() && !layerComponentSlot(components, component)) return {};

    AnimationValue value;
    if (property == "opacity") value = opacity_;
    else if (property == "position") value = position_;
    else if (property == "anchorPoint") value = anchorPoint_;
    else if (property == "zPosition") value = zPosition_;
    else if (property == "bounds") value = bounds_;
    else if (property == "cornerRadius") value = cornerRadius_;
    else if (property == "backgroundColor") value = backgroundColor_ ? AnimationValue(*backgroundColor_) : AnimationValue();
    else if (property == "transform") value = transform_;
    else if (property == "sublayerTransform") value = sublayerTransform_;
    else return {};

    const double now = Animation::currentMediaTime();
    // Entries apply in the order they were added, each one building on the value left by those
    // before it.
    for (const auto& entry : animations_) {
        LayerPhase phase = LayerPhase::End;
        const auto& animation = *entry->animation;
        // A finished entry counts only if it fills forwards, and one still waiting for its begin
        // time only if it fills backwards, with its start value. An entry whose begin time has
        // passed counts as running even if its start callback has not come yet.
        if (entry->finished) {
            if (!layerFillsForwards(animation.fillMode())) continue;
        } else if (!entry->started && now < animation.beginTime()) {
            if (!layerFillsBackwards(animation.fillMode())) continue;
            phase = LayerPhase::Start;
        }
        layerApplyAnimation(animation, phase, [&](const BasicAnimation& basic, LayerPhase at) {
            const std::string& path = basic.keyPath();
            if (path == property) {
                value = layerBasicValue(basic, at, value);
                // An animation of the whole transform replaces what earlier component animations
                // gathered; later ones add to it again.
                if (property == "transform" || property == "sublayerTransform") components = {};
                return;
            }
            // Lets through only paths with something after "property.", so the part taken below is
            // never empty. A path like "position.x" gets this far but finds no slot and is
            // ignored.
            if (path.size() <= property.size() + 1 || path.rfind(property + ".", 0) != 0) return;
            const std::string sub = path.substr(property.size() + 1);
            double* slot = layerComponentSlot(components, sub);
            if (!slot) return;
            // Used when the animated value is not a number: 1 leaves a scale unchanged, 0 does the
            // same for a turn or a move.
            const double base = layerIsScaleComponent(sub) ? 1.0 : 0.0;
            *slot = layerNumberOf(layerBasicValue(basic, at, *slot), base);
            components.any = true;
        });
    }
    // A component is answered from the animations alone: with none applying, it is 1 for a scale
    // and 0 for the others, whatever the stored transform.
    if (!component.empty()) return *layerComponentSlot(components, component);
    if (components.any) {
        // The animated components act first, in the layer's own space, and the whole transform
        // acts on their result.
        if (const auto* whole = std::get_if<Transform3D>(&value)) return components.transform().concat(*whole);
    }
    return value;
}

Transform3D Layer::presentationTransform() const {
    const auto value = presentationValue("transform");
    const auto* t = std::get_if<Transform3D>(&value);
    // An animation may carry a value of another kind under this key path; the stored transform is
    // used then.
    return t ? *t : transform_;
}

Transform3D Layer::presentationSublayerTransform() const {
    const auto value = presentationValue("sublayerTransform");
    const auto* t = std::get_if<Transform3D>(&value);
    return t ? *t : sublayerTransform_;
}

// An animated opacity is returned as it is, without the clamping to 0 to 1 that setOpacity does.
double Layer::presentationOpacity() const { return layerNumberOf(presentationValue("opacity"), opacity_); }

}  // namespace platform::ui
