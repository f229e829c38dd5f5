/*
 * Declares a view that is also the delegate of the map it owns, which is why instances should come
 * from create, where that link is made.
 */
#pragma once

#include <memory>

#include "platform/ui/MapView.h"

class F2ActionSheet;
class F2ZivuRestaurant;

// One restaurant on a map that fills the view, its pin selected; the callout's button offers the
// restaurant to a maps application.
class F2ZivuRestaurantMapView : public platform::ui::View, public platform::ui::MapViewDelegate {
public:
    static std::shared_ptr<F2ZivuRestaurantMapView> create(const platform::ui::Rect& frame);
    explicit F2ZivuRestaurantMapView(const platform::ui::Rect& frame);
    ~F2ZivuRestaurantMapView() override;

    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    // Does nothing when given the pointer already held; null removes the pin.
    void setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant);
    const std::shared_ptr<platform::ui::MapView>& mapView() const { return m_mapView; }

    // Rebuilds the pin, region and selection from the current restaurant.
    void updateMap();
    // Both button helpers require a restaurant to be set.
    void addMapsButton(F2ActionSheet& sheet);
    void addGoogleMapsButton(F2ActionSheet& sheet);

    std::shared_ptr<platform::ui::AnnotationView> mapViewViewForAnnotation(
        platform::ui::MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation) override;
    void mapViewCalloutAccessoryControlTapped(platform::ui::MapView& map, platform::ui::AnnotationView& view,
                                              platform::ui::Control& control) override;

private:
    // Made in the constructor and used without null checks, so it must stay set for the life of
    // the view.
    std::shared_ptr<platform::ui::MapView> m_mapView;
    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
};
