#include "src/web/ui/TarvoWeb/TarvoWebServices.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXConsoleCategory.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/web/TarvoWeb/TarvoWebAppParameters.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/TarvoWeb/TarvoWebScriptText.h"
#include "src/web/TarvoWeb/TarvoWebStoreTables.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/TarvoWeb/TarvoWebViewDelegate.h"

#include <json/json.h>

#include "platform/foundation/JsonSerialization.h"

namespace {

std::string serviceLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* serviceBoolText(bool value) { return value ? "true" : "false"; }

std::string servicePackageName(TarvoWebView& view) { return view.package() ? view.package()->packageName() : std::string(); }

}  // namespace

// --- app -------------------------------------------------------------------------------------

std::optional<std::string> TarvoWebServiceApp::didReceive(TarvoWebView& view, const std::string& action,
                                                          const std::optional<std::string>& parameter) {
    using Optional = TarvoWebViewDelegate::Optional;
    const auto owner = delegate_.lock();
    if (!owner) return std::nullopt;
    const std::string name = serviceLower(action);
    const auto page = [&](Optional which, auto call) {
        if (!owner->implements(which)) return;
        if (const auto object = TarvoWebAppParameters::pageObject(parameter)) call(servicePackageName(view), object->webpage, object->data);
    };
    if (name == "needsmarketdataunlock") {
        owner->needsMarketDataUnlock();
    } else if (name == "canusecommand") {
        return std::string(serviceBoolText(owner->canUseCommand(parameter)));
    } else if (name == "runcommand") {
        owner->runCommand(parameter);
    } else if (name == "pushcommand") {
        owner->pushCommand(parameter);
    } else if (name == "pushpage") {
        if (const auto object = TarvoWebAppParameters::pageObject(parameter)) owner->pushWebPage(servicePackageName(view), object->webpage, object->data);
    } else if (name == "pushnativescreen") {
        if (const auto object = TarvoWebAppParameters::screenObject(parameter)) owner->pushNativeScreen(object->screenName, object->data);
    } else if (name == "pop") {
        const auto pop = TarvoWebAppParameters::pop(parameter);
        owner->pop(pop.count, pop.data);
    } else if (name == "popmaster") {
        if (owner->implements(Optional::PopMaster)) owner->popMaster(TarvoWebAppParameters::leadingInteger(parameter));
    } else if (name == "popdetail") {
        if (owner->implements(Optional::PopDetail)) owner->popDetail(TarvoWebAppParameters::leadingInteger(parameter));
    } else if (name == "pushwebpageonmaster") {
        page(Optional::PushOnMaster, [&](auto&&... a) { owner->pushWebPageOnMaster(a...); });
    } else if (name == "pushwebpageondetail") {
        page(Optional::PushOnDetail, [&](auto&&... a) { owner->pushWebPageOnDetail(a...); });
    } else if (name == "setwebpageonmaster") {
        page(Optional::SetOnMaster, [&](auto&&... a) { owner->setWebPageOnMaster(a...); });
    } else if (name == "setwebpageondetail") {
        page(Optional::SetOnDetail, [&](auto&&... a) { owner->setWebPageOnDetail(a...); });
    } else if (name == "linkedby") {
        owner->setLinkedBy(parameter);
    } else if (name == "linkedfrom") {
        if (const auto linked = owner->linkedFrom()) return TarvoWebScriptText::jsonStringLiteral(*linked);
    } else if (name == "replacenavigationstack") {
        if (!owner->implements(Optional::ReplaceStack)) return std::nullopt;
        if (!parameter) throw std::invalid_argument("replaceNavigationStack without a stack");
        owner->replaceNavigationStack(TarvoWebAppParameters::navigationStack(*parameter, servicePackageName(view)));
    } else if (name == "canhandleuri") {
        return std::string(serviceBoolText(owner->canHandleURI(parameter)));
    } else if (name == "handleuri") {
        owner->handleURI(parameter);
    }
    return std::nullopt;
}

void TarvoWebServiceApp::send(const char* function) {
    if (const auto view = webView_.lock()) view->safeExecuteJavasciptNotification(function);
}

void TarvoWebServiceApp::simulateMarketDataUnlock() { send("TarvoApp.onMarketDataUnlock"); }
void TarvoWebServiceApp::simulateViewWillAppear() { send("TarvoApp.onWillAppear"); }
void TarvoWebServiceApp::simulateViewDidAppear() { send("TarvoApp.onDidAppear"); }
void TarvoWebServiceApp::simulateViewWillDisappear() { send("TarvoApp.onWillDisappear"); }
void TarvoWebServiceApp::simulateViewDidDisappear() { send("TarvoApp.onDidDisappear"); }

void TarvoWebServiceApp::simulatePopData(const std::optional<std::string>& data) {
    if (const auto view = webView_.lock()) view->safeExecuteJavasciptNotification("TarvoApp._handlePopCallback", data);
}

// --- appnavigation ---------------------------------------------------------------------------

std::optional<std::string> TarvoWebServiceAppNavigation::didReceive(TarvoWebView&, const std::string& action,
                                                                    const std::optional<std::string>& parameter) {
    const std::string name = serviceLower(action);
    const auto owner = delegate_.lock();
    if (!owner) {
        if (name == "toolbarcanadd" || name == "navbarcanadd") return std::string("false");
        return std::nullopt;
    }
    const std::string text = parameter.value_or(std::string());
    if (name == "settitle") {
        owner->setPageTitle(text);
    } else if (name == "toolbarcanadd") {
        return std::string(serviceBoolText(owner->canAddToolbarIcon(TarvoWebAppParameters::toolbarIconFromName(parameter))));
    } else if (name == "toolbaradd") {
        owner->addToolbarIcon(TarvoWebAppParameters::toolbarIconFromName(parameter));
    } else if (name == "toolbarclear") {
        owner->clearToolbarIcons();
    } else if (name == "navbarcanadd") {
        return std::string(serviceBoolText(owner->canAddNavbarButton(text)));
    } else if (name == "navbaradd") {
        owner->addNavbarButton(TarvoWebAppParameters::barButtonIconFromName(parameter), text);
    } else if (name == "navbarclear") {
        owner->clearNavbarButton();
    } else if (name == "navbarenable") {
        owner->enableNavbarButton(text);
    } else if (name == "navbardisable") {
        owner->disableNavbarButton(text);
    }
    return std::nullopt;
}

void TarvoWebServiceAppNavigation::simulateToolbarIcon(std::int64_t icon) {
    switch (icon) {
        case 0: return simulateToolbarAddContact();
        case 1: return simulateToolbarAddNote();
        case 2: return simulateToolbarCompose();
        case 3: return simulateToolbarContact();
        case 4: return simulateToolbarForward();
        case 5: return simulateToolbarHistory();
        case 6: return simulateToolbarZqNewChat();
        case 7: return simulateToolbarZq();
        case 8: return simulateToolbarZqSignout();
        case 9: return simulateToolbarMessage();
        case 10: return simulateToolbarMore();
        case 11: return simulateToolbarPager();
        case 12: return simulateToolbarPlus();
        case 13: return simulateToolbarRefresh();
        case 14: return simulateToolbarReply();
        case 15: return simulateToolbarSearch();
        case 16: return simulateToolbarSettings();
        case 17: return simulateToolbarStar();
        case 18: return simulateToolbarStarOutline();
        case 19: return simulateToolbarTag();
        case 20: return simulateToolbarTrash();
        default: return;
    }
}

void TarvoWebServiceAppNavigation::sendToolbarCallback(const char* name) {
    if (const auto view = webView_.lock())
        view->safeExecuteJavasciptNotification("TarvoAppNavigation._handleToolbarCallback", std::optional<std::string>(name));
}

void TarvoWebServiceAppNavigation::simulateNavbarButton(const std::optional<std::string>& name) {
    if (const auto view = webView_.lock()) view->safeExecuteJavasciptNotification("TarvoAppNavigation._handleNavbarCallback", name);
}

// --- log -------------------------------------------------------------------------------------

std::optional<std::string> TarvoWebServiceLog::didReceive(TarvoWebView&, const std::string& action, const std::optional<std::string>& parameter) {
    if (serviceLower(action) == "trace")
        KXLOG_INFO(KXConsoleCategory::WEBAPP, "%p:%s", static_cast<const void*>(this), parameter.value_or(std::string()));
    return std::nullopt;
}

// --- store -----------------------------------------------------------------------------------

TarvoWebServiceStore::TarvoWebServiceStore(std::int64_t ownerUuid, const std::string& packageName, std::shared_ptr<Tarvo::Key::Store> keyStore)
    : tables_(std::make_unique<TarvoWebStoreTables>(ownerUuid, packageName, std::move(keyStore))) {}

TarvoWebServiceStore::~TarvoWebServiceStore() = default;

std::optional<std::string> TarvoWebServiceStore::didReceive(TarvoWebView&, const std::string& action, const std::optional<std::string>& parameter) {
    return tables_->handle(action, parameter);
}

// --- transport -------------------------------------------------------------------------------

std::shared_ptr<TarvoWebServiceTransport> TarvoWebServiceTransport::create(std::weak_ptr<TarvoWebView> webView,
                                                                           std::shared_ptr<TarvoTransport> transport) {
    auto service = std::make_shared<TarvoWebServiceTransport>(std::move(webView), std::move(transport));
    if (service->transport_) service->transport_->addStateObserver(service);
    return service;
}

TarvoWebServiceTransport::TarvoWebServiceTransport(std::weak_ptr<TarvoWebView> webView, std::shared_ptr<TarvoTransport> transport)
    : webView_(std::move(webView)), transport_(std::move(transport)) {}

TarvoWebServiceTransport::~TarvoWebServiceTransport() = default;  // the transport holds its observers weakly

void TarvoWebServiceTransport::configureWebView(TarvoWebView& view) {
    const bool connected = transport_ && transport_->isReadyForRequests();
    view.evaluate(connected ? "TarvoTransport.connected = true;" : "TarvoTransport.connected = false;");
}

std::optional<std::string> TarvoWebServiceTransport::didReceive(TarvoWebView& view, const std::string& action, const std::optional<std::string>&) {
    if (serviceLower(action) != "request") return std::nullopt;
    const std::int64_t id = requestId_++;
    const std::string text = view.evaluate("TarvoTransport._internal.shift(" + std::to_string(id) + ");");
    std::int32_t appId = 0;
    std::string payload;
    if (const auto json = platform::JsonSerialization::tryParseJsonCpp(text); json && json->isObject()) {
        if ((*json)["appId"].isInt()) appId = (*json)["appId"].asInt();
        if ((*json)["data"].isString()) payload = (*json)["data"].asString();
    }
    const std::weak_ptr<TarvoWebServiceTransport> weak = std::static_pointer_cast<TarvoWebServiceTransport>(shared_from_this());
    if (appId == 0 || !transport_) {
        platform::dispatch::Queue::main()->async([weak, id] {
            if (const auto self = weak.lock()) self->handleTransportError("invalid app id", id);
        });
        return std::nullopt;
    }
    transport_->enqueueRequestForAppId(
        appId, 0, platform::Data(payload.begin(), payload.end()),
        [weak, id](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
            if (const auto self = weak.lock()) self->handleTransportResponse(response, id);
        },
        [weak, id](std::int32_t, const platform::Data&, int) {
            if (const auto self = weak.lock()) self->handleTransportError("error", id);
        });
    return std::nullopt;
}

void TarvoWebServiceTransport::handleTransportResponse(const std::vector<std::uint8_t>& payload, std::int64_t callbackId) {
    const std::weak_ptr<TarvoWebServiceTransport> weak = std::static_pointer_cast<TarvoWebServiceTransport>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak, payload, callbackId] {
        const auto self = weak.lock();
        const auto view = self ? self->webView_.lock() : nullptr;
        if (view) view->safeExecuteJavasciptNotificationWithData("TarvoTransport._internal.respond", callbackId, payload);
    });
}

void TarvoWebServiceTransport::handleTransportError(const std::string& error, std::int64_t callbackId) {
    const std::weak_ptr<TarvoWebServiceTransport> weak = std::static_pointer_cast<TarvoWebServiceTransport>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak, error, callbackId] {
        const auto self = weak.lock();
        const auto view = self ? self->webView_.lock() : nullptr;
        if (view) view->safeExecuteJavasciptNotification("TarvoTransport._internal.error", callbackId, error);
    });
}

void TarvoWebServiceTransport::sendConnectionEvent(const char* function) {
    const std::weak_ptr<TarvoWebServiceTransport> weak = std::static_pointer_cast<TarvoWebServiceTransport>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak, function] {
        const auto self = weak.lock();
        const auto view = self ? self->webView_.lock() : nullptr;
        if (view && view->ready()) view->safeExecuteJavasciptNotification(function);
    });
}

void TarvoWebServiceTransport::runningStateDidStart() { sendConnectionEvent("TarvoTransport._internal.onConnect"); }
void TarvoWebServiceTransport::runningStateDidStop() { sendConnectionEvent("TarvoTransport._internal.onDisconnect"); }
