// The compose screen as a person meets it: the focus while a restricted login waits for the
// settings, and device contacts found by typing names of any script, however the book announces
// its changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "platform/contacts/AddressBook.h"
#include "platform/text/Strings.h"
#include "platform/ui/TextField.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/compose/F2MessageComposeController.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/compose/F2SearchableDeviceContactSelector.h"
#include "src/mail/ui/compose/UIViewFirstResponder.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace {

using platform::contacts::AddressBook;
using platform::contacts::AddressBookPerson;

class ComposeFocusAndContactsTest : public compose_test::ComposeScreenTest {
protected:
    void SetUp() override {
        ComposeScreenTest::SetUp();
        AddressBook::resetForTesting();
        for (const auto& [first, last, email] : std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"Émile", "Zola", "emile@paris.example"}, {"Øyvind", "Berg", "oyvind@oslo.example"}, {"Ann", "Anders", "ann@home.example"}})
            AddressBook::shared().addPerson(person(first, last, email));
    }
    void TearDown() override {
        AddressBook::resetForTesting();
        ComposeScreenTest::TearDown();
    }
    static AddressBookPerson person(std::string first, std::string last, std::string email) {
        AddressBookPerson p;
        p.firstName = std::move(first);
        p.lastName = std::move(last);
        p.emails = {std::move(email)};
        return p;
    }
    std::shared_ptr<F2MessageComposeController> compose() {
        return present(F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::nullopt, false));
    }
    // Whether the keyboard's focus is inside `view`.
    static bool focusedIn(F2MessageComposeController& screen, const platform::ui::View& view) {
        auto focused = UIViewFirstResponder::findFirstResponder(screen.view());
        while (focused && focused.get() != &view) focused = focused->superview();
        return focused != nullptr;
    }
};

// A restricted login sees "Updating Settings..." over the screen, with the caret already in the
// recipient field; when the settings lift the restriction, the person types on there.
TEST_F(ComposeFocusAndContactsTest, ARestrictedLoginHasTheFocusWhileTheSettingsAreOnTheirWay) {
    setting("ExpnTortureEnabled", platform::Value(true));
    const auto screen = compose();
    harness_->advance(1);
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Updating Settings...")));
    const auto& to = screen->messageHeaderView()->toOrBccInputField();
    EXPECT_TRUE(focusedIn(*screen, *to)) << "the focus is there while the settings are on their way";
    setting("ExpnTortureEnabled", platform::Value(false));
    screen->messageSettingsDidUpdate();
    harness_->advance(1);
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Updating Settings...")));
    EXPECT_TRUE(focusedIn(*screen, *to));
}

// A person types the first letters of a name of any script, in either case, and picks the
// device contact from the suggestions.
TEST_F(ComposeFocusAndContactsTest, TypedLettersOfAnyScriptFindTheDeviceContact) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"é", "Émile Zola"}, {"ÉMI", "Émile Zola"}, {"øy", "Øyvind Berg"}, {"ØYV", "Øyvind Berg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto screen = compose();
        auto& to = *screen->messageHeaderView()->toOrBccInputField();
        harness_->tap(to.textField());
        harness_->type(c.typed);
        ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete() && !to.contactSelectionSearchController()->isSearching(); }));
        harness_->advance(1);
        harness_->tap(platform::text::toUpper(c.name));  // the suggestion shows names in capitals
        ASSERT_EQ(to.tokens().size(), 1u);
        EXPECT_EQ(to.tokens()[0]->person()->name(), c.name);
        root_->dismissViewController(false);
        harness_->pump();
    }
}

// The book may announce a change on any thread: the person's "IncludeDeviceContacts" answer
// still decides afterwards, and a new person is found when it is on.
TEST_F(ComposeFocusAndContactsTest, ABookChangedOnAnotherThreadKeepsThePersonsAnswer) {
    for (const bool include : {false, true}) {
        SCOPED_TRACE(include);
        setting("IncludeDeviceContacts", platform::Value(include));
        const auto selector = F2SearchableDeviceContactSelector::initWithCallback({}, store_, context_);
        // A new name each round: the book keeps what was added before.
        const std::string first = include ? "Tove" : "Anton";
        std::thread([first] { AddressBook::shared().addPerson(person(first, "Ek", first + "@x.example")); }).join();
        harness_->pump();
        selector->search(first.substr(0, 3));
        const auto generation = selector->searchCount();
        ASSERT_TRUE(waitFor([&] { return !selector->isSearching() && selector->searchCount() == generation; }));
        EXPECT_EQ(selector->ableToUseDeviceContacts(), include);
        EXPECT_EQ(selector->resultCount(), include ? 1u : 0u);
    }
}

// On the phone the suggestions fade in under the text and show their scroll indicators once, as
// they come; more letters that keep them up do not flash them again.
TEST_F(ComposeFocusAndContactsTest, SuggestionsComingIntoViewFlashTheirIndicatorsOnce) {
    const auto screen = compose();
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    harness_->tap(to.textField());
    const auto settled = [&] {
        return waitFor([&] { return !to.contactSelectionSearchController() || !to.contactSelectionSearchController()->isSearching(); });
    };
    harness_->type("é");
    ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete(); }));
    ASSERT_TRUE(settled());
    harness_->advance(1);
    const auto table = to.autocompleteTableView();
    EXPECT_EQ(table->alpha(), 1);
    EXPECT_EQ(table->scrollIndicatorFlashes(), 1);
    harness_->type("m");
    ASSERT_TRUE(settled());
    harness_->advance(1);
    EXPECT_EQ(table->scrollIndicatorFlashes(), 1) << "already in view";
}

}  // namespace
