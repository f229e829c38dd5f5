#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/location/Location.h"
#include "platform/location/MapGeometry.h"
#include "platform/ui/View.h"

namespace platform::location {
class LocationManager;
}

namespace platform::ui {

class AnnotationView;
class Control;
class Image;
class Label;
class MapView;

// What a map tells its owner. Every call comes on the main thread.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    virtual void mapViewRegionWillChange(MapView& map, bool animated) { (void)map, (void)animated; }
    virtual void mapViewRegionDidChange(MapView& map, bool animated) { (void)map, (void)animated; }
    // The view that shows an annotation; none: the map's standard pin (or the user's dot).
    virtual std::shared_ptr<AnnotationView> mapViewViewForAnnotation(
        MapView& map, const std::shared_ptr<location::MapAnnotation>& annotation) {
        (void)map, (void)annotation;
        return nullptr;
    }
    virtual void mapViewDidAddAnnotationViews(MapView& map, const std::vector<std::shared_ptr<AnnotationView>>& views) {
        (void)map, (void)views;
    }
    virtual void mapViewDidSelectAnnotationView(MapView& map, AnnotationView& view) { (void)map, (void)view; }
    virtual void mapViewDidDeselectAnnotationView(MapView& map, AnnotationView& view) { (void)map, (void)view; }
    // The callout's right accessory was tapped.
    virtual void mapViewCalloutAccessoryControlTapped(MapView& map, AnnotationView& view, Control& control) {
        (void)map, (void)view, (void)control;
    }
};

// The device's own position as a map annotation ("Current Location").
class UserLocation : public location::MapAnnotation {
public:
    location::Coordinate coordinate() const override;
    std::optional<std::string> title() const override { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    // The last fix; none until the device has told one.
    const std::optional<location::Location>& location() const { return location_; }
    void setLocation(std::optional<location::Location> location) { location_ = std::move(location); }

private:
    std::optional<location::Location> location_;
    std::optional<std::string> title_ = std::string("Current Location");
};

// One annotation's view on the map: its image (nothing without one; the user's dot for the user's
// position) whose centre lies on the annotation's point, moved by `centerOffset`. Offered to accessibility by the
// annotation's title. Reused through the map's dequeue by its reuse identifier.
class AnnotationView : public View {
public:
    static std::shared_ptr<AnnotationView> create(std::shared_ptr<location::MapAnnotation> annotation,
                                                  std::string reuseIdentifier);
    AnnotationView(std::shared_ptr<location::MapAnnotation> annotation, std::string reuseIdentifier);

    const std::shared_ptr<location::MapAnnotation>& annotation() const { return annotation_; }
    virtual void setAnnotation(std::shared_ptr<location::MapAnnotation> annotation);
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Before a dequeue hands the view out again.
    virtual void prepareForReuse() {}

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(Point offset);
    Point calloutOffset() const { return calloutOffset_; }
    void setCalloutOffset(Point offset) { calloutOffset_ = offset; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool can) { canShowCallout_ = can; }
    const std::shared_ptr<View>& rightCalloutAccessoryView() const { return rightCalloutAccessoryView_; }
    void setRightCalloutAccessoryView(std::shared_ptr<View> view) { rightCalloutAccessoryView_ = std::move(view); }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);

    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    std::string accessibilityLabel() const override;
    bool isAccessibilityElementByDefault() const override { return true; }

private:
    std::shared_ptr<location::MapAnnotation> annotation_;
    std::string reuseIdentifier_;
    std::shared_ptr<Image> image_;
    Point centerOffset_{};
    Point calloutOffset_{};
    bool canShowCallout_ = false;
    std::shared_ptr<View> rightCalloutAccessoryView_;
    bool selected_ = false;
};

// The map's standard pin: a head on a needle whose tip marks the place; orange while selected.
class PinAnnotationView : public AnnotationView {
public:
    static std::shared_ptr<PinAnnotationView> create(std::shared_ptr<location::MapAnnotation> annotation,
                                                     std::string reuseIdentifier);
    PinAnnotationView(std::shared_ptr<location::MapAnnotation> annotation, std::string reuseIdentifier);
    void draw(GraphicsContext& context, const Rect& rect) override;
};

// A map: a region of the world drawn as a graticule (no tiles), the annotations' views placed on
// it, the user's position as a dot when shown, one selected annotation with its callout. A drag
// moves the region, a pinch scales it; a tap on a pin selects it, elsewhere deselects. Main
// thread only.
class MapView : public View {
public:
    static std::shared_ptr<MapView> create(const Rect& frame = {});
    explicit MapView(const Rect& frame = {});
    ~MapView() override;

    std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const location::CoordinateRegion& region() const { return region_; }
    // Animated or not, the change is made at once; the delegate hears will- and did-change.
    void setRegion(const location::CoordinateRegion& region, bool animated = false);
    // The region widened in one direction so that it has the view's proportions.
    location::CoordinateRegion regionThatFits(const location::CoordinateRegion& region) const;
    location::Coordinate centerCoordinate() const { return region_.center; }
    void setCenterCoordinate(location::Coordinate center, bool animated = false);

    // The annotations, the user's position among them while it is shown and known.
    std::vector<std::shared_ptr<location::MapAnnotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<location::MapAnnotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<location::MapAnnotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<location::MapAnnotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<location::MapAnnotation>>& annotations);
    std::shared_ptr<AnnotationView> viewForAnnotation(const location::MapAnnotation* annotation) const;
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);

    void selectAnnotation(const std::shared_ptr<location::MapAnnotation>& annotation, bool animated = false);
    void deselectAnnotation(const std::shared_ptr<location::MapAnnotation>& annotation, bool animated = false);
    std::vector<std::shared_ptr<location::MapAnnotation>> selectedAnnotations() const;
    // The callout of the selected annotation, while shown.
    std::shared_ptr<View> calloutView() const { return callout_; }

    // While shown, the map follows the device's position (the location stand-in).
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }
    bool isUserLocationKnown() const { return userLocation_->location().has_value(); }

    Point convertCoordinateToPoint(location::Coordinate coordinate, const View* to) const;
    location::Coordinate convertPointToCoordinate(Point point, const View* from) const;

    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    class UserLocationListener;
    struct Placed {
        std::shared_ptr<location::MapAnnotation> annotation;
        std::shared_ptr<AnnotationView> view;
    };

    void ensureGestures();
    void changeRegion(const location::CoordinateRegion& region, bool animated);
    std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<location::MapAnnotation>& annotation);
    void placeView(const Placed& placed) const;
    void showCallout(AnnotationView& view);
    void hideCallout();
    void userLocationChanged(const location::Location& location);
    void tapped(Point point);
    const Placed* placedFor(const location::MapAnnotation* annotation) const;

    std::weak_ptr<MapViewDelegate> delegate_;
    location::CoordinateRegion region_{{0, 0}, {180, 360}};
    std::vector<Placed> placed_;
    std::vector<std::shared_ptr<AnnotationView>> reusable_;
    std::shared_ptr<location::MapAnnotation> selected_;
    std::shared_ptr<View> callout_;
    std::weak_ptr<Control> calloutControl_;
    std::uint64_t calloutAction_ = 0;
    bool showsUserLocation_ = false;
    std::shared_ptr<UserLocation> userLocation_ = std::make_shared<UserLocation>();
    std::shared_ptr<location::LocationManager> locationManager_;
    std::shared_ptr<UserLocationListener> listener_;
    bool gesturesMade_ = false;
    location::CoordinateRegion regionAtGestureStart_{};
};

}  // namespace platform::ui
