/*
 * Keeps two lists of news searches, the user's own and the terminal's, and fills one browse group
 * from each. Changes to the user's list pass through updateStorage, which writes the whole list as
 * one text and then refreshes the groups; updateFromStorage goes the other way and replaces the
 * list from that text. The terminal's list comes from a finished fetch and is not written to the
 * store. Store updates, node refreshes and transport starts lead to a reload, the last two also to
 * a new fetch unless one is in flight. Use create, since the constructor registers no observers.
 */
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/API/F2NewsTerminalSavedSearchRequest.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

constexpr const char* kSavedSearchesMember = "savedSearches";

}  // namespace

std::shared_ptr<F2NewsSavedSearchManager> F2NewsSavedSearchManager::create(Collaborators collaborators) {
    // Observing needs a shared pointer to the manager, and none can be had while the constructor
    // runs. That is why start is a separate step after make_shared.
    auto manager = std::make_shared<F2NewsSavedSearchManager>(std::move(collaborators));
    manager->start();
    return manager;
}

F2NewsSavedSearchManager::F2NewsSavedSearchManager(Collaborators collaborators) : collaborators_(std::move(collaborators)) {
    // Both groups are settled here, so the rest of the class uses them without a null check. A
    // group handed in belongs to others as well and can outlive the manager.
    savedSearchesNode_ = collaborators_.savedSearchesNode ? collaborators_.savedSearchesNode
                                                         : F2NewsNodeGroup::nodeWithTitle(std::string("Saved Searches"));
    terminalSavedSearchesNode_ = collaborators_.terminalSavedSearchesNode
                                     ? collaborators_.terminalSavedSearchesNode
                                     : F2NewsNodeGroup::nodeWithTitle(std::string("Terminal Saved Searches"));
}

// The observers go in before the first load, so a store change that follows the load is reported
// too. Off the main thread the load is only queued, and create can return before the list is
// filled.
void F2NewsSavedSearchManager::start() {
    auto self = std::static_pointer_cast<F2NewsSavedSearchManager>(shared_from_this());
    if (auto transport = collaborators_.transport.lock()) transport->addStateObserver(self);
    savedSearchesNode_->addObserver(self);
    terminalSavedSearchesNode_->addObserver(self);
    if (const auto& store = collaborators_.keyValueStore) {
        store->setContextToBeServerSynced(kContext, true);
        store->addObserver(self, kContext);
    }
    updateFromStorage();
    requestTerminalSavedSearches();
}

// The nodes are given the raw pointer because a shared one can no longer be made during
// destruction. Steps queued by handedToMain own the manager, so none of them can still be waiting
// here.
F2NewsSavedSearchManager::~F2NewsSavedSearchManager() {
    if (terminalFetch_) terminalFetch_->cancel();
    savedSearchesNode_->removeObserver(this);
    terminalSavedSearchesNode_->removeObserver(this);
    // The store and the transport hold their observers weakly: an expired entry is skipped.
}

bool F2NewsSavedSearchManager::savedSearchExists(const F2NewsSavedSearch& savedSearch) const {
    return std::any_of(savedSearches_.begin(), savedSearches_.end(),
                       [&](const auto& listed) { return listed->isEqualToSavedSearch(savedSearch); });
}

// Compares names exactly, case included. The add methods do not consult it, so a caller that wants
// distinct names has to ask first.
bool F2NewsSavedSearchManager::savedSearchExistsWithName(const std::string& name) const {
    return std::any_of(savedSearches_.begin(), savedSearches_.end(), [&](const auto& listed) { return listed->name() == name; });
}

void F2NewsSavedSearchManager::addSavedSearch(const std::shared_ptr<F2NewsSavedSearch>& savedSearch) {
    // Leaving here also skips updateStorage, so a null or an already listed search touches neither
    // the store nor the nodes.
    if (!savedSearch || savedSearchExists(*savedSearch)) return;
    savedSearches_.push_back(savedSearch->copy());
    updateStorage();
}

void F2NewsSavedSearchManager::addSavedSearches(const SavedSearches& savedSearches) {
    // Each check sees the entries appended before it, so duplicates within the batch collapse as
    // well: A, A and a null added to an empty list leave one A. Storing after the loop makes one
    // write for the whole batch.
    for (const auto& saved : savedSearches)
        if (saved && !savedSearchExists(*saved)) savedSearches_.push_back(saved->copy());
    updateStorage();
}

void F2NewsSavedSearchManager::removeSavedSearch(const F2NewsSavedSearch& savedSearch) {
    if (!savedSearchExists(savedSearch)) return;
    // Drops every equal entry, not just the first. The check above has already returned if there
    // is none, so a miss does not write the store.
    std::erase_if(savedSearches_, [&](const auto& listed) { return listed->isEqualToSavedSearch(savedSearch); });
    updateStorage();
}

void F2NewsSavedSearchManager::removeSavedSearchWithQuery(const platform::Value& query) {
    // The search found is a copy, so the reference passed on stays valid while the list entry it
    // was made from is erased.
    if (auto found = savedSearchForQuery(query)) removeSavedSearch(*found);
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSavedSearchManager::savedSearchForParameters(const F2NewsSearchParameters& parameters) const {
    return savedSearchForQuery(parameters.dictionary());
}

std::shared_ptr<F2NewsSavedSearch> F2NewsSavedSearchManager::savedSearchForQuery(const platform::Value& query) const {
    // Compares the query forms, not the fields, so whatever dictionary() leaves out does not
    // matter. A search with the rating "Any" matches a query made without a rating. Entries
    // without parameters cannot match.
    for (const auto& listed : savedSearches_)
        if (listed->searchParameters() && listed->searchParameters()->dictionary() == query) return listed->copy();
    return nullptr;
}

std::string F2NewsSavedSearchManager::encodeSavedSearches(const SavedSearches& savedSearches) {
    platform::Value::Array archives;
    for (const auto& saved : savedSearches)
        if (saved) archives.push_back(saved->archive());
    // The keyed archive of the whole list as XML text: the form every installation of the user
    // reads from the synced context.
    return F2Utils::encodedStringFromObject(platform::Value(std::move(archives)));
}

std::optional<F2NewsSavedSearchManager::SavedSearches> F2NewsSavedSearchManager::decodeSavedSearches(const std::string& text) {
    const auto archives = F2Utils::objectFromEncodedString(text);
    // An empty array is a proper stored value and gives an empty list. None is kept for text that
    // does not decode to an array, and updateFromStorage then leaves the current list as it is.
    if (!archives || !archives->isArray()) return std::nullopt;
    SavedSearches savedSearches;
    for (const auto& archive : *archives->arrayPtr()) {
        auto saved = F2NewsSavedSearch::fromArchive(archive);
        // An entry of another archive version reads without parameters: listed, it would be an
        // untitled browse node and widget that open no search, and no query removes it again.
        if (saved->searchParameters()) savedSearches.push_back(std::move(saved));
    }
    return savedSearches;
}

// Meant as the first line of a step: `if (handedToMain(&step)) return;`. Off the main thread it
// queues the same step and returns true; when the queue runs it, this returns false and the body
// goes ahead. A step takes no arguments, so it works with the lists as they are when it runs, not
// when it was asked for.
bool F2NewsSavedSearchManager::handedToMain(void (F2NewsSavedSearchManager::*step)()) {
    if (platform::isMainThread()) return false;
    // The lists, the store's copy and the browse nodes are only touched on the main thread. Held
    // until the step has run: a manager made only to add searches must not lose its write.
    auto self = std::static_pointer_cast<F2NewsSavedSearchManager>(shared_from_this());
    platform::dispatch::Queue::main()->async([self, step] { (self.get()->*step)(); });
    return true;
}

void F2NewsSavedSearchManager::updateStorage() {
    if (handedToMain(&F2NewsSavedSearchManager::updateStorage)) return;
    // The key holds the whole list, so each write replaces all that was stored before. Without a
    // store the list still reaches the browse nodes.
    if (const auto& store = collaborators_.keyValueStore) store->setObject(platform::Value(encodeSavedSearches(savedSearches_)), kKey, kContext);
    updateNewsNodes();
}

void F2NewsSavedSearchManager::updateFromStorage() {
    if (handedToMain(&F2NewsSavedSearchManager::updateFromStorage)) return;
    const auto& store = collaborators_.keyValueStore;
    const auto stored = store ? store->objectForKey(kKey, kContext) : platform::Value();
    // Null means that nothing is stored, which is a valid empty list, unlike a value that is
    // present but does not read. A manager without a store takes this branch too.
    if (stored.isNull()) {
        savedSearches_.clear();
    } else if (auto decoded = stored.isString() ? decodeSavedSearches(stored.stringValue()) : std::nullopt) {
        savedSearches_ = std::move(*decoded);
    } else {
        // Taken as empty, the next add would overwrite every device's saved searches.
        KXLOG_WARN(KXConsoleCategory::NEWS, "Stored saved searches do not read; the list keeps its %zu searches",
                   savedSearches_.size());
    }
    updateNewsNodes();
}

void F2NewsSavedSearchManager::updateNewsNodes() {
    if (handedToMain(&F2NewsSavedSearchManager::updateNewsNodes)) return;
    const auto nodesOf = [](const SavedSearches& list) {
        std::vector<std::shared_ptr<F2NewsNode>> nodes;
        for (const auto& saved : list)
            nodes.push_back(F2NewsNodeArticleList::nodeWithTitle(saved->name(), saved->articleListId()));
        return nodes;
    };
    // Both groups are rebuilt in full whichever list changed, so child nodes obtained earlier are
    // not kept up to date.
    savedSearchesNode_->replaceChildNodesWith(nodesOf(savedSearches_));
    terminalSavedSearchesNode_->replaceChildNodesWith(nodesOf(terminalSavedSearches_));
}

bool F2NewsSavedSearchManager::terminalFetchInFlight() const {
    // All three must hold: a fetch exists, it is still pending, and it is younger than the
    // time-out. One begun at second 1000 counts as in flight at 1059 but no longer at 1060, even
    // if it is still pending.
    return terminalFetch_ && terminalFetch_->isPending() &&
           platform::Clock::now().secondsSince1970 - terminalFetchStarted_.secondsSince1970 < kTerminalFetchTimeoutSeconds;
}

std::variant<F2NewsSavedSearchManager::SavedSearches, std::string> F2NewsSavedSearchManager::terminalSavedSearchesFromReply(
    const platform::Value& reply) {
    // A wrong outer shape yields an error text and the caller keeps its old list. A wrong single
    // entry is just skipped, and an empty array is a valid reply that empties the terminal list.
    const auto* response = reply.isDictionary() ? reply.find("SavedSearchResponse") : nullptr;
    if (!response || !response->isDictionary()) return std::string("could not parse response: expected SavedSearchResponse dictionary");
    const auto* entries = response->find(kSavedSearchesMember);
    if (!entries || !entries->isArray()) return std::string("could not parse response: expected savedSearches array in response");
    SavedSearches savedSearches;
    for (const auto& entry : *entries->arrayPtr()) {
        const auto* name = entry.isDictionary() ? entry.find("name") : nullptr;
        if (!name || !name->isString()) continue;
        auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
        // The name doubles as the niCode, and with a niCode set dictionary() writes nothing but a
        // SUBJECT: list holding it.
        parameters->setNiCode(name->stringValue());
        auto saved = F2NewsSavedSearch::savedSearchWithParameters(std::move(parameters), name->stringValue());
        if (const auto* text = entry.find("description"); text && text->isString()) saved->setSearchDescription(text->stringValue());
        savedSearches.push_back(std::move(saved));
    }
    return savedSearches;
}

void F2NewsSavedSearchManager::requestTerminalSavedSearches() {
    if (terminalFetchInFlight() || !collaborators_.dataRequester) return;
    // A fetch that never answered frees the way after its time-out.
    if (terminalFetch_) terminalFetch_->cancel();
    std::weak_ptr<F2NewsSavedSearchManager> weak = std::static_pointer_cast<F2NewsSavedSearchManager>(shared_from_this());
    // The callbacks have to know which task they belong to, but the task exists only once run has
    // returned. They share this holder, which is filled afterwards. It is weak so that the
    // callbacks do not keep the task alive.
    auto holder = std::make_shared<std::weak_ptr<F2AsyncTask>>();
    terminalFetchStarted_ = platform::Clock::now();
    terminalFetch_ = F2NewsRequestCycle::run(
        collaborators_.dataRequester, std::make_shared<F2NewsTerminalSavedSearchRequest>(), true,
        [weak, holder](const platform::Value& reply, platform::Date, bool) {
            // The reply is parsed inside the callback, which uses no member of the manager. Just
            // the finished outcome is passed on to the main thread, where the lists may be
            // changed.
            auto parsed = terminalSavedSearchesFromReply(reply);
            TerminalFetchOutcome outcome;
            if (auto* list = std::get_if<SavedSearches>(&parsed)) outcome = std::move(*list);
            else outcome = F2NewsTerminalSavedSearchRequest::errorWithMessage(std::get<std::string>(parsed));
            F2NewsRequestCycle::onMain([weak, holder, outcome = std::move(outcome)] {
                if (auto self = weak.lock()) self->terminalFetchFinished(holder->lock(), outcome);
            });
        },
        [weak, holder](const std::string& message, int) {
            auto error = F2NewsTerminalSavedSearchRequest::errorWithMessage(message.empty() ? std::string("request failed") : message);
            F2NewsRequestCycle::onMain([weak, holder, error = std::move(error)] {
                if (auto self = weak.lock()) self->terminalFetchFinished(holder->lock(), error);
            });
        });
    *holder = terminalFetch_;
}

// Suppose fetch A times out and B replaces it: a late answer from A carries a task other than
// terminalFetch_ and is dropped, so it can neither overwrite B's list nor clear B. An error leaves
// the previous terminal list in place.
void F2NewsSavedSearchManager::terminalFetchFinished(const std::shared_ptr<F2AsyncTask>& task, const TerminalFetchOutcome& outcome) {
    if (!task || task != terminalFetch_) return;  // a reply to an earlier fetch
    terminalFetch_.reset();
    if (const auto* error = std::get_if<platform::Error>(&outcome)) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "Error occured while attempting to download terminal saved news searches. Error : %s",
                   error->description().c_str());
        return;
    }
    terminalSavedSearches_ = std::get<SavedSearches>(outcome);
    updateNewsNodes();
}

void F2NewsSavedSearchManager::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) {
    // The observer was registered for kContext alone, so the arguments are not examined and the
    // list is simply read again.
    updateFromStorage();
}

void F2NewsSavedSearchManager::nodeWillRefresh(F2NewsNode&) {
    requestTerminalSavedSearches();
    updateFromStorage();
}

// Forcing changes nothing here: a fetch in flight still holds back a new one.
void F2NewsSavedSearchManager::nodeWillRefreshForced(F2NewsNode& node) { nodeWillRefresh(node); }

void F2NewsSavedSearchManager::runningStateDidStart() {
    requestTerminalSavedSearches();
    updateFromStorage();
}
