/*
 * Adds shared state and routing on top of the platform's application object, reached through a
 * single process-wide instance. Network activity is a set of requester names plus a visible flag,
 * which change together under one mutex; the active flag is atomic and stands apart from that
 * lock. URLs are split by scheme between the delegate and the platform. Version, locale and
 * language are read from the bundle, locale or defaults at each call, with a fallback value where
 * the source gives nothing usable.
 */
#include "src/foundation/kxlib/KestrolanUIApplication.h"

#include <cctype>
#include <climits>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/text/Locale.h"
#include "src/foundation/URLHandling/F2URLConstants.h"

namespace {

// The integer at the start of a text, in the manner of the platform's string-to-int conversion:
// leading blanks, an optional sign, digits; 0 when there are none; clamped to int.
int applicationLeadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the value never exceeds INT_MAX before the next
        // multiplication and cannot overflow long long. "-2147483648" also leaves here, with
        // INT_MIN as its exact value.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

bool applicationSchemeEquals(const std::string& a, const std::string& b) {
    // Equal lengths are a precondition of the loop below, which indexes both texts with one
    // counter.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

KestrolanUIApplication& KestrolanUIApplication::sharedApplication() {
    // Built on the first call; the language makes that initialization happen once even when
    // threads race for it.
    static KestrolanUIApplication application;
    return application;
}

KestrolanUIApplication::KestrolanUIApplication() = default;

platform::Application& KestrolanUIApplication::application() const { return platform::Application::shared(); }

void KestrolanUIApplication::showNetworkActivity(const std::string& requester) {
    std::lock_guard guard(activityMutex_);
    networkActivityRequesters_.insert(requester);
    networkActivityVisible_ = true;
}

void KestrolanUIApplication::hideNetworkActivity(const std::string& requester) {
    std::lock_guard guard(activityMutex_);
    // Hiding a name that was never shown erases nothing. With A shown twice and B once, hiding A
    // leaves B and the indicator on; hiding B then turns it off.
    networkActivityRequesters_.erase(requester);
    if (networkActivityRequesters_.empty()) networkActivityVisible_ = false;
}

bool KestrolanUIApplication::isNetworkActivityIndicatorVisible() const {
    std::lock_guard guard(activityMutex_);
    return networkActivityVisible_;
}

bool KestrolanUIApplication::openURL(const platform::Url& url) {
    // Schemes compare without case, as the platform routes them.
    if (applicationSchemeEquals(url.scheme(), F2URLConstants::urlScheme())) {
        const auto delegate = application().delegate();
        // Without a delegate the answer is false; the URL is not handed to the platform instead.
        return delegate ? delegate->openUrl(url, std::string(), platform::Value()) : false;
    }
    return application().openUrl(url);
}

std::string KestrolanUIApplication::versionString() const {
    return platform::Bundle::main().objectForInfoKey("CFBundleVersion").stringValue();
}

int KestrolanUIApplication::versionInt() const {
    const platform::Value value = platform::Bundle::main().objectForInfoKey("KXApplicationVersion");
    if (const std::string* text = value.string()) return applicationLeadingInteger(*text);
    if (value.isNumber()) {
        // Clamped before the cast, because a number outside the range of int would otherwise be
        // changed by the narrowing.
        const auto number = value.intValue();
        return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    }
    return 0;
}

std::string KestrolanUIApplication::localeString() const {
    std::string identifier = platform::text::Locale::current().identifier();
    return identifier.empty() ? "en_US" : identifier;
}

std::string KestrolanUIApplication::languageString() const {
    // The languages the user prefers, first one first, as the platform keeps them in the defaults.
    if (const auto languages = platform::UserDefaults::standard().array("AppleLanguages")) {
        if (!languages->empty()) {
            // Only the first entry is looked at: if it is not a text, or is empty, the result is
            // "en" even when later entries exist.
            if (const std::string* first = (*languages)[0].string(); first && !first->empty()) return *first;
        }
    }
    return "en";
}

void KestrolanUIApplication::resetForTesting() {
    {
        std::lock_guard guard(activityMutex_);
        networkActivityRequesters_.clear();
        networkActivityVisible_ = false;
    }
    isActive_.store(false);
}
