#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"

class F2EducationPopover;
class F2EducationPopoverContext;
class F2EducationPopoverMode;
class F2EducationPopoverQueue;
class KXATarvoPrefManager;

namespace platform::ui {
class View;
}

// The running application's hints: the catalogue, the stack of screen contexts in view, the
// switch that turns all hints on and off, and the matching that hands the hints fitting the
// stack to the queue on every push, pop and action. Screens push a context (id and themselves)
// once in view and pop it by id when they leave; a few fire named actions. Attached to the
// signed-in user's synced preferences (display counts) and key-value store (the switch).
// Main thread only.
class F2EducationPopoverManager : public platform::Object, public F2KeyValueStoreDelegate {
public:
    static constexpr const char* kCatalogueResource = "EducationPopovers";
    static constexpr const char* kSettingsContext = "EducationLocalUserPrefsContext";
    static constexpr const char* kEnableHintsKey = "EducationEnableHints";
    static constexpr const char* kLastPresentedTimeKey = "LastPopoverFullyPresentedEduPopoverTime";
    // Hints queued this long after the last close, or with none recorded, carry the button that
    // turns all hints off.
    static constexpr double kFirstRunInterval = 3600;

    // The queue and its presenter are made on the root view; the last close time is read from the
    // user defaults; hints are on; no mode is set.
    static std::shared_ptr<F2EducationPopoverManager> create(const std::shared_ptr<platform::ui::View>& rootView);
    ~F2EducationPopoverManager() override;

    // The catalogue from the main bundle's resource, or from a property-list file. A missing or
    // unreadable file gives an empty catalogue. Keys ending in ".iPad" load only on a tablet,
    // ".iPhone" only on a phone.
    void loadPopovers();
    void loadPopovers(const std::filesystem::path& file);
    // Adds one hint (null ignored).
    void registerPopover(const std::shared_ptr<F2EducationPopover>& popover);

    // Attaches the signed-in user (both may be null: detaching). Re-evaluates.
    std::shared_ptr<KXATarvoPrefManager> prefManager() const { return m_prefManager.lock(); }
    void setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                        const std::shared_ptr<F2KeyValueStore>& keyValueStore);

    bool arePopoversEnabled() const { return m_showPopovers; }
    // Turns hints on (with `resetCounts`, every hint may show again) and stores the switch.
    void enablePopovers(bool resetCounts);
    // Turns hints off, removing what is queued or shown, and stores the switch.
    void disablePopovers();

    void setMode(const std::shared_ptr<F2EducationPopoverMode>& mode) { m_mode = mode; }
    void resetMode() { m_mode.reset(); }
    // The mode for a hint queued now.
    std::shared_ptr<F2EducationPopoverMode> safeMode() const;

    void pushContext(const std::shared_ptr<F2EducationPopoverContext>& context);
    // Removes the top-most context with that id (a warning when there is none).
    void popContext(const std::string& contextId);
    void reEvaluateContext();
    void triggerAction(const std::string& action);
    // Only when the hint on screen has this action: re-evaluates without it.
    void cancelAction(const std::string& action);

    // Clears the queue, the stack and the last close time; counts and the switch stay.
    void resetDueToUserSignOut();
    // Every close of a hint: records now as the last close time, in the user defaults too.
    void popoverFullyPresented();

    // The context of `stack` that `query` binds to, or null. Forms: "*/X/*" (X occurs as whole
    // segments; the context holding X's last id, or the top when P ends with X), "*/X" (P ends
    // with X: the top), "X/*" (P begins with X and goes on: the bottom), anything else equal to
    // P (the top). A query whose segment count points outside the stack matches nothing.
    static std::shared_ptr<F2EducationPopoverContext> contextStackMatchesQuery(
        const F2EducationPopoverContextStack& stack, const std::string& query);

    const std::vector<std::shared_ptr<F2EducationPopover>>& popovers() const { return m_popovers; }
    const F2EducationPopoverContextStack& contextStack() const { return m_contextStack; }
    const std::shared_ptr<F2EducationPopoverQueue>& queue() const { return m_popoverQueue; }
    std::optional<platform::Date> lastPopoverFullyPresentedTime() const { return m_lastPopoverFullyPresentedTime; }

    // --- F2KeyValueStoreDelegate
    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    bool keyValueConflict(F2KeyValueStore& store,
                          const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) override;
    void keyValueChangedLocally(F2KeyValueStore& store, const std::string& contextName) override;

    std::string className() const override { return "F2EducationPopoverManager"; }

private:
    F2EducationPopoverManager() = default;
    void processNewContextWithAction(const std::string* action);
    void sortPopovers();
    void enablePopoversInternal(bool resetCounts);
    void disablePopoversInternal();
    void applyStoredSwitch(bool enabled);
    void storeSwitch(bool enabled);
    std::shared_ptr<F2KeyValueStoreDelegate> asStoreDelegate();

    std::optional<platform::Date> m_lastPopoverFullyPresentedTime;
    bool m_showPopovers = true;
    std::vector<std::shared_ptr<F2EducationPopover>> m_popovers;
    F2EducationPopoverContextStack m_contextStack;
    std::shared_ptr<F2EducationPopoverMode> m_mode;
    std::shared_ptr<F2EducationPopoverMode> m_defaultMode;
    std::shared_ptr<F2EducationPopoverMode> m_defaultModeFirstRun;
    std::shared_ptr<F2EducationPopoverQueue> m_popoverQueue;
    std::weak_ptr<KXATarvoPrefManager> m_prefManager;
    std::weak_ptr<F2KeyValueStore> m_keyValueStore;
};
