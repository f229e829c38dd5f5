#pragma once

#include "platform/foundation/KeyValueObserving.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewAnimation.h"

namespace platform::ui {

class GestureRecognizer;
class GraphicsContext;
class Window;

// Which margins and sizes of a view follow its superview's size changes.
enum class AutoresizingMask : unsigned {
    None = 0,
    FlexibleLeftMargin = 1u << 0,
    FlexibleWidth = 1u << 1,
    FlexibleRightMargin = 1u << 2,
    FlexibleTopMargin = 1u << 3,
    FlexibleHeight = 1u << 4,
    FlexibleBottomMargin = 1u << 5,
};
constexpr AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b) {
    return static_cast<AutoresizingMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasFlag(AutoresizingMask mask, AutoresizingMask flag) {
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(flag)) != 0;
}

// Accessibility traits (a bit set).
using AccessibilityTraits = std::uint64_t;
namespace accessibility_trait {
constexpr AccessibilityTraits kNone = 0;
constexpr AccessibilityTraits kButton = 1ull << 0;
constexpr AccessibilityTraits kLink = 1ull << 1;
constexpr AccessibilityTraits kImage = 1ull << 2;
constexpr AccessibilityTraits kSelected = 1ull << 3;
constexpr AccessibilityTraits kPlaysSound = 1ull << 4;
constexpr AccessibilityTraits kKeyboardKey = 1ull << 5;
constexpr AccessibilityTraits kStaticText = 1ull << 6;
constexpr AccessibilityTraits kSummaryElement = 1ull << 7;
constexpr AccessibilityTraits kNotEnabled = 1ull << 8;
constexpr AccessibilityTraits kUpdatesFrequently = 1ull << 9;
constexpr AccessibilityTraits kSearchField = 1ull << 10;
constexpr AccessibilityTraits kStartsMediaSession = 1ull << 11;
constexpr AccessibilityTraits kAdjustable = 1ull << 12;
constexpr AccessibilityTraits kAllowsDirectInteraction = 1ull << 13;
constexpr AccessibilityTraits kCausesPageTurn = 1ull << 14;
constexpr AccessibilityTraits kHeader = 1ull << 16;
}  // namespace accessibility_trait

// An element a view offers to accessibility in place of views (a segment of a segmented control):
// its label, its frame in screen coordinates and its traits; like a view, it may say that it is no
// element itself and groups what it stands for instead.
struct AccessibilityElement {
    std::string label;
    Rect frame;
    AccessibilityTraits traits = 0;
    std::string value;
    bool isAccessibilityElement = true;
    bool shouldGroupAccessibilityChildren = false;
    bool operator==(const AccessibilityElement&) const = default;
};

// What a view controller hears from its view (set with View::setViewDelegate).
struct ViewDelegateHooks {
    std::function<void(View&)> willLayoutSubviews;  // before layoutSubviews
    std::function<void(View&)> didLayoutSubviews;   // after layoutSubviews
    std::function<void(View&, Window* newWindow)> willMoveToWindow;
    std::function<void(View&)> didMoveToWindow;
};

// A rectangle of the screen with a tree of subviews, backed by a layer (geometry and look live
// on the layer; the view reads and writes them there). Subclass it for custom drawing, layout
// and touch handling. Made with `create` (or std::make_shared of a subclass), held by
// shared_ptr; the superview holds its subviews, the subview its superview weakly.
//
// Geometry: `center` is the layer's position, `bounds` the layer's bounds, `transform` the 2-D
// part of the layer's transform; `frame` is derived from the three, in the superview's
// coordinates. Setting the frame sets the bounds' size and the center.
//
// Layout: a view needing layout (after setNeedsLayout, a size change, a subview added or removed)
// runs layoutSubviews at the next layout pass: `layoutIfNeeded`, which the window runs at the next
// turn of the main run loop and the renderer runs before drawing. Parents lay out before their
// subviews. When the bounds' size changes, subviews follow their autoresizing masks (when
// autoresizesSubviews). Main thread only.
class View : public Responder {
public:
    static std::shared_ptr<View> create(const Rect& frame = {});
    explicit View(const Rect& frame = {});
    ~View() override;

    // The backing layer.
    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // Geometry.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    Point center() const;
    virtual void setCenter(Point center);
    AffineTransform transform() const;
    virtual void setTransform(const AffineTransform& transform);
    // How far the view's content sits in from its frame on each side (a shadow or a wider touch
    // area past what should line up). Bars line the rectangle inside these insets up with their
    // margins, not the frame. None unless a view says so.
    virtual EdgeInsets alignmentRectInsets() const { return {}; }

    // Tree.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // The window this view is in (itself for a window); null when not in one.
    virtual std::shared_ptr<Window> window() const;
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t index1, std::size_t index2);
    bool isDescendantOf(const View* view) const;  // true for the view itself
    // This view or the first descendant (depth first, in subview order) with `tag`.
    std::shared_ptr<View> viewWithTag(std::int64_t tag);
    // Calls `visitor` for this view and every descendant, depth first in subview order.
    void visit(const std::function<void(View&)>& visitor);

    // Look.
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    // Key-value observing of the view's observed properties ("hidden").
    platform::KeyValueObservable& keyValueObservable() { return keyValueObservable_; }
    double alpha() const;
    virtual void setAlpha(double alpha);
    bool isOpaque() const;
    void setOpaque(bool opaque);
    std::optional<Color> backgroundColor() const;
    virtual void setBackgroundColor(std::optional<Color> color);
    // The tint: this view's own, else its superview's, else the default blue (0x007AFF).
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    bool hasOwnTintColor() const { return tintColor_.has_value(); }
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }

    // Interaction.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    // Autoresizing and layout.
    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Runs the pending layout of this view and its subtree, parents first.
    void layoutIfNeeded();
    // Lays out the subviews; the default does nothing (autoresizing already happened).
    virtual void layoutSubviews() {}
    // The size that fits best in `size`; the default is the present bounds' size.
    virtual Size sizeThatFits(Size size) const;
    // Sets the bounds' size to sizeThatFits(bounds size), keeping the frame's origin.
    void sizeToFit();
    // The natural size; {-1, -1} (none) unless a class says otherwise.
    virtual Size intrinsicContentSize() const { return {-1, -1}; }

    // Drawing: `draw` paints the view's content into its bounds (the renderer calls it, clipped
    // to `rect`); the default draws nothing. A class that draws overrides `drawsContent` to say so.
    virtual void draw(GraphicsContext& context, const Rect& rect);
    virtual bool drawsContent() const { return false; }
    void setNeedsDisplay();
    void setNeedsDisplay(const Rect& rect);
    bool needsDisplay() const;

    // Hit testing, in this view's coordinates: the deepest visible, interactive descendant under
    // the point, subviews topmost first (higher layer z position first, then last-added first, the
    // reverse of the drawing order); null when the point is outside or the view is hidden,
    // nearly transparent (alpha < 0.01) or not interactive.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;

    // Coordinates, through every transform on the way; a null view means this view's window
    // (or the root of its tree when it is in none).
    Point convertPoint(Point point, const View* to) const;
    Point convertPointFrom(Point point, const View* from) const;
    Rect convertRect(const Rect& rect, const View* to) const;
    Rect convertRectFrom(const Rect& rect, const View* from) const;

    // Gesture recognisers; the view holds them.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // Responder chain: the view controller whose view this is (set by it), else the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> firstResponderWindow() const override { return window(); }
    void setViewDelegate(std::weak_ptr<Responder> delegate, ViewDelegateHooks hooks = {});
    std::shared_ptr<Responder> viewDelegate() const { return viewDelegate_.lock(); }
    // Makes the first responder inside this view resign; true when none is left. With `force` it
    // resigns even when it would refuse (Responder::forceResignFirstResponder), so it is told.
    bool endEditing(bool force);

    // Hooks for subclasses; the defaults do nothing.
    virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) { (void)subview; }
    virtual void willRemoveSubview(View* subview) { (void)subview; }
    virtual void tintColorDidChange() {}

    // Accessibility.
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }
    // The label set, else what the class shows (a label's text, a button's title).
    virtual std::string accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    const std::string& accessibilityHint() const { return accessibilityHint_; }
    void setAccessibilityHint(std::string hint) { accessibilityHint_ = std::move(hint); }
    virtual std::string accessibilityValue() const { return accessibilityValue_; }
    void setAccessibilityValue(std::string value) { accessibilityValue_ = std::move(value); }
    virtual AccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
    // A container's elements (none for an ordinary view); a person's finger finds them by label.
    virtual std::vector<AccessibilityElement> accessibilityElements() const { return {}; }
    void setAccessibilityTraits(AccessibilityTraits traits) { accessibilityTraits_ = traits; }
    // As set; otherwise what the class says (false for a plain view; controls say true).
    bool isAccessibilityElement() const;
    void setIsAccessibilityElement(bool is) { isAccessibilityElement_ = is; }
    virtual bool isAccessibilityElementByDefault() const { return false; }
    // Whether assistive reading takes the subviews' elements as one group, in order.
    bool shouldGroupAccessibilityChildren() const { return shouldGroupAccessibilityChildren_; }
    void setShouldGroupAccessibilityChildren(bool group) { shouldGroupAccessibilityChildren_ = group; }
    // Whether assistive reading skips this view's subtree (the view itself included) although it
    // stays on screen: what lies under a panel drawn over it, for example.
    bool accessibilityElementsHidden() const { return accessibilityElementsHidden_; }
    void setAccessibilityElementsHidden(bool hidden) { accessibilityElementsHidden_ = hidden; }
    // The frame assistive reading shows, in screen coordinates: the one set, else the view's own.
    Rect accessibilityFrame() const;
    void setAccessibilityFrame(std::optional<Rect> frame) { accessibilityFrame_ = frame; }
    // The container that offers this view to accessibility (a grid for its cells); held weakly,
    // null when none was set.
    std::shared_ptr<View> accessibilityContainer() const { return accessibilityContainer_.lock(); }
    void setAccessibilityContainer(const std::shared_ptr<View>& container) { accessibilityContainer_ = container; }
    // Where `element` stands among this container's accessibilityElements(); none when absent.
    std::optional<std::size_t> indexOfAccessibilityElement(const AccessibilityElement& element) const;

    // Block-based animation (see ViewAnimation): the model values change inside the block;
    // each changed property of each view is recorded as an animation on its layer.
    static void animate(double duration, double delay, ViewAnimationOptions options,
                        const std::function<void()>& animations, std::function<void(bool)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool)> completion = {});
    // Runs `animations` (not recorded unless AllowAnimatedContent) and adds a transition of the
    // options' type to the view's layer.
    static void transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
                           const std::function<void()>& animations, std::function<void(bool)> completion = {});
    // Replaces `from` by `to` in from's superview (or, with ShowHideTransitionViews, hides `from`
    // and shows `to`), with a transition on the superview's layer.
    static void transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                           ViewAnimationOptions options, std::function<void(bool)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& actions);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // Whether an animation on this view's layer has not finished yet.
    bool isAnimating() const;

    // Debugging and golden files. `debugText` is what the view shows as text (empty unless a
    // class says; labels, buttons and fields do). `description` is one line without addresses:
    // "<Label: frame = (20 30; 100 21); text = "Hello"; tag = 3>"; `recursiveDescription` one
    // such line per view, indented by depth ("   | " per level).
    virtual std::string debugText() const { return {}; }
    std::string description() const override;
    std::string recursiveDescription() const;
    // Extra "; key = value" items of description (subclasses append theirs to the base's).
    virtual void describeProperties(std::vector<std::string>& items) const;

private:
    friend class Window;
    friend class Layer;

    void insertSubviewAt(const std::shared_ptr<View>& view, std::size_t index, const Layer* layerAbove,
                         const Layer* layerBelow);
    void boundsSizeDidChange(Size oldSize);
    void resizeSubviews(Size oldSize);
    void resizeWithOldSuperviewSize(Size oldSize);
    void notifyWillMoveToWindow(Window* newWindow);
    void notifyDidMoveToWindow();
    void notifyTintColorDidChange();
    void layoutSubtreeIfNeeded();
    void layoutNow();
    void scheduleLayoutPass();
    void describeInto(std::string& out, int depth) const;

    std::shared_ptr<Layer> layer_;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::weak_ptr<Responder> viewDelegate_;
    ViewDelegateHooks viewDelegateHooks_;
    std::optional<Color> tintColor_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::int64_t tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    AutoresizingMask autoresizingMask_ = AutoresizingMask::None;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    // This view or one below it needs layout: set up to the root by setNeedsLayout, cleared as
    // the layout pass walks down, so that the pass leaves out the parts of a screen (a grid's
    // thousands of cells) where nothing changed.
    bool subtreeNeedsLayout_ = true;
    bool layingOut_ = false;  // inside its own layoutSubviews
    std::string accessibilityIdentifier_;
    platform::KeyValueObservable keyValueObservable_;
    std::string accessibilityLabel_;
    std::string accessibilityHint_;
    std::string accessibilityValue_;
    AccessibilityTraits accessibilityTraits_ = accessibility_trait::kNone;
    std::optional<bool> isAccessibilityElement_;
    bool shouldGroupAccessibilityChildren_ = false;
    bool accessibilityElementsHidden_ = false;
    std::optional<Rect> accessibilityFrame_;
    std::weak_ptr<View> accessibilityContainer_;
};

}  // namespace platform::ui
