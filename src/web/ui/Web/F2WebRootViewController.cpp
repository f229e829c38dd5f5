/*
 * Runs one web package's page inside a native screen and turns what the page asks for into shell
 * actions: navigation, bars, commands, links, mail, alerts and the choice of a contact. A page is
 * built through create, which settles its layout and title; viewDidLoad then makes the web view
 * and starts it. Data travels back down the stack through popData_: a closing page stores it in
 * its target, and the target hands it on in viewDidAppear. Callbacks that need the page after a
 * call has returned hold it weakly and do nothing once it is gone.
 */
#include "src/web/ui/Web/F2WebRootViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "platform/location/MapItem.h"
#include "platform/location/Placemark.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/ui/TarvoWeb/F2WebPackageEnvironment.h"
#include "src/web/ui/TarvoWeb/TarvoWebServices.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebCompose.h"
#include "src/web/ui/Web/Widgets/F2WebWidget.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2PersonageBlockFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"

namespace ui = platform::ui;

namespace {

bool rootIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Raises the first letter of each run of letters and digits and lowers the rest; other characters
// end a run. "my-web app2X" becomes "My-Web App2x". A digit counts as the start of its run, so
// "2nd" stays "2nd".
std::string rootCapitalized(const std::string& text) {
    std::string out = text;
    bool start = true;
    for (char& c : out) {
        // toupper, tolower and isalnum are undefined for negative values other than EOF, and a
        // plain char may be negative for bytes above 127; hence the unsigned copy.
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

// Reads the property list afresh on each call. A missing file, an unreadable one and an absent key
// all end in an empty string, so callers cannot tell them apart and have to cope with an empty
// value.
std::string rootDeploymentString(const char* key) {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    const auto settings = path ? platform::PropertyList::tryReadFile(*path) : std::nullopt;
    const auto* value = settings ? settings->find(key) : nullptr;
    return value ? value->stringValue() : std::string();
}

// Keeps "not a text" apart from an empty text: a value of another type gives nothing, while ""
// comes through as "".
std::optional<std::string> rootText(const platform::Value& value) {
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

}  // namespace

// The constructor settles the layout, and the stack item's flags follow from it here. makePage
// goes through this method too, so pages opened by other pages get the same set-up.
std::shared_ptr<F2WebRootViewController> F2WebRootViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::string& packageName, const std::optional<std::string>& file,
                                                                         const std::optional<std::string>& data, std::int64_t suggestedLayout) {
    auto page = std::make_shared<F2WebRootViewController>(userContext, packageName, file, data, suggestedLayout);
    page->setPageTitle(rootCapitalized(packageName));
    if (const auto item = page->stackItem()) {
        // A detail page with data may stand on the home screen as a widget.
        if (page->layout_ == F2WebLayoutDetail && data)
            item->setWidgetData(F2WebWidget::widgetDataFromPackage(packageName, file, data, std::nullopt));
        item->setHidesActionBar(true);
        // The settled layout_ is tested, not the suggestion, because layoutFor may have turned a
        // suggested master or detail layout into full screen.
        item->setHidesMasterView(rootIsPad() && page->layout_ == F2WebLayoutFullScreen);
    }
    return page;
}

F2WebRootViewController::F2WebRootViewController(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName,
                                                 const std::optional<std::string>& file, const std::optional<std::string>& data,
                                                 std::int64_t suggestedLayout)
    : F2ViewController(userContext), packageName_(packageName), filename_(file), data_(data) {
    // Looked up before the layout, which depends on it. It may be null; the page then works from
    // packageName_ and counts as having no split screen and no function lock.
    webApp_ = F2WebApp::appForPackage(userContext, packageName);
    layout_ = layoutFor(suggestedLayout, webApp_ && webApp_->supportsLayoutSplitScreen());
}

F2WebRootViewController::~F2WebRootViewController() = default;

// Needs the page to be owned by a shared_ptr already, so it cannot be used from the constructor.
// The const is cast away because delegates and segues take a pointer they may change.
std::shared_ptr<F2WebRootViewController> F2WebRootViewController::self() const {
    return std::const_pointer_cast<F2WebRootViewController>(std::dynamic_pointer_cast<const F2WebRootViewController>(shared_from_this()));
}

// Keeps a master or detail suggestion only on a pad whose package supports the split screen;
// otherwise it becomes full screen. A detail page suggested on a phone is therefore full screen
// even if its app can split. Other layouts, such as the widget one, pass unchanged.
std::int64_t F2WebRootViewController::layoutFor(std::int64_t suggested, bool splitScreen) {
    if (suggested == F2WebLayoutMaster) return rootIsPad() && splitScreen ? F2WebLayoutMaster : F2WebLayoutFullScreen;
    if (suggested == F2WebLayoutDetail) return rootIsPad() && splitScreen ? F2WebLayoutDetail : F2WebLayoutFullScreen;
    return suggested;
}

std::string F2WebRootViewController::jsonStringForDictionary(const platform::Value& value) { return TarvoWebPackage::valueToString(value); }

// Gives nothing both for absent text and for text that does not parse. The result is not checked
// to be a dictionary, so a caller that needs one tests for it, as pushNativeScreen does before a
// compose.
std::optional<platform::Value> F2WebRootViewController::dictionaryForJsonString(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return platform::JsonSerialization::tryParse(*text);
}

// The order matters. The options are filled before the web view is made, since they are moved into
// it, and the delegates, layout and colours are in place before start() at the very end, so the
// page finds them when it begins to run.
void F2WebRootViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Taken once, before the web view exists, so it rests on webApp_'s package or an override
    // already set. The observer below stays out when it is true. Asking usesMarketData() afresh
    // there would turn true after unlockMarketData and silence the observer for the very pages
    // that need it.
    baseWatchesMarketDataLock_ = usesMarketData();
    {
        // A page whose package declares no market data still hears that the data is back, and one
        // that made itself a market-data screen (unlockMarketData) also updates its prompt.
        const std::weak_ptr<F2WebRootViewController> weak = self();
        marketDataLockObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
            F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification&) {
                const auto page = weak.lock();
                if (!page || page->baseWatchesMarketDataLock_) return;
                const auto context = page->F2ViewController::userContext();
                // Without a lock manager the status is 0, which marketDataLockStatusWasChanged
                // ignores.
                const int status = context && context->marketDataLockManager() ? context->marketDataLockManager()->status() : 0;
                if (page->overrideUsesMarketData_)
                    page->marketDataStatusChanged(status);
                else
                    page->marketDataLockStatusWasChanged(status);
            });
    }
    const auto context = F2ViewController::userContext();
    TarvoWebView::Options options;
    options.environment = F2WebPackageEnvironment::create(context);
    // Without a user context the web view is still made, only with no owner, transport or key
    // store in its options.
    if (context) {
        options.ownerUuid = context->uuid();
        options.transport = context->transport();
        if (context->tarvoManager()) options.keyStore = context->tarvoManager()->keyStore();
    }
    // The app's own name for the package is preferred; the name the page was opened with serves
    // when there is no app.
    options.packageName = webApp_ ? webApp_->name() : packageName_;
    options.filename = filename_;
    options.data = data_;
    options.linkedFrom = linkedFrom_;
    tarvoWebView_ = TarvoWebView::create(view()->bounds(), std::move(options));
    tarvoWebView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    const auto self = this->self();
    tarvoWebView_->setDelegate(std::static_pointer_cast<TarvoWebViewDelegate>(self));
    tarvoWebView_->setRuzUDelegate(std::static_pointer_cast<RuzUModuleDelegate>(self));
    tarvoWebView_->setLayout(layout_);
    tarvoWebView_->setBackgroundColor(backgroundColor_);
    view()->setBackgroundColor(backgroundColor_);
    view()->addSubview(tarvoWebView_);
    // Only a package with a lock needs its activity reported: a finished tap on the page counts as
    // activity. The web view owns the recognizer and the page owns the web view, so a strong
    // pointer in the block would keep all three alive for good.
    if (usesFunctionLock()) {
        const std::weak_ptr<F2WebRootViewController> weak = self;
        auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
            const auto page = weak.lock();
            if (page && recognizer.state() == ui::GestureState::Ended) page->reportUserActivityImmediately(false);
        });
        // The taps are only watched; otherwise a recognized tap would be taken away from the
        // page's own links and controls.
        tap->setCancelsTouchesInView(false);
        tap->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self));
        tarvoWebView_->addGestureRecognizer(tap);
        if (context && context->functionLockManager()) context->functionLockManager()->deniedPresenters().addObject(self);
    }
    tarvoWebView_->start();
}

// Can be called before the view is loaded: the colour then waits in backgroundColor_ until
// viewDidLoad applies it.
void F2WebRootViewController::setBackgroundColor(const ui::Color& color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    if (tarvoWebView_) tarvoWebView_->setBackgroundColor(color);
    if (isViewLoaded()) view()->setBackgroundColor(color);
}

void F2WebRootViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // While the function lock is due, the keyboard needs a touch by the user, so page script
    // cannot raise it by focusing a field. This is set on each appearance, as the lock may have
    // fallen due or been lifted in between.
    if (tarvoWebView_ && tarvoWebView_->webView() && usesFunctionLock())
        tarvoWebView_->webView()->setKeyboardDisplayRequiresUserAction(needsFunctionLock());
    if (tarvoWebView_) tarvoWebView_->serviceApp()->simulateViewWillAppear();
}

// Runs when the page first arrives and again when it is uncovered. The first arrival stops at the
// isMovingToParentViewController test; only a return delivers pop data, to the page itself and to
// the delegate that pushPage stored, if it still lives.
void F2WebRootViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (!tarvoWebView_) return;
    tarvoWebView_->serviceApp()->simulateViewDidAppear();
    if (isMovingToParentViewController()) return;
    // Taken out before it is handed on, so a later return without data does not deliver the old
    // answer again. The page is told of the return even when there is no data.
    const auto data = popData_;
    popData_.reset();
    tarvoWebView_->serviceApp()->simulatePopData(data);
    if (const auto delegate = popDelegate_.lock()) delegate->didPopWithData(dictionaryForJsonString(data));
}

void F2WebRootViewController::viewWillDisappear(bool animated) {
    const auto context = F2ViewController::userContext();
    if (context && context->functionLockManager()) context->functionLockManager()->cancelLockTimer(packageName_);
    F2ViewController::viewWillDisappear(animated);
    if (tarvoWebView_) tarvoWebView_->serviceApp()->simulateViewWillDisappear();
}

void F2WebRootViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (tarvoWebView_) tarvoWebView_->serviceApp()->simulateViewDidDisappear();
}

// An override wins, then the package of the web view if it has one, and only then the package of
// webApp_. The answer can therefore change during the page's life.
bool F2WebRootViewController::usesMarketData() const {
    if (overrideUsesMarketData_) return true;
    const auto package = tarvoWebView_ ? tarvoWebView_->package() : nullptr;
    return package ? package->usesMarketData() : (webApp_ && webApp_->package() && webApp_->package()->usesMarketData());
}

// Tells whether the package has a lock at all, whereas needsFunctionLock asks the manager whether
// that lock is needed at this moment.
bool F2WebRootViewController::usesFunctionLock() const { return webApp_ && webApp_->lock() != 0; }

bool F2WebRootViewController::needsFunctionLock() const {
    const auto context = F2ViewController::userContext();
    return context && context->functionLockManager() && context->functionLockManager()->needsLock(packageName_);
}

void F2WebRootViewController::reportUserActivityImmediately(bool immediately) {
    const auto context = F2ViewController::userContext();
    if (context && context->functionLockManager()) context->functionLockManager()->reportUserActivity(packageName_, immediately);
}

// Only status 2 reaches the page as an unlock. The activity records are reset first, so page code
// that runs on the unlock finds them already reset.
void F2WebRootViewController::marketDataLockStatusWasChanged(int status) {
    if (status != 2) return;
    const auto context = F2ViewController::userContext();
    if (context && context->functionLockManager()) context->functionLockManager()->resetLastActivityForAllFunctions();
    if (tarvoWebView_) tarvoWebView_->serviceApp()->simulateMarketDataUnlock();
}

// Keeps the title in step in the page, the base class and the stack item, if there is one. The
// delegate hears of it last; the locked pointer keeps it alive for the whole call, even though
// webRootViewControllerDidChangeTitle clears the page's delegate from inside that call.
void F2WebRootViewController::setPageTitle(const std::string& title) {
    title_ = title;
    F2ViewController::setTitle(title);
    if (const auto item = stackItem()) {
        item->setLeftActionItemPadding(15.0f);
        item->setTitle(title);
    }
    if (const auto delegate = delegate_.lock()) delegate->webRootViewControllerDidChangeTitle(*this, title);
}

void F2WebRootViewController::needsMarketDataUnlock() {
    const auto context = F2ViewController::userContext();
    if (context && context->marketDataLockManager()) context->marketDataLockManager()->marketDataLockRequired();
}

bool F2WebRootViewController::canUseCommand(const std::optional<std::string>& command) {
    return command && F2ViewControllerSegue::canParseCommand(self(), *command);
}

void F2WebRootViewController::runCommand(const std::optional<std::string>& command) {
    if (command) F2ViewControllerSegue::performCommand(self(), *command, true);
}

void F2WebRootViewController::pushCommand(const std::optional<std::string>& command) {
    if (command) F2ViewControllerSegue::performCommand(self(), *command, true, 1);
}

// Answers without opening anything, following the branches of handleURI. A "geo:" text is accepted
// by its scheme alone; its parts are read only when it is opened.
bool F2WebRootViewController::canHandleURI(const std::optional<std::string>& uri) {
    if (!uri) return false;
    // rfind with position 0 can match only at the start, so this is a prefix test; substr(4) then
    // drops "tel:" and leaves the number.
    if (uri->rfind("tel:", 0) == 0) return F2PhoneNumberHandler::canHandlePhoneNumber(uri->substr(4), false, F2ViewController::userContext());
    if (uri->rfind("geo:", 0) == 0) return true;
    const auto url = platform::Url::parse(*uri);
    return url && platform::Application::shared().canOpenUrl(*url);
}

namespace {

// A "geo:" text's place: "lat,lon" and further parts split at ",", ";" and "&", the last
// "label=" part naming it (percent escapes decoded). None for fewer than three parts.
struct GeoPlace {
    double latitude = 0;
    double longitude = 0;
    std::optional<std::string> label;
};

// "10.5,20.25;label=Pier" splits into three parts and gives latitude 10.5, longitude 20.25 and the
// label "Pier". Empty parts count as well, so "10.5,20.25," makes a place too, one without a
// label. A coordinate that does not start with a number reads as 0.
std::optional<GeoPlace> geoPlace(const std::string& geo) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The loop runs one step past the last character, so that the end of the text closes the last
    // part just as a separator would.
    for (std::size_t i = 0; i <= geo.size(); ++i) {
        if (i == geo.size() || geo[i] == ',' || geo[i] == ';' || geo[i] == '&') {
            parts.push_back(geo.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 3) return std::nullopt;
    GeoPlace place;
    place.latitude = std::strtod(parts[0].c_str(), nullptr);
    place.longitude = std::strtod(parts[1].c_str(), nullptr);
    // A label whose escapes cannot be decoded becomes an empty text, not an absent one.
    for (std::size_t i = 2; i < parts.size(); ++i)
        if (parts[i].rfind("label=", 0) == 0) place.label = platform::Url::percentDecode(parts[i].substr(6)).value_or("");
    return place;
}

}  // namespace

std::optional<std::string> F2WebRootViewController::mapLinkForGeo(const std::string& geo, const std::string& linkBase) {
    const auto place = geoPlace(geo);
    if (!place) return std::nullopt;
    std::string label = place->label.value_or("");
    std::erase_if(label, [](char c) { return c == '(' || c == ')'; });
    char coordinates[64];
    // snprintf stops at the end of the buffer, so an extreme number is cut short and does not run
    // past the 64 bytes.
    std::snprintf(coordinates, sizeof coordinates, "@%f,%f", place->latitude, place->longitude);
    return linkBase + "/maps?q=" + platform::Url::percentEncode(label) + coordinates;
}

std::shared_ptr<platform::location::MapItem> F2WebRootViewController::mapItemForGeo(const std::string& geo) {
    const auto place = geoPlace(geo);
    if (!place) return nullptr;
    auto item = platform::location::MapItem::create(platform::location::Placemark::create({place->latitude, place->longitude}));
    item->setName(place->label);
    return item;
}

// A telephone number, or a place when there is a maps application, is dealt with on the way and
// returns. Only a link, the given one or the one made for a place, reaches the bottom, where the
// system is asked whether it can open it.
void F2WebRootViewController::handleURI(const std::optional<std::string>& uri) {
    if (!uri) return;
    if (uri->rfind("tel:", 0) == 0) {
        F2PhoneNumberHandler::callPhoneNumber(uri->substr(4), false, F2ViewController::userContext());
        return;
    }
    std::string target = *uri;
    if (uri->rfind("geo:", 0) == 0) {
        // Returns even when the text yields no place, so a "geo:" text that cannot be read is
        // dropped and does not go on to be opened as a link.
        if (platform::location::MapItem::canOpenMapsWithItems()) {
            if (const auto item = mapItemForGeo(uri->substr(4))) item->openInMapsWithLaunchOptions();
            return;
        }
        // No maps application: the map service's web page of the place.
        const auto link = mapLinkForGeo(uri->substr(4), rootDeploymentString("MapLinkBase"));
        if (!link) return;
        target = *link;
    }
    const auto url = platform::Url::parse(target);
    if (url && platform::Application::shared().canOpenUrl(*url)) KestrolanUIApplication::sharedApplication().openURL(*url);
}

std::shared_ptr<F2WebRootViewController> F2WebRootViewController::makePage(const std::string& package, const std::optional<std::string>& file,
                                                                           const std::optional<std::string>& data, std::int64_t suggested) const {
    return create(F2ViewController::userContext(), package, file, data, suggested);
}

// Lists the pages from the bottom up, from the shell's navigation controller if there is one, else
// from the plain one. pop chooses its controller in the same order, so a target found in this list
// belongs to the stack that is then popped.
std::vector<std::shared_ptr<ui::ViewController>> F2WebRootViewController::navigationPages() const {
    if (const auto navigation = f2NavigationController(*this)) return navigation->viewControllers();
    if (const auto navigation = navigationController()) return navigation->viewControllers();
    return {};
}

// The new page takes over this page's layout, except that a widget opens a detail page on a pad
// and a full-screen page elsewhere. create may still turn the suggestion into full screen. Without
// a navigation controller the new page is simply released.
void F2WebRootViewController::pushWebPage(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
    std::int64_t suggested = layout_;
    if (layout_ == F2WebLayoutWidget) suggested = rootIsPad() ? F2WebLayoutDetail : F2WebLayoutFullScreen;
    auto page = makePage(package, file, data, suggested);
    if (const auto navigation = f2NavigationController(*this))
        navigation->pushViewController(page, true);
    else if (const auto plain = navigationController())
        plain->pushViewController(page, true);
}

// Goes back count pages, taking anything below 1 as 1. With five pages, count 1 gives m = 2 and
// the target pages[3], and count 3 gives m = 4 and pages[1]. Count 9 gives m = 10, more than there
// are pages, so the bottom page is the target.
void F2WebRootViewController::pop(std::int64_t count, const std::optional<std::string>& data) {
    const auto pages = navigationPages();
    if (pages.empty()) return;
    // The cap keeps the addition of 1 from overflowing when a page asks for a huge count.
    const std::size_t m = count < 1 ? 2 : static_cast<std::size_t>(std::min<std::int64_t>(count, 1 << 20)) + 1;
    const auto target = pages.size() > m ? pages[pages.size() - m] : pages.front();
    // Stored before the pop, because the target reads it in its viewDidAppear. A target that is
    // not a web page gets no data.
    if (const auto web = std::dynamic_pointer_cast<F2WebRootViewController>(target)) web->setPopData(data);
    if (const auto navigation = f2NavigationController(*this))
        navigation->popToViewController(target, true);
    else if (const auto plain = navigationController())
        plain->popToViewController(target, true);
}

void F2WebRootViewController::popContext(std::int64_t count, int context) {
    const auto stack = F2ViewControllerAppStack::appStack(self());
    if (!stack) return;
    stack->popViewControllerAnimated(true, context);
    if (count < 1) return;
    const auto pages = stack->viewControllersForContext(context);
    if (pages.empty()) return;
    // A negative result is raised to 0. With three pages listed, count 1 gives index 1, while
    // count 5 would give -3 and so ends at the bottom page.
    const std::int64_t index = std::max<std::int64_t>(0, static_cast<std::int64_t>(pages.size()) - (count + 1));
    stack->popToViewController(pages[static_cast<std::size_t>(index)], context, true);
}

void F2WebRootViewController::popMaster(std::int64_t count) { popContext(count, F2AppStackContextMaster); }
void F2WebRootViewController::popDetail(std::int64_t count) { popContext(count, F2AppStackContextDetail); }

// The suggested layout names the same side as the context, yet create still makes the page full
// screen where the split screen is not available. Here and in the three methods below, nothing
// happens when the page has no app stack.
void F2WebRootViewController::pushWebPageOnMaster(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
    if (const auto stack = F2ViewControllerAppStack::appStack(self()))
        stack->pushViewController(makePage(package, file, data, F2WebLayoutMaster), F2AppStackContextMaster, true);
}

void F2WebRootViewController::pushWebPageOnDetail(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
    if (const auto stack = F2ViewControllerAppStack::appStack(self()))
        stack->pushViewController(makePage(package, file, data, F2WebLayoutDetail), F2AppStackContextDetail, true);
}

void F2WebRootViewController::setWebPageOnMaster(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
    if (const auto stack = F2ViewControllerAppStack::appStack(self()))
        stack->setViewController(makePage(package, file, data, F2WebLayoutMaster), F2AppStackContextMaster, true);
}

void F2WebRootViewController::setWebPageOnDetail(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
    if (const auto stack = F2ViewControllerAppStack::appStack(self()))
        stack->setViewController(makePage(package, file, data, F2WebLayoutDetail), F2AppStackContextDetail, true);
}

// Writes pages down in the form of the stored navigation list, so that rebuildNavigationStack can
// compare the two. Controllers of other kinds are left out, and an absent file name or absent data
// becomes an empty text.
std::vector<platform::Value> F2WebRootViewController::describe(const std::vector<std::shared_ptr<ui::ViewController>>& pages) {
    std::vector<platform::Value> description;
    for (const auto& controller : pages) {
        const auto page = std::dynamic_pointer_cast<F2WebRootViewController>(controller);
        if (!page) continue;
        // The web view is made in viewDidLoad, so a page that has not been shown yet is loaded
        // first. Its package name can then come from the web view, with the name it was opened
        // with as the fallback.
        page->loadViewIfNeeded();
        const auto& web = page->tarvoWebView();
        const std::string package = web && web->package() ? web->package()->packageName() : page->packageName();
        description.push_back(platform::Value::dictionary({{"package", package},
                                                           {"filename", page->filename().value_or("")},
                                                           {"data", page->data().value_or("")}}));
    }
    return description;
}

// Stores the wanted list and rebuilds at once only while the launch flag is set. The flag is
// cleared before the rebuild, so this happens a single time; afterwards a new list waits for
// masterViewWillAppear.
void F2WebRootViewController::replaceNavigationStack(const std::vector<platform::Value>& stack) {
    webNavigationStack_ = stack;
    if (recreateNavigationStackOnLaunch_) {
        recreateNavigationStackOnLaunch_ = false;
        rebuildNavigationStack();
    }
}

void F2WebRootViewController::masterViewWillAppear(bool animated) {
    F2ViewController::masterViewWillAppear(animated);
    const auto stack = F2ViewControllerAppStack::appStack(self());
    // Only the page on top of the detail side rebuilds, so the pages it covers do not overwrite
    // the master side with lists of their own.
    if (stack && stack->topViewControllerForContext(F2AppStackContextDetail).get() == this) rebuildNavigationStack();
}

// Brings the master context into line with the stored list. For the list A, B, this page, a pad's
// master side becomes A, B, while elsewhere the one stack becomes A, B with this page on top. If
// the context already matches, its pages are left alone and keep their state.
void F2WebRootViewController::rebuildNavigationStack() {
    if (!webNavigationStack_) return;
    const auto stack = F2ViewControllerAppStack::appStack(self());
    if (!stack) return;
    std::vector<platform::Value> wanted = *webNavigationStack_;
    if (!wanted.empty()) wanted.pop_back();  // the last entry stands for this page
    const auto build = [&](std::int64_t suggested) {
        std::vector<std::shared_ptr<ui::ViewController>> pages;
        for (const auto& entry : wanted) {
            auto data = rootText(entry["data"]);
            // The reverse of describe, which writes absent data as an empty text.
            if (data && data->empty()) data.reset();
            pages.push_back(makePage(entry["package"].stringValue(), rootText(entry["filename"]), data, suggested));
        }
        return pages;
    };
    if (rootIsPad()) {
        const auto current = describe(stack->viewControllersForContext(F2AppStackContextMaster));
        if (wanted != current) {
            const auto pages = build(F2WebLayoutMaster);
            // An empty list leaves the master side as it stands; it does not clear it.
            if (!pages.empty()) stack->setViewControllers(pages, F2AppStackContextMaster, false);
        }
        updateMasterTitle();
        return;
    }
    auto current = describe(stack->viewControllersForContext(F2AppStackContextMaster));
    // Away from the pad this page is expected on top of the same stack. Its entry has already been
    // taken off the wanted list, so it comes off here too before the two are compared.
    if (!current.empty()) current.pop_back();
    if (wanted == current) return;
    auto pages = build(F2WebLayoutMaster);
    // This very page goes back on top, not a new one made from its entry, so its web view and
    // state survive the rebuild.
    pages.push_back(self());
    stack->setViewControllers(pages, F2AppStackContextMaster, false);
}

// Shows the title of the master side's top page on this page's stack item. It also becomes that
// page's delegate, because a title the page sets later would otherwise not reach the stack item.
void F2WebRootViewController::updateMasterTitle() {
    const auto stack = F2ViewControllerAppStack::appStack(self());
    const auto top = stack ? std::dynamic_pointer_cast<F2WebRootViewController>(stack->topViewControllerForContext(F2AppStackContextMaster)) : nullptr;
    if (!top) return;
    if (const auto item = stackItem()) item->setMasterViewTitle(top->pageTitle());
    top->setDelegate(std::static_pointer_cast<F2WebRootViewControllerDelegate>(self()));
}

// Ignores a page that is no longer on top of the master side. After a title has been taken over,
// the delegate is cleared, so updateMasterTitle has to run again before another change is
// followed.
void F2WebRootViewController::webRootViewControllerDidChangeTitle(F2WebRootViewController& page, const std::string& title) {
    const auto stack = F2ViewControllerAppStack::appStack(self());
    if (!stack || stack->topViewControllerForContext(F2AppStackContextMaster).get() != &page) return;
    if (const auto item = stackItem()) item->setMasterViewTitle(title);
    page.setDelegate({});
}

// Can be called off the main thread: the work is then queued to the main thread, because it
// touches views. The override is set before the denied view is made, so usesMarketData() already
// answers true by that time.
void F2WebRootViewController::unlockMarketData() {
    const std::weak_ptr<F2WebRootViewController> weak = self();
    const auto run = [weak] {
        const auto page = weak.lock();
        if (!page) return;
        page->overrideUsesMarketData_ = true;
        page->createDeniedView();
        page->showOrHideDeniedView(true);
    };
    if (platform::isMainThread())
        run();
    else
        platform::dispatch::Queue::main()->async(run);
}

// The new file is opened in the package the web view has loaded, or else in the one this page was
// opened with. The delegate replaces an earlier one; viewDidAppear calls it when this page is
// shown again.
void F2WebRootViewController::pushPage(const std::string& file, const std::optional<platform::Value>& data,
                                       std::weak_ptr<RuzUPopPageDelegate> popDelegate) {
    popDelegate_ = std::move(popDelegate);
    const std::string package = tarvoWebView_ && tarvoWebView_->package() ? tarvoWebView_->package()->packageName() : packageName_;
    pushWebPage(package, file, data ? std::optional<std::string>(jsonStringForDictionary(*data)) : std::nullopt);
}

// The data goes to the page below as JSON text, and that page's viewDidAppear parses it again for
// its delegate.
void F2WebRootViewController::popPageWithData(const std::optional<platform::Value>& data) {
    pop(1, data ? std::optional<std::string>(jsonStringForDictionary(*data)) : std::nullopt);
}

std::shared_ptr<ui::ViewController> F2WebRootViewController::viewController() const {
    return self();
}

// --- The page's bars ------------------------------------------------------------------------

namespace {

using ToolbarMaker = std::shared_ptr<F2ActionItem> (*)(F2ActionItemF2Toolbar::Target, F2ActionItemF2Toolbar::Action,
                                                        const F2ActionItemF2Toolbar::Maker&);

// The items of the toolbar icon numbers; 13 is the shell's refresh button, no item.
ToolbarMaker rootToolbarMaker(std::int64_t icon) {
    // Indexed by icon number, so adding or moving an entry in the middle changes what the numbers
    // sent by pages mean. 17 and 18 share the star maker; addToolbarIcon tells them apart by the
    // selected state.
    static constexpr ToolbarMaker kMakers[] = {
        &F2ActionItemF2Toolbar::addUserItemTarget, &F2ActionItemF2Toolbar::addNoteItemTarget, &F2ActionItemF2Toolbar::composeItemTarget,
        &F2ActionItemF2Toolbar::contactItemTarget, &F2ActionItemF2Toolbar::actionItemTarget, &F2ActionItemF2Toolbar::historyItemTarget,
        &F2ActionItemF2Toolbar::newChatItemTarget, &F2ActionItemF2Toolbar::zqItemTarget, &F2ActionItemF2Toolbar::signoutZqItemTarget,
        &F2ActionItemF2Toolbar::msgItemTarget, &F2ActionItemF2Toolbar::moreItemTarget, &F2ActionItemF2Toolbar::pagerItemTarget,
        &F2ActionItemF2Toolbar::plusItemTarget, nullptr, &F2ActionItemF2Toolbar::replyItemTarget,
        &F2ActionItemF2Toolbar::searchItemTarget, &F2ActionItemF2Toolbar::settingsItemTarget, &F2ActionItemF2Toolbar::starItemTarget,
        &F2ActionItemF2Toolbar::starItemTarget, &F2ActionItemF2Toolbar::tagsItemTarget, &F2ActionItemF2Toolbar::trashItemTarget};
    return icon >= 0 && icon < 21 ? kMakers[icon] : nullptr;
}

constexpr std::size_t kRootMaxToolbarItems = 4;

}  // namespace

// The limit counts toolbarItems_, where the refresh button (13) is not kept. Once four items are
// there every further icon is refused, 13 included.
bool F2WebRootViewController::canAddToolbarIcon(std::int64_t icon) {
    return icon >= 0 && icon <= 20 && toolbarItems_.size() < kRootMaxToolbarItems;
}

void F2WebRootViewController::addToolbarIcon(std::int64_t icon) {
    if (!canAddToolbarIcon(icon)) return;
    if (icon == 13) {
        hasRefreshButton_ = true;
        if (const auto item = stackItem()) item->triggerStackItemUpdate();
    } else if (const ToolbarMaker make = rootToolbarMaker(icon)) {
        const std::weak_ptr<F2WebRootViewController> weak = self();
        // A tap sends the icon's number back to the page, which knows its icons by number only.
        // The block holds the page weakly, since the page itself keeps the item in toolbarItems_.
        auto item = make(weak, [weak, icon](platform::ui::Control&, const platform::ui::Event*) {
            const auto page = weak.lock();
            if (page && page->tarvoWebView_) page->tarvoWebView_->serviceAppNavigation()->simulateToolbarIcon(icon);
        }, {});
        if (icon == 17 || icon == 18) item->setSelected(icon == 17);
        toolbarItems_.push_back(item);
    }
    F2AppStackItem::BarItems bar;
    // The bar is built anew from toolbarItems_ on each call and handed over whole, so the icons
    // added earlier stay in it.
    for (const auto& item : toolbarItems_) bar.push_back(ui::BarButtonItem::createWithCustomView(item));
    if (const auto item = stackItem()) item->setToolbarItems(bar);
}

void F2WebRootViewController::clearToolbarIcons() {
    toolbarItems_.clear();
    if (const auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{});
}

// Reports the refresh as completed at once, without waiting for the page, and passes it on as a
// tap on icon 13, the number with which the page asked for the button.
void F2WebRootViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    refreshCompleted();
    if (tarvoWebView_) tarvoWebView_->serviceAppNavigation()->simulateToolbarIcon(13);
}

// There is room for one button. Another name is refused while one is held, but the same name may
// be added again and then replaces the button; clearNavbarButton frees the place.
bool F2WebRootViewController::canAddNavbarButton(const std::string& name) { return !navbarButtonName_ || *navbarButtonName_ == name; }

void F2WebRootViewController::addNavbarButton(std::int64_t systemItem, const std::string& name) {
    if (!canAddNavbarButton(name)) return;
    const std::weak_ptr<F2WebRootViewController> weak = self();
    // The name is read at the press and not captured. A button with another name cannot be added
    // before a clear, so the held name is that of the button on show.
    const auto pressed = [weak](ui::BarButtonItem&) {
        const auto page = weak.lock();
        if (page && page->tarvoWebView_) page->tarvoWebView_->serviceAppNavigation()->simulateNavbarButton(page->navbarButtonName_);
    };
    std::shared_ptr<ui::BarButtonItem> button;
    // Numbers 0 to 23 pick a system item. A number outside that range, such as -1, gives a button
    // with the name as its title.
    if (systemItem < 0 || systemItem > 23)
        button = F2BarButtonItem::blueButtonWithTitle(name, pressed);
    else
        button = ui::BarButtonItem::createWithSystemItem(static_cast<ui::BarButtonSystemItem>(systemItem), pressed);
    navbarButtonName_ = name;
    navigationItem()->setRightBarButtonItem(button);
}

void F2WebRootViewController::clearNavbarButton() {
    navbarButtonName_.reset();
    navigationItem()->setRightBarButtonItem(nullptr);
}

void F2WebRootViewController::enableNavbarButton(const std::string& name) {
    // After a clear the optional is empty and equals no name, so the call does nothing; the same
    // goes for the name of a button that was refused.
    if (navbarButtonName_ == name)
        if (const auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(true);
}

void F2WebRootViewController::disableNavbarButton(const std::string& name) {
    if (navbarButtonName_ == name)
        if (const auto button = navigationItem()->rightBarButtonItem()) button->setEnabled(false);
}

// Compares whole mnemonics without regard to case: "msg" passes, "MSGX" does not. pushNativeScreen
// hands this test to the mail compose for its attachment.
bool F2WebRootViewController::supportedCommand(const std::string& mnemonic) {
    std::string upper = mnemonic;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* supported : {"TOP", "N", "STRQ", "RIF", "NSE", "NW", "Q", "ECO", "SPDL", "APPT", "MSG"})
        if (upper == supported) return true;
    return false;
}

// --- Native screens and the contact selector -------------------------------------------------

void F2WebRootViewController::pushNativeScreen(const std::string& screen, const std::optional<std::string>& data) {
    // Nothing opens without data that parses, not even an alert. A screen name other than the two
    // below is ignored.
    const auto json = dictionaryForJsonString(data);
    if (!json) return;
    if (screen == "messagecompose") {
        if (!json->isDictionary()) return;
        F2WebCompose::Request request;
        const platform::Value& recipient = (*json)["recipient"];
        if (recipient.isDictionary()) {
            // The first usable kind wins and the others are not read: a recipient with both spdlId
            // "x" and uuid 5 fills only spdl. A value of the wrong type counts as absent, so a
            // uuid given as text falls through to the e-mail address.
            if (recipient["spdlId"].isString())
                request.spdl = recipient["spdlId"].stringValue();
            else if (recipient["uuid"].isNumber())
                request.uuid = recipient["uuid"].intValue();
            else if (recipient["email"].isString())
                request.email = recipient["email"].stringValue();
        }
        request.subject = rootText((*json)["subject"]);
        request.body = rootText((*json)["body"]);
        if ((*json)["attachment"].isDictionary()) request.attachmentFunction = rootText((*json)["attachment"]["function"]);
        const std::weak_ptr<F2WebRootViewController> weak = self();
        const auto segue = F2WebCompose::segue(F2ViewController::userContext(), request, [weak](const std::string& mnemonic) {
            const auto page = weak.lock();
            return page && page->supportedCommand(mnemonic);
        });
        if (segue) F2ViewControllerSegue::performSegue(self(), segue, true);
    } else if (screen == "alert") {
        // Kept in alert_ until webAlertViewClickedJson has passed on the answer.
        alert_ = F2WebAlertView::showAlertForJson(*json, std::static_pointer_cast<F2WebAlertDelegate>(self()));
    }
}

// The answer reaches the page in the same way as data from a closed page. alert_ is released last,
// because that may free the alert that is making this call, and its answer with it.
void F2WebRootViewController::webAlertViewClickedJson(F2WebAlertView&, const platform::Value& answer) {
    if (tarvoWebView_) tarvoWebView_->serviceApp()->simulatePopData(jsonStringForDictionary(answer));
    alert_.reset();
}

// Leaves out what is empty, and a user number of 0, so the page can test for the presence of a
// key. A contact with only the alias "x" gives a dictionary holding just spdlId. The number is
// widened to 64 bits, so one above 2147483647 stays positive.
platform::Value F2WebRootViewController::chosenContact(const std::string& alias, std::uint32_t uuid, const std::string& name,
                                                       const std::string& email) {
    auto contact = platform::Value::dictionary();
    if (!alias.empty()) contact["spdlId"] = platform::Value(alias);
    if (uuid != 0) contact["uuid"] = platform::Value(static_cast<std::int64_t>(uuid));
    if (!name.empty()) contact["name"] = platform::Value(name);
    if (!email.empty()) contact["email"] = platform::Value(email);
    return contact;
}

// internalUsersOnly goes first: with both flags set, the firm name alone decides. With neither
// set, every contact that is not null is kept.
bool F2WebRootViewController::keepsContact(const MSG::cContact* contact, bool internalUsersOnly, bool kestrolanUsersOnly,
                                           const std::string& internalFirmPrefix) {
    if (!contact) return false;
    if (internalUsersOnly) {
        // Details still missing: no firm name yet, so not listed this time.
        cLockableGuard guard(*contact);
        // An empty prefix keeps nobody. Without that test rfind would find it at position 0 of any
        // firm name, and every contact would pass as internal.
        return !internalFirmPrefix.empty() && contact->getFirmName().rfind(internalFirmPrefix, 0) == 0;
    }
    if (kestrolanUsersOnly) return contact->isKestrolanUser() && !contact->isGroup();
    return true;
}

// Builds the screen but leaves it to the caller to present it. A choice from the address book goes
// straight to onSelected, while one from the directory is stored as pop data for viewDidAppear to
// deliver. Both then dismiss the screen through this page.
std::shared_ptr<ui::ViewController> F2WebRootViewController::contactSelector(const std::string& title, bool internalUsersOnly,
                                                                            bool kestrolanUsersOnly,
                                                                            std::function<void(const platform::Value&)> onSelected) {
    const auto context = F2ViewController::userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    const std::string prefix = rootDeploymentString("InternalFirmPrefix");
    // The filter block may outlive this call, so it holds the handler weakly and skips the request
    // for details once the handler is gone.
    const std::weak_ptr<MSG::cContactHandler> weakHandler = handler;
    const auto filter = F2ContactListBlockFilter::filterWithBlock([=](const std::shared_ptr<const MSG::cContact>& contact) -> int {
        // A contact without details is turned down by keepsContact for now, but its details are
        // asked for here, so it can pass when the filter sees it again.
        if (contact && internalUsersOnly && !contact->hasDetails())
            if (const auto live = weakHandler.lock()) live->RequestContactDetails(contact->getContactId(), 1, true);
        return keepsContact(contact.get(), internalUsersOnly, kestrolanUsersOnly, prefix) ? 1 : 0;
    });
    const auto contacts = F2SortedContactList::listWithContactHandler(handler, false)->subsetWithFilter(*filter);

    const std::weak_ptr<F2WebRootViewController> weak = self();
    F2ContactSelectionViewController::ContactCallback addressBook = [weak, onSelected](const std::shared_ptr<const MSG::cContact>& contact, int) {
        const auto page = weak.lock();
        if (!page || !contact) return;
        const auto chosen = chosenContact(contact->getAlias(), contact->getUUID(), contact->getFullName(), contact->getEmail());
        // Written and read back, so the block gets a plain JSON object.
        if (onSelected) onSelected(dictionaryForJsonString(jsonStringForDictionary(chosen)).value_or(chosen));
        page->dismissViewController(true);
    };
    F2ContactSelectionViewController::PersonCallback directory = [weak](const MSG::cPersonage& person) {
        const auto page = weak.lock();
        if (!page) return;
        // Stored before the dismissal, as in pop, so the choice is in place when this page's
        // viewDidAppear next runs.
        page->setPopData(jsonStringForDictionary(chosenContact(person.alias, person.uuid, person.name, person.email)));
        page->dismissViewController(true);
    };
    F2ContactSelectionViewController::Selectors selectors;
    selectors.push_back(F2SearchableSPDLSelector::initWithSelectionCallback(addressBook, contacts, handler, context));
    if (context && context->tarvoManager()) {
        // The directory is offered only when there is a manager to supply the sender for its
        // lookups. Its people are narrowed by firm number, whereas address-book contacts are
        // narrowed by the start of their firm name.
        const auto people = F2PersonageBlockFilter::filterWithBlock(
            [internalUsersOnly](const MSG::cPersonage& person) -> int { return !internalUsersOnly || person.firmId == 9001 ? 1 : 0; });
        selectors.push_back(F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            directory, context, F2SearchableKestrolanUserSelector::senderLookup(context->tarvoManager()->sender()), people));
    }
    auto screen = F2ContactSelectionViewController::initWithContacts(contacts, handler, context);
    // The selectors above were given copies of the callbacks, so the originals can be moved here.
    // Moving them any earlier would leave the selectors with emptied ones.
    screen->setupSpdlSelectionCallback(std::move(addressBook), std::move(directory), std::move(selectors));
    screen->setTitle(title);
    return screen;
}
