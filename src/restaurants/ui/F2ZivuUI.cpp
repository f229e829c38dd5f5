/*
 * Holds the small conversions that the guide's screens share: go factor to colour and pin, metres
 * and degrees to text, and a restaurant to a web address or a map item. The functions keep no
 * state of their own; device, locale and deployment settings are read afresh on each call. Missing
 * restaurant fields become empty text or are left out, so a partly filled restaurant can be passed
 * in.
 */
#include "src/restaurants/ui/F2ZivuUI.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/location/MapItem.h"
#include "platform/location/Placemark.h"
#include "platform/text/Locale.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/ui/App/F2ZivuApp.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace F2ZivuUI {

platform::ui::Color goFactorColor(int goFactor) {
    switch (goFactor) {
        case 0: return UIColorF2Theme::F2blue3();
        case 1: return UIColorF2Theme::F2green();
        case 2: return UIColorF2Theme::F2amber();
        case 3: return UIColorF2Theme::F2red();
        default: return platform::ui::Color::white(0.5, 1.0);
    }
}

// Same cases as goFactorColor, so a pin and its colour must be changed together. Values outside 0
// to 3 get a different image from the unrated 0.
std::string goFactorPinImageName(int goFactor) {
    switch (goFactor) {
        case 0: return "zivu_pin_notrated.png";
        case 1: return "zivu_pin_go.png";
        case 2: return "zivu_pin_maybe.png";
        case 3: return "zivu_pin_dontgo.png";
        default: return "zivu_pin_5_notrated.png";
    }
}

std::shared_ptr<platform::ui::Image> goFactorPinImage(int goFactor) {
    const std::string name = goFactorPinImageName(goFactor);
    // The same file name is looked up in one of two bundles; a missing bundle gives null, so
    // callers must cope with having no pin.
    if (F2DeviceSystemMajorVersion() < 7) {
        const auto own = bundle();
        return own ? own->imageNamed(name) : nullptr;
    }
    const auto framework = R2Ezo::bundle();
    return framework ? framework->imageNamed(name) : nullptr;
}

std::shared_ptr<F2Bundle> bundle() { return F2ZivuApp::appBundle(); }

bool isPhone() { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

// Britain counts as metric in many locale tables but measures road distance in miles, hence the
// extra test on the country.
bool usesMetric() {
    const auto locale = platform::text::Locale::current();
    return locale.usesMetricSystem() && locale.countryCode() != "GB";
}

// 5000 metres gives "5.00 km" or, divided by 1609.344, "3.11 mi". Two decimals are kept at any
// distance, so 4 metres reads "0.00 km".
std::string distanceText(double metres, bool metric) {
    char text[64];
    if (metric) std::snprintf(text, sizeof text, "%.02f km", metres / 1000);
    else std::snprintf(text, sizeof text, "%.02f mi", metres / 1609.344);
    return text;
}

std::string degreesText(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", degrees);
    return text;
}

std::string webMapsPage(const F2ZivuRestaurant& restaurant) {
    std::string base;
    if (const auto path = platform::Bundle::main().pathForResource("Deployment", "plist")) {
        const auto settings = platform::PropertyList::tryReadFile(*path);
        // Each step may fail: no settings file, an unreadable one or one without the key leaves
        // the base empty.
        if (const auto* value = settings ? settings->find("MapLinkBase") : nullptr) base = value->stringValue();
    }
    const auto at = restaurant.coordinate();
    // The name is free text and is percent-encoded before it joins the query; the coordinates are
    // plain decimals and go in as they are.
    return base + "/maps?q=" + platform::Url::percentEncode(restaurant.name.value_or("")) + "&ll=" + degreesText(at.latitude) +
           "," + degreesText(at.longitude);
}

std::shared_ptr<platform::location::MapItem> mapItem(const F2ZivuRestaurant& restaurant) {
    namespace loc = platform::location;
    loc::Placemark::AddressDictionary address;
    // Pairs each address key with a pointer to the restaurant's field, so nothing is copied until
    // a field proves to be present. An absent field gets no entry at all, rather than an empty
    // one.
    const std::pair<const char*, const std::optional<std::string>*> fields[] = {
        {loc::kAddressStreetKey, &restaurant.address}, {loc::kAddressCityKey, &restaurant.city},
        {loc::kAddressStateKey, &restaurant.state},    {loc::kAddressZIPKey, &restaurant.zip},
        {loc::kAddressCountryKey, &restaurant.country}};
    for (const auto& [key, value] : fields)
        if (*value) address[key] = **value;
    auto item = loc::MapItem::create(loc::Placemark::create(restaurant.coordinate(), std::move(address)));
    item->setName(restaurant.name);
    // The parts are joined without separators and missing ones count as empty: "1", "212" and
    // "5550100" give "12125550100".
    item->setPhoneNumber(restaurant.phoneCntry().value_or("") + restaurant.phoneArea.value_or("") + restaurant.phoneNumber.value_or(""));
    item->setUrl(restaurant.website);
    return item;
}

bool openUrlIfPossible(const std::string& text) {
    const auto url = platform::Url::parse(text);
    auto& app = platform::Application::shared();
    // The order matters: the URL is dereferenced only after parsing succeeded, and opened only if
    // the system says it can be. The result is false when any step fails.
    return url && app.canOpenUrl(*url) && app.openUrl(*url);
}

}  // namespace F2ZivuUI

platform::ui::Color F2ZivuReviewGoFactorColor(int goFactor) { return F2ZivuUI::goFactorColor(goFactor); }
std::shared_ptr<platform::ui::Image> F2ZivuReviewGoFactorPinImage(int goFactor) { return F2ZivuUI::goFactorPinImage(goFactor); }
