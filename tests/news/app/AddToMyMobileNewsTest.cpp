/*
 * Tests adding a headline list to My Mobile News from the user's side, on the phone and on the
 * pad. A request starts either at the add behaviour itself or at the button of a real screen, then
 * passes through a sheet, popover or section selector and ends as a record at the provider. The
 * harness has to be pumped after each action before the result can be seen. Phone and pad differ
 * in one main point: the phone asks before it adds a section, while the pad adds at once and
 * reports it afterwards.
 */
#include <gtest/gtest.h>

#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/App/F2NewsAddToMyMobileNewsBehaviours.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSectionHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsVelotakeHeadlineListViewController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategorySectionSelectorViewController.h"
#include "platform/ui/NavigationController.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2LinkPopoverContainer.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

// Builds the id of one section of the DEMO page. Each call makes a new object, so ids are compared
// by value and not by pointer.
std::shared_ptr<F2NewsHeadlineListId> sectionId(const std::string& contentType) {
    return F2NewsHeadlineListId::createWithArticleListId(F2NewsParametersArticleListIdConverter::articleListIdFromTicl(
        std::optional<std::string>("DEMO"), std::optional<std::string>(contentType)));
}

// Provides a plain screen to add from, and a short way to ask the provider whether a list is
// there. The pad tests below inherit both.
class AddToMyMobileNewsTest : public NewsAppTest {
protected:
    // Puts an empty screen on the app's stack and makes the behaviour for it. The harness is
    // pumped before the view is taken as sender, so that the screen is in place by then. A test
    // must call this before it uses screen_ or sender_.
    std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> behaviour() {
        screen_ = std::make_shared<F2ViewController>(userContext_);
        stack().pushViewController(screen_, F2AppStackContextDetail, false);
        harness_->pump();
        sender_ = screen_->view();
        return F2NewsAddToMyMobileNewsBehaviour::behaviourWithSourceViewController(screen_, app_->provider());
    }
    bool has(const std::shared_ptr<F2NewsHeadlineListId>& id) const { return app_->provider()->myMobileNewsContainsHeadlineListId(*id); }

    std::shared_ptr<F2ViewController> screen_;
    std::shared_ptr<platform::ui::View> sender_;
};

TEST_F(AddToMyMobileNewsTest, ThePhoneAsksBeforeAddingAndSaysWhenTheListIsThere) {
    auto add = behaviour();
    // The factory chooses the class by device; with the default options it has to be the phone's.
    ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsAddToMyMobileNewsBehaviourPhone>(add));
    auto owner = std::make_shared<TransientMessages>();
    // The messages go to the stack's delegate, and this local owner keeps that delegate alive for
    // the whole test.
    stack().setDelegate(owner);
    const auto id = sectionId("OPINIONS");
    // Makes sure the list is not there yet, as the later check would otherwise prove nothing.
    ASSERT_FALSE(has(id));
    add->addToMyMobileNewsFromSender(sender_, id, std::string("Demo"), "Opinions");
    harness_->pump();
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "Save to De Ruzaru Ruzi");
    // Nothing may be announced while the question is still open.
    EXPECT_TRUE(owner->shown.empty());
    harness_->tap("Save");
    harness_->pump();
    EXPECT_TRUE(has(id));
    EXPECT_EQ(owner->shown, (std::vector<std::string>{"Saved to De Ruzaru Ruzi|white|no image|5"}));
    // Taken after the first add, so the size check further down shows that the repeated add made
    // no second record.
    const auto records = app_->provider()->getMyMobileNewsRecords();
    ASSERT_TRUE(records);

    // The same list again: the sheet now only tells that it is there, and is closed with OK.
    add->addToMyMobileNewsFromSender(sender_, id, std::string("Demo"), "Opinions");
    harness_->pump();
    sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "This page has already been added to De Ruzaru Ruzi");
    harness_->tap("OK");
    harness_->pump();
    EXPECT_EQ(app_->provider()->getMyMobileNewsRecords()->size(), records->size());

    // A search list is not something to add.
    auto search = F2NewsHeadlineListId::createWithArticleListId(
        F2NewsArticleListId::F2ArticleListIdForNewsSearchParameters(F2NewsSearchParameters::createWithDefaultParameters().get()));
    add->addToMyMobileNewsFromSender(sender_, search, std::nullopt, "Search");
    harness_->pump();
    // A search list is passed over without any question, so no sheet may appear.
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
}

// An id that names a whole page is not added itself. The user gets a selector with the page's
// sections instead of the Save sheet.
TEST_F(AddToMyMobileNewsTest, AListOfAPageOffersThePagesSectionsOnThePhone) {
    auto add = behaviour();
    auto page = F2NewsHeadlineListId::createWithArticleListId(
        F2NewsParametersArticleListIdConverter::articleListIdFromTicl(std::string("PAGE::CATEGORY::WW"), false));
    add->addToMyMobileNewsFromSender(sender_, page, std::nullopt, "Worldwide");
    harness_->pump();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    // The selector is presented by the navigation controller when the screen has one, and by the
    // screen itself otherwise, so the test looks in the matching place.
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        screen_->navigationController() ? screen_->navigationController()->presentedViewController() : screen_->presentedViewController());
    ASSERT_TRUE(presented);
    // The selector is the first screen inside the presented navigation controller.
    auto selector = std::dynamic_pointer_cast<F2NewsMyMobileNewsCategorySectionSelectorViewController>(presented->viewControllers().front());
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->ticl(), "PAGE::CATEGORY::WW");
    // The selector has to save the choice itself and bring its own Done button, as it was opened
    // on its own here.
    EXPECT_TRUE(selector->commitWorkflow);
    EXPECT_TRUE(selector->showDoneButton);
}

// Velotake's Add in the user's toolbar adds the Velotake list itself, under the screen's title.
TEST_F(AddToMyMobileNewsTest, VelotakesAddItemAddsTheVelotakeList) {
    const auto user = F2UserViewController::controllerWithUserContext(userContext_);
    harness_->show(user);
    const auto velotake = F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2NewsVelotakeArticleListId());
    // Opens the list without a title of its own; the section test below passes one.
    user->performSegue(F2NewsSegue::segueForHeadlineListId(velotake, std::nullopt, false), false);
    harness_->pump();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsVelotakeHeadlineListViewController>(app_->appStack()->topViewController()));
    ASSERT_FALSE(has(velotake));
    // Goes through the button on the screen and not the behaviour directly, so the test also
    // covers which list the screen hands over.
    harness_->tap(harness_->require(testing_support::ViewQuery::label("Add To De Ruzaru Ruzi")));
    harness_->pump();
    const auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    // The same question as for a section: the Velotake list is added as one list, with no
    // selector.
    EXPECT_EQ(sheet->title(), "Save to De Ruzaru Ruzi");
    harness_->tap("Save");
    harness_->pump();
    EXPECT_TRUE(has(velotake));
}

// A section opened by its list id and a title (as a widget's see-more opens it) has no name of
// its own: Add saves it under the title it is shown with.
TEST_F(AddToMyMobileNewsTest, ASectionOpenedByItsIdIsSavedUnderItsShownTitle) {
    const auto user = F2UserViewController::controllerWithUserContext(userContext_);
    harness_->show(user);
    const auto section = sectionId("TECH");
    ASSERT_FALSE(has(section));
    user->performSegue(F2NewsSegue::segueForHeadlineListId(section, std::string("Demo Tech"), false), false);
    harness_->pump();
    const auto screen = std::dynamic_pointer_cast<F2NewsSectionHeadlineListViewController>(app_->appStack()->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "Demo Tech");
    // The button is not enabled straight away, and a tap before that would not start the add.
    ASSERT_TRUE(waitUntil([&] { return screen->addToMyMobileNewsBtn()->isEnabled(); }));
    harness_->tap(harness_->require(testing_support::ViewQuery::label("Add To De Ruzaru Ruzi")));
    harness_->pump();
    ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
    harness_->tap("Save");
    harness_->pump();
    const auto records = app_->provider()->getMyMobileNewsRecords();
    ASSERT_TRUE(records);
    std::shared_ptr<F2NewsMyMobileNewsStoreRecord> saved;
    for (const auto& record : *records)
        if (record->headlineListId() && *record->headlineListId() == *section) saved = record;
    ASSERT_TRUE(saved);
    // The title given to the segue must reach the record unchanged.
    EXPECT_EQ(saved->title(), std::optional<std::string>("Demo Tech"));
}

// The same fixture on a pad. Only the device options change, and the behaviour factory then picks
// the pad's class.
class AddToMyMobileNewsPadTest : public AddToMyMobileNewsTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(AddToMyMobileNewsPadTest, ThePadAddsAtOnceAndSaysSoWithALinkToThePage) {
    auto add = behaviour();
    auto pad = std::dynamic_pointer_cast<F2NewsAddToMyMobileNewsBehaviourPad>(add);
    // Proves that the device options took effect; on the phone's class the cast would give null.
    ASSERT_TRUE(pad);
    const auto id = sectionId("OPINIONS");
    add->addToMyMobileNewsFromSender(sender_, id, std::string("Demo"), "Opinions");
    harness_->pump();
    // Already there after the call, with no sheet and no tap in between.
    EXPECT_TRUE(has(id));
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    auto message = std::dynamic_pointer_cast<F2LinkPopoverContainer>(popover->contentViewController());
    ASSERT_TRUE(message);
    // The text ends in "View", the link to the page with the saved lists.
    EXPECT_EQ(message->text().text, "This page has been added to De Ruzaru Ruzi. View");
    // The popover goes by itself.
    harness_->advance(F2NewsAddToMyMobileNewsBehaviourPad::kMessageSeconds + 1);
    EXPECT_FALSE(F2PopoverController::visiblePopover());

    // A page with all of its sections there has nothing left to offer and says so; with one
    // missing it offers its sections.
    F2NewsPage page;
    page.ticl = "DEMO";
    // Ticl and content type match sectionId("OPINIONS") from above, so this one section already
    // counts as added.
    page.sections.push_back({"Opinions", page.ticl, "OPINIONS", {}});
    const auto pageParameters = F2NewsPageParameters::parametersWithTicl(page.ticl, false);
    // This form takes the whole page with its parameters and compares the page's sections with the
    // saved lists.
    add->addToMyMobileNewsFromSender(sender_, page, pageParameters);
    harness_->pump();
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    message = std::dynamic_pointer_cast<F2LinkPopoverContainer>(F2PopoverController::visiblePopover()->contentViewController());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text().text, "All sections have already been added to De Ruzaru Ruzi. View");
    harness_->advance(F2NewsAddToMyMobileNewsBehaviourPad::kMessageSeconds + 1);
    // The message has to be gone first, or the next check for a visible popover could find this
    // old one.
    ASSERT_FALSE(F2PopoverController::visiblePopover());

    // TECH has not been added in this test, so one of the two sections is missing and the same
    // call now has something to offer.
    page.sections.push_back({"Tech", page.ticl, "TECH", {}});
    add->addToMyMobileNewsFromSender(sender_, page, pageParameters);
    harness_->pump();
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    // The popover now holds a navigation controller with the selector in it, where the two
    // messages before had a link container.
    const auto offered = std::dynamic_pointer_cast<platform::ui::NavigationController>(F2PopoverController::visiblePopover()->contentViewController());
    ASSERT_TRUE(offered);
    const auto selector = std::dynamic_pointer_cast<F2NewsMyMobileNewsCategorySectionSelectorViewController>(offered->viewControllers().front());
    ASSERT_TRUE(selector);
    // The selector must be set up for the page that was passed in.
    EXPECT_EQ(selector->ticl(), "DEMO");
}

}  // namespace
}  // namespace news_app_test
