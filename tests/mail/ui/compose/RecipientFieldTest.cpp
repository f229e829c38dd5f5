// The recipient field alone: typed text, tokens, backspace, alerts, the limit and the layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/compose/F2MessageInputFieldDelegate.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"
#include "SystemVersionScope.h"

namespace {

namespace ui = platform::ui;
// An empty field holds this string instead of "", while transient() leaves it out. The tests
// therefore read text() to check the sentinel itself and transient() to check what was typed.
const std::string kSentinel = F2MessageInputField::kF2MessageInputFieldSentinel;

// The field's delegate, with answers that are plain members. The field asks at the moment it
// validates or moves on, so a test can flip a flag between two calls and see the next one answer
// differently. The defaults accept every address and claim to handle the move.
struct FieldOwner : F2MessageInputFieldDelegate {
    // Heights are kept in the order reported, so back() is the current one. It needs at least one
    // report, which is why the layout test lays the field out before reading it.
    void viewDidChangeHeight(ui::View&, double height) override { heights.push_back(height); }
    // The call is counted before the answer is given, so a move the owner declines counts too.
    bool moveToNextInputField() override {
        ++moves;
        return handlesMove;
    }
    bool messageInputFieldShouldRejectInternetAddresses(F2MessageInputField&) override { return rejectInternet; }
    bool messageInputFieldShouldRejectNoUUIDOrAddress(F2MessageInputField&) override { return rejectNoAddress; }
    std::vector<double> heights;
    int moves = 0;
    bool handlesMove = true;
    bool rejectInternet = false;
    bool rejectNoAddress = false;
};

// Puts one field with a delegate into a shown screen, so that typing, taps and focus go through
// the harness as they would for a person. Notifications are collected in heard_ and alerts are
// read through alertTitle().
class RecipientFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = ui::ViewController::create();
        harness_.show(screen_);
        // The last argument is the user context. It is null here; RecipientPresenceTest replaces
        // this field with one that has a context.
        field_ = F2MessageInputField::initWithFrame({0, 0, 320, 44}, nullptr, nullptr);
        field_->setLabel("To:");
        owner_ = std::make_shared<FieldOwner>();
        field_->setDelegate(owner_);
        screen_->view()->addSubview(field_);
        // The observers are bound to this particular field, so a field that later takes its place
        // in field_ adds nothing to heard_.
        for (const char* name : {F2MessageInputField::F2MessageInputFieldDidAddRecipient,
                                 F2MessageInputField::F2MessageInputFieldDidBecomeEmpty}) {
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const platform::Notification&) { heard_.push_back(name); }, field_));
        }
    }
    // Visible alerts are shared by the whole process, so one left open would turn up in the next
    // test's alertTitle().
    void TearDown() override { ui::AlertView::cancelAll(); }

    // A failed ASSERT in a helper returns from the helper only: the test is marked as failed but
    // runs on with the keyboard elsewhere.
    void focus() { ASSERT_TRUE(field_->textField()->becomeFirstResponder()); }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& token : field_->tokens()) out.push_back(token->currentTitle());
        return out;
    }
    std::string alertTitle() const {
        const auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->title() + " | " + alerts.back()->message();
    }
    // The address is passed for both arguments, so the token's title is the address itself, which
    // is what titles() is compared with.
    static std::shared_ptr<KXAMessagePerson> address(const std::string& email) {
        return KXAMessagePerson::personWithEmail(email, email);
    }

    // Declared first and so destroyed last, after the screen and the field that were shown in it.
    testing_support::ScreenHarness harness_;
    std::shared_ptr<ui::ViewController> screen_;
    std::shared_ptr<F2MessageInputField> field_;
    std::shared_ptr<FieldOwner> owner_;
    // These are the notification registrations, not the recipient tokens, which come from
    // field_->tokens().
    std::vector<platform::ObserverToken> tokens_;
    std::vector<std::string> heard_;
};

// Deleting a token takes two backspaces: the first selects it, the second removes it. Between the
// two the keyboard moves from the text field to dummyTextView(), so the second backspace does not
// reach the typed text.
TEST_F(RecipientFieldTest, BackspaceInAnEmptyFieldSelectsThenDeletesTheLastToken) {
    EXPECT_EQ(field_->textField()->text(), kSentinel);
    field_->addRecipient(address("ann@a.example"));
    field_->addRecipient(address("bea@b.example"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"ann@a.example", "bea@b.example"}));
    focus();
    harness_.deleteBackward();  // refused: the sentinel stays, the last token is selected
    EXPECT_EQ(field_->textField()->text(), kSentinel);
    EXPECT_TRUE(field_->tokens().back()->isSelected());
    EXPECT_TRUE(field_->dummyTextView()->isFirstResponder());
    harness_.deleteBackward();  // deletes it
    EXPECT_EQ(titles(), (std::vector<std::string>{"ann@a.example"}));
    focus();  // the deleted token held the keyboard
    // With one token left the same two steps empty the field: select, then delete.
    harness_.deleteBackward();
    harness_.deleteBackward();
    EXPECT_TRUE(field_->tokens().empty());
    // The posted string differs from its constant's name: F2MessageInputFieldDidBecomeEmpty
    // carries "F2MessageInputFieldBecameEmpty". It must be the last thing heard, after the two
    // additions.
    EXPECT_EQ(heard_.back(), "F2MessageInputFieldBecameEmpty");
    EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "F2MessageInputFieldDidAddRecipient"), 2);
}

// Before 7 the selected token itself holds the keyboard: backspace twice still deletes it.
TEST_F(RecipientFieldTest, BeforeSevenTheSelectedTokenTakesTheKeyboard) {
    // SetUp has already built the field by now, so the version has to be read after construction
    // for this scope to have an effect.
    compose_test::SystemVersionScope version("6.1");
    field_->addRecipient(address("ann@a.example"));
    field_->addRecipient(address("bea@b.example"));
    focus();
    harness_.deleteBackward();
    EXPECT_TRUE(field_->tokens().back()->isSelected());
    EXPECT_TRUE(field_->tokens().back()->isFirstResponder());
    EXPECT_FALSE(field_->dummyTextView());
    harness_.deleteBackward();
    EXPECT_EQ(titles(), (std::vector<std::string>{"ann@a.example"}));
}

TEST_F(RecipientFieldTest, TypedTextBecomesARecipientOnlyWhenValid) {
    const struct {
        const char* typed;
        bool returns;
        const char* alert;  // empty: none
    } cases[] = {
        {"ann@a.example", true, ""},
        {"0", false, "Invalid Address | '0' does not appear to be a valid address."},
        {"-5", false, "Invalid Address | '-5' does not appear to be a valid address."},
        {">x", false, "Invalid Address | '>x' does not appear to be a valid address."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The valid row leaves a token behind, which would spoil the token count of the row after
        // it.
        field_->clearRecipients();
        focus();
        harness_.type(c.typed);
        EXPECT_EQ(field_->transient(), c.typed);
        EXPECT_EQ(field_->resolveOutstandingTransients(), c.returns);
        EXPECT_EQ(field_->tokens().size(), c.returns ? 1u : 0u);
        // Looks at the first character, so a row with an empty string skips the comparison.
        if (*c.alert) { EXPECT_EQ(alertTitle(), c.alert); }
        if (!c.returns) {
            EXPECT_EQ(field_->transient(), c.typed);  // the refused text stays
            EXPECT_NE(ui::AlertView::visibleAlerts().size(), 0u);
            // One alert at a time: a second failure is silent.
            EXPECT_FALSE(field_->validateAddress("nope"));
            EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
            // The alert has to be closed before the next row, whose own failure would otherwise be
            // silent and leave no alert to compare.
            harness_.tapAlertButton("Close");
            EXPECT_FALSE(field_->alert());
        }
        // Refused text stays in the field, so without this the next row's typing would be added to
        // it.
        field_->clearTransients();
    }
    // Pasted or given text with a line break in a quoted local part never becomes a token.
    EXPECT_FALSE(field_->addRecipientIfValid("\"a\\\nBcc: x@evil.example\"@c.example"));
    // The last row was refused, so the list was already empty and any token here would come from
    // the call above.
    EXPECT_TRUE(field_->tokens().empty());
}

TEST_F(RecipientFieldTest, ExternalAddressesWhenTheOwnerRefusesThem) {
    owner_->rejectInternet = true;
    EXPECT_FALSE(field_->validateAddress("ann@a.example"));
    EXPECT_EQ(alertTitle(), "External Address | 'ann@a.example' is not a Kestrolan address.");
    // Closed so that the later alertTitle() reads a new alert and not this one.
    harness_.tapAlertButton("Close");
    // The owner still refuses external addresses here, so it is the domain that lets this one
    // through.
    EXPECT_TRUE(field_->validateAddress("ann@" + F2MessageComposeText::internalEmailDomain()));

    // A person with neither user id nor address: refused with an alert only when the owner asks.
    MSG::cPersonage nobody;
    nobody.name = "Nobody";
    // rejectInternet is still true, yet a person without any address passes: that rule concerns
    // addresses, and this case has a flag of its own.
    EXPECT_TRUE(field_->canAddRecipient(*KXAMessagePerson::initWithPersonage(nobody)));
    owner_->rejectNoAddress = true;
    EXPECT_FALSE(field_->canAddRecipient(*KXAMessagePerson::initWithPersonage(nobody)));
    EXPECT_EQ(alertTitle(), "Unable to add contact | 'Nobody' can not be added.");
}

// Return has three outcomes: with no text the owner moves on, or the field gives up the focus if
// the owner declines, and with text the text becomes a token.
TEST_F(RecipientFieldTest, ReturnAndLeavingTheField) {
    focus();
    harness_.pressReturn();  // empty: the owner moves on
    EXPECT_EQ(owner_->moves, 1);
    owner_->handlesMove = false;
    harness_.pressReturn();  // the owner does not: the field gives up the focus
    EXPECT_FALSE(field_->textField()->isFirstResponder());

    focus();
    harness_.type("bea@b.example");
    harness_.pressReturn();  // once the suggestions for the text have answered (none)
    // The token is not made during the key press itself, so the test runs the harness until it
    // appears.
    EXPECT_TRUE(harness_.runUntil([&] { return !field_->tokens().empty(); }));
    EXPECT_EQ(titles(), (std::vector<std::string>{"bea@b.example"}));
    EXPECT_EQ(field_->transient(), "");

    // Resigning discards typed text; resolving first keeps it.
    harness_.type("cy@c.example");
    field_->resignFirstResponder();
    EXPECT_EQ(field_->tokens().size(), 1u);
    focus();
    harness_.type("cy@c.example");
    EXPECT_TRUE(field_->resolveOutstandingTransients());
    EXPECT_EQ(field_->tokens().size(), 2u);
    // The additions above have marked the field as changed, and the mark stays until
    // clearDirtyStatus() is called.
    EXPECT_TRUE(field_->isDirty());
    field_->clearDirtyStatus();
    EXPECT_FALSE(field_->isDirty());
}

TEST_F(RecipientFieldTest, TheLimitStopsTheField) {
    field_->setMaximumNumberOfEntries(1);
    focus();
    field_->addRecipient(address("ann@a.example"));
    // Reaching the limit takes the keyboard away, and the field then refuses to take it back.
    EXPECT_FALSE(field_->textField()->isFirstResponder());
    EXPECT_FALSE(field_->textField()->becomeFirstResponder());
    // The limit also holds for recipients added from code: the second one is dropped and the count
    // stays at 1.
    field_->addRecipient(address("bea@b.example"));
    EXPECT_EQ(field_->tokens().size(), 1u);
}

TEST_F(RecipientFieldTest, ACopyNeverCarriesTheSentinel) {
    focus();
    harness_.type("ann@a");
    // Selecting everything can take in the sentinel as well, so the copy has to leave it out.
    field_->textField()->selectAll();
    field_->textField()->performEditAction(ui::EditAction::Copy);
    EXPECT_EQ(ui::Pasteboard::general()->string().value_or(""), "ann@a");
}

TEST_F(RecipientFieldTest, TappingATokenOffersToRemoveIt) {
    field_->addRecipient(address("ann@a.example"));
    // The tap is aimed at the token's place on screen, so the token needs its frame first.
    field_->layoutIfNeeded();
    harness_.tap(field_->tokens().front());
    EXPECT_EQ(alertTitle(), "Remove ann@a.example? | ");
    harness_.tapAlertButton("Remove");
    EXPECT_TRUE(field_->tokens().empty());
    EXPECT_EQ(heard_.back(), "F2MessageInputFieldBecameEmpty");
}

// Directory users as recipients follow their presence through the user's presence service,
// whose look-ups (the gateway's "lookupUser") the test answers.
class RecipientPresenceTest : public RecipientFieldTest {
protected:
    using Persons = F2PeoplePresenceService::Persons;
    // The base set-up runs first because it makes the screen. Its field is then swapped for one
    // with a user context; the delegate and the observers stay with the old field, so owner_ and
    // heard_ do not follow the new one.
    void SetUp() override {
        RecipientFieldTest::SetUp();
        // The look-up only records the ids and keeps the callback. Nothing is answered until a
        // test calls answer(), which lets it check the state before and after.
        presence_ = F2PeoplePresenceService::create([this](const std::vector<std::int32_t>& uuids, std::function<void(const Persons&)> done) {
            lookups_.push_back(uuids);
            pending_.push_back(std::move(done));
            return std::shared_ptr<void>();
        });
        context_ = F2UserContext::create({});
        context_->setPeoplePresenceService(presence_);
        field_->removeFromSuperview();
        field_ = F2MessageInputField::initWithFrame({0, 0, 320, 44}, nullptr, context_);
        field_->setLabel("To:");
        screen_->view()->addSubview(field_);
    }
    void TearDown() override {
        // The look-up function captures this fixture, so the service is stopped while the
        // fixture's members still exist.
        presence_->teardown();
        RecipientFieldTest::TearDown();
    }
    static std::shared_ptr<KXAMessagePerson> user(std::uint32_t uuid) {
        MSG::cPersonage p;
        p.uuid = uuid;
        p.name = "User " + std::to_string(uuid);
        return KXAMessagePerson::initWithPersonage(p);
    }
    // Answers the oldest look-up: each user with its presence (a user left out stays unknown).
    void answer(const std::vector<std::pair<std::uint32_t, int>>& people) {
        ASSERT_FALSE(pending_.empty());
        // The callback is copied and removed before it is called, since the call may start another
        // look-up, which would append to pending_.
        auto done = pending_.front();
        pending_.erase(pending_.begin());
        auto persons = std::make_shared<std::vector<MSG::cPersonage>>();
        for (const auto& [uuid, presence] : people) {
            MSG::cPersonage p;
            p.uuid = uuid;
            p.presence = presence;
            persons->push_back(p);
        }
        done(persons);
        harness_.pump();
    }
    std::vector<int> presences() const {
        std::vector<int> out;
        for (const auto& token : field_->tokens()) out.push_back(token->presence());
        return out;
    }

    std::shared_ptr<F2PeoplePresenceService> presence_;
    std::shared_ptr<F2UserContext> context_;
    // Grows by one entry for each look-up and is not shortened when one is answered, unlike
    // pending_, so its size counts the requests made.
    std::vector<std::vector<std::int32_t>> lookups_;
    std::vector<std::function<void(const Persons&)>> pending_;
};

// Removing one recipient forgets only that user's presence: the others keep theirs and no new
// look-up goes out for them (user 13's presence is still unknown, which would ask again at once).
TEST_F(RecipientPresenceTest, ATokenShowsItsUsersPresenceAndRemovingItForgetsOnlyThatUser) {
    for (std::uint32_t uuid : {11u, 12u, 13u}) field_->addRecipient(user(uuid));
    field_->addRecipient(address("ann@a.example"));
    harness_.pump();
    // The three users were added before the harness ran, so they share one request. The address
    // has no user id and is not in it.
    ASSERT_EQ(lookups_.size(), 1u);
    EXPECT_EQ(lookups_[0], (std::vector<std::int32_t>{11, 12, 13}));
    answer({{11, 1}, {12, 2}});
    // Order follows the tokens: 11 and 12 as answered, then 0 for user 13, who was left out, and 0
    // for the plain address.
    EXPECT_EQ(presences(), (std::vector<int>{1, 2, 0, 0}));

    field_->layoutIfNeeded();
    harness_.tap(field_->tokens().front());
    EXPECT_EQ(alertTitle(), "Remove User 11? | ");
    harness_.tapAlertButton("Remove");
    harness_.pump();
    EXPECT_EQ(presences(), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(lookups_.size(), 1u) << "removing a token asked for the others again";
    // One second past the refresh interval, so the periodic look-up is due; its ids show who is
    // still followed.
    harness_.advance(F2PeoplePresenceService::kRefreshSeconds + 1);
    ASSERT_EQ(lookups_.size(), 2u);
    EXPECT_EQ(lookups_[1], (std::vector<std::int32_t>{12, 13})) << "the removed user is still followed";
}

TEST_F(RecipientFieldTest, TokensWrapAndTheFieldGrows) {
    field_->layoutIfNeeded();
    EXPECT_EQ(field_->frame().size.height, 44);
    EXPECT_EQ(owner_->heights.back(), 44);
    for (const char* a : {"first.person@a.example", "second.person@b.example", "third.person@c.example"})
        field_->addRecipient(address(a));
    field_->layoutIfNeeded();
    const auto& tokens = field_->tokens();
    // A 7 point margin, the label's measured width and a 7 point gap. This relies on the label
    // being the field's first subview.
    const double labelRight = 7 + field_->subviews().front()->frame().size.width + 7;
    EXPECT_EQ(tokens[0]->frame().origin.x, labelRight);
    EXPECT_EQ(tokens[0]->frame().origin.y, 8);
    // Each token that does not fit before the add button starts a row 25 points lower at x 7.
    double y = 8;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const auto& prev = tokens[i - 1]->frame();
        // A token stays in the row while it ends at or before 320 - 38 = 282. If the previous one
        // is at x 7 and 150 wide, a 120 wide token would end at 7 + 150 + 7 + 120 = 284 and so
        // wraps, moving y from 8 to 33.
        if (prev.origin.x + prev.size.width + 7 + tokens[i]->frame().size.width > 320 - 38) {
            y += 25;
            EXPECT_EQ(tokens[i]->frame().origin.x, 7);
        }
        EXPECT_EQ(tokens[i]->frame().origin.y, y);
    }
    EXPECT_GT(field_->frame().size.height, 44);
    EXPECT_EQ(owner_->heights.back(), field_->frame().size.height);
    // The picture is written for people to look at; nothing compares it.
    harness_.screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-recipients-phone.png");
}

}  // namespace
