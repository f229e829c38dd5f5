/*
 * Keeps one shared time locale for formatting dates. Set builds an immutable holder and swaps the
 * pointer under the mutex; Current and Format take their own shared pointer through Get and then
 * work without the lock, so a swap cannot free a locale still in use.
 */
#include "src/chart/formatters/ChartTimeLocale.h"

#include <locale.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>

#include "src/foundation/logging/KXConsole.h"

namespace Kestrolan::Mobile::Util {

namespace {

struct LocaleHolder {
    locale_t locale = nullptr;
    std::string identifier;
    ~LocaleHolder() {
        if (locale) freelocale(locale);
    }
};

std::mutex gLocaleMutex;  // guards gLocale (the pointer, not the immutable holder)
std::shared_ptr<const LocaleHolder> gLocale;
std::atomic<bool> gFallbackLogged{false};

std::shared_ptr<const LocaleHolder> Make(const std::string& name) {
    // Takes only LC_TIME from `name`; with a null base the other categories come from "C".
    locale_t l = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!l) return nullptr;
    auto h = std::make_shared<LocaleHolder>();
    h->locale = l;
    h->identifier = name;
    return h;
}

std::shared_ptr<const LocaleHolder> Fallback() {
    auto h = Make("C.UTF-8");
    if (!h) h = Make("C");
    return h;
}

std::shared_ptr<const LocaleHolder> Get() {
    std::lock_guard<std::mutex> lock(gLocaleMutex);
    if (!gLocale) gLocale = Fallback();
    return gLocale;
}

}  // namespace

void ChartTimeLocale::Set(const std::string& identifier) {
    // "fr-FR.UTF-8" and "fr_FR@euro" both become "fr_FR", to which the UTF-8 suffix is added
    // below.
    std::string base = identifier;
    const auto dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    const auto at = base.find('@');
    if (at != std::string::npos) base.resize(at);
    for (auto& c : base)
        if (c == '-') c = '_';
    std::shared_ptr<const LocaleHolder> next;
    if (!base.empty()) {
        next = Make(base + ".UTF-8");
        if (!next) next = Make(base + ".utf8");
    }
    if (!next) {
        if (!gFallbackLogged.exchange(true))
            KXLOG_WARN(KXConsoleCategory::LOG, "Chart time locale %s is not available, using C.UTF-8",
                       identifier.c_str());
        next = Fallback();
    }
    // Locked just for the swap, so that readers do not wait while a locale is loaded.
    std::lock_guard<std::mutex> lock(gLocaleMutex);
    gLocale = std::move(next);
}

std::string ChartTimeLocale::Current() {
    auto h = Get();
    return h ? h->identifier : std::string("C");
}

std::string ChartTimeLocale::Format(const char* pattern, const struct tm& fields, std::size_t capacity) {
    auto h = Get();
    std::string buffer(capacity, '\0');
    // strftime returns 0 when the text and its closing null do not fit, and resize then gives an
    // empty string; the count leaves out the null.
    const std::size_t n = h ? strftime_l(buffer.data(), capacity, pattern, &fields, h->locale)
                            : std::strftime(buffer.data(), capacity, pattern, &fields);
    buffer.resize(n);
    return buffer;
}

}  // namespace Kestrolan::Mobile::Util
