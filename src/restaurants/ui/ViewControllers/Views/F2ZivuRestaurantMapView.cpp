/*
 * Shows a single restaurant as a selected pin on a map and offers it to outside map applications.
 * setRestaurant stores the model and updateMap redraws the pin from it. The map calls back through
 * the delegate methods, first for the pin's view and later when the callout's button is tapped,
 * which opens an action sheet. The sheet's entries depend on which map applications can be opened.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuRestaurantMapView.h"

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/location/MapItem.h"
#include "platform/ui/Control.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/ui/F2ZivuUI.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuPinAnnotationView.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

using namespace platform::ui;

namespace {
// The span around one restaurant, a single-precision 0.006 as the map is given it.
constexpr double kRestaurantSpan = static_cast<double>(0.006f);
}  // namespace

// The delegate is set here because it needs a shared pointer to the view, which does not exist
// while the constructor runs.
std::shared_ptr<F2ZivuRestaurantMapView> F2ZivuRestaurantMapView::create(const Rect& frame) {
    auto view = std::make_shared<F2ZivuRestaurantMapView>(frame);
    view->m_mapView->setDelegate(std::static_pointer_cast<MapViewDelegate>(view));
    view->addSubview(view->m_mapView);
    return view;
}

F2ZivuRestaurantMapView::F2ZivuRestaurantMapView(const Rect& frame) : View(frame) {
    m_mapView = MapView::create({0, 0, frame.width(), frame.height()});
    m_mapView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

// The map can outlive this view, since mapView() hands out shared pointers to it, so the delegate
// is detached first.
F2ZivuRestaurantMapView::~F2ZivuRestaurantMapView() { m_mapView->setDelegate({}); }

// Compares pointers, not contents: after changing the same restaurant object in place, call
// updateMap to show the change.
void F2ZivuRestaurantMapView::setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant) {
    if (restaurant == m_restaurant) return;
    m_restaurant = std::move(restaurant);
    updateMap();
}

void F2ZivuRestaurantMapView::updateMap() {
    // Old pins go before the null check, so setting no restaurant leaves an empty map.
    m_mapView->removeAnnotations(m_mapView->annotations());
    if (!m_restaurant) return;
    m_mapView->addAnnotation(m_restaurant);
    m_mapView->setRegion({m_restaurant->coordinate(), {kRestaurantSpan, kRestaurantSpan}}, true);
    // The annotation has to be on the map before it can be selected.
    m_mapView->selectAnnotation(m_restaurant, false);
}

std::shared_ptr<AnnotationView> F2ZivuRestaurantMapView::mapViewViewForAnnotation(
    MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation) {
    return F2ZivuPinAnnotationView::pinForAnnotation(map, annotation, true);
}

void F2ZivuRestaurantMapView::mapViewCalloutAccessoryControlTapped(MapView&, AnnotationView&, Control& control) {
    // The two helpers below dereference m_restaurant without a check, so this guard must stay
    // ahead of them.
    if (!m_restaurant) return;
    auto sheet = F2ActionSheet::create(m_restaurant->title().value_or(""));
    addMapsButton(*sheet);
    addGoogleMapsButton(*sheet);
    sheet->addCancelButtonWithTitle("Cancel");
    // The sheet is presented from the tapped control, which is passed on as a shared View.
    sheet->presentFromView(std::static_pointer_cast<View>(control.shared_from_this()));
}

void F2ZivuRestaurantMapView::addMapsButton(F2ActionSheet& sheet) {
    if (platform::location::MapItem::canOpenMapsWithItems()) {
        const auto item = F2ZivuUI::mapItem(*m_restaurant);
        // The action holds its own map item, so it does not depend on this view or on the
        // restaurant shown when it runs.
        sheet.addButtonWithTitle("Open with Maps", [item] { item->openInMapsWithLaunchOptions(); });
        return;
    }
    // Without the maps application the web maps page stands in.
    const std::string page = F2ZivuUI::webMapsPage(*m_restaurant);
    sheet.addButtonWithTitle("Open in Maps", [page] { F2ZivuUI::openUrlIfPossible(page); });
}

// Adds nothing when the application's scheme cannot be opened, so the sheet then has just the maps
// entry and Cancel.
void F2ZivuRestaurantMapView::addGoogleMapsButton(F2ActionSheet& sheet) {
    const auto app = platform::Url::parse("comgooglemaps://");
    if (!app || !platform::Application::shared().canOpenUrl(*app)) return;
    const auto at = m_restaurant->coordinate();
    // The query is "latitude,longitude" in that order. The finished link is captured by value, so
    // a later change of restaurant does not alter it.
    const std::string link = "comgooglemaps://?q=" + F2ZivuUI::degreesText(at.latitude) + "," + F2ZivuUI::degreesText(at.longitude);
    sheet.addButtonWithTitle("Open with Google Maps", [link] { F2ZivuUI::openUrlIfPossible(link); });
}
