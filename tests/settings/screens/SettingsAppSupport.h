#pragma once
// A user context whose main bundle is the application's resources plus the fixtures, with the
// settings app and a few feature apps registered and set up.

#include <filesystem>
#include <memory>
#include <string>

#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/shell/F2App/F2App.h"
#include "testing/harness/ScreenHarness.h"

class F2KeyValueStore;
namespace Tarvo::Key {
class Store;
}

namespace settings_app_test {

// A feature app with a settings entry of its own; its settings screen is a plain screen titled
// "<name> settings".
class FeatureApp : public F2App {
public:
    FeatureApp(const std::shared_ptr<F2UserContext>& context, std::string name, std::string description)
        : F2App(context), name_(std::move(name)), description_(std::move(description)) {}
    std::string name() const override { return name_; }
    std::string userDescription() const override { return description_; }
    bool isEnabled() const override { return enabled; }
    std::shared_ptr<F2SettingsServiceItem> createSettingsItem() override;
    std::shared_ptr<platform::ui::ViewController> createSettingsViewController() override;
    bool enabled = true;

private:
    std::string name_;
    std::string description_;
};

class AppFixture {
public:
    explicit AppFixture(platform::Device::Idiom idiom = platform::Device::Idiom::Phone);
    ~AppFixture();
    std::shared_ptr<FeatureApp> addApp(const std::string& name, const std::string& description, bool enabled = true);

    std::filesystem::path resources;
    testing_support::ScreenHarness harness;
    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<F2KeyValueStore> kvs;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2SettingsApp> settingsApp;
};

}  // namespace settings_app_test
