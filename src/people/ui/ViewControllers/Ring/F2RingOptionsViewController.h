/*
 * Declares the screen that is at once the data source and delegate of its own table, the listener
 * for the ring data service and the receiver of a typed tie-extension. Input reaches it along two
 * routes: a tapped row through didSelect, and a number entered on the tie-extension screen through
 * didSetExtension. The service reports back through didSetForQuery or failedToSetForQuery. The
 * saving flag, the attempted selection and the overlay are state kept on the instance between
 * those callbacks.
 */
#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "src/people/API/Ring/F2RingDataServiceDelegate.h"
#include "src/people/ui/ViewControllers/Ring/F2RingSetExtensionViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

// Forward declarations are enough here because the header names these types only through
// shared_ptr. Code that calls into them has to include their own headers.
class F2ModalLoadingView;
class F2RingDataService;
class F2RingOption;
class F2RingOptionList;
class F2TableView;

// "From <extension>": the extension's forwarding destinations; choosing one saves it on the
// service at once (the rows are inert until the answer); a failed save brings the checkmark back
// to the destination still selected.
class F2RingOptionsViewController : public F2ViewController,
                                    public platform::ui::TableViewDataSource,
                                    public F2TableViewDelegate,
                                    public F2RingDataServiceDelegate,
                                    public F2RingSetExtensionDelegate {
public:
    static std::shared_ptr<F2RingOptionsViewController> initWithFromOption(std::shared_ptr<F2RingOption> from,
                                                                           std::shared_ptr<F2RingOptionList> toList,
                                                                           const std::shared_ptr<F2UserContext>& userContext);
    // Public so that std::make_shared can reach it. An instance has to be owned by a shared_ptr
    // before it can act as the tie-extension screen's delegate, since that screen takes a
    // weak_ptr.
    F2RingOptionsViewController(std::shared_ptr<F2RingOption> from, std::shared_ptr<F2RingOptionList> toList,
                                const std::shared_ptr<F2UserContext>& userContext);
    ~F2RingOptionsViewController() override;

    void doSelect(const std::shared_ptr<F2RingOption>& option);
    bool isSaving() const { return m_saving; }
    const std::shared_ptr<F2RingOptionList>& options() const { return m_options; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    // The blocking overlay shown while a choice is saved.
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }
    void enableBlockingOverlay();
    void disableBlockingOverlay();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Called from the entry screen's doneTapped with tie and extension joined without a separator,
    // so "123" and "4567" arrive as "1234567". The entry screen does not close itself after this
    // call; dismissing it is left to the receiver.
    void didSetExtension(const std::string& tieExtension) override;
    void didSetForQuery(const F2RingSetQuery& query) override;
    void failedToSetForQuery(const F2RingSetQuery& query, const platform::Error& error) override;

private:
    void start();
    std::shared_ptr<F2RingOption> m_from;
    std::shared_ptr<F2RingOptionList> m_options;
    std::shared_ptr<F2RingDataService> m_dataService;
    // Kept apart from the option list, so a destination being tried can be told from the one the
    // list holds as selected.
    std::shared_ptr<F2RingOption> m_attemptedSelection;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    // Starts false, so a new screen reports no save in progress through isSaving.
    bool m_saving = false;
};
