#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButtonDelegate.h"

namespace platform {
class ObserverToken;
}
namespace platform::ui {
class Button;
}
class F2AutoCompleteRow;
class F2BarButtonItem;
class F2SearchBarTextFieldWithClearButton;
class F2TableView;

// A screen on which the user collects several securities: the search field in the navigation bar
// asks the autocomplete model for securities as the user types, a chosen suggestion joins the list
// of chosen securities (newest first, each with a remove button), and "Apply" closes the screen.
// The base class only collects and closes: a subclass acts on the choice by overriding
// addSecurity, removeSecurity and didTapApply and calling the base. Apply is enabled exactly while
// the list is not empty. Main thread.
class F2SelectMultipleSecuritiesViewController : public F2ViewController,
                                                 public platform::ui::TableViewDataSource,
                                                 public platform::ui::TableViewDelegate,
                                                 public platform::ui::TextFieldDelegate,
                                                 public F2SearchBarTextFieldWithClearButtonDelegate,
                                                 public F2AutoCompleteModelDelegate,
                                                 public KXKeyboardEventCallbacks {
public:
    static constexpr const char* kCellIdentifier = "F2NSEAutocomplete";
    static constexpr const char* kRemoveImageName = "global_ic_remove.png";

    // initWithUserContext:andHeadTitle:andShowApplyButtonOnMobile:
    static std::shared_ptr<F2SelectMultipleSecuritiesViewController> create(
        const std::shared_ptr<F2UserContext>& userContext, std::string headTitle, bool showApplyButtonOnMobile);
    F2SelectMultipleSecuritiesViewController(const std::shared_ptr<F2UserContext>& userContext, std::string headTitle,
                                             bool showApplyButtonOnMobile);
    ~F2SelectMultipleSecuritiesViewController() override;

    // Puts the row at the front of the chosen list and returns to it with an empty search.
    virtual void addSecurity(const std::shared_ptr<F2AutoCompleteRow>& row);
    // Removes the first chosen row equal to `row` (sliding left; the section goes with the last).
    virtual void removeSecurity(const std::shared_ptr<F2AutoCompleteRow>& row);
    // Closes the screen: its popover on a tablet, its app stack's presentation on a phone.
    virtual void didTapApply();

    void refreshViewAfterAddSecurity();
    void enabledDisableApplyButton();
    void changeApplyButtonEnableDisable(bool enabled);
    // Searches for `text` unless it is the text searched last; an empty text shows the chosen list.
    void updateSearchTermAndTableView(const std::string& text);
    void viewDidRotateNotification();

    const std::string& searchTerm() const { return _searchTerm; }
    void setSearchTerm(std::string term) { _searchTerm = std::move(term); }
    const std::vector<std::shared_ptr<F2AutoCompleteRow>>& selectedSecuritiesRows() const { return _selectedSecuritiesRows; }
    void setSelectedSecuritiesRows(std::vector<std::shared_ptr<F2AutoCompleteRow>> rows) {
        _selectedSecuritiesRows = std::move(rows);
    }

    const std::shared_ptr<F2AutoCompleteModel>& autocompleteModel() const { return m_autocompleteModel; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::View>& titleView() const { return m_titleView; }
    const std::shared_ptr<F2SearchBarTextFieldWithClearButton>& searchField() const { return m_searchField; }
    // The Apply bar button (tablets below system 7, phones that show it); null otherwise.
    const std::shared_ptr<F2BarButtonItem>& applyButton() const { return m_applyButton; }
    // The Apply button in the title view (tablets with system 7 or later); null otherwise.
    const std::shared_ptr<platform::ui::Button>& applyButtonPad() const { return m_applyButtonPad; }
    bool didRotate() const { return m_didRotate; }

    // The platform's.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // platform::ui::TableViewDataSource / TableViewDelegate
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // platform::ui::TextFieldDelegate: the return key (or a "\n" put in) takes the first
    // suggestion and is refused; any other change searches for the new text.
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    // F2SearchBarTextFieldWithClearButtonDelegate
    void didClearInputText() override;
    // F2AutoCompleteModelDelegate
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;
    // KXKeyboardEventCallbacks
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    bool isPad() const;
    void reloadTable();
    void addFirstSuggestion();

    std::shared_ptr<F2AutoCompleteModel> m_autocompleteModel;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::View> m_titleView;
    std::shared_ptr<F2SearchBarTextFieldWithClearButton> m_searchField;
    std::shared_ptr<F2BarButtonItem> m_applyButton;
    std::shared_ptr<platform::ui::Button> m_applyButtonPad;
    std::string m_headTitle;
    bool m_showApplyButtonOnMobile = false;
    bool m_didRotate = false;
    std::string _searchTerm;
    std::vector<std::shared_ptr<F2AutoCompleteRow>> _selectedSecuritiesRows;
    std::unique_ptr<platform::ObserverToken> m_rotationObservation;
};
