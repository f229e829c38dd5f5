#include "src/web/ui/TarvoWeb/TarvoPackagePageHandler.h"

#include <cmath>

#include <cctype>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXConsoleCategory.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"

namespace ui = platform::ui;

namespace {

bool playerStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool playerEndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One bridge URL part: letters, digits, "_" and "-" only, so a page's attribute cannot shape the URL.
bool playerIsName(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The text an argument shows: a string as it is, any other value as compact JSON.
// A page's numbers have no kind: a whole number read from a literal shows as a whole number, as
// a page would print it ("1", not "1.0").
platform::Value playerNumbersAsPageShowsThem(const platform::Value& value) {
    if (value.isReal()) {
        const double number = value.doubleValue();
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 9007199254740992.0)
            return platform::Value(static_cast<std::int64_t>(number));
        return value;
    }
    if (const auto* array = value.arrayPtr()) {
        auto out = platform::Value::array();
        for (const auto& item : *array) out.append(playerNumbersAsPageShowsThem(item));
        return out;
    }
    if (const auto* dictionary = value.dictionaryPtr()) {
        auto out = platform::Value::dictionary();
        for (const auto& [key, item] : *dictionary) out[key] = playerNumbersAsPageShowsThem(item);
        return out;
    }
    return value;
}

std::string playerShown(const ui::WebScriptCall& call, std::size_t index) {
    if (const auto* text = call.string(index)) return *text;
    if (const auto number = call.number(index))
        return platform::JsonSerialization::write(playerNumbersAsPageShowsThem(platform::Value(*number)));
    if (const auto* value = call.value(index)) return TarvoWebPackage::valueToString(playerNumbersAsPageShowsThem(*value));
    return "(none)";
}

}  // namespace

std::shared_ptr<TarvoPackagePageHandler> TarvoPackagePageHandler::create() { return std::make_shared<TarvoPackagePageHandler>(); }

ui::WebPageHandler::Page TarvoPackagePageHandler::fetch(ui::WebView&, const platform::Url& url) {
    const std::string path = url.path();
    if (url.scheme() == "file" && platform::FileManager::isInside(TarvoWebPackage::packagesFolder(), path) &&
        TarvoWebPackage::fileExistsAtPath(path)) {
        if (const auto bytes = platform::FileManager::readFile(path)) return {std::string(bytes->begin(), bytes->end()), std::nullopt};
    }
    return {{}, platform::Error(ui::WebView::kErrorDomain, -1100, platform::Value::dictionary({{"NSLocalizedDescription", "Not found"}}))};
}

void TarvoPackagePageHandler::pageLoaded(ui::WebView& webView, const std::string&, const std::optional<platform::Url>&) {
    coreLibrary_ = moduleLibrary_ = false;
    if (!installerSeen_) return;
    installerSeen_ = false;
    // The page's onload handler: once loaded, the page says so.
    const std::weak_ptr<ui::WebView> weak = std::dynamic_pointer_cast<ui::WebView>(webView.shared_from_this());
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto view = weak.lock()) view->navigate(*platform::Url::parse("tarvowebinit://"), ui::WebViewNavigationType::Other);
    });
}

bool TarvoPackagePageHandler::linkTapped(ui::WebView& webView, const platform::Url& url) {
    const auto fragment = url.fragment();
    if (!fragment || fragment->empty()) return false;
    auto& document = webView.document();
    if (!document.attribute(*fragment, "data-tarvo") && !document.attribute(*fragment, "data-ruzu")) return false;
    tapElement(webView, *fragment);
    return true;
}

bool TarvoPackagePageHandler::tapElement(ui::WebView& webView, const std::string& id) {
    auto& document = webView.document();
    const auto result = document.attribute(id, "data-result");
    if (const auto service = document.attribute(id, "data-tarvo")) {
        const auto slash = service->find('/');
        const std::string host = service->substr(0, slash);
        const std::string action = slash == std::string::npos ? std::string() : service->substr(slash + 1);
        if (!playerIsName(host) || !playerIsName(action)) return false;
        const auto parameter = document.attribute(id, "data-param");
        pickup_.reset();
        if (host == "transport") {
            // The page's request queue: the service takes the request by its number.
            requests_[nextRequest_] = parameter.value_or("");
            if (result) requestResults_[nextRequest_] = *result;
            ++nextRequest_;
            webView.navigate(*platform::Url::parse("tarvoweb://transport/" + action), ui::WebViewNavigationType::Other);
            return true;
        }
        post_ = parameter.value_or("");
        webView.navigate(*platform::Url::parse("tarvoweb://" + host + "/" + action + (parameter ? "?p" : "")), ui::WebViewNavigationType::Other);
        if (result) show(webView, *result, pickup_ ? *pickup_ : "null");
        return true;
    }
    if (const auto module = document.attribute(id, "data-ruzu")) {
        const auto slash = module->find('/');
        const std::string host = module->substr(0, slash);
        const std::string action = slash == std::string::npos ? std::string() : module->substr(slash + 1);
        if (!playerIsName(host) || !playerIsName(action)) return false;
        const std::string callback = "cb" + std::to_string(nextCallback_++);
        if (result) callbackResults_[callback] = *result;
        paramsStr_ = platform::JsonSerialization::write(
            platform::Value::dictionary({{"params", document.attribute(id, "data-params").value_or("{}")}, {"callbackId", callback}}));
        webView.navigate(*platform::Url::parse("ruzu://" + host + "/" + action), ui::WebViewNavigationType::Other);
        return true;
    }
    return false;
}

void TarvoPackagePageHandler::show(ui::WebView& webView, const std::string& id, const std::string& text) {
    webView.document().setText(id, text);
}

void TarvoPackagePageHandler::addEvent(ui::WebView& webView, const std::string& text) {
    events_.push_back(text);
    webView.document().insert("tarvo-events", "div", {}, text);
}

std::string TarvoPackagePageHandler::refuse(const std::string& script) {
    ++refused_;
    lastRefused_ = script.substr(0, 80);
    KXLOG_WARN(KXConsoleCategory::WEBAPP, "Refused script %s", lastRefused_);
    return "";
}

std::string TarvoPackagePageHandler::evaluate(ui::WebView& webView, const std::string& script) {
    if (script == TarvoWebView::kPageLoadedInstaller) {
        installerSeen_ = true;
        return "";
    }
    if (playerStartsWith(script, kCoreLibraryMarker)) {
        coreLibrary_ = true;
        return "";
    }
    if (playerStartsWith(script, kModuleLibraryMarker)) {
        moduleLibrary_ = true;
        return "";
    }
    if (script == "Tarvo._post;") return post_;
    if (script == "__RuzU.paramsStr;") return paramsStr_;
    if (script == "Tarvo._pickup = null;") {
        pickup_.reset();
        return "";
    }
    if (script == "TarvoTransport.connected = true;" || script == "TarvoTransport.connected = false;") {
        addEvent(webView, script == "TarvoTransport.connected = true;" ? "connected" : "not connected");
        return "";
    }
    if (playerStartsWith(script, "RuzU.fireDeviceReady(")) {
        deviceReady(webView, script);
        return "";
    }
    // The guarded call the web view wraps its events in.
    constexpr std::string_view kTry = "try { ";
    if (playerStartsWith(script, kTry.data())) {
        const auto end = script.find("; } catch (e) { TarvoLog.trace(");
        if (end == std::string::npos || !playerEndsWith(script, "e.toString()); }")) return refuse(script);
        const auto inner = platform::ui::WebScriptCall::parse(script.substr(kTry.size(), end - kTry.size()) + ";");
        if (!inner || inner->assignment) return refuse(script);
        std::vector<std::string> arguments;
        for (std::size_t i = 0; i < inner->arguments.size(); ++i) arguments.push_back(playerShown(*inner, i));
        return call(webView, inner->name, arguments, script);
    }
    const auto statement = platform::ui::WebScriptCall::parse(script);
    if (!statement) {
        if (playerStartsWith(script, "RuzU.handleResponse(") && script.find(",false,{error: ") != std::string::npos) {
            addEvent(webView, "fail: the answer had no JSON form");
            return "";
        }
        return refuse(script);
    }
    if (statement->assignment) {
        if (statement->name == "Tarvo._pickup" && statement->string(0)) pickup_ = *statement->string(0);
        else if (statement->name == "TarvoApp.linkedFrom" && statement->string(0)) show(webView, "tarvo-linked", *statement->string(0));
        else if (statement->name != "TarvoApp.layout") return refuse(script);
        return "";
    }
    if (statement->name == "TarvoApp.onInit") {
        show(webView, "tarvo-data", statement->arguments.empty() ? "(none)" : playerShown(*statement, 0));
        return "";
    }
    if (statement->name == "TarvoTransport._internal.shift" && statement->number(0)) {
        const auto it = requests_.find(static_cast<std::int64_t>(*statement->number(0)));
        if (it == requests_.end()) return "";
        std::string text = it->second;
        requests_.erase(it);
        return text;
    }
    if (statement->name == "RuzU.handleResponse" && statement->string(0) && statement->value(1) && statement->value(1)->isBool()) {
        const bool ok = statement->value(1)->boolValue();
        std::string text = ok ? "ok" : "fail";
        if (statement->arguments.size() > 2) text += " " + playerShown(*statement, 2);
        const auto it = callbackResults_.find(*statement->string(0));
        if (it != callbackResults_.end()) show(webView, it->second, text);
        addEvent(webView, text);
        return "";
    }
    return refuse(script);
}

std::string TarvoPackagePageHandler::call(ui::WebView& webView, const std::string& name, const std::vector<std::string>& arguments,
                                          const std::string& script) {
    const auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : std::string("(none)"); };
    struct PageEvent {
        const char* function;
        const char* shown;
    };
    static constexpr PageEvent kEvents[] = {
        {"TarvoApp.onWillAppear", "will appear"},        {"TarvoApp.onDidAppear", "did appear"},
        {"TarvoApp.onWillDisappear", "will disappear"},  {"TarvoApp.onDidDisappear", "did disappear"},
        {"TarvoApp.onMarketDataUnlock", "market data unlocked"},
        {"TarvoTransport._internal.onConnect", "connected"}, {"TarvoTransport._internal.onDisconnect", "disconnected"},
    };
    for (const auto& event : kEvents) {
        if (name != event.function) continue;
        addEvent(webView, event.shown);
        return "";
    }
    if (name == "TarvoApp._handlePopCallback") addEvent(webView, "pop data: " + argument(0));
    else if (name == "TarvoAppNavigation._handleToolbarCallback") addEvent(webView, "toolbar: " + argument(0));
    else if (name == "TarvoAppNavigation._handleNavbarCallback") addEvent(webView, "bar button: " + argument(0));
    else if (name == "TarvoTransport._internal.respond" || name == "TarvoTransport._internal.error") {
        const bool reply = name == "TarvoTransport._internal.respond";
        const std::int64_t id = std::atoll(argument(0).c_str());
        const std::string text = (reply ? "reply " : "error ") + argument(1);
        if (const auto it = requestResults_.find(id); it != requestResults_.end()) {
            show(webView, it->second, text);
            requestResults_.erase(it);
        }
        addEvent(webView, "transport " + text.substr(0, 200));
    } else {
        return refuse(script);
    }
    return "";
}

void TarvoPackagePageHandler::deviceReady(ui::WebView& webView, const std::string& script) {
    // "…deviceReadyParams:{[commandLine:'…'][,][data:<JSON>]}});": both read back with the
    // statement reader, as the literals the web view wrote.
    const auto params = script.find("deviceReadyParams:{");
    if (params == std::string::npos || !playerEndsWith(script, "}});")) {
        refuse(script);
        return;
    }
    addEvent(webView, "device ready");
    for (const char* id : {"tarvo-ready", "tarvo-ready-2", "tarvo-ready-3", "tarvo-ready-4", "tarvo-ready-5", "tarvo-ready-6",
                           "tarvo-ready-7", "tarvo-ready-8", "tarvo-ready-9"})
        if (webView.document().hasElement(id)) tapElement(webView, id);
}
