/*
 * Follows saving a search from the proposed name to the stored entry. The behaviour object gets
 * search parameters and a base view controller; a tap on save then either presents a name entry
 * screen on that base or, for a search already stored, shows an action sheet. Saving from the
 * screen cleans the name and either stores the search or raises an alert and stays open. Results
 * are read back from the app's saved search manager. One shared routine checks, with phone and pad
 * options, which screens remain after closing.
 */
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/NewsSearch/F2NewsSaveSearch.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/news/app/NewsAppTestSupport.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"

namespace news_app_test {
namespace {

// The keyword text is also what the proposed name comes from: a search for "oil" is offered as
// "oil".
std::shared_ptr<F2NewsSearchParameters> savedKeywordSearch(const std::string& keywords) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    parameters->setKeywords({F2ListItem::itemWithName(keywords, keywords)});
    return parameters;
}

class SaveSearchTest : public NewsAppTest {
protected:
    // The base is pushed and the harness pumped before the behaviour is made, so that the base is
    // in place to present from. Each call replaces base_, which is where presented() looks.
    std::shared_ptr<F2NewsSaveSearchBehaviour> behaviour(const std::shared_ptr<F2NewsSearchParameters>& parameters) {
        base_ = std::make_shared<F2ViewController>(userContext_);
        stack().pushViewController(base_, false);
        harness_->pump();
        auto made = F2NewsSaveSearchBehaviour::create(userContext_, app_->savedSearchManager(), base_);
        made->setSearchParameters(parameters);
        return made;
    }
    // The save screen the behaviour presented.
    std::shared_ptr<F2NewsSaveSearchViewController> presented() {
        // The pump lets the presentation take place first. The result is null when nothing is
        // presented or when the front controller is of another type.
        harness_->pump();
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(base_->presentedViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        auto screen = std::dynamic_pointer_cast<F2NewsSaveSearchViewController>(navigation->viewControllers().front());
        // Asks for the view so that it is loaded before a test uses the input field or the save
        // button.
        if (screen) screen->view();
        return screen;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& saved : app_->savedSearchManager()->savedSearches()) out.push_back(saved->name().value_or(""));
        return out;
    }

    std::shared_ptr<F2ViewController> base_;
};

TEST_F(SaveSearchTest, TheProposedNameIsTheDescriptionCutTo32) {
    EXPECT_EQ(F2NewsSaveSearchBehaviour::proposedName(*savedKeywordSearch(std::string(32, 'a'))), std::string(32, 'a'));
    // The limit includes the dots: 33 characters become 29 plus "...", which is 32 again, while
    // exactly 32 pass unchanged.
    EXPECT_EQ(F2NewsSaveSearchBehaviour::proposedName(*savedKeywordSearch(std::string(33, 'b'))), std::string(29, 'b') + "...");
    // Parameters from create(), with no keywords set, have a fixed name to fall back on.
    EXPECT_EQ(F2NewsSaveSearchBehaviour::proposedName(*F2NewsSearchParameters::create()), "NewsSearch");
}

TEST_F(SaveSearchTest, ANameIsTrimmedCheckedAndSavedOnce) {
    auto save = behaviour(savedKeywordSearch("oil"));
    auto owner = std::make_shared<TransientMessages>();
    // Set before the save, because the confirmation goes to the stack's delegate and is recorded
    // there.
    stack().setDelegate(owner);
    save->didTapSaveSearch();
    auto screen = presented();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Save Search As");
    EXPECT_EQ(screen->savedSearchName(), "oil");
    // Spaces only fall back to the proposed name; typed text is saved without its blanks.
    screen->searchNameInputView()->updateSearchNameWithString("  Oil news\t");
    screen->doSave();
    EXPECT_EQ(names(), std::vector<std::string>{"Oil news"});
    // After a successful save the button is off. After the refused save further down it must stay
    // on, or the user could not try another name.
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    harness_->pump();
    EXPECT_EQ(owner->shown, std::vector<std::string>{"Saved to Saved Searches|white|no image|5"});

    // The same search again: said at once, no screen.
    save->didTapSaveSearch();
    // The match is made on the search and not on its name: the behaviour still holds the "oil"
    // parameters, although they were stored as "Oil news".
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "This search has already been saved to Saved Searches");
    sheet->dismissAnimated(false);

    // Another search under a taken name: refused, the screen stays for another try.
    save->setSearchParameters(savedKeywordSearch("chips"));
    save->didTapSaveSearch();
    screen = presented();
    ASSERT_TRUE(screen);
    screen->searchNameInputView()->updateSearchNameWithString("Oil news");
    screen->doSave();
    EXPECT_EQ(names(), std::vector<std::string>{"Oil news"});
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().back()->message(), "A saved search already exists with this name");
    platform::ui::AlertView::cancelAll();
    // The proposed name for this search is "chips", which is not taken, so the same screen now
    // saves where "Oil news" was refused.
    screen->searchNameInputView()->updateSearchNameWithString("   ");
    screen->doSave();
    EXPECT_EQ(names(), (std::vector<std::string>{"Oil news", "chips"}));

    // A name that reaches the behaviour empty is numbered.
    save->setSearchParameters(savedKeywordSearch("rates"));
    // Calls the behaviour directly, since the screen would have replaced a blank name with the
    // proposed one. Two searches are stored by now, so this one gets number 3.
    save->newsSaveSearchControllerDoSaveSearchWithName(*screen, "");
    EXPECT_EQ(names().back(), "My Search 3");
}

// Only tests declared with this fixture run with the pad options; those of SaveSearchTest are not
// repeated here.
class SaveSearchPadTest : public SaveSearchTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// The save screen of a base that is itself presented (from a screen of the app stack): Cancel, and
// a save, close the save screen alone; the base stays up. The name entry passes the keyboard on.
void closingLeavesAPresentedBase(testing_support::ScreenHarness& harness, F2AppStackController& stack,
                                 const std::shared_ptr<F2UserContext>& userContext,
                                 const std::shared_ptr<F2NewsSavedSearchManager>& manager, const std::string& picture) {
    auto host = std::make_shared<F2ViewController>(userContext);
    stack.pushViewController(host, false);
    harness.pump();
    auto base = std::make_shared<F2ViewController>(userContext);
    auto baseNavigation = platform::ui::NavigationController::create(base);
    host->presentViewController(baseNavigation, false);
    harness.pump();
    // Three levels are stacked: host presents baseNavigation, and base will present the save
    // screen. A dismissal that went one level too far would clear the host's presented controller,
    // which is what the later checks look at.
    ASSERT_EQ(host->presentedViewController(), baseNavigation);
    auto save = F2NewsSaveSearchBehaviour::create(userContext, manager, base);
    save->setSearchParameters(savedKeywordSearch("oil"));
    // Looked up anew after each tap, since the screen from the first round has been closed by the
    // second.
    const auto presentedSave = [&]() -> std::shared_ptr<F2NewsSaveSearchViewController> {
        harness.pump();
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(base->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<F2NewsSaveSearchViewController>(navigation->topViewController()) : nullptr;
    };

    save->didTapSaveSearch();
    auto screen = presentedSave();
    ASSERT_TRUE(screen);
    auto entry = screen->searchNameInputView();
    ASSERT_TRUE(entry);
    const auto field = entry->textField()->textField();
    EXPECT_TRUE(entry->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder()) << "the entry's keyboard is its field's";
    harness.savePng(picture);
    EXPECT_TRUE(entry->resignFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    harness.tap("Cancel");
    harness.pump();
    EXPECT_FALSE(base->presentedViewController()) << "the save screen is closed";
    EXPECT_EQ(host->presentedViewController(), baseNavigation) << "the base stays";

    save->didTapSaveSearch();
    screen = presentedSave();
    ASSERT_TRUE(screen);
    screen->doSave();
    harness.pump();
    // One entry after both rounds also shows that Cancel stored nothing.
    EXPECT_EQ(manager->savedSearches().size(), 1u);
    EXPECT_FALSE(base->presentedViewController());
    EXPECT_EQ(host->presentedViewController(), baseNavigation);
}

TEST_F(SaveSearchTest, ClosingTheSaveScreenLeavesAPresentedBase) {
    closingLeavesAPresentedBase(*harness_, stack(), userContext_, app_->savedSearchManager(), "news-save-search-phone");
}

TEST_F(SaveSearchPadTest, ClosingTheSaveScreenLeavesAPresentedBase) {
    // The picture name differs from the phone run, so that the two images do not share one name.
    closingLeavesAPresentedBase(*harness_, stack(), userContext_, app_->savedSearchManager(), "news-save-search-pad");
}

}  // namespace
}  // namespace news_app_test
