#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2AsyncTask;
class F2DataRequester;
class F2KeyValueStore;
class F2NewsSavedSearch;
class F2NewsSearchParameters;
class TarvoTransport;

// The user's saved news searches: the local ones (stored in the server-synced key-value context
// "F2NewsSavedSearchManagerContext" under "SavedSearches", as the keyed archive of the list of
// their archives, XML text) and the terminal's (fetched from the news service on every transport start and browse
// refresh, kept in memory), each mirrored into its browse node. A stored value that does not read
// is logged and ignored: the list keeps what it had, and only the user's own change writes the
// store again. A terminal fetch that never answers frees the next one after 60 s. Main thread:
// storage and browse-node updates asked for elsewhere are handed to the main queue.
class F2NewsSavedSearchManager : public platform::Object,
                                 public F2KeyValueStoreDelegate,
                                 public F2NewsNodeObserver,
                                 public TarvoTransportStateRunningObserver {
public:
    static constexpr const char* kContext = "F2NewsSavedSearchManagerContext";
    static constexpr const char* kKey = "SavedSearches";
    static constexpr double kTerminalFetchTimeoutSeconds = 60;
    using SavedSearches = std::vector<std::shared_ptr<F2NewsSavedSearch>>;

    struct Collaborators {
        std::shared_ptr<F2KeyValueStore> keyValueStore = {};
        std::weak_ptr<TarvoTransport> transport = {};
        // None: no terminal fetch.
        std::shared_ptr<F2DataRequester> dataRequester = {};
        // The browse tree's groups (made here when none).
        std::shared_ptr<F2NewsNode> savedSearchesNode = {};
        std::shared_ptr<F2NewsNode> terminalSavedSearchesNode = {};
    };
    // Observes the transport, both nodes and the stored context, loads the stored list and starts
    // a terminal fetch.
    static std::shared_ptr<F2NewsSavedSearchManager> create(Collaborators collaborators);
    explicit F2NewsSavedSearchManager(Collaborators collaborators);
    ~F2NewsSavedSearchManager() override;

    const SavedSearches& savedSearches() const { return savedSearches_; }
    const SavedSearches& terminalSavedSearches() const { return terminalSavedSearches_; }
    bool savedSearchExists(const F2NewsSavedSearch& savedSearch) const;
    bool savedSearchExistsWithName(const std::string& name) const;
    // A copy is appended unless an equal one is listed; then the list is stored.
    void addSavedSearch(const std::shared_ptr<F2NewsSavedSearch>& savedSearch);
    // Copies of those not yet listed; the list is stored in any case.
    void addSavedSearches(const SavedSearches& savedSearches);
    void removeSavedSearch(const F2NewsSavedSearch& savedSearch);
    void removeSavedSearchWithQuery(const platform::Value& query);
    // A copy of the first listed search with these parameters, or none.
    std::shared_ptr<F2NewsSavedSearch> savedSearchForParameters(const F2NewsSearchParameters& parameters) const;
    std::shared_ptr<F2NewsSavedSearch> savedSearchForQuery(const platform::Value& query) const;
    void requestTerminalSavedSearches();
    bool terminalFetchInFlight() const;
    const std::shared_ptr<F2NewsNode>& savedSearchesNode() const { return savedSearchesNode_; }
    const std::shared_ptr<F2NewsNode>& terminalSavedSearchesNode() const { return terminalSavedSearchesNode_; }

    // The stored form and its reading (none: not such a text).
    static std::string encodeSavedSearches(const SavedSearches& savedSearches);
    static std::optional<SavedSearches> decodeSavedSearches(const std::string& text);
    // The terminal reply's entries as saved searches, or the reason it does not read.
    static std::variant<SavedSearches, std::string> terminalSavedSearchesFromReply(const platform::Value& reply);

    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    void nodeDidUpdate(F2NewsNode&) override {}
    void nodeWillRefresh(F2NewsNode& node) override;
    void nodeWillRefreshForced(F2NewsNode& node) override;
    void runningStateDidStart() override;

private:
    void start();
    void updateStorage();
    void updateFromStorage();
    void updateNewsNodes();
    using TerminalFetchOutcome = std::variant<SavedSearches, platform::Error>;
    // True when called off the main thread: `step` then runs on the main queue later.
    bool handedToMain(void (F2NewsSavedSearchManager::*step)());
    void terminalFetchFinished(const std::shared_ptr<F2AsyncTask>& task, const TerminalFetchOutcome& outcome);

    Collaborators collaborators_;
    std::shared_ptr<F2NewsNode> savedSearchesNode_;
    std::shared_ptr<F2NewsNode> terminalSavedSearchesNode_;
    SavedSearches savedSearches_;
    SavedSearches terminalSavedSearches_;
    std::shared_ptr<F2AsyncTask> terminalFetch_;
    platform::Date terminalFetchStarted_;
};
