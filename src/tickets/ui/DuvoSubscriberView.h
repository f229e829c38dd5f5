#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class DuvoSubscribersRequest;
class DuvoSubscribersResponse;
class F2TableView;
class TransactionManager;
class TransactionResult;
namespace platform::ui {
class ViewController;
}

// Told which user the contact picker chose.
class F2DuvoSubscriberContactDelegate {
public:
    virtual ~F2DuvoSubscriberContactDelegate() = default;
    virtual void contactViewController(platform::ui::ViewController& picker, std::int32_t uuid) = 0;
};

// The subscribers of one ticket: user number and name per row, removal by the delete gesture (one
// at a time), addition of the user the picker chose. Each change is answered with the new list,
// which replaces the one shown; a failure says so in an alert and leaves the list as it was. Main
// thread only; no reply reaches a view that is gone.
class DuvoSubscriberView : public platform::ui::View,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate,
                           public F2DuvoSubscriberContactDelegate {
public:
    static constexpr const char* kCellIdentifier = "SubscriberCell";

    // `manager` may be none (nothing is sent).
    static std::shared_ptr<DuvoSubscriberView> create(std::int32_t number, TransactionManager* manager);
    DuvoSubscriberView(std::int32_t number, TransactionManager* manager);
    ~DuvoSubscriberView() override;

    void refresh();
    void reload();
    // Numbers of 0 or less are ignored.
    void addSubscriber(std::int32_t uuid);
    // The picker chose: adds the user and closes the picker at once (the pad's popover, else back
    // to the list).
    void contactViewController(platform::ui::ViewController& picker, std::int32_t uuid) override;

    // The reply handlers (also the tests' way in).
    void handleListResult(const std::shared_ptr<TransactionResult>& result);
    void handleAddResult(const std::shared_ptr<TransactionResult>& result);
    void handleRemoveResult(const std::shared_ptr<TransactionResult>& result);

    std::int32_t number() const { return m_number; }
    std::int32_t deletingUuid() const { return m_deletingUuid; }
    const std::shared_ptr<DuvoSubscribersResponse>& response() const { return m_response; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    // The request started last (also without a manager).
    const std::shared_ptr<DuvoSubscribersRequest>& lastRequest() const { return m_lastRequest; }

    // Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRow(platform::ui::TableView& tableView,
                                                                             const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView,
                                                      const platform::ui::IndexPath& indexPath) override;

private:
    void init();
    void start(std::int32_t type, std::int32_t uuid, const std::shared_ptr<CocoaTransactionCallback>& callback);
    void onGetSubscribersResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void onAddResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void onRemoveResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    bool takeList(const std::shared_ptr<TransactionResult>& result);

    std::shared_ptr<F2TableView> m_tableView;
    std::int32_t m_number;
    std::int32_t m_deletingUuid = 0;
    TransactionManager* m_manager;
    std::shared_ptr<DuvoSubscribersResponse> m_response;
    std::shared_ptr<DuvoSubscribersRequest> m_lastRequest;
    std::shared_ptr<CocoaTransactionCallback> m_callback;
    std::shared_ptr<CocoaTransactionCallback> m_addCallback;
    std::shared_ptr<CocoaTransactionCallback> m_removeCallback;
};
