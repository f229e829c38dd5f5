/*
 * Declares a controller that is at once the table's data source, its delegate and an observer of
 * the notifier. The table asks it for rows and reports edits to it, the provider carries those
 * edits out, and the notifier callbacks bring the result back by reading the records again.
 * Records and topics are held separately: records are refreshed on each appearance and change,
 * topics are requested when the view loads.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/news/Model/NewsEntities/F2NewsTopCategory.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifierObserver.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2AsyncTask;
class F2NewsMyMobileNewsNotifier;
class F2NewsProvider;
class F2TableView;

// The editor of De Ruzaru Ruzi's saved lists: drag to reorder, delete, and "Add section". Every
// change goes straight to the provider (store, auto-download, notifier); there is no save step.
// "Add section" and + open the topic navigator over the topics fetched when the view loads
// (none yet, or a failed fetch: a navigator without topics).
class F2NewsMyMobileNewsEditViewController : public F2ViewController,
                                             public platform::ui::TableViewDataSource,
                                             public platform::ui::TableViewDelegate,
                                             public F2NewsMyMobileNewsNotifierObserver {
public:
    static constexpr const char* kHeaderText = "These sections will auto-download and be available offline.";

    F2NewsMyMobileNewsEditViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                         std::shared_ptr<F2NewsMyMobileNewsNotifier> notifier);
    ~F2NewsMyMobileNewsEditViewController() override;

    // The snapshot from the last read, not a live view of the store; call updateRecords first if
    // it may be out of date.
    const F2NewsMyMobileNewsStoreProtocol::Records& records() const { return m_records; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Reads the records from the provider and reloads the table, so it also discards any row
    // animation in progress. commitEditingStyle does its own read for that reason.
    void updateRecords();
    void updateCategories();
    void didTapAddSection();
    const std::vector<F2NewsTopCategory>& categories() const { return m_categories; }
    void doneButtonPressed();
    std::shared_ptr<platform::ui::View> paddedLabelViewWithText(const std::string& text);

    // Section 0 holds the records and section 1 the single "Add section" row. The implementation
    // tests for these numbers directly, so a new section means changing those tests too.
    std::size_t numberOfSections(platform::ui::TableView&) override { return 2; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    // Limits deleting and dragging to records; the "Add section" row gets neither control although
    // the whole table is in editing mode.
    bool canEdit(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override { return indexPath.section() == 0; }
    bool canMove(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override { return indexPath.section() == 0; }
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;
    void moveRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& from, const platform::ui::IndexPath& to) override;
    platform::ui::IndexPath targetIndexPathForMove(platform::ui::TableView& tableView, const platform::ui::IndexPath& from,
                                                   const platform::ui::IndexPath& proposed) override;
    bool shouldIndentWhileEditing(platform::ui::TableView&, const platform::ui::IndexPath&) override { return false; }
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Both callbacks ignore what changed and read the full list again, so the order shown comes
    // from the provider and is not worked out from the indexes.
    void myMobileNewsNotifierDidAddMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&, const F2NewsMyMobileNewsStoreRecord&) override {
        updateRecords();
    }
    void myMobileNewsNotifierDidMoveRecordFromIndex(F2NewsMyMobileNewsNotifier&, std::size_t, std::size_t) override {
        updateRecords();
    }

private:
    // May be null: the list is then empty, no topics are requested, and deletes and moves do not
    // reach a store.
    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsMyMobileNewsNotifier> m_notifier;
    // Kept in the provider's order, because a row number is passed back to it as the index of a
    // record when rows move.
    F2NewsMyMobileNewsStoreProtocol::Records m_records;
    std::shared_ptr<F2TableView> m_tableView;
    // Empty until the topic request succeeds, and handed to the navigator in whatever state it is
    // in when the user taps.
    std::vector<F2NewsTopCategory> m_categories;
    // Held so that the destructor can cancel a request that is still running.
    std::shared_ptr<F2AsyncTask> m_categoriesTask;
};
