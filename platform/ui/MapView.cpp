/*
 * Draws a region of the world as a graticule and keeps the annotations' views placed over it,
 * together with one selection and its callout. Gestures, region calls and location fixes alter the
 * shared state (region_, placed_, selected_), then ask for a new layout; layoutSubviews turns
 * coordinates into positions through the same projection that draw uses for its lines. Views come
 * from the delegate, the reuse pool or a fresh standard view, and removed ones with an identifier
 * go back to the pool. Several calls use shared_from_this, so the map must be owned by a
 * shared_ptr before its region, annotations or user position are touched.
 */
#include "platform/ui/MapView.h"

#include <algorithm>
#include <cmath>

#include "platform/location/LocationManager.h"
#include "platform/ui/Control.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

using location::Coordinate;
using location::CoordinateRegion;
using location::MapAnnotation;
using location::MapPoint;

namespace {

constexpr double kPinWidth = 16;
constexpr double kPinHeight = 28;
constexpr double kUserDotSize = 22;
constexpr double kCalloutHeight = 44;
// Views removed while the pool is this full are let go instead of kept.
constexpr std::size_t kMaxReusableViews = 64;
// The map's own views share one pool with the delegate's, matched by identifier alone, so a
// delegate's identifiers must differ from these two.
constexpr const char* kUserLocationIdentifier = "kxa.userLocation";
constexpr const char* kStandardPinIdentifier = "kxa.standardPin";

// The region's rectangle of the world map.
struct MapRect {
    // The north-west corner: y grows southwards on the world map, as it does in a view.
    MapPoint origin;
    double width = 0;
    double height = 0;
};

// Projects two opposite corners of the region and takes the rectangle between them. Both sides are
// at least 1e-9, because callers divide by them.
MapRect mapRectForRegion(const CoordinateRegion& region) {
    const auto topLeft = location::mapPointForCoordinate(
        {region.center.latitude + region.span.latitudeDelta / 2, region.center.longitude - region.span.longitudeDelta / 2});
    const auto bottomRight = location::mapPointForCoordinate(
        {region.center.latitude - region.span.latitudeDelta / 2, region.center.longitude + region.span.longitudeDelta / 2});
    return {topLeft, std::max(bottomRight.x - topLeft.x, 1e-9), std::max(bottomRight.y - topLeft.y, 1e-9)};
}

// Spans kept sane: positive, no more than the world.
CoordinateRegion saneRegion(CoordinateRegion region) {
    // The lower limits keep later divisions and the logarithm in graticuleStep away from zero. A
    // pinch or a caller can hand in spans far outside these ranges.
    region.span.latitudeDelta = std::clamp(region.span.latitudeDelta, 1e-6, 180.0);
    region.span.longitudeDelta = std::clamp(region.span.longitudeDelta, 1e-6, 360.0);
    region.center.latitude = std::clamp(region.center.latitude, -location::kMapMaxLatitude, location::kMapMaxLatitude);
    // Dragging across the date line carries on at the other side: 190 becomes -170. One turn at
    // most is added or taken off, enough for values within 540 degrees of zero.
    if (region.center.longitude > 180) region.center.longitude -= 360;
    if (region.center.longitude < -180) region.center.longitude += 360;
    return region;
}

// A step of 1, 2 or 5 times a power of ten, giving a few lines across `span`.
double graticuleStep(double span) {
    // Five lines is the aim, rounded to the next larger step. A span of 10 gives raw 2 and power
    // 1, so the step is 2; a span of 360 gives raw 72 and power 10, where 50 is still too small,
    // so the step is 100. The span must be above zero, which saneRegion sees to.
    const double raw = span / 5;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10 * power;
}

}  // namespace

// Hands the location stand-in's fixes to the map; the map may be gone by then.
class MapView::UserLocationListener : public location::LocationManagerDelegate {
public:
    // The map owns this listener, so a strong pointer back would form a cycle and the map would
    // never be destroyed.
    explicit UserLocationListener(std::weak_ptr<MapView> map) : map_(std::move(map)) {}
    void didUpdateToLocation(location::LocationManager&, const location::Location& newLocation,
                             const std::optional<location::Location>&) override {
        if (auto map = map_.lock()) map->userLocationChanged(newLocation);
    }

private:
    std::weak_ptr<MapView> map_;
};

location::Coordinate UserLocation::coordinate() const {
    // Without a fix this is a default coordinate, not a real place. Ask isUserLocationKnown first,
    // as setShowsUserLocation does before it places the dot.
    if (!location_) return {};
    return {location_->latitude, location_->longitude};
}

std::shared_ptr<AnnotationView> AnnotationView::create(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier) {
    return std::make_shared<AnnotationView>(std::move(annotation), std::move(reuseIdentifier));
}

AnnotationView::AnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : View(Rect{0, 0, kPinWidth, kPinHeight}), annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::clear());
    // Tests the member, since the parameter has been moved from. The size is chosen here and not
    // in setAnnotation, so a reused view keeps the size of its first kind; that is why dots and
    // pins have separate identifiers.
    if (std::dynamic_pointer_cast<UserLocation>(annotation_)) setFrame({0, 0, kUserDotSize, kUserDotSize});
}

std::shared_ptr<PinAnnotationView> PinAnnotationView::create(std::shared_ptr<MapAnnotation> annotation,
                                                             std::string reuseIdentifier) {
    return std::make_shared<PinAnnotationView>(std::move(annotation), std::move(reuseIdentifier));
}

PinAnnotationView::PinAnnotationView(std::shared_ptr<MapAnnotation> annotation, std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    // Sets the pin's size again, because the base constructor picks the dot's size when the
    // annotation is the user's position. With a height of 28 the centre then sits 14 above the
    // annotation's point, which puts the bottom edge on it.
    setFrame({0, 0, kPinWidth, kPinHeight});
    // The tip, not the middle, marks the place.
    setCenterOffset({0, -kPinHeight / 2});
}

void PinAnnotationView::draw(GraphicsContext& context, const Rect& rect) {
    View::draw(context, rect);
    // An image takes the place of the drawn pin, but the centre offset set in the constructor
    // stays until the owner changes it.
    if (image()) {
        AnnotationView::draw(context, rect);
        return;
    }
    // In the standard 16 by 28 bounds the needle runs from y 8 down to 28 and the head is a circle
    // 14 across. The needle is drawn first so that the head covers its upper end.
    const auto b = bounds();
    // The standard pin: a head on a needle whose tip is the bottom middle.
    const double head = b.width();
    context.setStrokeColor(Color::white(0.35));
    context.setLineWidth(2);
    context.strokeLine({b.midX(), b.y() + head / 2}, {b.midX(), b.maxY()});
    context.setFillColor(isSelected() ? Color::rgb(0.95, 0.55, 0.10) : Color::rgb(0.85, 0.12, 0.12));
    context.fillEllipse({b.x() + 1, b.y() + 1, head - 2, head - 2});
    context.setFillColor(Color::white(1, 0.6));
    context.fillEllipse({b.x() + head * 0.3, b.y() + head * 0.25, head * 0.25, head * 0.25});
}

// Swaps the annotation and redraws, nothing more: image, offsets, callout settings and accessory
// stay from the former use. Whoever reuses a view must reset those that differ.
void AnnotationView::setAnnotation(std::shared_ptr<MapAnnotation> annotation) {
    annotation_ = std::move(annotation);
    setNeedsDisplay();
}

void AnnotationView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    // The view takes the image's size. Clearing the image leaves the last size in place.
    if (image_) {
        const auto size = image_->size();
        setBounds({0, 0, size.width, size.height});
    }
    setNeedsDisplay();
}

void AnnotationView::setCenterOffset(Point offset) {
    centerOffset_ = offset;
    // A view not yet on a map needs no layout here; addAnnotations asks for one when the view is
    // added, and the offset is read then.
    if (auto map = std::dynamic_pointer_cast<MapView>(superview())) map->setNeedsLayout();
}

// Changes the look alone. The map's selection, the callout and the delegate's calls are driven by
// MapView::selectAnnotation and deselectAnnotation, which call this.
void AnnotationView::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

std::string AnnotationView::accessibilityLabel() const {
    // A label set on the view itself wins over the annotation's title.
    if (!View::accessibilityLabel().empty()) return View::accessibilityLabel();
    return annotation_ ? annotation_->title().value_or("") : std::string();
}

void AnnotationView::draw(GraphicsContext& context, const Rect& rect) {
    View::draw(context, rect);
    const auto b = bounds();
    // The image comes before the dot, so a user position with an image shows that image. Any other
    // annotation without an image adds nothing to what View draws.
    if (image_) {
        context.drawImage(*image_, b);
        return;
    }
    if (std::dynamic_pointer_cast<UserLocation>(annotation_)) {
        context.setFillColor(Color::whiteColor());
        context.fillEllipse(b);
        context.setFillColor(Color::rgb(0.10, 0.45, 0.95));
        // A blue disc inset by 4 on each side leaves a white ring: 14 across within the usual 22.
        context.fillEllipse({b.x() + 4, b.y() + 4, b.width() - 8, b.height() - 8});
        return;
    }
}

std::shared_ptr<MapView> MapView::create(const Rect& frame) { return std::make_shared<MapView>(frame); }

MapView::MapView(const Rect& frame) : View(frame) {
    // Pins are kept visible slightly beyond the edges, so the parts that stick out have to be cut
    // off.
    setClipsToBounds(true);
    setBackgroundColor(Color::rgb(0.93, 0.92, 0.88));
}

MapView::~MapView() {
    // Updates may still be running if the map goes while the user's position is shown. The
    // listener's weak pointer no longer locks at this point, so a fix that still arrives is
    // dropped.
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

// Adds the recognizers once, on the first region change or addition of annotations. The
// constructor can't do it: shared_from_this works only after a shared_ptr owns the map.
void MapView::ensureGestures() {
    if (gesturesMade_) return;
    gesturesMade_ = true;
    // The handlers hold the map weakly, because the map holds the recognizers that hold the
    // handlers.
    std::weak_ptr<MapView> weak = std::static_pointer_cast<MapView>(shared_from_this());
    auto pan = PanGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        auto map = weak.lock();
        if (!map) return;
        auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
        if (pan.state() == GestureState::Began) {
            // The translation counts from the start of the drag, so each step is worked out from
            // this saved region. Applying it to region_ would add the same distance again with
            // every event.
            map->regionAtGestureStart_ = map->region_;
            if (auto d = map->delegate()) d->mapViewRegionWillChange(*map, false);
        }
        // The place under the finger stays under it: the centre moves against the drag.
        const auto t = pan.translationIn(map.get());
        const auto start = map->regionAtGestureStart_;
        const auto rect = mapRectForRegion(start);
        const auto b = map->bounds();
        // Guards the divisions by the view's size below.
        if (b.width() <= 0 || b.height() <= 0) return;
        const auto centre = location::mapPointForCoordinate(start.center);
        // The drag becomes a share of the view and then the same share of the map rectangle. In a
        // view 320 wide, dragging 32 to the right moves the centre west by a tenth of the
        // rectangle's width.
        const MapPoint moved{centre.x - t.x / b.width() * rect.width, centre.y - t.y / b.height() * rect.height};
        auto region = start;
        region.center = location::coordinateForMapPoint(moved);
        map->region_ = saneRegion(region);
        map->setNeedsLayout();
        map->setNeedsDisplay();
        if (pan.state() == GestureState::Ended || pan.state() == GestureState::Cancelled) {
            if (auto d = map->delegate()) d->mapViewRegionDidChange(*map, false);
        }
    });
    // Touches still reach the views under the finger, such as the control in a callout.
    pan->setCancelsTouchesInView(false);
    addGestureRecognizer(pan);
    auto pinch = PinchGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        auto map = weak.lock();
        if (!map) return;
        auto& pinch = static_cast<PinchGestureRecognizer&>(recognizer);
        if (pinch.state() == GestureState::Began) {
            map->regionAtGestureStart_ = map->region_;
            if (auto d = map->delegate()) d->mapViewRegionWillChange(*map, false);
        }
        // The lower limit keeps the division below away from zero. The scale also counts from the
        // gesture's start: at 2 a span of 10 degrees becomes 5, and the centre stays where it was.
        const double scale = std::clamp(pinch.scale(), 0.01, 100.0);
        auto region = map->regionAtGestureStart_;
        region.span.latitudeDelta /= scale;
        region.span.longitudeDelta /= scale;
        map->region_ = saneRegion(region);
        map->setNeedsLayout();
        map->setNeedsDisplay();
        if (pinch.state() == GestureState::Ended || pinch.state() == GestureState::Cancelled) {
            if (auto d = map->delegate()) d->mapViewRegionDidChange(*map, false);
        }
    });
    addGestureRecognizer(pinch);
    auto tap = TapGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        if (auto map = weak.lock()) map->tapped(recognizer.locationIn(map.get()));
    });
    tap->setCancelsTouchesInView(false);
    addGestureRecognizer(tap);
}

// The common path of setRegion and setCenterCoordinate. The delegate is locked once, so the same
// object hears both calls and lives through them. A delegate that sets the region from within
// either call gets called again in turn and must stop by itself.
void MapView::changeRegion(const CoordinateRegion& region, bool animated) {
    ensureGestures();
    auto d = delegate();
    if (d) d->mapViewRegionWillChange(*this, animated);
    region_ = saneRegion(region);
    setNeedsLayout();
    setNeedsDisplay();
    if (d) d->mapViewRegionDidChange(*this, animated);
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) { changeRegion(region, animated); }

void MapView::setCenterCoordinate(Coordinate center, bool animated) {
    auto region = region_;
    region.center = center;
    changeRegion(region, animated);
}

// Computes a region without changing the map. The proportions are compared on the projected map,
// not in degrees, since the view shows projected distances.
CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
    const auto b = bounds();
    const auto sane = saneRegion(region);
    if (b.width() <= 0 || b.height() <= 0) return sane;
    const auto rect = mapRectForRegion(sane);
    double width = rect.width;
    double height = rect.height;
    const double aspect = b.width() / b.height();
    // Only the side that falls short grows, so the whole given region stays in view. A rectangle
    // of 1 by 1 in a view of 320 by 160 (aspect 2) becomes 2 by 1.
    if (width / height < aspect) {
        width = height * aspect;
    } else {
        height = width / aspect;
    }
    const auto centre = location::mapPointForCoordinate(sane.center);
    // The latitude span is read back from the projected top and bottom edges, while longitude is
    // proportional to the width. The final saneRegion can cut a span that outgrew the world, and
    // the result then no longer has the view's exact proportions.
    const auto top = location::coordinateForMapPoint({centre.x, centre.y - height / 2});
    const auto bottom = location::coordinateForMapPoint({centre.x, centre.y + height / 2});
    CoordinateRegion fitted = sane;
    fitted.span.latitudeDelta = top.latitude - bottom.latitude;
    fitted.span.longitudeDelta = width / location::kMapWorldSize * 360;
    return saneRegion(fitted);
}

Point MapView::convertCoordinateToPoint(Coordinate coordinate, const View* to) const {
    // Interpolates linearly within the region's rectangle: a place a quarter of the way across
    // lies at x 80 in a view 320 wide. Places outside the region give points outside the bounds,
    // which placeView relies on to hide them. A null `to` means the map's own coordinates.
    const auto rect = mapRectForRegion(region_);
    const auto p = location::mapPointForCoordinate(coordinate);
    const auto b = bounds();
    const Point local{b.x() + (p.x - rect.origin.x) / rect.width * b.width(), b.y() + (p.y - rect.origin.y) / rect.height * b.height()};
    return to ? convertPoint(local, to) : local;
}

Coordinate MapView::convertPointToCoordinate(Point point, const View* from) const {
    const auto local = from ? convertPointFrom(point, from) : point;
    const auto rect = mapRectForRegion(region_);
    const auto b = bounds();
    // An empty view has no scale to invert, so the centre stands for any point.
    if (b.width() <= 0 || b.height() <= 0) return region_.center;
    return location::coordinateForMapPoint({rect.origin.x + (local.x - b.x()) / b.width() * rect.width,
                                            rect.origin.y + (local.y - b.y()) / b.height() * rect.height});
}

// In the order they were added. The list is a copy, so it can be handed straight to
// removeAnnotations to clear the map.
std::vector<std::shared_ptr<MapAnnotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<MapAnnotation>> all;
    all.reserve(placed_.size());
    for (const auto& p : placed_) all.push_back(p.annotation);
    return all;
}

// Compares by identity, so two annotations at the same place are distinct. The pointer leads into
// placed_ and is good only until that vector changes.
const MapView::Placed* MapView::placedFor(const MapAnnotation* annotation) const {
    for (const auto& p : placed_) {
        if (p.annotation.get() == annotation) return &p;
    }
    return nullptr;
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const MapAnnotation* annotation) const {
    const auto* p = placedFor(annotation);
    return p ? p->view : nullptr;
}

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<MapAnnotation>& annotation) {
    std::shared_ptr<AnnotationView> view;
    // The delegate is asked first, for the user's position too; one that returns a pin for
    // whatever it is given replaces the dot, so it should return null there to keep it.
    if (auto d = delegate()) view = d->mapViewViewForAnnotation(*this, annotation);
    if (!view) {
        const bool user = std::dynamic_pointer_cast<UserLocation>(annotation) != nullptr;
        // Next comes the pool, then a new view. A pooled view still carries its former annotation,
        // hence setAnnotation.
        view = dequeueReusableAnnotationViewWithIdentifier(user ? kUserLocationIdentifier : kStandardPinIdentifier);
        if (view) {
            view->setAnnotation(annotation);
        } else if (user) {
            view = AnnotationView::create(annotation, kUserLocationIdentifier);
        } else {
            view = PinAnnotationView::create(annotation, kStandardPinIdentifier);
        }
    }
    return view;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation) { addAnnotations({annotation}); }

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    ensureGestures();
    std::vector<std::shared_ptr<AnnotationView>> added;
    for (const auto& annotation : annotations) {
        // Skips null and already placed annotations. placed_ grows within the loop, so a duplicate
        // in the same list is caught as well.
        if (!annotation || placedFor(annotation.get())) continue;
        auto view = makeView(annotation);
        placed_.push_back({annotation, view});
        addSubview(view);
        added.push_back(view);
    }
    // The callout stays over every pin.
    if (callout_) bringSubviewToFront(callout_.get());
    setNeedsLayout();
    // One call for the whole batch, and none when nothing new was placed.
    if (!added.empty()) {
        if (auto d = delegate()) d->mapViewDidAddAnnotationViews(*this, added);
    }
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) { removeAnnotations({annotation}); }

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    for (const auto& annotation : annotations) {
        if (!annotation) continue;
        // Deselecting must come before the entry is erased: deselectAnnotation finds the view
        // through placed_, and without it the view would stay marked as selected and the delegate
        // would not hear. The search below follows it because the delegate may change placed_
        // during that call.
        if (selected_ == annotation) deselectAnnotation(annotation, false);
        auto found = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.annotation == annotation; });
        if (found == placed_.end()) continue;
        // Keeps the view alive once its entry is gone.
        auto view = found->view;
        placed_.erase(found);
        view->removeFromSuperview();
        // A view without an identifier could not be asked for again, so it is not pooled.
        if (!view->reuseIdentifier().empty() && reusable_.size() < kMaxReusableViews) reusable_.push_back(view);
    }
}

// Takes the longest-waiting view with this identifier out of the pool, or returns null. Its
// selection is cleared and prepareForReuse called, but the caller still has to set the new
// annotation.
std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
    auto found = std::find_if(reusable_.begin(), reusable_.end(),
                              [&](const std::shared_ptr<AnnotationView>& v) { return v->reuseIdentifier() == identifier; });
    if (found == reusable_.end()) return nullptr;
    auto view = *found;
    reusable_.erase(found);
    view->setSelected(false);
    view->prepareForReuse();
    return view;
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated) {
    const auto* placed = annotation ? placedFor(annotation.get()) : nullptr;
    // Selecting the current selection again does nothing: the callout is not rebuilt and the
    // delegate is not called.
    if (!placed || selected_ == annotation) return;
    // One selection at a time: the delegate hears the old one go before the new one comes.
    if (selected_) deselectAnnotation(selected_, animated);
    selected_ = annotation;
    auto view = placed->view;
    view->setSelected(true);
    bringSubviewToFront(view.get());
    // The callout is added after the pin was brought to the front, so it lies over it. Without
    // permission or a title the pin is still selected and the delegate still told.
    if (view->canShowCallout() && annotation->title() && !annotation->title()->empty()) showCallout(*view);
    if (auto d = delegate()) d->mapViewDidSelectAnnotationView(*this, *view);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& given, bool) {
    // A copy: the caller may pass the selection itself, which is cleared here.
    const auto annotation = given;
    if (!annotation || selected_ != annotation) return;
    // Cleared before the delegate is called, so the delegate sees no selection and a nested call
    // for the same annotation returns at once.
    selected_.reset();
    hideCallout();
    if (auto view = viewForAnnotation(annotation.get())) {
        view->setSelected(false);
        if (auto d = delegate()) d->mapViewDidDeselectAnnotationView(*this, *view);
    }
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::selectedAnnotations() const {
    if (!selected_) return {};
    return {selected_};
}

// Builds the callout and sizes it to its text. The annotation must not be null; selectAnnotation
// ensures that. The position is left to layoutSubviews.
void MapView::showCallout(AnnotationView& view) {
    hideCallout();
    const auto annotation = view.annotation();
    auto callout = View::create({0, 0, 200, kCalloutHeight});
    callout->setBackgroundColor(Color::white(0.98, 0.96));
    callout->setAccessibilityIdentifier("MapCallout");
    const auto subtitle = annotation->subtitle();
    auto title = Label::create(annotation->title().value_or(""), Font::boldSystemFont(15));
    title->setTextColor(Color::black());
    callout->addSubview(title);
    std::shared_ptr<Label> detail;
    if (subtitle && !subtitle->empty()) {
        detail = Label::create(*subtitle, Font::systemFont(12));
        detail->setTextColor(Color::white(0.3));
        callout->addSubview(detail);
    }
    const double accessoryWidth = view.rightCalloutAccessoryView() ? view.rightCalloutAccessoryView()->bounds().width() + 8 : 0;
    // Takes off 20 for the callout's inner margins and 20 to stay clear of the map's edges, but
    // leaves the text at least 60. On a map 320 wide with an accessory of 30, accessoryWidth is 38
    // and the text gets up to 242; a text of 100 makes the callout 158 wide.
    const double maxText = std::max(60.0, bounds().width() - 20 - accessoryWidth - 20);
    const double titleWidth = std::min(maxText, title->sizeThatFits({maxText, 20}).width);
    const double detailWidth = detail ? std::min(maxText, detail->sizeThatFits({maxText, 16}).width) : 0;
    const double textWidth = std::max(titleWidth, detailWidth);
    const double width = textWidth + 20 + accessoryWidth;
    callout->setFrame({0, 0, width, kCalloutHeight});
    // Alone, the title is centred in the height of 44 (12 above, 12 below). With a subtitle it
    // moves up to make room for the second line.
    title->setFrame({10, detail ? 5.0 : 12.0, textWidth, 20});
    if (detail) detail->setFrame({10, 25, textWidth, 15});
    if (auto accessory = view.rightCalloutAccessoryView()) {
        const auto size = accessory->bounds();
        accessory->setFrame({width - size.width() - 8, (kCalloutHeight - size.height()) / 2, size.width(), size.height()});
        callout->addSubview(accessory);
        // An accessory that is not a Control is shown but reports no taps.
        if (auto control = std::dynamic_pointer_cast<Control>(accessory)) {
            // The pin owns the accessory, which holds this action; a strong pointer to the pin
            // would keep all of them alive.
            std::weak_ptr<MapView> weakMap = std::static_pointer_cast<MapView>(shared_from_this());
            std::weak_ptr<AnnotationView> weakView = std::static_pointer_cast<AnnotationView>(view.shared_from_this());
            calloutControl_ = control;
            calloutAction_ = control->addAction(ControlEvents::TouchUpInside, [weakMap, weakView](Control& sender, const Event*) {
                auto map = weakMap.lock();
                auto pin = weakView.lock();
                if (!map || !pin) return;
                if (auto d = map->delegate()) d->mapViewCalloutAccessoryControlTapped(*map, *pin, sender);
            });
        }
    }
    callout_ = callout;
    addSubview(callout_);
    setNeedsLayout();
}

// Does nothing without a callout, so showCallout can call it freely. If the action stayed on the
// control, a pin whose callout was opened three times would report one tap three times.
void MapView::hideCallout() {
    if (!callout_) return;
    // The accessory belongs to its pin and is offered again with the next callout; its old
    // actions go with this callout.
    if (auto control = calloutControl_.lock()) control->removeAction(calloutAction_);
    calloutControl_.reset();
    callout_->removeFromSuperview();
    callout_.reset();
}

void MapView::setShowsUserLocation(bool shows) {
    if (shows == showsUserLocation_) return;
    showsUserLocation_ = shows;
    if (shows) {
        // The listener is kept for later showings, while the location manager is made anew each
        // time.
        if (!listener_) listener_ = std::make_shared<UserLocationListener>(std::static_pointer_cast<MapView>(shared_from_this()));
        locationManager_ = location::LocationManager::create();
        // The delegate is set before updates start, so that the first fix has somewhere to go.
        locationManager_->setDelegate(listener_);
        locationManager_->startUpdatingLocation();
        // A fix kept from an earlier showing puts the dot back without waiting. If starting the
        // updates already placed it, addAnnotations skips it.
        if (isUserLocationKnown()) addAnnotation(userLocation_);
    } else {
        // Takes the dot off the map but keeps the last fix, so isUserLocationKnown stays true.
        if (locationManager_) locationManager_->stopUpdatingLocation();
        locationManager_.reset();
        removeAnnotation(userLocation_);
    }
}

void MapView::userLocationChanged(const location::Location& fix) {
    // Drops a fix that arrives after showing was turned off.
    if (!showsUserLocation_) return;
    userLocation_->setLocation(fix);
    // The first fix places the dot. Later ones change the same annotation object, so a new layout
    // is enough. The region is left alone: the dot moves, the map doesn't.
    if (!placedFor(userLocation_.get())) {
        addAnnotation(userLocation_);
    } else {
        setNeedsLayout();
    }
}

void MapView::tapped(Point point) {
    // A tap on the callout must neither deselect its pin nor select one hidden behind it.
    if (callout_ && callout_->frame().contains(point)) return;
    // The pin drawn on top wins.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        const auto& view = it->view;
        // The user's dot is passed over, so a tap there reaches a pin beneath it or deselects.
        // Code can still select it through selectAnnotation.
        if (!view->isHidden() && view->frame().contains(point) && !std::dynamic_pointer_cast<UserLocation>(it->annotation)) {
            // A copy, because the delegate may change placed_ during the selection and the
            // reference into it would then be lost.
            auto annotation = it->annotation;
            selectAnnotation(annotation, true);
            return;
        }
    }
    if (selected_) deselectAnnotation(selected_, true);
}

void MapView::placeView(const Placed& placed) const {
    const auto point = convertCoordinateToPoint(placed.annotation->coordinate(), nullptr);
    const auto offset = placed.view->centerOffset();
    placed.view->setCenter({point.x + offset.x, point.y + offset.y});
    const auto b = bounds();
    // The test uses the annotation's point, not the view's frame, with 20 to spare so that pins
    // don't vanish while partly in view: in a map 320 wide, x -15 is shown and -25 is hidden.
    const bool visible = point.x >= b.x() - 20 && point.x <= b.maxX() + 20 && point.y >= b.y() - 20 && point.y <= b.maxY() + 20;
    // Set anew at each layout, so hiding an annotation's view from outside doesn't last.
    placed.view->setHidden(!visible);
}

void MapView::layoutSubviews() {
    // The pins go first, since the callout is placed from its pin's new frame.
    for (const auto& p : placed_) placeView(p);
    if (callout_ && selected_) {
        if (auto view = viewForAnnotation(selected_.get())) {
            const auto f = view->frame();
            const auto c = callout_->frame();
            const auto offset = view->calloutOffset();
            double x = f.midX() - c.width() / 2 + offset.x;
            // Keeps the callout 5 inside the edges. With a map 320 wide and a callout of 158, a
            // pin centred at 310 gives 231, held back to 157. The inner max keeps the upper limit
            // from falling below the lower one when the callout is wider than the map, which
            // std::clamp does not allow.
            x = std::clamp(x, bounds().x() + 5, std::max(bounds().x() + 5, bounds().maxX() - c.width() - 5));
            // Sits 4 above the pin's top.
            callout_->setFrame({x, f.y() - c.height() - 4 + offset.y, c.width(), c.height()});
            callout_->setHidden(view->isHidden());
        }
    }
}

void MapView::draw(GraphicsContext& context, const Rect& rect) {
    View::draw(context, rect);
    const auto b = bounds();
    const auto region = region_;
    const double west = region.center.longitude - region.span.longitudeDelta / 2;
    const double east = region.center.longitude + region.span.longitudeDelta / 2;
    const double south = region.center.latitude - region.span.latitudeDelta / 2;
    const double north = region.center.latitude + region.span.latitudeDelta / 2;
    context.setStrokeColor(Color::rgb(0.62, 0.72, 0.82, 0.8));
    context.setLineWidth(1);
    const double lonStep = graticuleStep(region.span.longitudeDelta);
    // Starts at the first multiple of the step inside the west edge, so lines stay on round
    // degrees while the map is dragged. With the centre at 3 and a span of 10 the edges are -2 and
    // 8, the step is 2, and lines fall at -2, 0, 2, 4, 6 and 8. Beyond 180 the values run on
    // without wrapping, as the corners in mapRectForRegion do.
    for (double lon = std::ceil(west / lonStep) * lonStep; lon <= east; lon += lonStep) {
        const auto p = convertCoordinateToPoint({region.center.latitude, lon}, nullptr);
        context.strokeLine({p.x, b.y()}, {p.x, b.maxY()});
    }
    const double latStep = graticuleStep(region.span.latitudeDelta);
    // The same from south to north. Each line goes through the projection, so equal steps in
    // degrees need not be equal distances on screen.
    for (double lat = std::ceil(south / latStep) * latStep; lat <= north; lat += latStep) {
        const auto p = convertCoordinateToPoint({lat, region.center.longitude}, nullptr);
        context.strokeLine({b.x(), p.y}, {b.maxX(), p.y});
    }
}

}  // namespace platform::ui
