#include "src/startup/Root/F2RunLevelRootService.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/upload/cryptwrapper/GlobalResourceManager.h"
#include "src/upload/cryptwrapper/X509Factory.h"

std::shared_ptr<F2RunLevelRootService> F2RunLevelRootService::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelRootService>(new F2RunLevelRootService(std::move(services)));
}

F2RunLevelRootService::~F2RunLevelRootService() = default;

void F2RunLevelRootService::setupTheme() {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        KXTheme::setTheme(F2ThemePad::create());
    } else {
        KXTheme::setTheme(F2Theme::create());
    }
}

void F2RunLevelRootService::ensureUserDefaultsAreLoaded() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.synchronize();
    const auto settings = platform::Bundle::main().pathForResource("Root", "plist", "Settings.bundle");
    const auto plist = settings ? platform::PropertyList::tryReadFile(*settings) : std::nullopt;
    if (plist && plist->isDictionary()) {
        const auto specifiers = (*plist)["PreferenceSpecifiers"];
        if (specifiers.isArray()) {
            for (const auto& entry : specifiers.asArray()) {
                if (!entry.isDictionary()) continue;
                const auto key = entry["Key"];
                const auto value = entry["DefaultValue"];
                if (!key.isString() || key.stringValue().empty() || value.isNull()) continue;
                if (defaults.object(key.stringValue()).isNull()) defaults.set(key.stringValue(), value);
            }
        }
    } else {
        KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "The settings defaults could not be read");
    }
    defaults.registerDefaults({{"TarvoPrefEnabled", platform::Value("YES")}});
    defaults.synchronize();
}

void F2RunLevelRootService::notificationsSubscribe() {
    auto& center = platform::NotificationCenter::defaultCenter();
    foregroundObserver_ = center.addObserver(platform::Application::kWillEnterForegroundNotification,
                                             [](const platform::Notification&) {
                                                 platform::UserDefaults::standard().synchronize();
                                             });
    memoryWarningObserver_ = center.addObserver(platform::Application::kDidReceiveMemoryWarningNotification,
                                                [](const platform::Notification&) {
                                                    TransactionManagerFactory::getFactory()->clearAllMemoryCache();
                                                });
}

void F2RunLevelRootService::notificationsUnsubscribe() {
    foregroundObserver_.reset();
    memoryWarningObserver_.reset();
}

void F2RunLevelRootService::enterFromPush() {
    setupTheme();
    KXFileManager::setupDirectoriesAndMoveFilesAround();
    ensureUserDefaultsAreLoaded();
    notificationsSubscribe();
    mOpenSSLGlobalResourceManager = KestrolanLP::security::cryptwrapper::X509::Factory::createGlobalResourceManager();
    pushLevel(F2RunLevelAuth::create(services_));
}

void F2RunLevelRootService::willPop() {
    notificationsUnsubscribe();
    mOpenSSLGlobalResourceManager.reset();
}
