#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/tables/screens/F2TableViewController.h"

class F2ListItem;
class F2NewsApp;
class F2TransactionRequest;

// "News Search": the default sort of ticker-list searches, one of the list service's sort items
// (fetched when the screen shows, "Same as Source" until then), kept by the News app.
class F2NewsSearchSettingsViewController : public F2TableViewController {
public:
    static constexpr const char* kTitle = "News Search";
    static constexpr const char* kSectionTitle = "Default Ticker List Sort";
    // A request that never answers stops blocking later fetches after this long.
    static constexpr double kRequestTimeoutSeconds = 60;

    static std::shared_ptr<F2NewsSearchSettingsViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2NewsSearchSettingsViewController(const std::shared_ptr<F2UserContext>& userContext);

    const std::vector<std::shared_ptr<F2ListItem>>& sortItems() const { return m_sortItems; }
    bool requestInFlight() const;
    std::uint64_t requestNumber() const { return m_requestNumber; }
    void requestItemsIfNeeded();
    void receivedSortItems(std::uint64_t request, const std::vector<std::shared_ptr<F2ListItem>>& items);
    void updateContent();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void transportRunningStateDidStart() override;

private:
    std::vector<std::shared_ptr<F2ListItem>> m_sortItems;
    std::shared_ptr<F2TransactionRequest> m_sortRequest;
    std::uint64_t m_requestNumber = 0;  // the remembered request (its answers alone count)
    std::optional<platform::Date> m_requestStarted;
    std::weak_ptr<F2NewsApp> m_newsApp;
};
