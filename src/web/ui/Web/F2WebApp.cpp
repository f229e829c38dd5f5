/*
 * Presents a web package as a feature app of the shell, answering the shell's questions from the
 * package's manifest data. Widget sections are built once during construction, while launch
 * segues, icons and app stacks are made when asked for. An instance holds either a package or just
 * the name that was requested, and most answers branch on which of the two it has. Setup connects
 * the app to the user context's shared interface and command managers.
 */
#include "src/web/ui/Web/F2WebApp.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/ui/TarvoWeb/F2WebPackageEnvironment.h"
#include "src/web/ui/Web/F2WebCommandParser.h"
#include "src/web/ui/Web/F2WebSegue.h"
#include "src/web/ui/Web/F2WebScreenProvider.h"
#include "src/web/ui/Web/Widgets/F2WebWidget.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"

// Reads the package first and returns null if that fails, so the constructor called here always
// receives a package. Callers that still need an app for the name can use withoutPackage.
std::shared_ptr<F2WebApp> F2WebApp::create(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName) {
    auto package = TarvoWebPackage::packageWithPackageName(packageName, F2WebPackageEnvironment::create(userContext));
    if (!package) return nullptr;
    return std::make_shared<F2WebApp>(userContext, std::move(package));
}

std::shared_ptr<F2WebApp> F2WebApp::withoutPackage(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName) {
    return std::make_shared<F2WebApp>(userContext, packageName);
}

// The cast also rejects a registered app of the same name that is not a web app; a new instance is
// then made from the package. That instance is not registered here, so two calls for an
// unregistered name give two separate apps.
std::shared_ptr<F2WebApp> F2WebApp::appForPackage(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName) {
    if (userContext)
        if (auto app = std::dynamic_pointer_cast<F2WebApp>(userContext->appWithName(packageName))) return app;
    return create(userContext, packageName);
}

namespace {

std::optional<std::string> appText(const platform::Value& value) {
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

std::string appUpper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The widget sections of the manifest's metadata: one section per section object (a section
// without a widget list has no prototypes), one prototype per widget object.
std::shared_ptr<F2AppWidgets> appWidgetsOf(const TarvoWebPackage& package) {
    // Malformed metadata never fails the app: without a "widgetPrototypes" array the result is an
    // empty collection, and sections or entries that are not dictionaries are skipped. For
    // example, an array of two section objects and one string yields two sections.
    auto widgets = F2AppWidgets::create();
    const auto& metadata = package.packageMetadata();
    if (!metadata || !metadata->isDictionary() || !(*metadata)["widgetPrototypes"].isArray()) return widgets;
    for (const auto& section : (*metadata)["widgetPrototypes"].asArray()) {
        if (!section.isDictionary()) continue;
        std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes;
        if (section["listOfWidgetData"].isArray()) {
            for (const auto& entry : section["listOfWidgetData"].asArray()) {
                if (!entry.isDictionary()) continue;
                auto data = F2WebWidget::widgetDataFromPackage(package.packageName(), appText(entry["filename"]), appText(entry["data"]), std::nullopt);
                // The prototype carries the package name in upper case, so "news" becomes "NEWS",
                // while the widget data above keeps the original spelling.
                prototypes.push_back(F2WidgetPrototype::prototypeWithData(std::move(data), appUpper(package.packageName()), appText(entry["title"])));
            }
        }
        widgets->addWidgetPrototypes(std::move(prototypes), appText(section["sectionTitle"]).value_or("List of Widgets"));
    }
    return widgets;
}

}  // namespace

// The package must not be null, as it is dereferenced here. The widgets are read through package_,
// not the moved-from parameter, which relies on package_ being declared before appWidgets_ in the
// class.
F2WebApp::F2WebApp(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<TarvoWebPackage> package)
    : F2App(userContext), package_(std::move(package)), appWidgets_(appWidgetsOf(*package_)) {}

F2WebApp::F2WebApp(const std::shared_ptr<F2UserContext>& userContext, std::string missingPackageName)
    : F2App(userContext), missingPackageName_(std::move(missingPackageName)), appWidgets_(F2AppWidgets::create()) {}

// Data that F2WebWidget does not recognise as belonging to this app gives null. The widget
// receives a shared pointer to the app, so the app must itself be owned by a shared_ptr.
std::shared_ptr<platform::Object> F2WebApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                   const std::shared_ptr<F2UserContext>& userContext) {
    if (!F2WebWidget::isWebWidgetData(data, *this)) return nullptr;
    return F2WebWidget::webWidgetWithData(data, userContext, std::static_pointer_cast<F2WebApp>(shared_from_this()));
}

F2WebApp::~F2WebApp() = default;

// Without a package the requested name serves as both name and description, so the app can still
// be identified.
std::string F2WebApp::name() const { return package_ ? package_->packageName() : missingPackageName_; }
std::string F2WebApp::userDescription() const { return package_ ? package_->packageDescription() : missingPackageName_; }
// A name that could not be read as a package is no file name to look settings up by.
std::string F2WebApp::settingsDescriptionPListFileName() const { return package_ ? "F2WebSettingsDescription" + name() : std::string(); }
// Without a package the lock is 0, and the layout queries below all answer false.
unsigned F2WebApp::lock() const { return package_ ? package_->lock() : 0; }
bool F2WebApp::supportsLayoutFullScreen() const { return package_ && package_->supportsLayoutFullScreen(); }
bool F2WebApp::supportsLayoutSplitScreen() const { return package_ && package_->supportsLayoutSplitScreen(); }
bool F2WebApp::supportsLayoutWidget() const { return package_ && package_->supportsLayoutWidget(); }

// The icon opens whatever launchSegue chooses, so launcher and segue agree on the start page.
// Without a package there is no icon.
std::shared_ptr<F2LaunchIconView> F2WebApp::createLaunchIconView() {
    if (!package_) return nullptr;
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle(userDescription());
    icon->setIcon(platform::ui::Image::fromFile(package_->packagePathIconNormal()));
    icon->setIconSelected(platform::ui::Image::fromFile(package_->packagePathIconPressed()));
    icon->setSegue(launchSegue());
    return icon;
}

// Opens the first entry of the package's start state, with its data. If there is no package or the
// start state is empty, it falls back to "index.html" without data; the empty check must come
// before front(), which is undefined on an empty container.
std::shared_ptr<F2Segue> F2WebApp::launchSegue() {
    const auto self = std::static_pointer_cast<F2WebApp>(shared_from_this());
    if (!package_) return F2WebSegue::launchSegueWithWebApp(self, "index.html", std::nullopt);
    const auto& start = package_->packageStartState();
    if (start.empty()) return F2WebSegue::launchSegueWithWebApp(self, "index.html", std::nullopt);
    return F2WebSegue::launchSegueWithWebApp(self, start.front().filename, start.front().data);
}

// Pads get the split controller and every other device the phone one.
std::shared_ptr<F2AppStackController> F2WebApp::createAppStack() {
    const auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return F2AppStackControllerSplit::create(self, userContext());
    return F2AppStackControllerPhone::create(self, userContext());
}

// A package that is not internal is enabled for everyone. An internal one needs an internal user,
// and also a privileged one if the package asks for it: an internal user without the privilege
// gets false. With no user context the user counts as not internal.
bool F2WebApp::isEnabled() const {
    if (!package_) return false;
    if (!package_->internal()) return true;
    const auto context = userContext();
    const bool internalUser = context && context->isInternal();
    if (!package_->userNeedsPrivilege()) return internalUser;
    return internalUser && package_->userIsPrivileged();
}

void F2WebApp::setup() {
    F2App::setup();
    // Without a context neither the screen provider nor the aliases are registered. The provider
    // is added only if none exists yet, so setting up several web apps with one context leaves the
    // first provider in place.
    const auto context = userContext();
    // The web root screen for other features (the People app's prospect page).
    if (context && context->interfaceManager() && !context->interfaceManager()->providerForInterface<F2WebAppScreenInterface>())
        context->interfaceManager()->registerProvider<F2WebAppScreenInterface>(std::make_shared<F2WebScreenProvider>());
    const auto manager = context ? context->commandSystem() : nullptr;
    if (!manager) return;
    const auto command = manager->commandWithString("WEB");
    // A bare "WEB" is answered by no web parser, so each web app registers its own; the command
    // manager asks them in order, so an alias two packages define goes to the first registered.
    auto parser = command ? std::dynamic_pointer_cast<F2WebCommandParser>(manager->parserForCommand(*command)) : nullptr;
    // Reached with null when "WEB" gives no command, or when its parser is missing or of another
    // type. The new parser is registered and then filled with aliases below.
    if (!parser) {
        parser = std::make_shared<F2WebCommandParser>(context);
        manager->registerParser(parser);
    }
    // Each alias leads to a file of this package, together with the data stored for it.
    for (const auto& [alias, entry] : package_->packageAliases()) parser->addAlias(alias, package_->packageName(), entry.filename, entry.data);
}
