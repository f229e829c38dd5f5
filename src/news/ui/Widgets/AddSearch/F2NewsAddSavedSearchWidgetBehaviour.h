#pragma once

#include <memory>

#include "src/home/ui/Appender/F2WidgetAddViewControllerDelegate.h"

namespace platform::ui {
class View;
}
class F2NewsSavedSearchManager;
class F2NewsSearchParameters;
class F2NewsSearchWidgetAddViewController;
class F2UserContext;
class F2WidgetAppender;

// Puts the pad's interactive news search on the home screen: as a grid among the widgets or as
// the banner's list, each backed by a saved search of the chosen name (saved when the widget is
// added, once). Shows "Add News Search to Home" with a name entry for a new search, or the saved
// search's name and a note for one already saved. Main thread.
class F2NewsAddSavedSearchWidgetBehaviour : public F2WidgetAddViewControllerDelegate,
                                            public std::enable_shared_from_this<F2NewsAddSavedSearchWidgetBehaviour> {
public:
    static constexpr const char* kNewTitle = "Add News Search to Home";
    static constexpr const char* kNewFooter = "* This will also be added to Saved Searches in News";
    static constexpr const char* kSavedFooter = "* This search has also been added to Saved Searches in News";
    static constexpr unsigned kArrowDown = 2;

    static std::shared_ptr<F2NewsAddSavedSearchWidgetBehaviour> create(std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager,
                                                                      std::shared_ptr<F2WidgetAppender> widgetAppender,
                                                                      const std::shared_ptr<F2UserContext>& userContext);
    F2NewsAddSavedSearchWidgetBehaviour(std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager,
                                        std::shared_ptr<F2WidgetAppender> widgetAppender, const std::shared_ptr<F2UserContext>& userContext);

    void setSearchParameters(std::shared_ptr<F2NewsSearchParameters> parameters) { searchParameters_ = std::move(parameters); }
    const std::shared_ptr<F2NewsSearchParameters>& searchParameters() const { return searchParameters_; }

    // The add screen for the current search, its buttons set; none when no widget can be made.
    std::shared_ptr<F2NewsSearchWidgetAddViewController> makeAddViewController();
    // Shows that screen in a popover at the view.
    void addWidgetFromView(const std::shared_ptr<platform::ui::View>& view);

    bool respondsToDidTapAddToBanner() const override { return true; }
    void widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController& screen) override;
    bool respondsToDidTapAddToWidgets() const override { return true; }
    void widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) override;

private:
    std::shared_ptr<F2NewsSearchParameters> searchParameters_;
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2WidgetAppender> widgetAppender_;
    std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager_;
};
