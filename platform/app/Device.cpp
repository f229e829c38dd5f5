/*
 * Models the device the application runs on as one shared object whose properties can be changed
 * while it runs. The values live in Impl behind a single mutex, and getters return copies taken
 * under it. The idiom picks the default hardware model and screen, first from the environment and
 * later through setIdiom. Changes of orientation and battery are announced through the
 * notification center after the mutex is released. The vendor identifier is kept in a file of the
 * device home and cached here for the home it came from.
 */
#include "platform/app/Device.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/app/SystemFolderFile.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/security/Random.h"

namespace platform {

namespace {

constexpr const char* kDeviceVendorIdentifierFile = "identifierForVendor";

// An empty variable counts as unset. The match is exact, so Pad with a capital prints the warning
// and gives a phone.
Device::Idiom deviceIdiomFromEnvironment() {
    const char* value = std::getenv("KXA_IDIOM");
    if (!value || !*value) return Device::Idiom::Phone;
    std::string idiom(value);
    if (idiom == "pad") return Device::Idiom::Pad;
    if (idiom != "phone") std::fprintf(stderr, "KXA_IDIOM=%s is neither \"phone\" nor \"pad\": using phone\n", value);
    return Device::Idiom::Phone;
}

// 36 characters are 32 hex digits and 4 hyphens. Lower-case digits are refused, so this accepts
// just the form deviceMakeUuidText produces.
bool deviceIsUuidText(const Data& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = static_cast<char>(text[i]);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// A random (version 4) UUID in the upper-case form the platform gives.
Data deviceMakeUuidText() {
    Data bytes = security::randomBytes(16);
    // The top four bits of byte 6 hold the version and the top two of byte 8 the variant; the
    // other bits stay random. For example 0xA7 becomes 0x47, and 0xF3 becomes 0xB3.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789ABCDEF";
    Data text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at characters 8, 13, 18 and 23, the places
        // deviceIsUuidText checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(static_cast<std::uint8_t>(kHex[bytes[i] >> 4]));
        text.push_back(static_cast<std::uint8_t>(kHex[bytes[i] & 0xF]));
    }
    return text;
}

}  // namespace

struct Device::Impl {
    mutable std::mutex fieldsMutex;  // guards every field below
    Idiom idiom = Idiom::Phone;
    std::string hardwareModel;
    std::string systemVersion = "12.0";
    std::string name;  // empty: the model
    double screenWidth = 0, screenHeight = 0, screenScale = 2;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    bool batteryMonitoring = false;
    float batteryLevel = -1;
    BatteryState batteryState = BatteryState::Unknown;
    // The identifier of the home it was read from; the home can change under tests.
    mutable std::filesystem::path vendorIdentifierHome;
    mutable std::string vendorIdentifier;

    // The caller must hold fieldsMutex. Any model, size or scale set earlier is overwritten, so a
    // custom screen has to be set after the idiom.
    void applyIdiomDefaults() {
        if (idiom == Idiom::Pad) {
            hardwareModel = "iPad7,5";
            screenWidth = 768;
            screenHeight = 1024;
        } else {
            hardwareModel = "iPhone10,4";
            screenWidth = 320;
            screenHeight = 568;
        }
        screenScale = 2;
    }

    // The idiom must be read before the defaults that depend on it. Only the cached vendor
    // identifier is dropped, not its file, so the same home gives the same identifier again. No
    // notification is posted.
    void reset() {
        std::lock_guard lock(fieldsMutex);
        idiom = deviceIdiomFromEnvironment();
        applyIdiomDefaults();
        systemVersion = "12.0";
        name.clear();
        orientation = DeviceOrientation::Portrait;
        batteryMonitoring = false;
        batteryLevel = -1;
        batteryState = BatteryState::Unknown;
        vendorIdentifierHome.clear();
        vendorIdentifier.clear();
    }
};

Device::Device() : impl_(std::make_unique<Impl>()) { impl_->reset(); }
Device::~Device() = default;

// Held by a shared_ptr because the setters that post call shared_from_this, which throws
// std::bad_weak_ptr for an object no shared_ptr owns.
Device& Device::current() {
    // Never destroyed: screens may ask for it while the process exits.
    static auto* device = new std::shared_ptr<Device>(std::make_shared<Device>());
    return **device;
}

void Device::resetForTesting() { current().impl_->reset(); }

Device::Idiom Device::idiom() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->idiom;
}

void Device::setIdiom(Idiom idiom) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->idiom = idiom;
    impl_->applyIdiomDefaults();
}

std::string Device::model() const { return idiom() == Idiom::Pad ? "iPad" : "iPhone"; }

std::string Device::hardwareModel() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->hardwareModel;
}

void Device::setHardwareModel(std::string model) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->hardwareModel = std::move(model);
}

std::string Device::systemName() const { return "iOS"; }

std::string Device::systemVersion() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->systemVersion;
}

void Device::setSystemVersion(std::string version) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->systemVersion = std::move(version);
}

// The inner block releases the mutex before model() is called, because model() locks it again
// through idiom() and std::mutex is not recursive.
std::string Device::name() const {
    {
        std::lock_guard lock(impl_->fieldsMutex);
        if (!impl_->name.empty()) return impl_->name;
    }
    return model();
}

void Device::setName(std::string name) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->name = std::move(name);
}

// The cached value is used only while the home's root is the one it was read from, so a test that
// switches homes gets that home's identifier. The mutex is not held during the file access, which
// keeps other getters from waiting on the disk.
std::string Device::identifierForVendor() const {
    const auto& home = DeviceHome::current();
    {
        std::lock_guard lock(impl_->fieldsMutex);
        if (impl_->vendorIdentifierHome == home.root() && !impl_->vendorIdentifier.empty()) {
            return impl_->vendorIdentifier;
        }
    }
    // The System folder is the one the keychain key lives in: the device's, not the application's.
    auto path = home.keychainKey().parent_path() / kDeviceVendorIdentifierFile;
    Data text = SystemFolderFile::readOrCreate(path, deviceMakeUuidText, deviceIsUuidText);
    std::string identifier(text.begin(), text.end());
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->vendorIdentifierHome = home.root();
    impl_->vendorIdentifier = identifier;
    return identifier;
}

double Device::screenWidth() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->screenWidth;
}

double Device::screenHeight() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->screenHeight;
}

double Device::screenScale() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->screenScale;
}

void Device::setScreenSize(double width, double height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Both are checked before either is stored.
    if (!(width > 0) || !(height > 0)) throw std::invalid_argument("a screen needs a positive size");
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->screenWidth = width;
    impl_->screenHeight = height;
}

void Device::setScreenScale(double scale) {
    if (!(scale > 0)) throw std::invalid_argument("a screen needs a positive scale");
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->screenScale = scale;
}

DeviceOrientation Device::orientation() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->orientation;
}

// Setting the same orientation again posts nothing. The post happens outside the lock, so that an
// observer can call orientation() without deadlocking.
void Device::setOrientation(DeviceOrientation orientation) {
    {
        std::lock_guard lock(impl_->fieldsMutex);
        if (impl_->orientation == orientation) return;
        impl_->orientation = orientation;
    }
    NotificationCenter::defaultCenter().post(kOrientationDidChangeNotification, shared_from_this());
}

bool Device::isBatteryMonitoringEnabled() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->batteryMonitoring;
}

void Device::setBatteryMonitoringEnabled(bool enabled) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->batteryMonitoring = enabled;
}

// The stored level survives while monitoring is off: after setBattery with 0.5 this gives -1, and
// 0.5 once monitoring is switched on.
float Device::batteryLevel() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->batteryMonitoring ? impl_->batteryLevel : -1.0f;
}

Device::BatteryState Device::batteryState() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->batteryMonitoring ? impl_->batteryState : BatteryState::Unknown;
}

// The differences and the monitoring flag are taken under one lock, so they describe the same
// update. With monitoring off the values are stored silently, and switching it on later does not
// announce them.
void Device::setBattery(float level, BatteryState state) {
    bool levelChanged = false;
    bool stateChanged = false;
    bool monitoring = false;
    {
        std::lock_guard lock(impl_->fieldsMutex);
        levelChanged = impl_->batteryLevel != level;
        stateChanged = impl_->batteryState != state;
        impl_->batteryLevel = level;
        impl_->batteryState = state;
        monitoring = impl_->batteryMonitoring;
    }
    if (!monitoring) return;
    if (levelChanged) NotificationCenter::defaultCenter().post(kBatteryLevelDidChangeNotification, shared_from_this());
    if (stateChanged) NotificationCenter::defaultCenter().post(kBatteryStateDidChangeNotification, shared_from_this());
}

const char* idiomName(Device::Idiom idiom) { return idiom == Device::Idiom::Pad ? "pad" : "phone"; }

}  // namespace platform
