/*
 * Turns the current search parameters into widget controllers and lets the widget appender decide
 * what can be added. makeAddViewController() builds trial controllers to set the buttons and names
 * itself as the screen's search delegate. The tap handlers then build a controller again under the
 * name entered, repeat the checks, save the search and hand the controller over. The search
 * parameters have to be set before any of this.
 */
#include "src/news/ui/Widgets/AddSearch/F2NewsAddSavedSearchWidgetBehaviour.h"

#include "platform/ui/NavigationController.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Widgets/AddSearch/F2NewsSearchWidgetAddViewController.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsSearchHeadlineWidget.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/User/F2UserContext.h"

namespace {
// Each call copies the parameters, so the saved search does not share the object held here and
// later changes to that object do not reach it. Without parameters the result is null.
std::shared_ptr<F2NewsSavedSearch> namedSearch(const std::shared_ptr<F2NewsSearchParameters>& parameters, const std::string& name) {
    return parameters ? F2NewsSavedSearch::savedSearchWithParameters(parameters->copy(), name) : nullptr;
}
}  // namespace

std::shared_ptr<F2NewsAddSavedSearchWidgetBehaviour> F2NewsAddSavedSearchWidgetBehaviour::create(
    std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager, std::shared_ptr<F2WidgetAppender> widgetAppender,
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2NewsAddSavedSearchWidgetBehaviour>(std::move(savedSearchManager), std::move(widgetAppender), userContext);
}

F2NewsAddSavedSearchWidgetBehaviour::F2NewsAddSavedSearchWidgetBehaviour(std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager,
                                                                         std::shared_ptr<F2WidgetAppender> widgetAppender,
                                                                         const std::shared_ptr<F2UserContext>& userContext)
    : userContext_(userContext), widgetAppender_(std::move(widgetAppender)), savedSearchManager_(std::move(savedSearchManager)) {}

std::shared_ptr<F2NewsSearchWidgetAddViewController> F2NewsAddSavedSearchWidgetBehaviour::makeAddViewController() {
    // The parameters are dereferenced below and the appender makes both controllers, so without
    // either there is no screen.
    if (!searchParameters_ || !widgetAppender_) return nullptr;
    // Without a manager the search counts as new.
    auto existing = savedSearchManager_ ? savedSearchManager_->savedSearchForParameters(*searchParameters_) : nullptr;
    const std::string generated = searchParameters_->generateSavedSearchName();
    // These two controllers serve only to question the appender and are not added to the home
    // screen. They use the generated name, since the user has not entered one yet.
    auto widget = widgetAppender_->createWidgetControllerForData(
        F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*namedSearch(searchParameters_, generated), generated));
    auto banner = widgetAppender_->createBannerWidgetControllerForData(
        F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(*namedSearch(searchParameters_, generated)));
    // A missing grid controller means no screen at all, while a missing banner controller only
    // leaves its button hidden.
    if (!widget) return nullptr;
    // The user context is held weakly, so the screen is given null once the context has gone.
    auto screen = F2NewsSearchWidgetAddViewController::create(userContext_.lock());
    screen->setAddToBannerButtonState(F2WidgetAddViewController::kButtonHidden);
    screen->setAddToWidgetsButtonState(F2WidgetAddViewController::kButtonHidden);
    // shared_from_this() needs this object to be owned by a shared_ptr already, which create()
    // ensures.
    screen->setSearchDelegate(shared_from_this());
    if (existing) {
        // A saved search without a name of its own is shown under the generated one.
        const std::string name = existing->name().value_or(generated);
        screen->setTitle(name);
        screen->setSearchName(name);
        screen->setFooterText(kSavedFooter);
        screen->setAllowSearchNameEntry(false);
    } else {
        screen->setTitle(kNewTitle);
        screen->setSearchFooterText(kNewFooter);
        screen->setSearchName(generated);
        screen->setAllowSearchNameEntry(true);
    }
    // Presence is tested before permission: a widget already on the home screen shows as done even
    // if the appender would refuse another. One that is absent is enabled when it can be appended
    // and hidden when it cannot.
    if (widget)
        screen->setAddToWidgetsButtonState(widgetAppender_->widgetControllerExists(widget) ? F2WidgetAddViewController::kButtonDone
                                           : widgetAppender_->canAppendWidgetController(widget) ? F2WidgetAddViewController::kButtonEnabled
                                                                                             : F2WidgetAddViewController::kButtonHidden);
    // The same order for the banner: done if it is already set, enabled if it can be set, hidden
    // otherwise.
    if (banner)
        screen->setAddToBannerButtonState(widgetAppender_->bannerWidgetControllerIsSet(banner) ? F2WidgetAddViewController::kButtonDone
                                          : widgetAppender_->canSetBannerWidgetController(banner) ? F2WidgetAddViewController::kButtonEnabled
                                                                                               : F2WidgetAddViewController::kButtonHidden);
    return screen;
}

// Nothing is presented when no screen can be made or there is no view to point at.
void F2NewsAddSavedSearchWidgetBehaviour::addWidgetFromView(const std::shared_ptr<platform::ui::View>& view) {
    auto screen = makeAddViewController();
    if (!screen || !view) return;
    // In a navigation controller, so that the popover carries the screen's title; it points down
    // at the add button.
    F2PopoverController::presentViewController(platform::ui::NavigationController::create(screen), view, kArrowDown, true);
}

void F2NewsAddSavedSearchWidgetBehaviour::widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController& screen) {
    // The entered name exists only on the search screen, so a call from another kind of add screen
    // is ignored.
    auto add = dynamic_cast<F2NewsSearchWidgetAddViewController*>(&screen);
    if (!add || !widgetAppender_) return;
    // Read at the tap, so an edited name is the one used for both the banner and the saved search.
    const std::string name = add->searchName();
    auto banner = widgetAppender_->createBannerWidgetControllerForData(
        F2NewsSearchHeadlineWidget::widgetDataWithSavedSearch(*namedSearch(searchParameters_, name)));
    // The appender is asked again because this controller is a new one and the home screen may
    // have changed since the buttons were set. Leaving here comes before saving, so a refused tap
    // stores no search.
    if (!banner || widgetAppender_->bannerWidgetControllerIsSet(banner) || !widgetAppender_->canSetBannerWidgetController(banner)) return;
    // The search is saved before the banner is set. Without a manager the banner is still set, but
    // nothing is saved.
    if (savedSearchManager_) savedSearchManager_->addSavedSearch(namedSearch(searchParameters_, name));
    widgetAppender_->setBannerWidgetController(banner);
}

// Follows the same steps as the banner handler, with the grid's data, which takes the name as a
// separate argument too. The controller is appended to the widgets, where the banner handler sets
// a single one.
void F2NewsAddSavedSearchWidgetBehaviour::widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) {
    auto add = dynamic_cast<F2NewsSearchWidgetAddViewController*>(&screen);
    if (!add || !widgetAppender_) return;
    const std::string name = add->searchName();
    auto widget = widgetAppender_->createWidgetControllerForData(
        F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*namedSearch(searchParameters_, name), name));
    // All three tests come before the save, so a duplicate or refused widget leaves the saved
    // searches untouched.
    if (!widget || widgetAppender_->widgetControllerExists(widget) || !widgetAppender_->canAppendWidgetController(widget)) return;
    if (savedSearchManager_) savedSearchManager_->addSavedSearch(namedSearch(searchParameters_, name));
    widgetAppender_->appendWidgetController(widget);
}
