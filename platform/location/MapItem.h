#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::location {

class Placemark;

// Launch options of the maps application.
constexpr const char* kLaunchOptionsDirectionsModeKey = "MKLaunchOptionsDirectionsMode";
constexpr const char* kLaunchOptionsDirectionsModeWalking = "MKLaunchOptionsDirectionsModeWalking";
constexpr const char* kLaunchOptionsDirectionsModeDriving = "MKLaunchOptionsDirectionsModeDriving";

// A place handed to the device's maps application: a placemark (or the user's current location)
// with a name, a telephone number and a web address. This device has no maps application: each
// opening is recorded, in order, as opened URLs are, for tests and the driver to see.
// Thread-safe.
class MapItem {
public:
    using LaunchOptions = std::map<std::string, std::string>;

    // What one opening handed over: the items (their copies) and the options.
    struct Opening {
        std::vector<MapItem> items;
        LaunchOptions launchOptions;
    };

    static std::shared_ptr<MapItem> create(std::shared_ptr<const Placemark> placemark);
    static std::shared_ptr<MapItem> mapItemForCurrentLocation();
    MapItem(std::shared_ptr<const Placemark> placemark, bool currentLocation);

    const std::shared_ptr<const Placemark>& placemark() const { return placemark_; }
    bool isCurrentLocation() const { return currentLocation_; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    const std::optional<std::string>& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::optional<std::string> phoneNumber) { phoneNumber_ = std::move(phoneNumber); }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }

    // Whether this device offers a maps application that takes items (yes, unless a test says no).
    static bool canOpenMapsWithItems();
    static bool openMapsWithItems(const std::vector<std::shared_ptr<MapItem>>& items, const LaunchOptions& launchOptions = {});
    bool openInMapsWithLaunchOptions(const LaunchOptions& launchOptions = {}) const;

    static std::vector<Opening> openings();
    // Takes the maps application away (or gives it back) and forgets the openings.
    static void setAvailableForTesting(bool available);
    static void resetForTesting();

private:
    std::shared_ptr<const Placemark> placemark_;
    bool currentLocation_ = false;
    std::optional<std::string> name_;
    std::optional<std::string> phoneNumber_;
    std::optional<std::string> url_;
};

}  // namespace platform::location
