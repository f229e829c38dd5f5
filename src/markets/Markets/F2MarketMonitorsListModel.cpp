/*
 * Keeps the list of market monitors, fed by two sources that end in the same delegate call. A
 * refresh asks the component service; its reply is converted to groups and a map by short name,
 * while an error or an empty reply may start the older transaction instead. Both results pass
 * through didGetResponseWithGroups, which moves to the main thread before apply swaps the lists
 * and tells the observers. Work queued for the main thread holds the model weakly, so it does not
 * keep it alive.
 */
#include "src/markets/Markets/F2MarketMonitorsListModel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/Markets/ListGroupedMonitorsRequest.h"
#include "src/markets/MonSv/F2MonSvComponentService.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

constexpr std::string_view kLegacyPrefix = "*LEGACY*";

std::string text(const platform::Value& value) {
    const auto* s = value.string();
    return s ? *s : std::string();
}

// The length test comes first, so the loop never reads past a short id. The prefix is in capitals,
// so raising the id's letters is enough to ignore case.
bool startsLegacy(const std::string& id) {
    if (id.size() < kLegacyPrefix.size()) return false;
    for (std::size_t i = 0; i < kLegacyPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(id[i])) != kLegacyPrefix[i]) return false;
    return true;
}

}  // namespace

// --- The fallback transaction.

std::shared_ptr<F2MarketsMonitorsListDatasource> F2MarketsMonitorsListDatasource::create(std::string deviceModel) {
    auto source = std::shared_ptr<F2MarketsMonitorsListDatasource>(new F2MarketsMonitorsListDatasource());
    // The callback takes the shared pointer as its target, so it is made after construction and
    // not in the constructor.
    source->m_callback = CocoaTransactionCallback::create(source, &F2MarketsMonitorsListDatasource::onTransResponse, true);
    source->m_request = ListGroupedMonitorsRequest::create(117, std::move(deviceModel));
    return source;
}

F2MarketsMonitorsListDatasource::~F2MarketsMonitorsListDatasource() {
    // The callback is a shared object that may outlive this one, so its target is taken off here.
    if (m_callback) m_callback->deRegisterTarget();
}

void F2MarketsMonitorsListDatasource::refresh(bool force) {
    auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME);
    if (!manager) return;
    try {
        // Of the arguments only the third depends on `force`: it is true for a normal refresh and
        // false for a forced one.
        manager->startTransaction(m_request, m_callback, !force, false, false, true, 3000);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::MARKETS, "Grouped monitors request did not start: %s", e.what());
    }
}

// Appends to `groups` and writes into `monitors` without clearing them, so the caller passes empty
// ones for a fresh result.
void F2MarketsMonitorsListDatasource::convert(const ListGroupedMonitorsResponse& response, F2MarketMonitorGroups& groups,
                                              F2MarketMonitorMap& monitors) {
    for (const auto& viewGroup : response.groups) {
        auto group = std::make_shared<F2MarketMonitorGroup>();
        group->name = viewGroup->name;
        for (const auto& view : viewGroup->views) {
            auto monitor = std::make_shared<F2MarketMonitor>(F2MarketMonitor{view->name, view->displayName, view->viewKey, std::nullopt});
            group->monitors.push_back(monitor);
            // When two views share a short name, both stay in their groups but the map keeps the
            // later one.
            monitors[monitor->displayName] = monitor;
        }
        groups.push_back(std::move(group));
    }
}

// Each early return comes before anything is stored or passed on, so a failed, missing or foreign
// reply leaves the last good one in place.
void F2MarketsMonitorsListDatasource::onTransResponse(const std::shared_ptr<CocoaTransactionResult>& wrapped) {
    auto result = wrapped ? wrapped->getTransactionResult() : nullptr;
    if (!result || result->getErrorCode() != 0) return;
    auto response = std::dynamic_pointer_cast<ListGroupedMonitorsResponse>(result->getResponse());
    if (!response) return;
    m_response = response;
    F2MarketMonitorGroups groups;
    F2MarketMonitorMap monitors;
    convert(*response, groups, monitors);
    if (auto delegate = m_delegate.lock()) delegate->didGetResponseWithGroups(std::move(groups), std::move(monitors));
}

// --- The model.

std::shared_ptr<F2MarketMonitorsListModel> F2MarketMonitorsListModel::create(std::shared_ptr<F2DataRequester> requester,
                                                                             std::string deviceModel) {
    // The model must be owned by a shared pointer before the two sources are made, as each is
    // given it as delegate. The first refresh comes last, when the service exists.
    auto model = std::shared_ptr<F2MarketMonitorsListModel>(new F2MarketMonitorsListModel());
    model->m_legacyDataSource = F2MarketsMonitorsListDatasource::create(std::move(deviceModel));
    model->m_legacyDataSource->setDelegate(std::static_pointer_cast<F2MarketsMonitorsListDatasourceDelegate>(model));
    model->m_monsvComponentService =
        F2MonSvComponentService::create(std::move(requester), std::static_pointer_cast<F2MonSvComponentServiceDelegate>(model));
    model->refresh(false);
    return model;
}

F2MarketMonitorsListModel::~F2MarketMonitorsListModel() = default;

// Works only while a shared pointer owns the model, so it must not be called from the constructor.
std::weak_ptr<F2MarketMonitorsListModel> F2MarketMonitorsListModel::weakSelf() {
    return std::static_pointer_cast<F2MarketMonitorsListModel>(shared_from_this());
}

// Asks the component service alone; the older transaction is reached only through
// didNotGetComponents.
void F2MarketMonitorsListModel::refresh(bool force) {
    if (m_monsvComponentService) m_monsvComponentService->requestComponents(force);
}

// Null and repeated observers are ignored, so one observer is told once per change and one removal
// is enough.
void F2MarketMonitorsListModel::addObserver(F2MarketMonitorsListModelObserver* observer) {
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) m_observers.push_back(observer);
}

void F2MarketMonitorsListModel::removeObserver(F2MarketMonitorsListModelObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

std::shared_ptr<const F2MarketMonitorGroup> F2MarketMonitorsListModel::groupAtIndex(std::size_t index) const {
    return index < m_groups.size() ? m_groups[index] : nullptr;
}

std::shared_ptr<const F2MarketMonitor> F2MarketMonitorsListModel::monitorForDisplayName(const std::string& name) const {
    const auto it = m_monitors.find(name);
    return it == m_monitors.end() ? nullptr : it->second;
}

// Looks for the same object or an equal view key first. Monitors with just a component id are
// never equal by view key, and a new reply builds new objects, so an older pointer to such a
// monitor is found by its component id at the end.
std::optional<F2MarketMonitorsListModel::IndexPath> F2MarketMonitorsListModel::indexPathOfMonitor(const F2MarketMonitor* monitor) const {
    if (!monitor) return std::nullopt;
    for (std::size_t s = 0; s < m_groups.size(); ++s) {
        const auto& members = m_groups[s]->monitors;
        for (std::size_t r = 0; r < members.size(); ++r)
            if (members[r].get() == monitor || members[r]->isEqual(*monitor)) return IndexPath{s, r};
    }
    return indexPathOfMonitorByComponentId(monitor->componentID);
}

std::optional<F2MarketMonitorsListModel::IndexPath> F2MarketMonitorsListModel::indexPathOfMonitorByComponentId(
    const std::optional<std::string>& componentID) const {
    // A member that came without an id is stored with an empty component id, so searching for ""
    // would match the first of those.
    if (!componentID || componentID->empty()) return std::nullopt;
    for (std::size_t s = 0; s < m_groups.size(); ++s) {
        const auto& members = m_groups[s]->monitors;
        for (std::size_t r = 0; r < members.size(); ++r)
            if (members[r]->componentID == componentID) return IndexPath{s, r};
    }
    return std::nullopt;
}

// Expects two levels: top items without a "componentId" are groups, and their own "components" are
// the monitors. A top item with an id is a monitor outside any group and is left out.
void F2MarketMonitorsListModel::didGetComponentsReponse(const platform::Value& componentsResponse) {
    const auto* items = componentsResponse["components"].arrayPtr();
    if (!items || items->empty()) {
        didNotGetComponents();
        return;
    }
    F2MarketMonitorGroups groups;
    F2MarketMonitorMap monitors;
    for (const auto& item : *items) {
        const std::string id = text(item["componentId"]);
        if (!id.empty()) {
            KXLOG_INFO(KXConsoleCategory::MARKETS, "got monsv component %@ with no parent group", id.c_str());
            continue;
        }
        auto group = std::make_shared<F2MarketMonitorGroup>();
        group->name = text(item["name"]);
        if (const auto* members = item["components"].arrayPtr()) {
            for (const auto& member : *members) {
                const std::string memberId = text(member["componentId"]);
                auto monitor = std::make_shared<F2MarketMonitor>();
                monitor->name = text(member["longName"]);
                monitor->displayName = text(member["name"]);
                // "*Legacy*ab12" becomes view key "ab12", as the prefix is 8 characters long;
                // "ab12" alone becomes a component id. Exactly one of the two is set.
                if (startsLegacy(memberId))
                    monitor->viewKey = memberId.substr(kLegacyPrefix.size());
                else
                    monitor->componentID = memberId;
                group->monitors.push_back(monitor);
                // A repeated short name replaces the earlier map entry, as in convert().
                monitors[monitor->displayName] = monitor;
            }
        }
        // Groups without monitors are dropped here, whereas convert() keeps them.
        if (!group->monitors.empty()) groups.push_back(std::move(group));
    }
    didGetResponseWithGroups(std::move(groups), std::move(monitors));
}

// The message and code are not used: an error is handled just like a reply without components.
void F2MarketMonitorsListModel::didEncounterError(const std::string&, int) { didNotGetComponents(); }

void F2MarketMonitorsListModel::didNotGetComponents() {
    // Decided on the main thread, where the lists live.
    auto weakSelf = this->weakSelf();
    auto decide = [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        // Both lists must hold something to count as known. Then the monitors already shown stay
        // and the older transaction is not asked.
        if (!self->m_groups.empty() && !self->m_monitors.empty()) return;
        if (self->m_legacyDataSource) self->m_legacyDataSource->refresh(false);
    };
    if (platform::isMainThread())
        decide();
    else
        platform::dispatch::Queue::main()->async(std::move(decide));
}

// On the main thread the lists are applied before this returns; from another thread they are
// queued, so the caller can't count on the new lists yet.
void F2MarketMonitorsListModel::didGetResponseWithGroups(F2MarketMonitorGroups groups, F2MarketMonitorMap monitors) {
    if (platform::isMainThread()) {
        apply(std::move(groups), std::move(monitors));
        return;
    }
    auto weakSelf = this->weakSelf();
    // The lambda is mutable because the captured lists are moved out of it; in a const one they
    // would be copied.
    platform::dispatch::Queue::main()->async([weakSelf, groups = std::move(groups), monitors = std::move(monitors)]() mutable {
        if (auto self = weakSelf.lock()) self->apply(std::move(groups), std::move(monitors));
    });
}

namespace {

// Compares contents and order, not pointers, since each reply builds new objects. The
// four-iterator std::equal also gives false when the lengths differ, and a null entry counts as a
// difference.
bool sameMonitorGroups(const F2MarketMonitorGroups& a, const F2MarketMonitorGroups& b) {
    const auto sameMonitor = [](const std::shared_ptr<const F2MarketMonitor>& x, const std::shared_ptr<const F2MarketMonitor>& y) {
        return x && y && x->name == y->name && x->displayName == y->displayName && x->viewKey == y->viewKey &&
               x->componentID == y->componentID;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
        return x && y && x->name == y->name &&
               std::equal(x->monitors.begin(), x->monitors.end(), y->monitors.begin(), y->monitors.end(), sameMonitor);
    });
}

}  // namespace

// The answered flag is tested too: a first answer without groups equals the initial empty list,
// yet observers must still hear of it. The map needs no comparison, since both sources fill it
// from the same monitors in group order.
void F2MarketMonitorsListModel::apply(F2MarketMonitorGroups groups, F2MarketMonitorMap monitors) {
    // The live reply usually repeats the kept copy shown a moment before: no change, so nobody
    // reloads (a list's reload takes a touch in progress from under the finger).
    if (m_answered && sameMonitorGroups(m_groups, groups)) return;
    // Lists and flag are all set before anyone is told, so an observer that reads the model sees
    // the new state.
    m_groups = std::move(groups);
    m_monitors = std::move(monitors);
    m_answered = true;
    // A copy: an observer may remove itself while told.
    const auto observers = m_observers;
    // The loop runs over the copy but checks the current list, so an observer removed by an
    // earlier one is skipped and its pointer is not used. One added meanwhile first hears of the
    // next change.
    for (auto* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) observer->observedObjectDidChange(*this);
}
