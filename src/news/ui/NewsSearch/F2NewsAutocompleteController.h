#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2AutoCompleteModel;
class F2AutoCompleteRow;
class F2NewsAutocompleteController;
class F2TableView;

enum F2NewsAutocompleteState : std::int32_t { F2NewsAutocompleteStateTopLevel = 0, F2NewsAutocompleteStateDrillDown = 1 };

class F2NewsAutocompleteControllerDelegate {
public:
    virtual ~F2NewsAutocompleteControllerDelegate() = default;
    // `isDrillDownRow`: the row asks for the full list of its group (its section heading).
    virtual void autocompleteControllerDidSelectRow(F2NewsAutocompleteController& controller,
                                                    const std::shared_ptr<F2AutoCompleteRow>& row, bool isDrillDownRow) = 0;
};

// The suggestions of the news search for what the user types: the news-search context's groups
// ("KEYWORDS", "TOPICS", "WIRES"...) as table sections, an exact-match row searching the typed text
// itself in a group ("TOPICS" and "WIRES" always offer one), and a see-more row opening a group in
// full (every group but "KEYWORDS"). It changes no search; its delegate applies the chosen row. The
// data source and delegate of whatever table shows it. Main thread.
class F2NewsAutocompleteController : public platform::Object,
                                     public F2AutoCompleteModelDelegate,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "F2NSEAutocomplete";
    static constexpr const char* kDrillDownCellIdentifier = "F2NSEAutocompleteDrillDown";
    static constexpr const char* kExactMatch = "Exact Match";

    // With a heading: the drill-down list of that group (context "NSE<heading>"); without, the
    // top level (context "NSE").
    static std::shared_ptr<F2NewsAutocompleteController> create(const std::string& searchContext = {});
    explicit F2NewsAutocompleteController(const std::string& searchContext);
    ~F2NewsAutocompleteController() override;

    F2NewsAutocompleteState autocompleteState() const { return state_; }
    void setAutocompleteState(F2NewsAutocompleteState state) { state_ = state; }
    const std::string& searchContext() const { return searchContext_; }
    const std::string& searchTerm() const { return searchTerm_; }
    // Asks for completions unless the term is unchanged (equal text counts as the same term).
    void setSearchTerm(const std::string& term);
    void reset();
    std::shared_ptr<F2NewsAutocompleteControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<F2NewsAutocompleteControllerDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<F2TableView> tableView() const { return tableView_.lock(); }
    void setTableView(const std::shared_ptr<F2TableView>& tableView) { tableView_ = tableView; }
    const std::vector<std::string>& sections() const { return sections_; }
    const std::shared_ptr<F2AutoCompleteModel>& model() const { return model_; }

    // A row of the heading that searches the current term exactly.
    std::shared_ptr<F2AutoCompleteRow> autoCompleteRowForHeader(const std::string& heading) const;
    // "TOPICS" → "Topics".
    static std::string capitalized(const std::string& heading);

    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // The model's row count for a section of the list (0 beyond the model's sections).
    std::size_t modelRows(std::size_t section) const;
    bool hasExtraRow(std::size_t section) const;

    std::shared_ptr<F2AutoCompleteModel> model_;
    F2NewsAutocompleteState state_ = F2NewsAutocompleteStateTopLevel;
    std::string searchContext_;
    std::string searchTerm_;
    bool hasTerm_ = false;
    std::vector<std::string> sections_;
    std::weak_ptr<F2NewsAutocompleteControllerDelegate> delegate_;
    std::weak_ptr<F2TableView> tableView_;
};

// One group's suggestions in full (the drill-down list): a plain table over the controller.
class F2NewsAutocompleteViewController : public F2ViewController {
public:
    F2NewsAutocompleteViewController(const std::shared_ptr<F2UserContext>& userContext,
                                     std::shared_ptr<F2NewsAutocompleteController> controller);
    ~F2NewsAutocompleteViewController() override;
    void viewDidLoad() override;
    const std::shared_ptr<F2NewsAutocompleteController>& autocompleteController() const { return controller_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }

private:
    std::shared_ptr<F2NewsAutocompleteController> controller_;
    std::shared_ptr<F2TableView> tableView_;
};
