#pragma once
// A settings screen over the fixture layout, shown in a navigation controller on a phone, with
// the user's key-value store and a delegate whose selectors record what they are asked.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/F2SettingsViewControllerDelegate.h"
#include "testing/harness/ScreenHarness.h"

class F2KeyValueStore;
class F2UserContext;
namespace Tarvo::Key {
class Store;
}
namespace platform::ui {
class NavigationController;
}

namespace settings_screens_test {

// Server preferences come from a map instead of the preference service.
class FixtureScreen : public F2SettingsViewController {
public:
    using F2SettingsViewController::F2SettingsViewController;
    std::optional<std::string> serverPreferenceValue(const std::string& name) const override;
    std::map<std::string, std::string> preferences;
};

class RecordingDelegate : public F2SettingsViewControllerDelegate {
public:
    RecordingDelegate();
    const Selectors& settingsSelectors() const override { return selectors; }

    Selectors selectors;
    std::vector<std::string> events;
    bool showSounds = true;
    bool showSignature = true;
    bool allowVibrate = true;
};

class ScreenFixture {
public:
    explicit ScreenFixture(std::map<std::string, std::string> preferences = {},
                           platform::Device::Idiom idiom = platform::Device::Idiom::Phone);
    ~ScreenFixture();

    // The shown rows' titles of one section, as the table's cells show them.
    std::vector<std::string> rowTitles(std::size_t section);
    std::vector<std::optional<std::string>> headers();

    testing_support::ScreenHarness harness;
    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<F2KeyValueStore> kvs;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<FixtureScreen> screen;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

}  // namespace settings_screens_test
