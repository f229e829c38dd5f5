#pragma once

#include <memory>
#include <string>

namespace platform {

// How the device is held. The interface orientations below are what screens support; these are
// how the hardware is held.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// A set of interface orientations (a screen's or the application's supported ones).
enum class InterfaceOrientationMask : unsigned {
    Portrait = 1u << 1,
    PortraitUpsideDown = 1u << 2,
    LandscapeRight = 1u << 3,
    LandscapeLeft = 1u << 4,
    Landscape = (1u << 3) | (1u << 4),
    AllButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
    All = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
};
constexpr InterfaceOrientationMask operator|(InterfaceOrientationMask a, InterfaceOrientationMask b) {
    return static_cast<InterfaceOrientationMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool containsOrientation(InterfaceOrientationMask mask, InterfaceOrientationMask which) {
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(which)) == static_cast<unsigned>(which);
}

// The device the application runs on: a phone or a tablet, chosen when the process starts
// (environment variable KXA_IDIOM, "phone" or "pad"; phone when unset) or by `setIdiom`.
// Everything a harness may want to vary is settable; setters may be called from any thread.
// Screen sizes are in points, portrait, whatever the orientation.
class Device : public std::enable_shared_from_this<Device> {
public:
    enum class Idiom { Phone, Pad };

    // Posted on the default notification center, with the device as object, by `setOrientation`
    // when the orientation changes, on the thread that set it.
    static constexpr const char* kOrientationDidChangeNotification = "DeviceOrientationDidChange";

    static Device& current();
    // Back to what a fresh process would have: idiom from the environment, defaults for the rest.
    static void resetForTesting();

    Idiom idiom() const;
    // Also resets the hardware model and the screen to the defaults of the idiom.
    void setIdiom(Idiom idiom);

    std::string model() const;          // "iPhone" or "iPad"
    std::string hardwareModel() const;  // the machine identifier, e.g. "iPhone10,4"
    void setHardwareModel(std::string model);
    std::string systemName() const;     // "iOS"
    std::string systemVersion() const;  // "12.0" unless set
    void setSystemVersion(std::string version);
    std::string name() const;           // the user's name for the device; the model unless set
    void setName(std::string name);

    // An upper-case UUID, made once per device home and kept in its System folder, so that it
    // stays the same across restarts of one installation and differs between installations.
    // Throws std::runtime_error when the home cannot be written.
    std::string identifierForVendor() const;

    double screenWidth() const;   // 320 on a phone, 768 on a pad
    double screenHeight() const;  // 568 on a phone, 1024 on a pad
    double screenScale() const;   // 2
    void setScreenSize(double width, double height);
    void setScreenScale(double scale);

    DeviceOrientation orientation() const;  // Portrait at start
    void setOrientation(DeviceOrientation orientation);

    // The battery. The level is 0 to 1, or -1 while unknown (and while monitoring is off); the
    // state Unknown while monitoring is off. A harness sets what the device reports; changes are
    // posted (with the device as object) while monitoring is on.
    enum class BatteryState { Unknown, Unplugged, Charging, Full };
    static constexpr const char* kBatteryLevelDidChangeNotification = "DeviceBatteryLevelDidChange";
    static constexpr const char* kBatteryStateDidChangeNotification = "DeviceBatteryStateDidChange";
    bool isBatteryMonitoringEnabled() const;
    void setBatteryMonitoringEnabled(bool enabled);
    float batteryLevel() const;
    BatteryState batteryState() const;
    void setBattery(float level, BatteryState state);

    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "phone" or "pad".
const char* idiomName(Device::Idiom idiom);

}  // namespace platform
