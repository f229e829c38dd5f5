#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageFolderList.h"

class F2MessageAccountObserver;
class F2MessageSelectionProtocol;
class F2MessageService;
class F2StatusView;
class F2VirtualList;

// The "MessageList" widget: a live list of one folder of the user's own or the primary shared
// mailbox, narrowed as its widget data says. Owner, folder list, folder, filter and list are
// resolved lazily in that order (a shared-mailbox widget waits for the primary shared account);
// list changes are applied 0.1 s after the last one, never while the person scrolls. A tapped
// message opens in a centred sheet over the home screen. Main thread only.
class F2MessageHeaderListWidgetController : public F2TableWidgetController, public F2VirtualListObserver {
public:
    static constexpr const char* kReuseIdentifier = "F2MessageHeaderListWidgetController";
    static constexpr double kPreferredHeight = 110;
    static constexpr double kBatchDelay = 0.1;
    static constexpr int kListLimit = 50;
    static constexpr const char* kFolderNotFound = "Folder not found";
    static constexpr const char* kNoMessages = "No messages";

    static std::shared_ptr<F2MessageHeaderListWidgetController> initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                                            const std::shared_ptr<F2UserContext>& userContext);
    F2MessageHeaderListWidgetController(const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageHeaderListWidgetController() override;

    // --- The lazy chain.
    std::optional<std::int32_t> owner();
    std::shared_ptr<F2MessageFolderList> folderList();
    F2MessageFolder::Ptr folder();
    F2MessageFilter::Ptr filter();
    std::shared_ptr<F2VirtualList> messageList();
    void setOwner(std::optional<std::int32_t> owner);
    void setFolder(F2MessageFolder::Ptr folder);

    // The text the status view shows ("Folder not found", "No messages"), none while hidden.
    std::optional<std::string> statusText() const;
    double cellLength() const { return widgetLayout() == 0 ? 100 : 200; }
    std::string description() const;

    // --- Widget hooks.
    void viewDidLoad() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    // --- Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;

    void listDidUpdate(F2MessageFolderList& list, const std::vector<std::optional<F2VirtualListUpdates>>& updates) override;

    void processUpdates();
    void adjustWindow();

private:
    void setFilter(F2MessageFilter::Ptr filter);
    void setMessageList(std::shared_ptr<F2VirtualList> list);
    void setScrolling(bool scrolling);
    void schedule(char& target, void (F2MessageHeaderListWidgetController::*operation)());
    void updateView();
    void updateWidgetSubtitle();
    void scrollByNumberOfCells(double cells, bool animated);
    std::shared_ptr<F2MessageService> messageService() const { return messageService_.lock(); }

    std::weak_ptr<F2MessageService> messageService_;
    std::optional<std::int32_t> owner_;
    std::weak_ptr<F2MessageFolderList> folderList_;
    // This widget's own watch of the primary shared mailbox (shared-mailbox widgets only).
    platform::KeyValueObservation primaryObservation_;
    F2MessageFolder::Ptr folder_;
    F2MessageFilter::Ptr filter_;
    std::shared_ptr<F2VirtualList> messageList_;
    std::shared_ptr<F2StatusView> statusView_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::weak_ptr<F2MessageSelectionProtocol> messageSelection_;
    // Where the content segue stores the reader's data source (the widget keeps it only weakly).
    std::shared_ptr<F2MessageSelectionProtocol> selectionSlot_;
    bool scrolling_ = false;
    std::vector<platform::KeyValueObservation> listObservations_;
    char processTarget_ = 0;
    char windowTarget_ = 0;
};
