/*
 * Hosts one package page in a web view and carries calls between its script and native code. A
 * view made by create() either has a package or shows a label, and start() puts it in a
 * process-wide queue that lets one view load at a time. When the page has loaded, its script
 * requests a tarvowebinit address, which shouldStartLoad catches to run initialisePage. After
 * that, the page reaches services through tarvoweb addresses and modules through ruzu addresses,
 * while native code answers by evaluating script. Layout, start data and the linking text are
 * stored in the view first, because they can be set before the page is able to take them.
 */
#include "src/web/ui/TarvoWeb/TarvoWebView.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageHandler.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXConsoleCategory.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/TarvoWeb/TarvoWebScriptText.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUActionsModule.h"
#include "src/web/ui/RuzU/RuzUBasicModules.h"
#include "src/web/ui/RuzU/RuzUMailModules.h"
#include "src/web/ui/RuzU/RuzUDialogsModule.h"
#include "src/web/ui/TarvoWeb/TarvoPackagePageHandler.h"
#include "src/web/ui/RuzU/RuzUModule.h"
#include "src/web/ui/TarvoWeb/TarvoWebServices.h"
#include "src/web/ui/TarvoWeb/TarvoWebViewDelegate.h"

namespace ui = platform::ui;

// The iframe exists only to make the web view ask shouldStartLoad about a tarvowebinit address.
// That request is refused there, so the shown page stays in place, and the iframe is removed at
// once.
const char* const TarvoWebView::kPageLoadedInstaller =
    "window.onload = function() { var iframe = document.createElement(\"IFRAME\"); iframe.setAttribute(\"src\", \"tarvowebinit://\"); "
    "try { document.documentElement.appendChild(iframe); } catch (e) {} iframe.parentNode.removeChild(iframe); iframe = null; };";

namespace {

// Process-wide, main thread only; never destroyed, so nothing of it runs at exit.
struct LoadQueue {
    std::vector<std::weak_ptr<TarvoWebView>> pending;  // the newest last: served first
    // Only compared, not dereferenced. The destructor clears it for its own view, so it does not
    // keep the address of a destroyed one.
    const TarvoWebView* slot = nullptr;
    TarvoWebView::ModuleFactory moduleFactory;
    TarvoWebView::PageHandlerFactory pageHandlerFactory;
    // Both library texts are read from the bundle for the first page that initialises and reused
    // by later views. An empty text counts as read and is kept as well.
    std::optional<std::string> coreLibrary;
    std::optional<std::string> moduleLibrary;
};

LoadQueue& loadQueue() {
    static auto* const queue = new LoadQueue;
    return *queue;
}

std::string webViewLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Starts a new word after each character that is not a letter or digit, and lowers the rest of the
// word: "my-PAGE_two" becomes "My-Page_Two".
std::string webViewCapitalized(const std::string& text) {
    std::string out = text;
    bool start = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

// A file that cannot be read gives an empty text, so evaluating it later does nothing rather than
// failing.
std::string webViewReadLibrary(const char* relative) {
    const auto bytes = platform::FileManager::readFile(platform::Bundle::main().path() / relative);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A missing plist, an unreadable one and an absent key all give an empty text, so the caller can
// append the result without a check.
std::string webViewDeploymentString(const char* key) {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    if (!path) return {};
    const auto settings = platform::PropertyList::tryReadFile(*path);
    const auto* value = settings ? settings->find(key) : nullptr;
    return value ? value->stringValue() : std::string();
}

// The major and minor numbers of a version text, compared numerically.
bool webViewVersionBelow(const std::string& version, int major, int minor) {
    // Numbers that cannot be read stay 0, so an empty version counts as below 5.0. "4.3.2" gives 4
    // and 3 and is below; "10.2" gives 10 and 2 and is not, although a text comparison would put
    // it before "5".
    int a = 0, b = 0;
    std::sscanf(version.c_str(), "%d.%d", &a, &b);
    return a < major || (a == major && b < minor);
}

std::string webViewWithoutFragment2(const platform::Url& url) {
    const std::string text = url.string();
    const auto hash = text.find('#');
    return hash == std::string::npos ? text : text.substr(0, hash);
}

// The host as written (the parsed host may be normalised).
std::string webViewRawHost(const platform::Url& url) {
    const std::string text = url.string();
    const auto start = text.find("://");
    if (start == std::string::npos) return url.host();
    const auto end = text.find_first_of("/?#", start + 3);
    return text.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

}  // namespace

// The services need a weak pointer to the finished view, which does not exist inside the
// constructor, so they are built here. It must be weak: the view owns its services, and a strong
// pointer back would keep both alive for good.
std::shared_ptr<TarvoWebView> TarvoWebView::create(const ui::Rect& frame, Options options) {
    auto view = std::make_shared<TarvoWebView>(Passkey{}, frame, std::move(options));
    const std::weak_ptr<TarvoWebView> weak = view;
    view->serviceApp_ = std::make_shared<TarvoWebServiceApp>(weak);
    view->serviceAppNavigation_ = std::make_shared<TarvoWebServiceAppNavigation>(weak);
    view->addService(view->serviceApp_);
    view->addService(view->serviceAppNavigation_);
    view->addService(std::make_shared<TarvoWebServiceLog>());
    view->addService(std::make_shared<TarvoWebServiceStore>(view->options_.ownerUuid, view->options_.packageName, view->options_.keyStore));
    view->addService(TarvoWebServiceTransport::create(weak, view->options_.transport));
    view->addModule("transport", RuzUTransportModule::create(view->options_.transport));
    view->addModule("log", std::make_shared<RuzULogModule>());
    view->addModule("init", std::make_shared<RuzUInitModule>());
    view->addModule("dialogs", std::make_shared<RuzUDialogsModule>());
    view->addModule("navigation", RuzUNavigationModule::create());
    view->addModule("actions", RuzUActionsModule::create());
    view->addModule("gestures", RuzUGesturesModule::create());
    view->addModule("native-screens", RuzUNativeScreensModule::create());
    view->addModule("utils", RuzUUtilsModule::create());
    // Runs after the built-in modules are added, so a factory module with the same name replaces
    // the built-in one.
    if (loadQueue().moduleFactory)
        for (auto& [name, module] : loadQueue().moduleFactory(*view)) view->addModule(name, module);

    // This return and the one for a missing package leave package_ empty. start() then does
    // nothing, and the label stays as the view's whole content.
    if (webViewVersionBelow(platform::Device::current().systemVersion(), 5, 0)) {
        view->showLabel(
            "This feature is not supported on your current version of Apple software.\n\nPlease upgrade your device to the latest iOS "
            "release.\n\nFor more information contact Kestrolan technical support at: " +
            webViewDeploymentString("OldSystemSupportAddress"));
        return view;
    }
    view->package_ = TarvoWebPackage::packageWithPackageName(view->options_.packageName, view->options_.environment);
    // A file that resolves outside the package is no page of it: the missing-package label.
    if (view->package_ && !view->package_->pathForPackageFile(view->options_.filename)) view->package_.reset();
    if (!view->package_) {
        view->showLabel("Unable to load, " + webViewCapitalized(view->options_.packageName) + " is missing or not supported.");
        return view;
    }
    view->filename_ = view->options_.filename;
    view->data_ = view->options_.data;
    // Only stores the text at this point: there is no web view yet, so evaluate returns at once,
    // and initialisePage sends the value later.
    view->setLinkedFrom(view->options_.linkedFrom);
    return view;
}

TarvoWebView::TarvoWebView(const Passkey&, const ui::Rect& frame, Options options) : View(frame), options_(std::move(options)) {
    packageName_ = options_.packageName;
    setAutoresizesSubviews(true);
    setBackgroundColor(platform::ui::Color::black());
}

// The services drop their pointer to the view and the web view loses its delegate before the
// members go, so neither calls back into a half-destroyed object.
TarvoWebView::~TarvoWebView() {
    for (auto& [name, service] : services_) service->unconfigure(*this);
    if (webView_) webView_->setDelegate(std::weak_ptr<ui::WebViewDelegate>());
    auto& queue = loadQueue();
    // By now the weak pointers to this view have expired too, so the sweep also removes its own
    // entry.
    std::erase_if(queue.pending, [](const std::weak_ptr<TarvoWebView>& entry) { return entry.expired(); });
    // A view destroyed during its load will not report an end to it. Without handing the slot on
    // here, the waiting views would never load.
    if (queue.slot == this) {
        queue.slot = nullptr;
        sweepView(false);
    }
}

// Read by create(), so it affects only views created afterwards. The page handler factory is read
// when a view's web view is first built in start().
void TarvoWebView::setModuleFactory(ModuleFactory factory) { loadQueue().moduleFactory = std::move(factory); }
void TarvoWebView::setPageHandlerFactory(PageHandlerFactory factory) { loadQueue().pageHandlerFactory = std::move(factory); }
std::size_t TarvoWebView::pendingLoadsForTesting() { return loadQueue().pending.size(); }
bool TarvoWebView::loadSlotTakenForTesting() { return loadQueue().slot != nullptr; }
void TarvoWebView::resetLoadQueueForTesting() {
    loadQueue().pending.clear();
    loadQueue().slot = nullptr;
    // A test's bundle may differ from the last one's: the libraries are read again.
    loadQueue().coreLibrary.reset();
    loadQueue().moduleLibrary.reset();
}

void TarvoWebView::showLabel(const std::string& text) {
    label_ = ui::Label::create(bounds());
    label_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setTextColor(UIColorF2Theme::F2amber());
    label_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    label_->setNumberOfLines(10);
    label_->setBackgroundColor(std::nullopt);
    label_->setText(text);
    addSubview(label_);
}

// May be called again: the web view is built once, and later calls only queue another load of the
// same file. The view must be owned by a shared pointer, because the delegate and the queue entry
// are made from shared_from_this().
void TarvoWebView::start() {
    if (!package_) return;
    if (!webView_) {
        webView_ = ui::WebView::create(bounds());
        const auto& factory = loadQueue().pageHandlerFactory;
        webView_->setPageHandler(factory ? factory() : TarvoPackagePageHandler::create());
        webView_->setDelegate(std::static_pointer_cast<TarvoWebView>(shared_from_this()));
        webView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        // Invisible until initialisePage fades it in, so the page is not seen before it has its
        // libraries and data.
        webView_->setAlpha(0);
        webView_->setOpaque(true);
        webView_->setBackgroundColor(std::nullopt);
        webView_->setScalesPageToFit(true);
        // Pages are dark: the default indicators would not show on them.
        webView_->scrollView()->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
        webView_->setKeyboardDisplayRequiresUserAction(false);
        // Each page load takes the place of the one before: the screen's own stacks are the history.
        webView_->setKeepsHistory(false);
        addSubview(webView_);
    }
    auto& queue = loadQueue();
    // A view already waiting keeps its one entry and its place. The view now loading has left the
    // list, so calling start() on it queues a second load.
    const bool waiting = std::any_of(queue.pending.begin(), queue.pending.end(),
                                     [this](const std::weak_ptr<TarvoWebView>& entry) { return entry.lock().get() == this; });
    if (!waiting) queue.pending.push_back(std::static_pointer_cast<TarvoWebView>(shared_from_this()));
    sweepView(false);
}

// Pass true when a load has ended, which frees the slot; pass false to load only if the slot is
// free. Example: A is loading while B and then C call start(), so the list is B, C. When A ends, C
// is taken from the back, and B follows when C ends.
void TarvoWebView::sweepView(bool finished) {
    auto& queue = loadQueue();
    if (finished)
        queue.slot = nullptr;
    else if (queue.slot)
        return;
    while (!queue.pending.empty()) {
        // The lock keeps the view alive for this round. Entries of views already destroyed are
        // dropped without taking the slot.
        const auto next = queue.pending.back().lock();
        queue.pending.pop_back();
        if (!next) continue;
        queue.slot = next.get();
        if (const auto url = next->package_->urlForPackageFile(next->filename_)) next->webView_->loadRequest(*url);
        // A load that did not start (refused, no address) never finishes: the next view goes on.
        if (next->webView_->isLoading()) return;
        queue.slot = nullptr;
    }
}

void TarvoWebView::setDelegate(std::weak_ptr<TarvoWebViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    for (auto& [name, service] : services_)
        if (service->takesDelegate()) service->setDelegate(delegate_);
}

// Reaches only the modules present at the time of the call; addModule does not pass the delegate
// to one added later.
void TarvoWebView::setRuzUDelegate(std::weak_ptr<RuzUModuleDelegate> delegate) {
    for (auto& [name, module] : modules_) module->setDelegate(delegate);
}

// Hands over the current delegate, so a service gets it whether it is added before or after
// setDelegate. The key is in lower case, and a second service with the same namespace replaces the
// first.
void TarvoWebView::addService(const std::shared_ptr<TarvoWebViewService>& service) {
    if (!service) return;
    if (service->takesDelegate()) service->setDelegate(delegate_);
    services_[webViewLower(service->serviceNamespace())] = service;
}

std::shared_ptr<TarvoWebViewService> TarvoWebView::service(const std::string& serviceNamespace) const {
    const auto it = services_.find(webViewLower(serviceNamespace));
    return it == services_.end() ? nullptr : it->second;
}

void TarvoWebView::addModule(const std::string& name, const std::shared_ptr<RuzUModule>& module) {
    if (module) modules_[name] = module;
}

std::shared_ptr<RuzUModule> TarvoWebView::module(const std::string& name) const {
    const auto it = modules_.find(name);
    return it == modules_.end() ? nullptr : it->second;
}

// The page knows fewer layouts than the view: 0 and 3 both become 0, and 4 becomes 3. Any other
// number is stored but not sent. initialisePage calls this again with the stored value, since a
// call made before the page was ready could not reach it.
void TarvoWebView::setLayout(std::int64_t layout) {
    layout_ = layout;
    switch (layout) {
        case 0:
        case 3: evaluate("TarvoApp.layout = 0;"); break;
        case 1: evaluate("TarvoApp.layout = 1;"); break;
        case 2: evaluate("TarvoApp.layout = 2;"); break;
        case 4: evaluate("TarvoApp.layout = 3;"); break;
        default: break;
    }
}

void TarvoWebView::setLinkedFrom(const std::optional<std::string>& linkedFrom) {
    linkedFrom_ = linkedFrom;
    if (linkedFrom_) evaluate("TarvoApp.linkedFrom = " + TarvoWebScriptText::jsonStringLiteral(*linkedFrom_) + ";");
}

// Without a web view this returns an empty text, which lets the setters run before start().
std::string TarvoWebView::evaluate(const std::string& statement) {
    return webView_ ? webView_->stringByEvaluatingJavaScript(statement) : std::string();
}

namespace {

// The function name goes in as code, and the arguments must already be script literals. An
// exception in the page ends in its own trace: f with 1 gives "try { f(1); } catch (e) { ... }",
// logged under "f:Uncaught Exception:".
std::string webViewGuarded(const std::string& function, const std::string& arguments) {
    return "try { " + function + "(" + arguments + "); } catch (e) { TarvoLog.trace(" +
           TarvoWebScriptText::jsonStringLiteral(function + ":Uncaught Exception:") + " + e.toString()); }";
}

bool webViewValidUtf8(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t c = bytes[i];
        // The lead byte tells how many bytes follow it; 4 marks a byte that cannot start a
        // character, such as 0x80.
        const std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        // Rejects a sequence cut off by the end: C3 alone needs index 1 in a list of size 1. C3 A9
        // passes, and so does an empty list.
        if (extra == 4 || i + extra >= bytes.size() + (extra == 0 ? 1 : 0)) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

void TarvoWebView::safeExecuteJavasciptNotification(const std::string& function) { evaluate(webViewGuarded(function, "")); }

void TarvoWebView::safeExecuteJavasciptNotification(const std::string& function, const std::optional<std::string>& argument) {
    evaluate(webViewGuarded(function, argument ? TarvoWebScriptText::jsonStringLiteral(*argument) : std::string("null")));
}

void TarvoWebView::safeExecuteJavasciptNotificationWithData(const std::string& function, std::int64_t number,
                                                            const std::vector<std::uint8_t>& data) {
    // Bytes that are not UTF-8 text reach the page as null, while empty data reaches it as an
    // empty string, so the page can tell the two apart.
    const std::string text = webViewValidUtf8(data) ? TarvoWebScriptText::jsonStringLiteral(std::string(data.begin(), data.end())) : "null";
    evaluate(webViewGuarded(function, std::to_string(number) + "," + text));
}

void TarvoWebView::safeExecuteJavasciptNotification(const std::string& function, std::int64_t number, const std::string& argument) {
    evaluate(webViewGuarded(function, std::to_string(number) + "," + TarvoWebScriptText::jsonStringLiteral(argument)));
}

// Absent values are left out, not sent as null: with neither, the result ends in
// "deviceReadyParams:{}});". The comma is added only when both are present.
std::string TarvoWebView::deviceReadyStatement(const std::optional<std::string>& linkedFrom, const std::optional<std::string>& data) {
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    std::string text = "RuzU.fireDeviceReady({deviceInfo:{os:RuzU.deviceOS.ios,version:" +
                       TarvoWebScriptText::singleQuotedLiteral(platform::Device::current().systemVersion()) +
                       ",type:" + (pad ? "RuzU.deviceType.tablet" : "RuzU.deviceType.phone") + "},deviceReadyParams:{";
    if (linkedFrom) {
        text += "commandLine:" + TarvoWebScriptText::singleQuotedLiteral(*linkedFrom);
        if (data) text += ",";
    }
    if (data) text += "data:" + TarvoWebScriptText::pageDataText(*data);
    return text + "}});";
}

// The order matters. The libraries come first because the later statements use what the page's
// script must define by then, the services are configured before the page is told to begin, and
// layout and linking text are set before onInit so that the page can read them there.
void TarvoWebView::initialisePage() {
    auto& queue = loadQueue();
    if (!queue.coreLibrary) queue.coreLibrary = webViewReadLibrary("libraries/tarvo-core-impl/tarvo-ios-impl.js");
    if (!queue.moduleLibrary) queue.moduleLibrary = webViewReadLibrary("libraries/ruzu/ruzu-ios.js");
    evaluate(*queue.coreLibrary);
    evaluate(*queue.moduleLibrary);
    for (auto& [name, service] : services_) service->configureWebView(*this);
    // From here on, a further tarvowebinit request is ignored, so the page is not initialised
    // twice.
    ready_ = true;
    setLayout(layout_);
    setLinkedFrom(linkedFrom_);
    bool wasText = false;
    // Without start data the text stays empty, and the page gets onInit() with no argument.
    const std::string data = data_ ? TarvoWebScriptText::pageDataText(*data_, &wasText) : std::string();
    if (wasText) KXLOG_WARN(KXConsoleCategory::WEBAPP, "Start data of %s is no JSON value: handed over as a string", packageName_);
    evaluate("TarvoApp.onInit(" + data + ");");
    evaluate(deviceReadyStatement(linkedFrom_, data_));
    // The animation blocks hold the web view itself and not this view, so they stay valid if the
    // view is destroyed during the fade.
    const auto web = webView_;
    ui::View::animate(0.25, [web] { web->setAlpha(1); }, [web](bool) { web->setOpaque(false); });
}

bool TarvoWebView::showsPackageFile() const {
    if (!webView_ || !package_ || !webView_->request()) return false;
    const platform::Url& url = *webView_->request();
    return webViewLower(url.scheme()) == "file" && package_->containsPath(url.path());
}

bool TarvoWebView::allowsLoad(const platform::Url& url) const {
    if (!package_) return false;
    if (webViewLower(url.scheme()) == "file") return package_->containsPath(url.path());
    // A fragment of the page shown.
    const auto& shown = webView_ ? webView_->request() : std::nullopt;
    return shown && url.string().find('#') != std::string::npos && webViewWithoutFragment2(url) == webViewWithoutFragment2(*shown);
}

// Returns true only for real navigation. A bridge address is a message, so it is handled here and
// then refused, which keeps the current page loaded.
bool TarvoWebView::shouldStartLoad(ui::WebView&, const platform::Url& url, ui::WebViewNavigationType) {
    const std::string scheme = webViewLower(url.scheme());
    const bool bridge = scheme == "tarvoweb" || scheme == "tarvowebinit" || scheme == "ruzu";
    if (!bridge) {
        if (allowsLoad(url)) return true;
        KXLOG_INFO(KXConsoleCategory::WEBAPP, "Refused navigation to %s", url.string());
        return false;
    }
    // The bridges belong to the package's own pages only.
    if (!showsPackageFile()) {
        KXLOG_INFO(KXConsoleCategory::WEBAPP, "Refused navigation to %s", url.string());
        return false;
    }
    // A failing service or module is logged here, so its exception does not pass into the web view
    // that asked.
    try {
        if (scheme == "tarvoweb") handleServiceCall(url);
        // Needs the view to be in a window: a request that comes while it is not in one is
        // dropped, and the page stays uninitialised.
        if (scheme == "tarvowebinit" && window() && !ready_) initialisePage();
        if (scheme == "ruzu") handleModuleCall(url);
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::WEBAPP, "Exception; %s\n%s", error.what(), url.string());
    }
    return false;
}

void TarvoWebView::handleServiceCall(const platform::Url& url) {
    const auto it = services_.find(webViewLower(url.host()));
    if (it == services_.end()) return;
    std::string action = url.path();
    if (!action.empty() && action[0] == '/') action.erase(0, 1);
    std::optional<std::string> parameter;
    // The query only signals that there is a parameter. Its text is read from the page's
    // Tarvo._post, not from the address, so the page must set that variable before it makes the
    // request.
    if (const auto query = url.query(); query && !query->empty()) parameter = evaluate("Tarvo._post;");
    const auto service = it->second;  // kept while it answers
    const auto reply = service->didReceive(*this, action, parameter);
    // Written after each answered call, with null for no reply, so the page does not take an
    // earlier reply for this one. An unknown namespace, or a service that throws, leaves the old
    // value.
    evaluate("Tarvo._pickup = " + (reply ? TarvoWebScriptText::jsonStringLiteral(*reply) : std::string("null")) + ";");
}

void TarvoWebView::handleModuleCall(const platform::Url& url) {
    // Module names are matched exactly: the host as the page wrote it.
    const std::string moduleName = webViewRawHost(url);
    const auto it = modules_.find(moduleName);
    if (it == modules_.end()) return;
    std::string action = url.path();
    if (!action.empty() && action[0] == '/') action.erase(0, 1);
    // The call is JSON inside JSON: params is itself a text to be parsed again, as in
    // {"callbackId":"7","params":"{\"a\":1}"}. If the outer value or params has the wrong form,
    // the exception is logged by shouldStartLoad and the module is not called.
    const auto outer = platform::JsonSerialization::tryParse(evaluate("__RuzU.paramsStr;"));
    if (!outer || !outer->isDictionary() || !(*outer)["params"].isString()) throw std::invalid_argument("no module call in __RuzU.paramsStr");
    const auto arguments = platform::JsonSerialization::tryParse((*outer)["params"].stringValue());
    auto call = RuzUAction::create(webView_, (*outer)["callbackId"].stringValue(), arguments);
    const auto module = it->second;
    if (module->supports(action)) {
        // Stored before perform runs, so the call object outlives this function and a module can
        // still answer it later.
        ruzUActions_.push_back(call);
        module->perform(action, call);
    } else {
        // An unknown action is reported to the page through the call's own callback, unlike an
        // unknown module, which is dropped silently above.
        call->failWithCause("Action " + action + " not supported in module " + moduleName);
    }
}

// Done at the start of the load so that the handler is in place before the page's load event
// fires.
void TarvoWebView::didStartLoad(ui::WebView& webView) { webView.stringByEvaluatingJavaScript(kPageLoadedInstaller); }
void TarvoWebView::didFinishLoad(ui::WebView&) { sweepView(true); }
// A failed load must free the slot just as a finished one does, or the views behind it would wait
// for good.
void TarvoWebView::didFailLoad(ui::WebView&, const platform::Error&) { sweepView(true); }
