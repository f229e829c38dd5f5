#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

class KXATarvoPrefManager;

namespace platform {
class Value;
}

// One hint of the catalogue: where it shows (a context query, optionally an action), what it
// points at (an anchor path from the matched context's owner), its text, how long it stays and
// how many closes retire it. The number of closes so far is the user's, kept in the synced
// preferences so that it follows the user to other devices.
class F2EducationPopover : public platform::Object {
public:
    // The display count's preference name is this prefix and the hint key.
    static constexpr const char* kDisplayCountPrefPrefix = "pref.education.popovers.displaycount.";

    // A hint from one catalogue entry; missing or mistyped fields take their defaults (no query,
    // order 0, no action, the owner itself as anchor, no text, no automatic close, one display).
    static std::shared_ptr<F2EducationPopover> create(const std::string& key, const platform::Value& data);

    // Keeps the user's preferences weakly and reloads the display count from them (0 when
    // nothing is stored, or without preferences).
    void setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager);
    // A negative maximum always shows; otherwise while the count is below the maximum.
    bool canBeDisplayed() const;
    // One more close, stored (forced) when preferences are attached.
    void incrementDisplayCount();
    // Back to 0 and stored, unless the count is 0 already.
    void resetDisplayCount();

    const std::string& key() const { return m_key; }
    const std::string& contextQuery() const { return m_contextQuery; }
    std::int32_t showOrder() const { return m_showOrder; }
    // Null when the entry has no action (a context-change hint); an empty action still counts as one.
    const std::string* action() const { return m_hasAction ? &m_action : nullptr; }
    const std::string& anchorId() const { return m_anchorId; }
    const std::string& displayText() const { return m_displayText; }
    std::int32_t maxDisplayCount() const { return m_maxDisplayCount; }
    double autoDismiss() const { return m_autoDismiss; }
    std::int32_t displayCount() const { return m_curDisplayCount; }
    const KXATarvoPrefPreferenceKeyPair& prefKey() const { return m_prefKey; }

    std::string description() const override;
    std::string className() const override { return "F2EducationPopover"; }

private:
    F2EducationPopover() = default;
    void storeDisplayCount();

    KXATarvoPrefPreferenceKeyPair m_prefKey;
    std::weak_ptr<KXATarvoPrefManager> m_prefManager;
    std::int32_t m_curDisplayCount = 0;
    std::string m_key;
    std::string m_contextQuery;
    std::string m_action;
    bool m_hasAction = false;
    std::string m_anchorId;
    std::string m_displayText;
    std::int32_t m_showOrder = 0;
    std::int32_t m_maxDisplayCount = 1;
    double m_autoDismiss = 0;
};
