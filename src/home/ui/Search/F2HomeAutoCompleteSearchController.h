#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayControllerDelegate.h"

namespace platform {
class Timer;
}
class F2AutoCompleteModel;
class F2AutoCompleteRow;
class F2HomeAutoCompleteSearchControllerDelegate;
class F2SearchDisplayController;
class F2UserContext;

// The search behind a widget picker's search bar: typing is debounced (one request half a second
// after the last keystroke), the autocomplete model's results fill the search display's results
// table, and a chosen row goes to the delegate before the search display closes. The model holds
// this controller weakly; a pending request timer keeps it alive until it fires. Main thread only.
class F2HomeAutoCompleteSearchController : public platform::Object,
                                           public F2SearchDisplayControllerDelegate,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate,
                                           public F2AutoCompleteModelDelegate {
public:
    static constexpr double kQueryDelay = 0.5;
    static constexpr const char* kCellIdentifier = "cellIdentifier";

    // The user context is not kept.
    static std::shared_ptr<F2HomeAutoCompleteSearchController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext);
    ~F2HomeAutoCompleteSearchController() override;

    const std::shared_ptr<F2AutoCompleteModel>& autoCompleteModel() const { return m_autoCompleteModel; }
    std::shared_ptr<F2SearchDisplayController> searchDisplayController() const { return m_searchDisplayController.lock(); }
    void setSearchDisplayController(const std::shared_ptr<F2SearchDisplayController>& display) {
        m_searchDisplayController = display;
    }
    std::shared_ptr<F2HomeAutoCompleteSearchControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2HomeAutoCompleteSearchControllerDelegate>& delegate) { m_delegate = delegate; }

    // Replaces the pending request with one half a second from now.
    void restartQueryTimer();
    // Asks the model for the search bar's text; an empty text asks nothing.
    void requestAutoComplete();

    // --- F2SearchDisplayControllerDelegate: restarts the timer, never reloads at once.
    std::optional<bool> shouldReloadTableForSearchString(F2SearchDisplayController& controller,
                                                         const std::string& searchString) override;

    // --- Results table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // --- F2AutoCompleteModelDelegate.
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;

    std::string className() const override { return "F2HomeAutoCompleteSearchController"; }

protected:
    F2HomeAutoCompleteSearchController() = default;
    // Makes the model and hands it this controller as its delegate; subclasses set it up after.
    virtual void setUp(const std::shared_ptr<F2UserContext>& userContext);
    // The chosen row to the delegate, then the search display closes.
    void selectRow(const std::shared_ptr<F2AutoCompleteRow>& row);

    template <typename T>
    static std::shared_ptr<T> make(const std::shared_ptr<F2UserContext>& userContext) {
        auto controller = std::shared_ptr<T>(new T());
        controller->setUp(userContext);
        return controller;
    }

private:
    std::shared_ptr<F2AutoCompleteModel> m_autoCompleteModel;
    std::shared_ptr<platform::Timer> m_queryTimer;
    std::weak_ptr<F2SearchDisplayController> m_searchDisplayController;
    std::weak_ptr<F2HomeAutoCompleteSearchControllerDelegate> m_delegate;
};
