#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Color;
class Image;
}  // namespace platform::ui
namespace platform::location {
class MapItem;
}
class F2Bundle;
class F2ZivuRestaurant;

// The guide's looks shared by its screens: the go factor's colour and map pin, the app bundle.
namespace F2ZivuUI {

// Blue not yet rated, green go, amber maybe, red don't go, grey any other.
platform::ui::Color goFactorColor(int goFactor);
// "zivu_pin_go.png" and its siblings; "zivu_pin_5_notrated.png" for any other value.
std::string goFactorPinImageName(int goFactor);
// The pin from the app's bundle before system version 7, from the framework's from 7 on.
std::shared_ptr<platform::ui::Image> goFactorPinImage(int goFactor);
// "F2ZivuApp.bundle": the app's own bundle (F2ZivuApp::appBundle).
std::shared_ptr<F2Bundle> bundle();
bool isPhone();
// Metric outside Great Britain.
bool usesMetric();
// "1.50 km" or "0.93 mi" of a distance in metres, in the C locale's digits.
std::string distanceText(double metres, bool metric);
// Degrees with six decimals, as "%f" writes them.
std::string degreesText(double degrees);
// The web maps page of a restaurant, on the host of the deployment setting "MapLinkBase".
std::string webMapsPage(const F2ZivuRestaurant& restaurant);
// The restaurant as the maps application takes it: a placemark at its coordinate with its address
// (street, city, state, ZIP, country, those present), its name, telephone and web site.
std::shared_ptr<platform::location::MapItem> mapItem(const F2ZivuRestaurant& restaurant);
// Opens a URL in the system when it can be opened.
bool openUrlIfPossible(const std::string& text);

}  // namespace F2ZivuUI

// The go-factor functions by their names elsewhere in the guide.
platform::ui::Color F2ZivuReviewGoFactorColor(int goFactor);
std::shared_ptr<platform::ui::Image> F2ZivuReviewGoFactorPinImage(int goFactor);
