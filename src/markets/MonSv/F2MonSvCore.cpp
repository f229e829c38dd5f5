/*
 * Keeps the layouts, the current layout and a small grid cache of one monitor component. Requests
 * go out through F2MonSvCoreService; its answers are compared with the ids last asked for, parsed,
 * stored, and then announced to the delegate on the main queue. coreMutex_ guards the component
 * details, current layout, requested ids, security and delegate, while cacheMutex_ guards the
 * cached grids, and no method holds both at once. A layout has to be in place before a grid answer
 * is accepted, because grids belong to the current layout.
 */
#include "src/markets/MonSv/F2MonSvCore.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/MonSv/F2MonSvCoreDelegate.h"
#include "src/markets/MonSv/F2MonSvCoreService.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"

using platform::Value;

namespace {

constexpr auto kCoreLogCategory = static_cast<KXConsoleCategory>(40);
// Trees deeper than any layout uses are cut, so a hostile reply cannot exhaust the stack.
constexpr int kMaximumTreeDepth = 16;

// Strict: one unreadable child makes its parent unreadable too, and so on up to the top entry. If
// a third-level layout has no name, the whole top-level entry that holds it is dropped. The same
// happens when nesting passes the limit: depths 0 to 16 are read, and a node at depth 17 rejects
// its entire branch up to the root.
std::optional<F2MonSvTreeNode::Node> readLayoutNode(const Value& json, int depth) {
    if (!json.isDictionary() || depth > kMaximumTreeDepth) return std::nullopt;
    std::vector<F2MonSvTreeNode::Node> children;
    bool childrenValid = true;
    if (const Value::Array* list = json["layouts"].arrayPtr()) {
        for (const Value& child : *list) {
            if (auto node = readLayoutNode(child, depth + 1)) {
                children.push_back(std::move(*node));
            } else {
                childrenValid = false;
            }
        }
    }
    const std::string* id = json["layoutId"].string();
    const std::string* name = json["name"].string();
    if (id == nullptr || name == nullptr || !childrenValid) return std::nullopt;
    return std::make_shared<const F2MonSvLayoutNode>(*name, *id, json["description"].stringValue(), std::move(children));
}

// Lenient, unlike readLayoutNode: an unreadable child is left out while its parent and siblings
// stay. A grid nested too deeply therefore costs only itself and what lies below it.
std::optional<F2MonSvTreeNode::Node> readGridNode(const Value& json, int depth) {
    if (!json.isDictionary() || depth > kMaximumTreeDepth) return std::nullopt;
    const std::string* id = json["gridId"].string();
    const std::string* name = json["name"].string();
    if (id == nullptr || name == nullptr) return std::nullopt;
    std::vector<F2MonSvTreeNode::Node> children;
    if (const Value::Array* list = json["grids"].arrayPtr()) {
        for (const Value& child : *list) {
            if (auto node = readGridNode(child, depth + 1)) children.push_back(std::move(*node));
        }
    }
    return std::make_shared<const F2MonSvGridNode>(*name, *id, std::move(children));
}

// An id that is not in the tree gives nullopt, and isValidGridID and isValidLayoutID rest on that.
std::optional<std::string> nodeName(const std::string& id, const std::vector<F2MonSvTreeNode::Node>& nodes) {
    if (auto node = F2MonSvTreeNode::nodeWithID(id, nodes)) return node->name();
    return std::nullopt;
}

}  // namespace

std::shared_ptr<F2MonSvCore> F2MonSvCore::create(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                                 std::weak_ptr<F2MonSvCoreDelegate> delegate, std::string componentID,
                                                 std::optional<std::string> security) {
    std::shared_ptr<F2MonSvCore> core(new F2MonSvCore(std::move(maker), std::move(componentID), std::move(security)));
    core->m_delegate = std::move(delegate);
    // The service is made after the core because it needs a weak pointer to it, which exists only
    // once a shared_ptr owns the core. The weak pointer also avoids an ownership cycle between the
    // two.
    core->m_service = F2MonSvCoreService::create(std::move(requester), std::weak_ptr<F2MonSvCoreServiceDelegate>(core));
    return core;
}

F2MonSvCore::F2MonSvCore(F2MarketViewDataMaker maker, std::string componentID, std::optional<std::string> security)
    : m_maker(std::move(maker)), m_componentID(std::move(componentID)), m_security(std::move(security)) {}

F2MonSvCore::~F2MonSvCore() = default;

// Reading replies.

std::vector<F2MonSvTreeNode::Node> F2MonSvCore::processLayouts(const Value& list) {
    // Each top-level entry stands alone: one that cannot be read is skipped and the others are
    // kept. Anything but an array gives an empty list.
    std::vector<F2MonSvTreeNode::Node> out;
    if (const Value::Array* entries = list.arrayPtr()) {
        for (const Value& entry : *entries) {
            if (auto node = readLayoutNode(entry, 0)) out.push_back(std::move(*node));
        }
    }
    return out;
}

std::vector<F2MonSvTreeNode::Node> F2MonSvCore::processGrids(const Value& list) {
    std::vector<F2MonSvTreeNode::Node> out;
    if (const Value::Array* entries = list.arrayPtr()) {
        for (const Value& entry : *entries) {
            if (auto node = readGridNode(entry, 0)) out.push_back(std::move(*node));
        }
    }
    return out;
}

// Only layoutId is required. Missing grids, options or initial grid ids leave their lists empty,
// and entries of the wrong type are skipped one by one.
std::optional<LayoutDetails> F2MonSvCore::processLayoutDetails(const Value& json) {
    const std::string* id = json["layoutId"].string();
    if (id == nullptr) return std::nullopt;
    LayoutDetails details;
    details.layoutID = *id;
    details.grids = processGrids(json["grids"]);
    if (const Value::Array* options = json["optionList"]["options"].arrayPtr()) {
        for (const Value& option : *options) {
            if (option.isDictionary()) details.options.push_back(F2MonSvOption::fromJSON(option));
        }
    }
    if (const Value::Array* ids = json["initialGridIds"].arrayPtr()) {
        for (const Value& gridID : *ids) {
            if (const std::string* text = gridID.string()) details.initialGridIDs.push_back(*text);
        }
    }
    return details;
}

// Only gridId is required. A grid without view data still counts as a grid, so callers must expect
// viewData to be null.
std::optional<GridDetails> F2MonSvCore::processGridDetails(const Value& json, const F2MarketViewDataMaker& maker) {
    const std::string* id = json["gridId"].string();
    if (id == nullptr) return std::nullopt;
    GridDetails details;
    details.gridID = *id;
    details.subscriptionID = json["subscriptionID"].stringValue();
    const double refresh = json["autoRefreshTime"].doubleValue();
    // The range check comes before the cast because converting a double that does not fit an int32
    // is undefined. 30.9 becomes 30, and 0.5 becomes 0; a negative value, NaN, or 31,536,000 and
    // above also gives 0.
    details.autoRefreshTime = refresh > 0 && refresh < 86400.0 * 365 ? static_cast<std::int32_t>(refresh) : 0;
    if (const Value* viewData = json["gridData"].find("viewData"); viewData && maker) {
        // The view data is copied into its own shared Value, so the result does not depend on the
        // reply staying alive.
        details.viewData = maker(std::make_shared<const Value>(*viewData), 0, 0, 4);
    }
    return details;
}

// Unreadable grids are left out, so the first element is the first readable grid, not necessarily
// the first one in the reply.
std::vector<std::shared_ptr<const GridDetails>> F2MonSvCore::processInitialGrids(const Value& layoutDetails) const {
    std::vector<std::shared_ptr<const GridDetails>> out;
    if (const Value::Array* grids = layoutDetails["initialGrids"].arrayPtr()) {
        for (const Value& grid : *grids) {
            if (auto details = processGridDetails(grid, m_maker)) out.push_back(std::make_shared<const GridDetails>(std::move(*details)));
        }
    }
    return out;
}

// Requests (main thread).

void F2MonSvCore::requestLayouts() {
    // Emptied when the request is made, not when the answer comes, so gridDataWithGridID finds
    // nothing in between.
    clearCachedGrids();
    m_service->requestLayoutsForComponent(m_componentID, security());
}

void F2MonSvCore::requestLayoutDetails(const std::string& layoutID) {
    clearCachedGrids();
    {
        std::lock_guard guard(coreMutex_);
        // Recorded before the request goes out, so that even an immediate answer is compared with
        // the new id. The lock ends before the service call because the answer handlers take
        // coreMutex_ themselves.
        m_requestedLayoutID = layoutID;
        // An unset grid id switches off the grid id check in didGetGridDetailsReponse until the
        // next requestGrid.
        m_requestedGridID.reset();
    }
    m_service->requestLayoutDetails(layoutID, m_componentID, security());
}

void F2MonSvCore::requestGrid(const std::string& gridID, const std::vector<F2MonSvOption>& options, bool force) {
    std::optional<std::string> layoutID;
    {
        std::lock_guard guard(coreMutex_);
        m_requestedGridID = gridID;
        // The layout current at this moment is remembered with the request, so an answer for a
        // different layout can be told apart later. Without a current layout the service gets an
        // empty layout id.
        if (m_currentLayout) layoutID = m_currentLayout->layoutID;
        m_requestedGridLayoutID = layoutID;
    }
    m_service->requestGridDetails(gridID, std::nullopt, m_componentID, layoutID.value_or(""), options, security(), !force);
}

// Answers (the requester's thread).

void F2MonSvCore::didGetLayoutsReponse(const Value& response, const std::string&, platform::Date requestDate) {
    // Tells the first layouts answer from later ones. Only the first makes the initial layout
    // current; when a stored answer is followed by a live one, the second renews the component
    // details but leaves the layout in use alone.
    bool hadDetails = false;
    {
        std::lock_guard guard(coreMutex_);
        hadDetails = m_componentDetails != nullptr;
    }
    const Value& initial = response["initialLayout"];
    auto layout = processLayoutDetails(initial);
    // An initial layout without an id fails the whole answer. This comes before any member is
    // changed, so earlier details stay in force.
    if (!layout) {
        didNotGetLayoutsResponse();
        return;
    }
    auto component = std::make_shared<ComponentDetails>();
    if (const Value* defs = response.find("optionDefList")) component->optionDefs = F2MonSvOptionDefList::listWithJSON(*defs);
    component->layouts = processLayouts(response["layouts"]);
    component->initialLayoutID = response["initialLayoutId"].stringValue();
    const auto grids = processInitialGrids(initial);
    auto initialLayout = std::make_shared<const LayoutDetails>(std::move(*layout));
    // The cache is filled before the delegate hears of the answer, so a lookup made from its
    // callback can find these grids.
    addGridToCache(grids, initialLayout->layoutID, initialLayout->options, true);

    std::optional<std::string> gridName;
    {
        std::lock_guard guard(coreMutex_);
        // Has to precede gridNameLocked, which searches the current layout. If an older layout
        // stays current, a grid that is not in it gets no name.
        if (!hadDetails) m_currentLayout = initialLayout;
        m_componentDetails = std::move(component);
        if (!grids.empty()) gridName = gridNameLocked(grids.front()->gridID);
    }
    // The first readable initial grid is the one handed over. With none, the delegate is still
    // called, with null data and no grid id.
    std::shared_ptr<F2MarketViewData> data = grids.empty() ? nullptr : grids.front()->viewData;
    std::optional<std::string> gridID = grids.empty() ? std::nullopt : std::optional<std::string>(grids.front()->gridID);
    onMain([data, gridID, gridName, options = initialLayout->options, requestDate](F2MonSvCoreDelegate& delegate) {
        delegate.didGetLayoutsWithGridData(data, gridID, gridName, options, requestDate);
    });
}

void F2MonSvCore::didGetLayoutDetailsResponse(const Value& response, const std::string& layoutID, platform::Date requestDate) {
    std::optional<std::string> requested;
    {
        std::lock_guard guard(coreMutex_);
        requested = m_requestedLayoutID;
    }
    // Only the layout asked for last is accepted: after requests for A and then B, a late answer
    // for A is dropped here. If no layout was ever requested, the check lets the answer through.
    if (requested && *requested != layoutID) {
        KXLOG_INFO(kCoreLogCategory, "Ignored unexpected layoutDetailsResponse, expected %@ and got %'@", requested->c_str(),
                   layoutID.c_str());
        return;
    }
    const Value& json = response["layoutDetails"];
    auto layout = processLayoutDetails(json);
    if (!layout) {
        didNotGetLayoutDetailsResponse();
        return;
    }
    const auto grids = processInitialGrids(json);
    auto newLayout = std::make_shared<const LayoutDetails>(std::move(*layout));
    // Filed under the id the request was made for, while gridDataWithGridID searches with the id
    // read from the reply; a hit needs the two to be equal.
    addGridToCache(grids, layoutID, newLayout->options, true);
    std::optional<std::string> gridName;
    {
        std::lock_guard guard(coreMutex_);
        // Replaces the current layout each time, unlike the layouts answer, since this layout was
        // asked for by id.
        m_currentLayout = newLayout;
        if (!grids.empty()) gridName = gridNameLocked(grids.front()->gridID);
    }
    std::shared_ptr<F2MarketViewData> data = grids.empty() ? nullptr : grids.front()->viewData;
    std::optional<std::string> gridID = grids.empty() ? std::nullopt : std::optional<std::string>(grids.front()->gridID);
    onMain([data, gridID, gridName, options = newLayout->options, requestDate](F2MonSvCoreDelegate& delegate) {
        delegate.didGetLayoutDetailsWithGridData(data, gridID, gridName, options, requestDate);
    });
}

void F2MonSvCore::didGetGridDetailsReponse(const Value& response, const std::string& gridID, const std::string& layoutID,
                                           const std::vector<F2MonSvOption>& options, platform::Date requestDate) {
    {
        std::lock_guard guard(coreMutex_);
        // The checks share one lock so that they judge a single state. The first compares with the
        // layout remembered by requestGrid.
        if (m_requestedGridLayoutID && *m_requestedGridLayoutID != layoutID) {
            KXLOG_INFO(kCoreLogCategory, "gridDetailsResponse has wrong layoutID expected %@ and got %'@",
                       m_requestedGridLayoutID->c_str(), layoutID.c_str());
            return;
        }
        const std::string current = m_currentLayout ? m_currentLayout->layoutID : std::string("(null)");
        // Catches a layout change made while the grid was on its way. If a grid was requested
        // under A and B has since become current, an answer for A passes the check above but stops
        // here.
        if (!m_currentLayout || m_currentLayout->layoutID != layoutID) {
            KXLOG_INFO(kCoreLogCategory, "gridDetailsResponse has wrong layoutID expected %@ and got %'@", current.c_str(),
                       layoutID.c_str());
            return;
        }
        if (m_requestedGridID && *m_requestedGridID != gridID) {
            KXLOG_INFO(kCoreLogCategory, "gridDetailsResponse has wrong gridID, expected %@ and got %'@",
                       m_requestedGridID->c_str(), gridID.c_str());
            return;
        }
    }
    // The reply may hold several grids. All readable ones are cached, but only the one with the
    // requested id is delivered.
    std::vector<std::shared_ptr<const GridDetails>> grids;
    std::shared_ptr<const GridDetails> match;
    if (const Value::Array* entries = response["gridDetails"].arrayPtr()) {
        for (const Value& entry : *entries) {
            if (auto details = processGridDetails(entry, m_maker)) {
                auto grid = std::make_shared<const GridDetails>(std::move(*details));
                if (grid->gridID == gridID) match = grid;
                grids.push_back(std::move(grid));
            }
        }
    }
    // Merges into the cache instead of clearing it, so grids fetched earlier with other options
    // stay available. It runs before the check for a match, which keeps the other grids of the
    // reply even when the requested one is missing.
    addGridToCache(grids, layoutID, options, false);
    if (!match) {
        KXLOG_INFO(kCoreLogCategory, "could not parse gridDetailsResponse");
        didNotGetGridDetailsResponse(gridID);
        return;
    }
    std::optional<std::string> gridName;
    {
        // Taken anew because parsing ran without the lock. The layout may have changed meanwhile,
        // in which case the name can be absent.
        std::lock_guard guard(coreMutex_);
        gridName = gridNameLocked(gridID);
    }
    // Everything is captured by value, since the call runs later on the main queue, when the
    // references passed to this method may no longer be valid.
    onMain([data = match->viewData, gridID, gridName, options, requestDate](F2MonSvCoreDelegate& delegate) {
        delegate.didGetGridData(data, gridID, gridName, options, requestDate);
    });
}

void F2MonSvCore::didNotGetLayoutsResponse() {
    onMain([](F2MonSvCoreDelegate& delegate) { delegate.didNotGetLayouts(); });
}

void F2MonSvCore::didNotGetLayoutDetailsResponse() {
    onMain([](F2MonSvCoreDelegate& delegate) { delegate.didNotGetLayoutDetails(); });
}

void F2MonSvCore::didNotGetGridDetailsResponse(const std::string& gridID) {
    onMain([gridID](F2MonSvCoreDelegate& delegate) { delegate.didNotGetGridData(gridID); });
}

void F2MonSvCore::didEncounterError(const std::string& message, int failCode) {
    // These two codes pass without a log line. Other errors are only logged; the delegate learns
    // of failures through the didNotGet methods.
    if (failCode == F2DataRequester::FailCodeTransport || failCode == F2DataRequester::FailCodeNoOfflineData) return;
    KXLOG_WARN(kCoreLogCategory, "Error: %@", message.c_str());
}

// Carries each delegate call to the main queue. The core is held weakly, so a queued call does not
// prolong its life and does nothing once it is gone. The delegate is looked up when the call runs,
// so a change made by setDelegate in the meantime counts. It is called without coreMutex_ held,
// which lets it use the getters.
void F2MonSvCore::onMain(std::function<void(F2MonSvCoreDelegate&)> call) {
    std::weak_ptr<F2MonSvCore> weakSelf = weak_from_this();
    platform::dispatch::Queue::main()->async([weakSelf, call = std::move(call)] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto target = self->delegate()) call(*target);
    });
}

// The cache.

void F2MonSvCore::addGridToCache(const std::vector<std::shared_ptr<const GridDetails>>& grids,
                                 const std::optional<std::string>& layoutID, const std::vector<F2MonSvOption>& options,
                                 bool clearCache) {
    // An empty list returns before the clearing step, so clearCache has no effect without at least
    // one grid.
    if (!layoutID || grids.empty()) return;
    std::lock_guard guard(cacheMutex_);
    if (clearCache) m_cachedGrids.clear();
    for (const auto& grid : grids) {
        // After a clear there is nothing old to replace, so the search is skipped. Two grids with
        // the same id in one such list would both be stored, and lookups would return the first.
        if (!clearCache) {
            bool replaced = false;
            for (CachedGridDetails& entry : m_cachedGrids) {
                // Grid, layout and options together form the key, so the same grid with different
                // options takes a separate entry.
                if (entry.grid->gridID == grid->gridID && entry.layoutID == *layoutID &&
                    F2MonSvOption::optionListsEqual(entry.options, options)) {
                    // Replaced in place: the entry keeps its position, and fresh data does not
                    // delay its eviction.
                    entry.grid = grid;
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        // Entries are appended, so the front is the one stored longest ago; reading an entry does
        // not protect it. The size is checked for each grid, so a list longer than the limit keeps
        // only its last grids.
        if (m_cachedGrids.size() >= kMaximumCachedGrids) m_cachedGrids.erase(m_cachedGrids.begin());
        m_cachedGrids.push_back(CachedGridDetails{*layoutID, options, grid});
    }
}

// Matches the same three-part key as addGridToCache; the two comparisons must stay alike, or
// stored grids would not be found. A miss gives null.
std::shared_ptr<const GridDetails> F2MonSvCore::gridFromCacheWithGridID(const std::string& gridID, const std::string& layoutID,
                                                                        const std::vector<F2MonSvOption>& options) const {
    std::lock_guard guard(cacheMutex_);
    for (const CachedGridDetails& entry : m_cachedGrids) {
        if (entry.grid->gridID == gridID && entry.layoutID == layoutID && F2MonSvOption::optionListsEqual(entry.options, options)) {
            return entry.grid;
        }
    }
    return nullptr;
}

void F2MonSvCore::clearCachedGrids() {
    std::lock_guard guard(cacheMutex_);
    m_cachedGrids.clear();
}

std::vector<CachedGridDetails> F2MonSvCore::cachedGrids() const {
    // Returns a copy, so the caller can walk it while answers change the cache.
    std::lock_guard guard(cacheMutex_);
    return m_cachedGrids;
}

// Lookups (main thread).

std::shared_ptr<F2MarketViewData> F2MonSvCore::gridDataWithGridID(const std::string& gridID,
                                                                  const std::vector<F2MonSvOption>& options) const {
    // currentLayoutID releases coreMutex_ before the cache lock is taken. Keep the two apart, so
    // that no lock order between them is needed.
    auto layoutID = currentLayoutID();
    if (!layoutID) return nullptr;
    auto grid = gridFromCacheWithGridID(gridID, *layoutID, options);
    // Null can mean a grid that is not cached or a cached grid that came without view data.
    return grid ? grid->viewData : nullptr;
}

// The caller must already hold coreMutex_. It takes no lock itself, so that the answer handlers
// can set the layout and look up the name in one step.
std::optional<std::string> F2MonSvCore::gridNameLocked(const std::string& gridID) const {
    if (!m_currentLayout) return std::nullopt;
    return nodeName(gridID, m_currentLayout->grids);
}

std::optional<std::string> F2MonSvCore::gridNameForID(const std::string& gridID) const {
    std::lock_guard guard(coreMutex_);
    return gridNameLocked(gridID);
}

// Valid means present in the current layout's grid tree, so the answer for one id can change with
// the layout.
bool F2MonSvCore::isValidGridID(const std::string& gridID) const { return gridNameForID(gridID).has_value(); }

std::optional<std::string> F2MonSvCore::layoutNameForID(const std::string& layoutID) const {
    std::lock_guard guard(coreMutex_);
    // Searches the component's whole layout tree, not just the current layout, so a layout can be
    // checked before it is requested.
    if (!m_componentDetails) return std::nullopt;
    return nodeName(layoutID, m_componentDetails->layouts);
}

bool F2MonSvCore::isValidLayoutID(const std::string& layoutID) const { return layoutNameForID(layoutID).has_value(); }

bool F2MonSvCore::hasLayouts() const {
    std::lock_guard guard(coreMutex_);
    // Turns true with the first readable layouts answer and stays so, as later failures do not
    // reset the details.
    return m_componentDetails != nullptr;
}

std::vector<F2MonSvTreeNode::Node> F2MonSvCore::layouts() const {
    std::lock_guard guard(coreMutex_);
    // The list is copied under the lock, so it stays usable after a new answer replaces the
    // details.
    return m_componentDetails ? m_componentDetails->layouts : std::vector<F2MonSvTreeNode::Node>{};
}

std::optional<std::string> F2MonSvCore::initialLayoutID() const {
    std::lock_guard guard(coreMutex_);
    if (!m_componentDetails) return std::nullopt;
    return m_componentDetails->initialLayoutID;
}

std::shared_ptr<const F2MonSvOptionDefList> F2MonSvCore::optionDefs() const {
    std::lock_guard guard(coreMutex_);
    // Null both before the first layouts answer and when that answer carried no option
    // definitions.
    return m_componentDetails ? m_componentDetails->optionDefs : nullptr;
}

std::vector<F2MonSvTreeNode::Node> F2MonSvCore::grids() const {
    std::lock_guard guard(coreMutex_);
    return m_currentLayout ? m_currentLayout->grids : std::vector<F2MonSvTreeNode::Node>{};
}

std::optional<std::string> F2MonSvCore::currentLayoutID() const {
    std::lock_guard guard(coreMutex_);
    if (!m_currentLayout) return std::nullopt;
    return m_currentLayout->layoutID;
}

std::vector<std::string> F2MonSvCore::initialGridIDs() const {
    std::lock_guard guard(coreMutex_);
    // These are the ids the layout names, which need not match the grids that arrived with it or
    // are cached.
    return m_currentLayout ? m_currentLayout->initialGridIDs : std::vector<std::string>{};
}

std::vector<F2MonSvOption> F2MonSvCore::currentLayoutOptions() const {
    std::lock_guard guard(coreMutex_);
    return m_currentLayout ? m_currentLayout->options : std::vector<F2MonSvOption>{};
}

std::optional<std::string> F2MonSvCore::security() const {
    std::lock_guard guard(coreMutex_);
    return m_security;
}

void F2MonSvCore::setSecurity(std::optional<std::string> security) {
    // Affects later requests only: nothing is sent here, and the cached grids and current layout
    // stay as they are.
    std::lock_guard guard(coreMutex_);
    m_security = std::move(security);
}

std::shared_ptr<F2MonSvCoreDelegate> F2MonSvCore::delegate() const {
    std::lock_guard guard(coreMutex_);
    // Returns a strong reference, so the delegate cannot vanish during the call made with it; null
    // once it has been released.
    return m_delegate.lock();
}

void F2MonSvCore::setDelegate(std::weak_ptr<F2MonSvCoreDelegate> delegate) {
    std::lock_guard guard(coreMutex_);
    m_delegate = std::move(delegate);
}
