#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/news/API/F2PrambleRequest.h"
#include "src/tables/screens/F2TableViewController.h"

class F2ListItem;
class F2NewsApp;
class F2TransactionRequest;
class F2TransactionResponse;

// "News Search": the default sort of ticker-list searches, one of the list service's sort items
// (fetched when the screen shows, "Same as Source" until then), kept by the News app.
class F2NewsSearchSettingsViewController : public F2TableViewController, public F2PrambleRequestDelegate {
public:
    static constexpr const char* kTitle = "News Search";
    static constexpr const char* kSectionTitle = "Default Ticker List Sort";
    // A request that never answers stops blocking later fetches after this long.
    static constexpr double kRequestTimeoutSeconds = 60;

    static std::shared_ptr<F2NewsSearchSettingsViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2NewsSearchSettingsViewController(const std::shared_ptr<F2UserContext>& userContext);

    const std::vector<std::shared_ptr<F2ListItem>>& sortItems() const { return m_sortItems; }
    bool requestInFlight() const;
    void requestItemsIfNeeded();
    // Counts only for the remembered request.
    void responseSortItems(const std::shared_ptr<F2TransactionResponse>& response,
                           const std::vector<std::shared_ptr<F2ListItem>>& items) override;
    void updateContent();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void transportRunningStateDidStart() override;

private:
    std::vector<std::shared_ptr<F2ListItem>> m_sortItems;
    std::shared_ptr<F2TransactionRequest> m_sortRequest;  // the remembered request (its answers alone count)
    bool m_startingRequest = false;  // a request that fails to start answers before it is returned
    std::optional<platform::Date> m_requestStarted;
    std::weak_ptr<F2NewsApp> m_newsApp;
};
