#include "src/web/Web/F2RegexMatcher.h"

#include <memory>
#include <mutex>
#include <set>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXConsoleCategory.h"

namespace {

const char* const kEmailPattern =
    "^([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9]{2,}(?:[a-z0-9-]*[a-z0-9])?)$";
const char* const kPhonePattern = "\\+?[0-9 ()\\-]{10,16}";
const char* const kVFobPattern = "[0-9]{6}";

// The built-in patterns, compiled once; never destroyed, so nothing runs at exit.
const platform::text::Regex& builtIn(unsigned type) {
    static const auto* const patterns = new std::shared_ptr<platform::text::Regex>[3]{
        platform::text::Regex::create(kEmailPattern), platform::text::Regex::create(kPhonePattern),
        platform::text::Regex::create(kVFobPattern)};
    return *patterns[type - 1];
}

// Each failing page pattern is warned about once (the set is capped: a page cannot grow it without bound).
void warnOnce(const std::string& pattern, const char* reason) {
    static auto* const warnedMutex = new std::mutex;  // guards warned
    static auto* const warned = new std::set<std::string>;
    {
        std::lock_guard lock(*warnedMutex);
        if (warned->size() >= 256 || !warned->insert(pattern).second) return;
    }
    KXLOG_WARN(KXConsoleCategory::WEBAPP, "Input pattern %s matches nothing: %s", pattern.c_str(), reason);
}

}  // namespace

unsigned F2RegexMatcher::inputTypeForString(const std::string& text) {
    if (text == "email") return Email;
    if (text == "phone") return Phone;
    if (text == "vfob") return VFob;
    return Any;
}

bool F2RegexMatcher::isInputOfType(const std::string& input, unsigned type) {
    if (type < Email || type > VFob) return true;
    try {
        return builtIn(type).matches(input);
    } catch (const platform::text::RegexError&) {
        return false;
    }
}

bool F2RegexMatcher::isInputMatchRegEx(const std::string& input, const std::optional<std::string>& pattern) {
    if (!pattern) return true;
    if (const unsigned type = inputTypeForString(*pattern); type != Any) return isInputOfType(input, type);
    std::shared_ptr<platform::text::Regex> regex;
    try {
        regex = platform::text::Regex::create(*pattern);
    } catch (const platform::text::RegexError& error) {
        warnOnce(*pattern, error.what());
        return false;
    }
    regex->setWorkLimit(kWorkLimit);
    try {
        return regex->matches(input);
    } catch (const platform::text::RegexError& error) {
        warnOnce(*pattern, error.what());
        return false;
    }
}
