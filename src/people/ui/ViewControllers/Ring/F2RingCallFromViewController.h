/*
 * Declares a table screen that edits an option list owned jointly with the screen that opened it.
 * It feeds and serves its table itself, and it also receives an extension typed in a separate
 * entry screen. The result is not handed back by a callback: it is left in the shared list as the
 * selection.
 */
#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "src/people/ui/ViewControllers/Ring/F2RingSetExtensionViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2RingOptionList;
class F2TableView;

// "Call From": the user's numbers to call from, the current one checked; a tap makes another one
// the choice of the call screen's very list (remembered for the next call).
class F2RingCallFromViewController : public F2ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public F2TableViewDelegate,
                                     public F2RingSetExtensionDelegate {
public:
    // F2RingCallViewController passes its own m_fromList here and reads the selection from it
    // again when it reappears.
    F2RingCallFromViewController(std::shared_ptr<F2RingOptionList> fromList, const std::shared_ptr<F2UserContext>& userContext);
    ~F2RingCallFromViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    // Comes from the extension entry screen, not from the table.
    void didSetExtension(const std::string& tieExtension) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // Must stay the caller's object; a copy would leave the call screen with the old number.
    std::shared_ptr<F2RingOptionList> m_fromList;
    std::shared_ptr<F2TableView> m_tableView;
};
