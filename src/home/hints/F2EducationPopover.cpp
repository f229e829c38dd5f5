/*
 * Turns one catalogue entry into a hint and keeps count of its closes. The count lives in memory
 * and is written to the preferences as decimal text after each change, under a name built from the
 * hint's key. setPrefManager() replaces the count in memory with the stored one, so counting done
 * before it without preferences is lost.
 */
#include "src/home/hints/F2EducationPopover.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"

namespace {

std::int32_t clampedInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Only a real number counts: the text "3" gives the fallback. Integers pass through double, which
// holds every 32-bit value exactly.
std::int32_t numberField(const platform::Value& data, const char* name, std::int32_t fallback) {
    const auto& field = data[name];
    if (!field.isNumber()) return fallback;
    return field.isInteger() ? clampedInt32(static_cast<double>(field.intValue())) : clampedInt32(field.doubleValue());
}

// A stored count read as its leading integer ("3", " 12abc" → 12); anything else is 0.
std::int32_t storedCount(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string::npos) return 0;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    if (text[start] == '+') ++start;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    // The digits did not fit a long long, so only the sign is left to choose the limit.
    if (error == std::errc::result_out_of_range) return text[start] == '-' ? std::numeric_limits<std::int32_t>::min()
                                                                            : std::numeric_limits<std::int32_t>::max();
    if (error != std::errc()) return 0;
    return clampedInt32(static_cast<double>(value));
}

}  // namespace

std::shared_ptr<F2EducationPopover> F2EducationPopover::create(const std::string& key, const platform::Value& data) {
    std::shared_ptr<F2EducationPopover> popover(new F2EducationPopover());
    popover->m_key = key;
    popover->m_prefKey = KXATarvoPrefPreferenceKeyPair(kDisplayCountPrefPrefix + key, false);
    // The hint still has its key and preference name here; the other fields keep their member
    // defaults.
    if (!data.isDictionary()) return popover;
    auto text = [&](const char* name, std::string& out) {
        const auto& field = data[name];
        if (!field.isString()) return false;
        out = field.stringValue();
        return true;
    };
    text("contextQuery", popover->m_contextQuery);
    popover->m_hasAction = text("action", popover->m_action);
    text("anchorId", popover->m_anchorId);
    text("displayText", popover->m_displayText);
    popover->m_showOrder = numberField(data, "showOrder", 0);
    popover->m_maxDisplayCount = numberField(data, "maxDisplayCount", 1);
    const auto& autoDismiss = data["autoDismiss"];
    // An infinite or NaN delay is ignored and leaves 0.
    if (autoDismiss.isNumber() && std::isfinite(autoDismiss.doubleValue())) {
        popover->m_autoDismiss = autoDismiss.doubleValue();
    }
    return popover;
}

void F2EducationPopover::setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    m_prefManager = prefManager;
    // Cleared first so that a count read for an earlier user never carries over.
    m_curDisplayCount = 0;
    if (!prefManager) return;
    if (const auto stored = prefManager->valueForPrefKey(m_prefKey)) m_curDisplayCount = storedCount(*stored);
}

bool F2EducationPopover::canBeDisplayed() const {
    // With a maximum of 1 the hint shows at count 0 and is retired at 1; a maximum of 0 retires it
    // from the start.
    return m_maxDisplayCount < 0 || m_curDisplayCount < m_maxDisplayCount;
}

void F2EducationPopover::incrementDisplayCount() {
    // Stops at the largest value, since signed overflow is undefined.
    if (m_curDisplayCount < std::numeric_limits<std::int32_t>::max()) ++m_curDisplayCount;
    storeDisplayCount();
}

void F2EducationPopover::resetDisplayCount() {
    if (m_curDisplayCount == 0) return;
    m_curDisplayCount = 0;
    storeDisplayCount();
}

void F2EducationPopover::storeDisplayCount() {
    // When the preferences are gone the new count stays in memory only.
    if (auto prefs = m_prefManager.lock()) prefs->setValueForKey(m_prefKey, std::to_string(m_curDisplayCount), true);
}

std::string F2EducationPopover::description() const {
    return m_displayText + " -> " + m_anchorId + " [Key: " + m_key + ", Query: " + m_contextQuery +
           ", Action: " + (m_hasAction ? m_action : "(null)") + "]";
}
