/*
 * Builds and tears down the surroundings of the settings app tests. A private resource folder is
 * made first and handed to the harness; the key store, key-value store, user services, context and
 * settings app follow, each resting on what came before. Feature apps are then added to the
 * context's registry on request, and the destructor releases the objects before it deletes the
 * stored data and the folder.
 */
#include "tests/settings/screens/SettingsAppSupport.h"

#include <cstdlib>

#include "platform/ui/ViewController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"

namespace settings_app_test {

namespace fs = std::filesystem;

namespace {

// The application's resources, each entry linked, and the fixtures copied beside them.
fs::path fixtureResources() {
    static int serial = 0;
    // The process id keeps parallel test processes apart, the serial number fixtures within one
    // process.
    fs::path dir = fs::temp_directory_path() / ("kxa-settings-resources-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* env = std::getenv("KXA_RESOURCES");
    fs::path source = env ? fs::path(env) : fs::path("resources");
    // Links need absolute targets, as a relative one would be resolved from the new folder.
    for (const auto& entry : fs::directory_iterator(source)) fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
    // copy_file throws if the name is taken, so a fixture cannot replace an application resource.
    for (const auto& entry : fs::directory_iterator(KXA_SETTINGS_FIXTURES)) fs::copy_file(entry.path(), dir / entry.path().filename());
    return dir;
}

testing_support::ScreenHarness::Options optionsWith(const fs::path& resources, platform::Device::Idiom idiom) {
    auto options = idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                         : testing_support::ScreenHarness::Options::phone();
    options.resources = resources;
    return options;
}

}  // namespace

std::shared_ptr<F2SettingsServiceItem> FeatureApp::createSettingsItem() {
    // shared_from_this needs an app already owned by a shared pointer, as those from addApp are.
    return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
}

std::shared_ptr<platform::ui::ViewController> FeatureApp::createSettingsViewController() {
    auto screen = platform::ui::ViewController::create();
    screen->setTitle(name_ + " settings");
    return screen;
}

// The folder must be filled before the harness is built with it; member order in the class ensures
// this.
AppFixture::AppFixture(platform::Device::Idiom idiom) : resources(fixtureResources()), harness(optionsWith(resources, idiom)) {
    keyStore = Tarvo::Key::Store::create(77);
    keyStore->unlock();
    kvs = F2KeyValueStore::create(keyStore);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
    context = F2UserContext::create({.userServices = services});
    settingsApp = F2SettingsApp::initWithUserContext(context);
    context->appRegistry()->registerApp(settingsApp);
    settingsApp->setup();
}

AppFixture::~AppFixture() {
    settingsApp.reset();
    context.reset();
    kvs.reset();
    // Removes stored values after the fixture lets go of its store, so they do not carry over to
    // the next test.
    F2KeyValueStore::wipeData();
    // With an error code remove_all reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(resources, ignored);
}

std::shared_ptr<FeatureApp> AppFixture::addApp(const std::string& name, const std::string& description, bool enabled) {
    auto app = std::make_shared<FeatureApp>(context, name, description);
    // Set before registration, so a disabled app is not seen as enabled by registration or setup.
    app->enabled = enabled;
    context->appRegistry()->registerApp(app);
    app->setup();
    return app;
}

}  // namespace settings_app_test
