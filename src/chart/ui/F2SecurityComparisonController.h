#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "src/chart/colors/F2QuoteColor.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform::ui {
class Button;
class Image;
}
class F2AutoCompleteModel;
class F2AutoCompleteRow;
class F2BarButtonItem;
class F2SearchBarTextField;
class F2TableRow;
class F2TableView;

// The screen on which the user edits a chart's comparison securities: the current ones, each with
// a colour swatch (signature colours only) and a remove button, and a search field whose security
// results are added by a tap or by Return. It keeps what was added and removed relative to the
// list it opened with and hands both to `completion` on apply (the phone applies on leaving, the
// pad through its Apply button); the opening row's detail shows the current list. Main thread.
class F2SecurityComparisonController : public F2ViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate,
                                       public platform::ui::TextFieldDelegate,
                                       public F2AutoCompleteModelDelegate,
                                       public KXKeyboardEventCallbacks {
public:
    using Comparisons = std::vector<std::shared_ptr<F2AutoCompleteRow>>;
    using Completion = std::function<void(const Comparisons& added, const Comparisons& removed)>;

    static constexpr const char* kCellIdentifier = "F2NSEAutocomplete";
    static constexpr double kSwatchSize = 7;

    static std::shared_ptr<F2SecurityComparisonController> create(const std::shared_ptr<F2UserContext>& userContext, Comparisons comparisons,
                                                                  int colorMode, Completion completion);
    F2SecurityComparisonController(const std::shared_ptr<F2UserContext>& userContext, Comparisons comparisons, int colorMode,
                                   Completion completion);
    ~F2SecurityComparisonController() override;

    // Set before the view loads: the search field in the navigation bar (yes) or a bar under it.
    bool searchBarTitleView() const { return m_searchBarTitleView; }
    void setSearchBarTitleView(bool inTitleView) { m_searchBarTitleView = inTitleView; }
    std::shared_ptr<F2TableRow> parentRow() const { return m_parentRow.lock(); }
    void setParentRow(const std::shared_ptr<F2TableRow>& row) { m_parentRow = row; }
    const Completion& completion() const { return m_completion; }
    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    const std::string& searchTerm() const { return m_searchTerm; }
    void setSearchTerm(const std::string& term);

    // The current keywords joined by ", ", or "None".
    std::string comparisonsString() const;
    void addComparison(const std::shared_ptr<F2AutoCompleteRow>& comparison);
    void removeComparison(const std::shared_ptr<F2AutoCompleteRow>& comparison);
    void didTapApply();
    void updateApplyButton();
    // A 7 × 7 swatch of the security's colour; none without a palette.
    std::shared_ptr<platform::ui::Image> imageForSecurity(const std::string& keyword);

    const Comparisons& originalComparisons() const { return m_originalComparisons; }
    const Comparisons& comparisons() const { return m_comparisons; }
    const Comparisons& addedComparisons() const { return m_addedComparisons; }
    const Comparisons& removedComparisons() const { return m_removedComparisons; }
    const std::shared_ptr<F2AutoCompleteModel>& autocompleteModel() const { return m_autocompleteModel; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::View>& titleView() const { return m_titleView; }
    const std::shared_ptr<F2SearchBarTextField>& searchField() const { return m_searchField; }
    const std::shared_ptr<F2BarButtonItem>& applyButton() const { return m_applyButton; }
    const std::shared_ptr<platform::ui::Button>& applyButtonPad() const { return m_applyButtonPad; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Return adds the first result, when there is one, and changes nothing in the field.
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    void focusSearchWhenEmpty();
    bool isPad() const;
    void reloadTable();
    void updateParentDetail();
    void addFirstResult();

    std::shared_ptr<F2AutoCompleteModel> m_autocompleteModel;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::View> m_titleView;
    std::shared_ptr<F2SearchBarTextField> m_searchField;
    std::shared_ptr<F2BarButtonItem> m_applyButton;
    std::shared_ptr<platform::ui::Button> m_applyButtonPad;
    Comparisons m_originalComparisons;
    Comparisons m_comparisons;
    Comparisons m_addedComparisons;
    Comparisons m_removedComparisons;
    std::optional<F2QuoteColor> m_quoteColor;
    bool m_searchBarTitleView = false;
    std::string m_searchTerm;
    std::weak_ptr<F2TableRow> m_parentRow;
    Completion m_completion;
};
