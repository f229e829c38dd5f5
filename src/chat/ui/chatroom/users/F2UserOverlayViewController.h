#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class ChatRoomUser;
class F2TableView;

// A room's participants by presence: "ONLINE" (online, mobile), "IDLE", "AWAY", "OFFLINE" and
// "UNKNOWN" (none, private, anything else), each titled with its size; only participants the
// presence service knows are listed, so nothing shows before the first report. A tap opens the
// participant's contact card. Presence follows the rows visible once a scroll comes to rest.
// The table is the screen's until another object becomes its delegate or data source: from then
// on the screen lets it go and neither reloads nor clears it. Main thread.
class F2UserOverlayViewController : public F2ViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public F2PeoplePresenceSubscriber {
public:
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 22;
    static constexpr double kRedrawDelay = 0.1;
    static constexpr std::array<const char*, 5> kSectionTitles{"ONLINE", "IDLE", "AWAY", "OFFLINE", "UNKNOWN"};

    F2UserOverlayViewController(std::vector<std::shared_ptr<const ChatRoomUser>> contacts, const std::shared_ptr<F2UserContext>& userContext);
    ~F2UserOverlayViewController() override;

    // Null once another object has taken the table.
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::vector<std::vector<std::size_t>>& sectionArrays() const { return sections_; }
    // "%@ (%i)" of a section list: its title, a blank and its size in brackets.
    std::string sectionTitle(std::size_t list) const;
    // The section a presence status belongs to.
    static std::size_t sectionForStatus(int status);
    void setupOnlineTabSections();
    void refreshUserPresenceList();
    void startMonitoring() { refreshUserPresenceList(); }
    void stopMonitoring();
    // A burst of changes gives one reload, kRedrawDelay later.
    void dataUpdated() { timedRedraw(); }
    void reloadTable();
    // The participant of a table row, through the shown sections.
    std::size_t trueIndexForIndexPath(const platform::ui::IndexPath& indexPath) const;
    std::shared_ptr<const ChatRoomUser> findContactAt(std::size_t index) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    // Rows are editable only while the table is in editing mode.
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

private:
    const std::vector<std::size_t>* shownSection(std::size_t section) const;
    void timedRedraw();
    void forgetTable();

    std::vector<std::shared_ptr<const ChatRoomUser>> contacts_;
    std::shared_ptr<F2TableView> tableView_;
    std::optional<platform::KeyValueObservation> watchDelegate_, watchDataSource_;
    PresenceMap presence_;
    std::vector<std::vector<std::size_t>> sections_ = std::vector<std::vector<std::size_t>>(5);
    unsigned long redrawGeneration_ = 0;
};
