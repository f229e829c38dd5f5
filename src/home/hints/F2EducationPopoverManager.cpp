/*
 * Decides which hints are due and feeds them to the queue. Changes to the context stack, the
 * on/off switch or the user's preferences, and actions too, all end in
 * processNewContextWithAction(), which walks the hints in show order, matches their queries
 * against the stack and enqueues or clears. The switch is held in memory and in the key-value
 * store, and the time of the last full presentation in memory and in the user defaults; that time
 * helps choose the mode a hint is queued with.
 */
#include "src/home/hints/F2EducationPopoverManager.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverMode.h"
#include "src/home/hints/F2EducationPopoverPresenter.h"
#include "src/home/hints/F2EducationPopoverQueue.h"

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Gives one more than the number of contexts in `rest`, so the stack size less this result is the
// index of the context just before `rest`.
std::size_t segmentCount(const std::string& rest) {
    // "/a/b" splits into "", "a", "b".
    return static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '/')) + 1;
}

}  // namespace

std::shared_ptr<F2EducationPopoverManager> F2EducationPopoverManager::create(
    const std::shared_ptr<platform::ui::View>& rootView) {
    std::shared_ptr<F2EducationPopoverManager> manager(new F2EducationPopoverManager());
    manager->m_defaultMode = F2EducationPopoverMode::create(false);
    manager->m_defaultModeFirstRun = F2EducationPopoverMode::create(true);
    manager->m_popoverQueue = F2EducationPopoverQueue::create();
    // The queue is given its manager only once a shared_ptr owns it, and the presenter is created
    // last because it takes the queue.
    manager->m_popoverQueue->setManager(manager);
    manager->m_popoverQueue->setPresenter(F2EducationPopoverPresenter::create(rootView, manager->m_popoverQueue));
    const auto stored = platform::UserDefaults::standard().object(kLastPresentedTimeKey);
    // A missing value, or one that is not a date, leaves the time unset, which safeMode() treats
    // as a first run.
    if (const auto* date = stored.date()) manager->m_lastPopoverFullyPresentedTime = *date;
    return manager;
}

// shared_from_this() throws once the last owner is gone, so asStoreDelegate() cannot be used here
// to remove the observer.
F2EducationPopoverManager::~F2EducationPopoverManager() {
    // Nothing can lock this object any more: the store drops expired observers itself.
    m_popoverQueue->setManager(nullptr);
}

std::shared_ptr<F2KeyValueStoreDelegate> F2EducationPopoverManager::asStoreDelegate() {
    return std::static_pointer_cast<F2EducationPopoverManager>(shared_from_this());
}

void F2EducationPopoverManager::loadPopovers() {
    const auto path = platform::Bundle::main().pathForResource(kCatalogueResource, "plist");
    loadPopovers(path.value_or(std::filesystem::path()));
}

void F2EducationPopoverManager::loadPopovers(const std::filesystem::path& file) {
    // Cleared before reading, so a missing or unreadable catalogue leaves no hints, and hints
    // added by registerPopover() go too. The queue is not touched: the new hints are first
    // considered at the next evaluation.
    m_popovers.clear();
    std::optional<platform::Value> catalogue;
    if (!file.empty()) catalogue = platform::PropertyList::tryReadFile(file);
    if (catalogue && catalogue->isDictionary()) {
        const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
        const auto prefs = m_prefManager.lock();
        for (const auto& [key, entry] : catalogue->asDictionary()) {
            // A key ending in ".iPad" or ".iPhone" is loaded on that kind of device only, any
            // other key on both. The suffix stays part of the key, so the two variants of a hint
            // are counted separately.
            if (endsWith(key, ".iPad") && !pad) continue;
            if (endsWith(key, ".iPhone") && pad) continue;
            if (!entry.isDictionary()) continue;
            auto popover = F2EducationPopover::create(key, entry);
            popover->setPrefManager(prefs);
            m_popovers.push_back(std::move(popover));
        }
    }
    sortPopovers();
}

void F2EducationPopoverManager::registerPopover(const std::shared_ptr<F2EducationPopover>& popover) {
    if (!popover) return;
    m_popovers.push_back(popover);
    popover->setPrefManager(m_prefManager.lock());
    sortPopovers();
}

void F2EducationPopoverManager::sortPopovers() {
    // Lower orders come first. The sort is stable, so hints of equal order keep their catalogue
    // order, with registered ones after them.
    std::stable_sort(m_popovers.begin(), m_popovers.end(),
                     [](const auto& a, const auto& b) { return a->showOrder() < b->showOrder(); });
}

void F2EducationPopoverManager::setPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                               const std::shared_ptr<F2KeyValueStore>& keyValueStore) {
    m_prefManager = prefManager;
    // The counts must be reloaded before the evaluation at the end, which asks each hint whether
    // it can still be displayed.
    for (const auto& popover : m_popovers) popover->setPrefManager(prefManager);
    // The old store is left before the new one is joined, so a switch changed there no longer
    // reaches this manager.
    if (auto old = m_keyValueStore.lock()) old->removeObserver(asStoreDelegate());
    m_keyValueStore.reset();
    // Without a store, or with nothing stored, hints are on.
    m_showPopovers = true;
    m_keyValueStore = keyValueStore;
    if (keyValueStore) {
        keyValueStore->setContextToBeServerSynced(kSettingsContext, true);
        m_showPopovers = keyValueStore->boolForKey(kEnableHintsKey, kSettingsContext, true);
        keyValueStore->addObserver(asStoreDelegate(), kSettingsContext);
    }
    processNewContextWithAction(nullptr);
}

void F2EducationPopoverManager::storeSwitch(bool enabled) {
    if (auto store = m_keyValueStore.lock()) store->setObject(platform::Value(enabled), kEnableHintsKey, kSettingsContext, true);
}

void F2EducationPopoverManager::enablePopovers(bool resetCounts) {
    // The switch in memory changes before it is stored. If the store reports the write back,
    // applyStoredSwitch() then finds nothing to do; in the other order it would reset the counts
    // even when `resetCounts` is false.
    enablePopoversInternal(resetCounts);
    storeSwitch(true);
}

void F2EducationPopoverManager::disablePopovers() {
    disablePopoversInternal();
    storeSwitch(false);
}

void F2EducationPopoverManager::enablePopoversInternal(bool resetCounts) {
    if (resetCounts) {
        for (const auto& popover : m_popovers) popover->resetDisplayCount();
    }
    // Counts are reset even when hints are on already, but then the retired hints wait for the
    // next evaluation to come back.
    if (m_showPopovers) return;
    m_showPopovers = true;
    processNewContextWithAction(nullptr);
}

void F2EducationPopoverManager::disablePopoversInternal() {
    if (!m_showPopovers) return;
    m_showPopovers = false;
    // With the switch off this evaluation just empties the queue.
    processNewContextWithAction(nullptr);
}

std::shared_ptr<F2EducationPopoverMode> F2EducationPopoverManager::safeMode() const {
    if (m_mode) return m_mode;
    // The interval is negative for a past time. If kFirstRunInterval were 100 seconds, a
    // presentation 150 seconds ago would give -150, below -100, and count as a first run again;
    // one 50 seconds ago would not. An explicitly set mode overrides both defaults.
    if (!m_lastPopoverFullyPresentedTime ||
        m_lastPopoverFullyPresentedTime->timeIntervalSince(platform::Date::now()) < -kFirstRunInterval) {
        return m_defaultModeFirstRun;
    }
    return m_defaultMode;
}

void F2EducationPopoverManager::pushContext(const std::shared_ptr<F2EducationPopoverContext>& context) {
    if (!context) return;
    m_contextStack.push_back(context);
    processNewContextWithAction(nullptr);
}

void F2EducationPopoverManager::popContext(const std::string& contextId) {
    // Searches from the top, so of several contexts with the same id the latest is removed.
    // Contexts above it stay, which lets screens leave in any order.
    for (auto it = m_contextStack.rbegin(); it != m_contextStack.rend(); ++it) {
        if ((*it)->contextId() == contextId) {
            // A reverse iterator's base() is one place past its element, hence the step first: for
            // the middle one of three contexts, it.base() is index 2 and std::next(it).base() is
            // index 1, the context itself.
            m_contextStack.erase(std::next(it).base());
            processNewContextWithAction(nullptr);
            return;
        }
    }
    KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "Ignoring popContext: %s, not found in stack %s", contextId.c_str(),
               contextStackPath(m_contextStack).c_str());
}

void F2EducationPopoverManager::reEvaluateContext() { processNewContextWithAction(nullptr); }

void F2EducationPopoverManager::triggerAction(const std::string& action) { processNewContextWithAction(&action); }

void F2EducationPopoverManager::cancelAction(const std::string& action) {
    const auto current = m_popoverQueue->current();
    // The evaluation without an action skips every action hint, so the current one cannot match
    // again and the queue is cleared, whether or not a context hint takes its place.
    if (current && current->action() && *current->action() == action) processNewContextWithAction(nullptr);
}

std::shared_ptr<F2EducationPopoverContext> F2EducationPopoverManager::contextStackMatchesQuery(
    const F2EducationPopoverContextStack& stack, const std::string& query) {
    if (stack.empty()) return nullptr;
    const std::string path = contextStackPath(stack);
    const std::size_t n = stack.size();
    const bool leading = query.starts_with("*/");
    const bool trailing = endsWith(query, "/*");
    if (leading && trailing) {
        if (query.size() < 5) return nullptr;  // "*/*" and "*//*" name no id
        const std::string ids = query.substr(2, query.size() - 4);
        const std::string inner = "/" + ids;
        // The slashes on both sides make whole ids match: "/View/" is not found in
        // "/UserView/Chart".
        const auto at = path.find(inner + "/");
        if (at != std::string::npos) {
            const std::size_t k = segmentCount(path.substr(at + inner.size()));
            if (k > n) return nullptr;
            return stack[n - k];
        }
        // With both wildcards the named ids may also be at the top, with nothing above them.
        if (endsWith(path, inner)) return stack.back();
        return nullptr;
    }
    if (leading) {
        if (query.size() < 3) return nullptr;
        return endsWith(path, query.substr(1)) ? stack.back() : nullptr;
    }
    if (trailing) {
        const std::string head = query.substr(0, query.size() - 1);  // X + "/"
        return path.starts_with(head) && path.size() > head.size() ? stack.front() : nullptr;
    }
    return path == query ? stack.back() : nullptr;
}

void F2EducationPopoverManager::processNewContextWithAction(const std::string* action) {
    if (!m_showPopovers || m_contextStack.empty() || m_popovers.empty()) {
        m_popoverQueue->dequeueAll();
        return;
    }
    const std::string path = contextStackPath(m_contextStack);
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "Current context stack: %s, action: %s", path.c_str(),
               action ? action->c_str() : "(null)");
    const auto current = m_popoverQueue->current();
    // An action starts at most one hint, the first in show order that fits. It never clears the
    // queue, and when nothing fits the queue stays as it is.
    if (action) {
        for (const auto& popover : m_popovers) {
            if (!popover->canBeDisplayed()) continue;
            if (!popover->action() || *popover->action() != *action) continue;
            auto context = contextStackMatchesQuery(m_contextStack, popover->contextQuery());
            if (!context) continue;
            if (popover != current) {
                KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "Education match: (stack: %s matched query: %s with action: %s)",
                           path.c_str(), popover->contextQuery().c_str(), action->c_str());
                m_popoverQueue->enqueue(popover, context, safeMode());
            }
            return;
        }
        return;
    }
    bool matched = false;
    for (const auto& popover : m_popovers) {
        if (!popover->canBeDisplayed() || popover->action()) continue;
        auto context = contextStackMatchesQuery(m_contextStack, popover->contextQuery());
        if (!context) continue;
        // Only the first match is compared with the hint on show. If that hint is still first it
        // stays undisturbed; otherwise the queue is cleared and filled again in show order. With B
        // on show and A now matching before it, both are dropped and then queued as A, B.
        if (!matched && popover != current) m_popoverQueue->dequeueAll();
        matched = true;
        // Hints still waiting from an earlier evaluation are not queued twice.
        if (!m_popoverQueue->hasPopover(popover)) {
            KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "Education match: (stack: %s matched query: %s)", path.c_str(),
                       popover->contextQuery().c_str());
            m_popoverQueue->enqueue(popover, context, safeMode());
        }
    }
    if (!matched) m_popoverQueue->dequeueAll();
}

void F2EducationPopoverManager::resetDueToUserSignOut() {
    m_popoverQueue->dequeueAll();
    m_contextStack.clear();
    if (m_lastPopoverFullyPresentedTime) {
        // Forgetting the time makes the next user start with the first-run mode, unless a mode is
        // set. The stored copy must go as well, or create() would read it back at the next launch.
        m_lastPopoverFullyPresentedTime.reset();
        auto& defaults = platform::UserDefaults::standard();
        defaults.remove(kLastPresentedTimeKey);
        defaults.synchronize();
    }
}

void F2EducationPopoverManager::popoverFullyPresented() {
    const auto now = platform::Date::now();
    // Hints enqueued from now on get the ordinary default mode until the interval has passed; the
    // stored copy carries this over a restart.
    m_lastPopoverFullyPresentedTime = now;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kLastPresentedTimeKey, platform::Value(now));
    defaults.synchronize();
}

void F2EducationPopoverManager::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) {}

bool F2EducationPopoverManager::keyValueConflict(F2KeyValueStore&,
                                                 const std::shared_ptr<const F2KeyValueStoreContextConflict>&) {
    return false;
}

void F2EducationPopoverManager::keyValueChangedLocally(F2KeyValueStore& store, const std::string& contextName) {
    if (contextName != kSettingsContext) return;
    // Read on the calling thread, so only the plain value travels to the main thread and the store
    // reference is not used after this call.
    const bool enabled = store.boolForKey(kEnableHintsKey, kSettingsContext);
    if (platform::isMainThread()) {
        applyStoredSwitch(enabled);
        return;
    }
    std::weak_ptr<F2EducationPopoverManager> weakSelf =
        std::static_pointer_cast<F2EducationPopoverManager>(shared_from_this());
    // The switch and the queue are changed on the main thread only from here. The weak pointer
    // lets the manager go away before the block runs.
    platform::RunLoop::main().perform([weakSelf, enabled] {
        if (auto self = weakSelf.lock()) self->applyStoredSwitch(enabled);
    });
}

// Acts only on a real change, so a repeated value neither resets counts nor disturbs the hint on
// show. Turning hints on through the store also resets every count, so that retired hints show
// again.
void F2EducationPopoverManager::applyStoredSwitch(bool enabled) {
    if (enabled && !m_showPopovers) {
        enablePopoversInternal(true);
    } else if (!enabled && m_showPopovers) {
        disablePopoversInternal();
    }
}
