#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class GraphicsContext;
class Image;
class View;

// How contents (an image, or a view's drawing) fit the bounds.
enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center,
    Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight
};

// A rectangle of the screen's layer tree: geometry, look and animations. Every view has one
// (its backing layer, `view()` set); standalone layers (gradients, shapes, snapshots, mask
// layers) draw through `drawInContext`, which subclasses override or a draw callback supplies.
// Rendering (the drawing helpers) reads everything here; nothing here draws.
//
// Geometry: `bounds` is the layer's own coordinate space; `position` is where its `anchorPoint`
// (unit coordinates of the bounds, (0.5, 0.5) by default) sits in the superlayer; `transform`
// (4×4, perspective kept) turns the layer about the anchor point. `frame` is derived: the
// bounding box of the transformed bounds in the superlayer. Only the 2-D part of the transforms
// (`Transform3D::affine`) takes part in geometry, hit testing and drawing.
//
// Sublayers draw in order of zPosition (then of the list). A view's layer is arranged by its
// view: add and remove subviews through View, not through their layers. Main thread only.
class Layer : public Object {
public:
    using DrawCallback = std::function<void(GraphicsContext&)>;

    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;

    // The view this layer backs, or null for a standalone layer.
    View* view() const { return view_; }

    // Geometry.
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point position() const { return position_; }
    void setPosition(Point position);
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point anchor);
    double zPosition() const { return zPosition_; }
    void setZPosition(double z);
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Transform3D& transform() const { return transform_; }
    void setTransform(const Transform3D& transform);
    AffineTransform affineTransform() const;
    void setAffineTransform(const AffineTransform& transform);
    const Transform3D& sublayerTransform() const { return sublayerTransform_; }
    void setSublayerTransform(const Transform3D& transform);

    // Maps this layer's bounds coordinates into its superlayer's (transform, anchor, position and
    // the superlayer's sublayerTransform).
    AffineTransform transformToSuperlayer() const;
    // Points and rectangles between this layer's coordinates and another layer's of the same tree
    // (rectangles as bounding boxes). A null layer means the root of this layer's tree.
    Point convertPoint(Point p, const Layer* to) const;
    Point convertPointFrom(Point p, const Layer* from) const;
    Rect convertRect(const Rect& r, const Layer* to) const;
    Rect convertRectFrom(const Rect& r, const Layer* from) const;
    // This layer's coordinates → its root's (the topmost superlayer's superlayer space).
    AffineTransform transformToRoot() const;
    bool containsPoint(Point p) const { return bounds_.contains(p); }

    // Tree.
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    // Sublayers in drawing order: stable by zPosition.
    std::vector<std::shared_ptr<Layer>> sublayersInDrawingOrder() const;
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void replaceSublayer(const Layer* old, const std::shared_ptr<Layer>& layer);
    void removeFromSuperlayer();
    bool isDescendantOf(const Layer* layer) const;

    // Look.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    Color borderColor() const { return borderColor_; }  // black unless set
    void setBorderColor(Color color);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    // A layer whose drawn alpha masks this one (its geometry in this layer's coordinates).
    std::shared_ptr<Layer> mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool isDoubleSided() const { return doubleSided_; }
    void setDoubleSided(bool d) { doubleSided_ = d; }

    // Shadow: none while the opacity is 0 (the default). Offset (0, −3), radius 3, black.
    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(Color color);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    // The shadow's outline as a rectangle in the layer's coordinates; none: the layer's shape.
    std::optional<Rect> shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Rect> path);

    // Contents: an image drawn into the bounds according to contentsGravity, under whatever the
    // layer draws.
    std::shared_ptr<Image> contents() const { return contents_; }
    void setContents(std::shared_ptr<Image> image);
    ContentMode contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentMode gravity) { contentsGravity_ = gravity; }
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double scale) { contentsScale_ = scale; }

    // Drawing: a view's layer draws its view (View::draw); a standalone layer calls its draw
    // callback. Subclasses (gradients, shapes) override drawInContext. Coordinates: the bounds.
    virtual void drawInContext(GraphicsContext& context);
    void setDrawCallback(DrawCallback callback) { drawCallback_ = std::move(callback); }
    bool hasDrawCallback() const { return static_cast<bool>(drawCallback_); }
    // Whether drawInContext draws anything (a view that draws, or a callback); the renderer skips
    // drawInContext for layers that do not, so a subclass that draws must say so.
    virtual bool drawsContent() const;
    bool needsDisplay() const { return needsDisplay_; }
    void setNeedsDisplay() { needsDisplay_ = true; }
    // Clears the flag (renderers call it after drawing).
    void displayIfNeeded() { needsDisplay_ = false; }
    bool needsDisplayOnBoundsChange() const { return needsDisplayOnBoundsChange_; }
    void setNeedsDisplayOnBoundsChange(bool n) { needsDisplayOnBoundsChange_ = n; }
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool r) { shouldRasterize_ = r; }
    double rasterizationScale() const { return rasterizationScale_; }
    void setRasterizationScale(double s) { rasterizationScale_ = s; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Animations, by key (see Animation for the two modes). Adding stores a copy; adding under a
    // key in use stops the former animation (finished = false). An empty key adds an animation
    // that no key reaches (only removeAllAnimations removes it before its end).
    void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    // Keys of the animations on the layer, in the order added (empty keys left out).
    std::vector<std::string> animationKeys() const;
    // How many animations the layer holds (finished ones kept by removedOnCompletion = false
    // included), keyed or not.
    std::size_t animationCount() const;
    // Whether an animation on the layer has not yet finished.
    bool hasRunningAnimations() const;

    // The layer's own timeline, as an animation's: local time = (superlayer's time − beginTime)
    // × speed + timeOffset; the top layer's superlayer time is the media time
    // (Animation::currentMediaTime). An animation's begin time given in this layer's time is
    // placed on the media time when it is added (its durations are not scaled).
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    double speed() const { return speed_; }
    void setSpeed(double s) { speed_ = s; }
    double timeOffset() const { return timeOffset_; }
    void setTimeOffset(double t) { timeOffset_ = t; }
    // A time of `from`'s timeline (null: the media time) in this layer's timeline; the two need
    // not share a tree (each is taken from the media time).
    double convertTime(double t, const Layer* from) const;
    // This layer's time of the media time `mediaTime`, and back.
    double localTimeFromMediaTime(double mediaTime) const;
    double mediaTimeFromLocalTime(double localTime) const;

    // What a property shows now, with the animations held applied over the model value. The
    // screen is headless and interpolates nothing, so an animation counts at its ends: one that
    // has not begun shows its start value when it fills backwards; one in flight shows its end
    // value; one that finished and was kept (removedOnCompletion false) shows its end value when
    // it fills forwards. Later animations override earlier ones. Inside a group the members are
    // taken at the group's start (before it) or at its end (in flight and after), with their own
    // begin times and fill modes. Key paths: "opacity", "position", "anchorPoint", "zPosition",
    // "bounds", "cornerRadius", "backgroundColor", "transform", "sublayerTransform", and the
    // components of the two transforms ("transform.rotation.x|y|z", "transform.rotation" = z,
    // "transform.translation.x|y|z", "transform.scale.x|y|z", "transform.scale", and the same
    // under "sublayerTransform"). A component's value is the animated one (or 0, 1 for scales);
    // a transform's value is its animated whole value (else the model's) after the animated
    // components: scale, rotation about x, y, z, then translation. Unknown paths give no value.
    AnimationValue presentationValue(const std::string& keyPath) const;
    Transform3D presentationTransform() const;
    Transform3D presentationSublayerTransform() const;
    double presentationOpacity() const;

    // "<Layer: frame = (...); ...>" without an address.
    std::string description() const override;

protected:
    // Called after a geometry change (bounds, position, anchor, transform), before views hear it.
    virtual void geometryDidChange() {}

private:
    friend class View;
    struct AnimationEntry;
    struct LayerAnimationRunner;

    // Records the change for a view animation when this is a view's layer and View::animate is
    // recording.
    void recordChange(const char* keyPath, AnimationValue from, AnimationValue to);
    void finishAnimation(std::uint64_t entryId, bool finished);
    void stopEntry(std::size_t index);

    View* view_ = nullptr;
    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5, 0.5};
    double zPosition_ = 0;
    Transform3D transform_;
    Transform3D sublayerTransform_;
    std::weak_ptr<Layer> superlayer_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    bool hidden_ = false;
    double opacity_ = 1;
    std::optional<Color> backgroundColor_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool masksToBounds_ = false;
    std::shared_ptr<Layer> mask_;
    bool opaque_ = false;
    bool doubleSided_ = true;
    Color shadowColor_ = Color::black();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    std::optional<Rect> shadowPath_;
    std::shared_ptr<Image> contents_;
    ContentMode contentsGravity_ = ContentMode::ScaleToFill;
    double contentsScale_ = 1;
    DrawCallback drawCallback_;
    bool needsDisplay_ = true;
    bool needsDisplayOnBoundsChange_ = false;
    bool shouldRasterize_ = false;
    double rasterizationScale_ = 1;
    std::string name_;
    std::vector<std::shared_ptr<AnimationEntry>> animations_;
    double beginTime_ = 0;
    double speed_ = 1;
    double timeOffset_ = 0;
};

}  // namespace platform::ui
