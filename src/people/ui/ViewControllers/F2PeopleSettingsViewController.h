/*
 * Declares a settings screen that is both the table's source of rows and the delegate of the data
 * service that fills them. Replies add to m_ringEntries, the table methods read from it, and two
 * parallel lists of queries mark which replies still count.
 */
#pragma once

#include <memory>
#include <vector>

#include "src/people/API/Ring/F2RingDataServiceDelegate.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "src/settings/screens/F2SettingsViewControllerBase.h"

class F2RingDataService;

// "People Settings": one forwarding entry per extension of the user (the defaults' selected
// extension first, the others as their replies arrive); a tap opens the extension's destinations.
// `refresh` starts over; replies of an earlier round are dropped, so no extension is listed twice.
class F2PeopleSettingsViewController : public F2SettingsViewControllerBase, public F2RingDataServiceDelegate {
public:
    // Use this to get a working screen: it creates the data service and starts the first round.
    static std::shared_ptr<F2PeopleSettingsViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    // On its own this leaves m_dataService null, so load registers a query but sends nothing.
    explicit F2PeopleSettingsViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2PeopleSettingsViewController() override;

    const std::vector<F2RingEntry>& ringEntries() const { return m_ringEntries; }
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override { (void)tableView; return 1; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void didGetDefaultsForQuery(const F2RingGetDefaultsQuery& query, const List& fromList, const List& toList) override;
    void failedToGetDefaultsForQuery(const F2RingGetDefaultsQuery& query, const platform::Error& error) override;
    void didGetForExtnForQuery(const F2RingGetForExtnQuery& query, const List& toList) override;
    void failedToGetForExtnForQuery(const F2RingGetForExtnQuery& query, const platform::Error& error) override;

private:
    void load();
    void reload();
    bool isCurrentRound(const void* query) const;

    // The service is given a weak pointer to this screen, so owning it here makes no ownership
    // cycle.
    std::shared_ptr<F2RingDataService> m_dataService;
    std::vector<F2RingEntry> m_ringEntries;
    std::vector<const void*> m_roundQueries;  // the queries of the current round
    // Owns the queries listed in m_roundQueries, so that their addresses stay unique during the
    // round. A shared_ptr to const void still destroys the object as its real type, which lets
    // both query types be held here. Clear and extend the two lists together.
    std::vector<std::shared_ptr<const void>> m_roundHolds;
};
