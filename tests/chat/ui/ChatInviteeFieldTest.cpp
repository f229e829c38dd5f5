// The chat's invitee field alone and inside its "To:" strip: typed ids, the recipient rules, the
// notifications in order, token marking by backspace, layout rows, copying without the marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "src/chat/ui/invites/F2InviteSelectionView.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/chat/ui/invites/F2ZQInputField.h"
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/chat/ui/invites/F2ZQInputFieldDelegate.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/contacts/ContactsTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace chat_test {
namespace {

namespace ui = platform::ui;
const std::string kMarker = F2ZQInputField::kZQSentinel;

struct Owner : F2ZQInputFieldDelegate {
    void viewDidChangeHeight(ui::View&, double height) override { heights.push_back(height); }
    bool messageInputFieldShouldRejectNoUUIDOrAddress(F2ZQInputField&) override { return rejectNoAddress; }
    std::vector<double> heights;
    bool rejectNoAddress = false;
};

std::shared_ptr<KXAMessagePerson> person(std::uint32_t uuid, const std::string& name, int presence = 2,
                                         const std::string& alias = "", const std::string& email = "") {
    MSG::cPersonage p;
    p.uuid = MSG::UUID(uuid);
    p.name = name;
    p.alias = alias;
    p.email = email;
    p.presence = presence;
    return KXAMessagePerson::initWithPersonage(p);
}

class ChatInviteeFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = ui::ViewController::create();
        harness.show(screen);
        field = F2ZQInputField::initWithFrame({0, 0, 320, 44}, nullptr, nullptr);
        field->setLabel("To:");
        field->setBlockOfflineContacts(true);
        field->setDelegate(owner);
        screen->view()->addSubview(field);
        auto& centre = platform::NotificationCenter::defaultCenter();
        for (const char* name : {F2ZQInputField::F2ZQInputFieldDidAddRecipient, F2ZQInputField::F2ZQInputFieldDidRemoveRecipient,
                                 F2ZQInputField::F2ZQInputFieldDidRemoveSpdl, F2ZQInputField::F2ZQInputFieldDidBecomeEmpty,
                                 F2ZQInputField::F2ZQInputFieldDidTapAdd}) {
            observers.push_back(centre.addObserver(name, [this, name](const platform::Notification& n) {
                std::string line = name;
                if (const auto value = std::static_pointer_cast<const platform::Value>(n.object); value && n.object != field) {
                    line += " " + (value->isString() ? value->stringValue() : std::to_string(value->intValue()));
                }
                heard.push_back(line);
            }));
        }
    }
    void TearDown() override { ui::AlertView::cancelAll(); }

    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& token : field->tokens()) out.push_back(token->currentTitle());
        return out;
    }
    std::string alert() const {
        const auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->title() + "|" + alerts.back()->message();
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<F2ZQInputField> field;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::vector<platform::ObserverToken> observers;
    std::vector<std::string> heard;
};

TEST(ChatInviteeIdsTest, TypedTextNamesAUserOrNobody) {
    const struct {
        const char* text;
        std::uint32_t uuid;
    } cases[] = {{">42", 42},        {"> 42 ", 42},   {"42", 42},  {" 42abc", 42}, {">0", 0},
                 {"-3", 0},          {"x42", 0},      {">", 0},    {"> 4 2", 0},   {"2147483647", 2147483647u},
                 {"2147483648", 0}, {">99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(F2ZQInputField::getUUIDFromCommandLine(c.text), c.uuid);
    }
}

TEST_F(ChatInviteeFieldTest, RecipientRulesRefuseRepeatsOfflineAndAddresses) {
    const struct {
        const char* what;
        std::shared_ptr<KXAMessagePerson> candidate;
        bool added;
        const char* alert;
    } cases[] = {
        {"a user", person(42, "Ann Lee"), true, ""},
        {"the same user again", person(42, "Ann L."), false, ""},
        {"an away user", person(43, "Bob Stone", 3), true, ""},
        {"an offline user", person(44, "Cara Diaz", 1), false, "|Offline contacts cannot be added to this chat."},
        {"a group", person(0, "DESK", 0, "DESK"), true, ""},
        {"the group again", person(0, "DESK", 0, "DESK"), false, ""},
        {"an e-mail address", person(0, "x@y.example", 0, "", "x@y.example"),
         false, "Invalid Address|'x@y.example' does not appear to be a valid user."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        EXPECT_EQ(field->addRecipient(c.candidate), c.added);
        EXPECT_EQ(alert(), c.alert);
        EXPECT_EQ(heard, c.added ? std::vector<std::string>{"F2ZQInputFieldDidAddRecipient"} : std::vector<std::string>{});
        ui::AlertView::cancelAll();
    }
    EXPECT_EQ(titles(), (std::vector<std::string>{"Ann Lee", "Bob Stone", "DESK"}));
    // One alert at a time: a refusal while one shows shows none; after it, the next shows again.
    field->addRecipient(person(45, "Dana Park", 1));
    field->addRecipient(person(0, "a@b.example", 0, "", "a@b.example"));
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);
    field->addRecipient(person(0, "a@b.example", 0, "", "a@b.example"));
    EXPECT_EQ(alert(), "Invalid Address|'a@b.example' does not appear to be a valid user.");
    // No id and no address: refused only when the owner says so.
    ui::AlertView::cancelAll();
    owner->rejectNoAddress = true;
    EXPECT_FALSE(field->addRecipient(person(0, "Nobody")));
    EXPECT_EQ(alert(), "Unable to add contact|'Nobody' cannot be added.");
    // removeRecipient and clearRecipients post nothing.
    heard.clear();
    field->removeRecipient(*field->tokens().front()->person());
    field->clearRecipients();
    EXPECT_TRUE(field->tokens().empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChatInviteeFieldTest, TheLimitEndsEditingAndTypedIdsBecomeTokens) {
    field->setMaximumNumberOfEntries(2);
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    harness.type("42");
    EXPECT_EQ(field->typedText(), "42");
    // Return with no suggestion source: refused with the alert, nothing added.
    EXPECT_FALSE(field->shouldReturn(*field->textField()));
    EXPECT_EQ(alert(), "Invalid Address|'42' does not appear to be a valid user.");
    EXPECT_TRUE(field->tokens().empty());
    ui::AlertView::cancelAll();
    // Ending the edit with a typed id makes its token (no directory here: "Loading..." stays).
    EXPECT_TRUE(field->shouldEndEditing(*field->textField()));
    EXPECT_EQ(titles(), std::vector<std::string>{"Loading..."});
    EXPECT_EQ(field->textField()->text(), kMarker);
    // A look-up of a user already in the field answers yes but adds nothing.
    EXPECT_TRUE(field->lookupRecipientGivenOnCommandLine(">42", {}));
    EXPECT_EQ(field->tokens().size(), 1u);
    EXPECT_FALSE(field->lookupRecipientGivenOnCommandLine("x42", {}));
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    EXPECT_TRUE(field->lookupRecipientGivenOnCommandLine("> 43", {}));
    EXPECT_EQ(field->tokens().size(), 2u);
    EXPECT_FALSE(field->textField()->isFirstResponder());  // the second of two resigned
    EXPECT_FALSE(field->shouldBeginEditing(*field->textField()));
    EXPECT_FALSE(field->addRecipient(person(44, "Cara Diaz")));
}

// A typed id the address book does not know makes a "Loading..." token until the directory's
// answer comes, then the person's name. The look-up's completion runs once that answer found the
// token, never for an answer whose token is gone.
TEST_F(ChatInviteeFieldTest, ALoadingTokenTakesThePersonsNameWhenTheDetailsArrive) {
    const auto answer = [](const std::shared_ptr<KXAMessagePerson>& asked, std::uint32_t uuid, const char* name) {
        MSG::cPersonage found;
        found.uuid = MSG::UUID(uuid);
        found.name = name;
        asked->handleLookupResponse(std::make_shared<std::vector<MSG::cPersonage>>(std::vector<MSG::cPersonage>{found}));
    };
    int completions = 0;
    ASSERT_TRUE(field->lookupRecipientGivenOnCommandLine(">42", [&] { ++completions; }));
    ASSERT_EQ(titles(), std::vector<std::string>{"Loading..."});
    const auto ann = field->tokens().front()->person();
    ASSERT_TRUE(ann->fetching());
    harness.pump();  // the first try finds no connection here and waits to try again
    EXPECT_EQ(titles(), std::vector<std::string>{"Loading..."});
    EXPECT_EQ(completions, 0);
    answer(ann, 42, "Ann Lee");
    EXPECT_EQ(titles(), std::vector<std::string>{"Ann Lee"});
    EXPECT_EQ(completions, 1);
    EXPECT_GT(field->tokens().front()->frame().size.width, 0);

    // A token removed before its answer comes: the answer finds nothing, no completion.
    int gone = 0;
    ASSERT_TRUE(field->lookupRecipientGivenOnCommandLine("> 43", [&] { ++gone; }));
    const auto bob = field->tokens().back()->person();
    field->removeRecipient(*bob);
    answer(bob, 43, "Bob Stone");
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(titles(), std::vector<std::string>{"Ann Lee"});
}

TEST_F(ChatInviteeFieldTest, BackspaceMarksThenRemovesAndTellsInOrder) {
    field->addRecipient(person(42, "Ann Lee"));
    field->addRecipient(person(0, "DESK", 0, "DESK"));
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    heard.clear();
    harness.deleteBackward();  // refused: the marker stays, the last token is marked
    EXPECT_EQ(field->textField()->text(), kMarker);
    EXPECT_EQ(field->tokens().back()->tag(), 1);
    EXPECT_TRUE(field->tokens().back()->isSelected());
    EXPECT_TRUE(field->dummyTextView()->isFirstResponder());
    harness.deleteBackward();
    EXPECT_EQ(titles(), std::vector<std::string>{"Ann Lee"});
    // Touching a token marks it; touching it again clears its mark: the backspace that follows
    // removes nothing.
    const auto ann = field->tokens().front();
    harness.tap(ann);
    EXPECT_EQ(ann->tag(), 1);
    harness.tap(ann);
    EXPECT_EQ(ann->tag(), 0);
    harness.deleteBackward();
    EXPECT_EQ(field->tokens().size(), 1u);
    // Typed text is dropped when a token is marked, and the field says it is empty.
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    harness.type("zz");
    EXPECT_EQ(ann->tag(), 0);  // editing began with no mark
    harness.tap(ann);
    EXPECT_EQ(ann->tag(), 1);
    EXPECT_EQ(field->textField()->text(), kMarker);
    harness.deleteBackward();
    EXPECT_TRUE(field->tokens().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"F2ZQInputFieldDidRemoveSpdl DESK", "F2ZQInputFieldBecameEmpty",
                                               "F2ZQInputFieldDidRemoveRecipient 42", "F2ZQInputFieldBecameEmpty"}));
    // With no tokens a backspace does nothing.
    heard.clear();
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    harness.deleteBackward();
    EXPECT_TRUE(heard.empty());
}

// The add button shows while the field has the focus. Touched with nothing typed it tells the
// owner; with typed text it refuses that text (a chat takes no addresses) and tells nobody.
TEST_F(ChatInviteeFieldTest, TheAddButtonTellsOnlyWithNothingTyped) {
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    harness.advance(1);
    ASSERT_EQ(field->addButton()->alpha(), 1);
    harness.tap(field->addButton());
    EXPECT_EQ(heard, std::vector<std::string>{"F2ZQInputFieldDidTapAdd"});
    heard.clear();
    harness.type("zz");
    harness.tap(field->addButton());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(alert(), "Invalid Address|'zz' does not appear to be a valid user.");
    EXPECT_TRUE(field->tokens().empty());
}

TEST_F(ChatInviteeFieldTest, TokensWrapInRowsAndTheFieldGrows) {
    field->layoutIfNeeded();
    const double caption = field->captionLabel()->frame().size.width;
    ASSERT_GT(caption, 0);
    EXPECT_EQ(field->frame().size.height, 44);
    EXPECT_EQ(field->textField()->frame().origin.x, caption + 14);
    EXPECT_EQ(field->textField()->frame().size.width, 320 - 38 - caption - 14);
    // The typing area follows the last token up to the add button; with less than 70 points
    // left there it takes a row of its own, 306 wide.
    bool ownRow = false, inline_ = false;
    const auto typingAreaFollowsTheLastToken = [&] {
        const auto tf = field->textField()->frame();
        const auto last = field->tokens().back()->frame();
        const double after = last.maxX() + 7;
        if (282 - after < 70) {
            ownRow = true;
            EXPECT_EQ(tf.origin, (ui::Point{7, last.origin.y + 25})) << field->tokens().size();
            EXPECT_EQ(tf.size.width, 306);
        } else {
            inline_ = true;
            EXPECT_EQ(tf.origin, (ui::Point{after, last.origin.y})) << field->tokens().size();
            EXPECT_EQ(tf.size.width, 282 - after);
        }
    };
    field->addRecipient(person(1, "Ann Lee"));
    EXPECT_EQ(field->tokens()[0]->frame().origin, (ui::Point{caption + 14, 8}));
    typingAreaFollowsTheLastToken();
    // Names of growing length, so that the room left after the last token takes many values.
    const auto name = [](std::size_t n) { return "P" + std::string(n % 9, 'x') + std::to_string(n); };
    std::size_t added = 1;
    while (field->tokens().back()->frame().origin.y == 8 && added < 20) {
        ++added;
        field->addRecipient(person(static_cast<std::uint32_t>(added), name(added)));
        typingAreaFollowsTheLastToken();
    }
    const auto& wrapped = field->tokens().back();
    EXPECT_EQ(wrapped->frame().origin, (ui::Point{7, 33}));
    EXPECT_EQ(field->frame().size.height, field->textField()->frame().origin.y == 33 ? 58 : 83);
    while (field->tokens().back()->frame().origin.y < 108 && added < 60) {
        ++added;
        field->addRecipient(person(static_cast<std::uint32_t>(added), name(added)));
        typingAreaFollowsTheLastToken();
    }
    EXPECT_GE(field->frame().size.height, 133);
    EXPECT_EQ(owner->heights.back(), field->frame().size.height);
    EXPECT_TRUE(ownRow);
    EXPECT_TRUE(inline_);
}

// The device contact picker hands its choice to the field: a person picked there becomes a token
// under the same rules as a typed one, and the picker closes after each choice.
TEST_F(ChatInviteeFieldTest, APersonPickedInTheContactPickerBecomesAToken) {
    auto handler = contacts_test::offlineHandler();
    handler->AddOrUpdateContact("C1", R"({"alias":"ALEE","firstName":"Ann","lastName":"Lee","uuid":1001})");
    const auto pick = [&](const char* typed, const char* row) {
        auto picker = F2SPDLDeviceContactPickerController::initWithContactHandler(handler, false, false, nullptr);
        picker->setContactPickerDelegate(field);
        screen->presentViewController(picker, false);
        ASSERT_EQ(screen->presentedViewController(), picker);
        ASSERT_TRUE(picker->becomeFirstResponder());
        harness.type(typed);
        harness.advance(F2SPDLDeviceContactPickerController::kSearchDelaySeconds);
        const auto& book = picker->contactSelectors().front();
        ASSERT_TRUE(harness.runUntil([&] { return book->resultCount() == 1; }));
        harness.pump();
        harness.tap(row);
        harness.pump();
        EXPECT_FALSE(screen->presentedViewController()) << "the field never asks the picker to stay";
    };
    pick("Ann", "ANN LEE");
    EXPECT_EQ(titles(), std::vector<std::string>{"Ann Lee"});
    ASSERT_EQ(field->tokens().size(), 1u);
    EXPECT_EQ(field->tokens().front()->person()->uuid(), MSG::UUID(1001));
    EXPECT_EQ(heard, (std::vector<std::string>{F2ZQInputField::F2ZQInputFieldDidAddRecipient}));
    // The same person again adds nothing, and the picker still closes.
    pick("Ann", "ANN LEE");
    EXPECT_EQ(field->tokens().size(), 1u);
    EXPECT_EQ(heard.size(), 1u);
    // A hand-off without a person adds nothing either.
    auto picker = F2SPDLDeviceContactPickerController::initWithContactHandler(nullptr, false, false, nullptr);
    F2SPDLDeviceContactPickerControllerDelegate& asPickerDelegate = *field;
    EXPECT_FALSE(asPickerDelegate.contactPickerNavigationController(*picker, nullptr));
    EXPECT_EQ(field->tokens().size(), 1u);
}

TEST_F(ChatInviteeFieldTest, ACopyNeverCarriesTheMarker) {
    ASSERT_TRUE(field->textField()->becomeFirstResponder());
    harness.type("Ann");
    field->textField()->performEditAction(ui::EditAction::SelectAll);
    field->textField()->performEditAction(ui::EditAction::Copy);
    EXPECT_EQ(ui::Pasteboard::general()->string(), std::optional<std::string>("Ann"));
}

// A "To:" invitee field at the top of a scroll view over the whole screen, as a new chat holds it.
struct ScrolledInvitee {
    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<F2ZQInputField> field;
};
ScrolledInvitee scrolledInvitee(ui::View& screen, const std::shared_ptr<MSG::cContactHandler>& handler) {
    ScrolledInvitee made;
    made.scroll = ui::ScrollView::create(screen.bounds());
    auto holder = ui::View::create({0, 0, screen.bounds().size.width, 44});
    made.scroll->addSubview(holder);
    screen.addSubview(made.scroll);
    made.field = F2ZQInputField::initWithFrame({0, 0, holder->frame().size.width, 44}, handler, nullptr);
    made.field->setLabel("To:");
    holder->addSubview(made.field);
    return made;
}

// Suggestions from the address book (groups and service users only): under the field inside its
// scroll view on the phone, in a popover on the pad; return takes the top one.
TEST(ChatInviteeSuggestionsTest, ShowInlineOnThePhoneAndInAPopoverOnThePad) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        auto screen = ui::ViewController::create();
        harness.show(screen);
        auto handler = contacts_test::offlineHandler();
        handler->AddOrUpdateContact("C1", R"({"alias":"ALEE","firstName":"Ann","lastName":"Lee","uuid":1001})");
        handler->AddOrUpdateContact("C2", R"({"alias":"ANNDESK","isGroup":true})");
        handler->AddOrUpdateContact("C3", R"({"alias":"ANNOUT","firstName":"Annika","lastName":"Out","email":"a@out.example"})");
        const auto [scroll, field] = scrolledInvitee(*screen->view(), handler);
        ASSERT_EQ(field->parentScrollView(), scroll);
        ASSERT_TRUE(field->textField()->becomeFirstResponder());
        harness.type("Ann");
        const auto& table = field->autocompleteTableView();
        ASSERT_TRUE(table);
        // Shown, and answered for the whole text: an earlier letter's answer may show rows first.
        const auto& search = field->contactSelectionSearchController();
        ASSERT_TRUE(search);
        const auto shown = [&] {
            return (pad ? F2PopoverController::visiblePopover() != nullptr : table->alpha() == 1) && !search->isSearching();
        };
        ASSERT_TRUE(platform::RunLoop::main().runUntil(shown, 10));
        ASSERT_EQ(search->totalSelectors(), 1u);  // no directory without a user context
        EXPECT_EQ(search->contactSelectorAtIndex(0)->resultCount(), 2u);  // Ann Lee and the group, not the address
        if (pad) {
            EXPECT_EQ(table->superview(), F2PopoverController::visiblePopover()->contentViewController()->view());
        } else {
            EXPECT_EQ(table->superview(), scroll);
            EXPECT_EQ(table->frame().origin.y, field->textField()->frame().maxY() + 5);
            EXPECT_FALSE(scroll->isScrollEnabled());
        }
        harness.savePng(pad ? "chat-invitee-suggestions-pad" : "chat-invitee-suggestions-phone");
        EXPECT_TRUE(field->shouldReturn(*field->textField()));
        ASSERT_EQ(field->tokens().size(), 1u);
        EXPECT_EQ(field->textField()->text(), kMarker);
        if (!pad) {
            EXPECT_EQ(table->alpha(), 0);
            EXPECT_TRUE(scroll->isScrollEnabled());
        }
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        ui::AlertView::cancelAll();
    }
}

// Return pressed at once after typing on: the rows of an earlier keystroke's answer still stand
// while this text's suggestions are searched. Return acts on this text's answer: the top row for
// the whole text, or the refusal when nothing matches, never the first letter's top row.
TEST(ChatInviteeSuggestionsTest, ReturnAtOnceTakesTheTypedTextsAnswerNotAnEarlierOne) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        testing_support::ScreenHarness harness(pad ? testing_support::ScreenHarness::Options::pad()
                                                   : testing_support::ScreenHarness::Options::phone());
        auto screen = ui::ViewController::create();
        harness.show(screen);
        auto handler = contacts_test::offlineHandler();
        handler->AddOrUpdateContact("C0", R"({"alias":"AADAMS","firstName":"Abe","lastName":"Adams","uuid":1000})");
        handler->AddOrUpdateContact("C1", R"({"alias":"ALEE","firstName":"Ann","lastName":"Lee","uuid":1001})");
        handler->AddOrUpdateContact("C2", R"({"alias":"BWEST","firstName":"Bea","lastName":"West","uuid":1002})");
        const auto field = scrolledInvitee(*screen->view(), handler).field;
        const auto alert = [] {
            const auto alerts = ui::AlertView::visibleAlerts();
            return alerts.empty() ? std::string() : alerts.back()->title() + "|" + alerts.back()->message();
        };
        const struct {
            const char* more;  // typed after "A", without a pause
            std::vector<std::string> tokens;
            const char* alert;
        } cases[] = {
            {"nn", {"Ann Lee"}, ""},
            {"xq", {}, "Invalid Address|'Axq' does not appear to be a valid user."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.more);
            field->clearRecipients();
            ASSERT_TRUE(field->textField()->becomeFirstResponder());
            harness.type("A");
            ASSERT_TRUE(field->contactSelectionSearchController());
            auto& search = *field->contactSelectionSearchController();
            const auto& book = search.contactSelectorAtIndex(0);
            ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return book->resultCount() == 2 && !search.isSearching(); }, 10));
            // The rest and Return before any answer comes: the rows are still those of "A".
            for (const char* k = c.more; *k; ++k) field->textField()->insertText(std::string(1, *k));
            ASSERT_TRUE(search.isSearching());
            EXPECT_EQ(book->resultCount(), 2u);
            EXPECT_FALSE(field->shouldReturn(*field->textField()));
            EXPECT_TRUE(field->tokens().empty());  // nothing taken yet
            ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !search.isSearching(); }, 10));
            harness.pump();
            std::vector<std::string> titles;
            for (const auto& token : field->tokens()) titles.push_back(token->currentTitle());
            EXPECT_EQ(titles, c.tokens);
            EXPECT_EQ(alert(), c.alert);
            if (c.tokens.empty()) {
                EXPECT_EQ(field->typedText(), std::string("A") + c.more);  // the refused text stays
            } else {
                EXPECT_EQ(field->textField()->text(), kMarker);
            }
            harness.savePng(std::string("chat-invitee-return-at-once-") + (c.tokens.empty() ? "refused-" : "") + (pad ? "pad" : "phone"));
            ui::AlertView::cancelAll();
        }
        // A keystroke after Return ends its wait: the answer for the new text takes nothing.
        field->clearRecipients();
        ASSERT_TRUE(field->textField()->becomeFirstResponder());
        harness.type("A");
        auto& search = *field->contactSelectionSearchController();
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !search.isSearching(); }, 10));
        field->textField()->insertText("n");
        EXPECT_FALSE(field->shouldReturn(*field->textField()));
        field->textField()->insertText("n");
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !search.isSearching(); }, 10));
        harness.pump();
        EXPECT_TRUE(field->tokens().empty());
        EXPECT_EQ(field->typedText(), "Ann");
        EXPECT_EQ(alert(), "");
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        ui::AlertView::cancelAll();
    }
}

// Presence follows the tokens: subscribed with each user, shown per token, that user alone
// dropped with a backspace removal, kept through the owner's removal, all dropped by clearing and
// when the field goes away.
class InviteePresence : public F2PeoplePresenceService {
public:
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& s, const std::vector<std::uint32_t>& ids) override {
        subscriber = s;
        uuids.insert(uuids.end(), ids.begin(), ids.end());
    }
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { uuids.clear(); }
    void unsubscribeFrom(const F2PeoplePresenceSubscriber*, std::uint32_t uuid) override { std::erase(uuids, uuid); }
    std::weak_ptr<F2PeoplePresenceSubscriber> subscriber;
    std::vector<std::uint32_t> uuids;
};

TEST(ChatInviteePresenceTest, EachTokenShowsItsUsersPresence) {
    testing_support::ScreenHarness harness;
    auto screen = ui::ViewController::create();
    harness.show(screen);
    auto context = F2UserContext::create({});
    auto presence = std::make_shared<InviteePresence>();
    context->setPeoplePresenceService(presence);
    auto field = F2ZQInputField::initWithFrame({0, 0, 320, 44}, nullptr, context);
    screen->view()->addSubview(field);
    // Each token starts with a presence the report must replace: the group's too, though the
    // report has nothing for it, not even under the id 0 it lacks.
    field->addRecipient(person(1001, "Ann Lee", 2));
    field->addRecipient(person(0, "DESK", 3, "DESK"));
    field->addRecipient(person(1003, "Cara Diaz", 4));
    std::vector<int> shown;
    for (const auto& token : field->tokens()) shown.push_back(token->presence());
    ASSERT_EQ(shown, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(presence->uuids, (std::vector<std::uint32_t>{1001, 1003}));
    ASSERT_EQ(presence->subscriber.lock(), field);
    presence->subscriber.lock()->gotPresence(*presence, {{1001, {5, std::nullopt, {}}}, {0, {6, std::nullopt, {}}}});
    shown.clear();
    for (const auto& token : field->tokens()) shown.push_back(token->presence());
    EXPECT_EQ(shown, (std::vector<int>{5, 0, 0}));
    field->backspaceDown(field->tokens().front());
    EXPECT_EQ(presence->uuids, std::vector<std::uint32_t>{1003});
    // A removal by the owner leaves the subscription; clearing drops them all.
    field->removeRecipient(*field->tokens().back()->person());
    ASSERT_EQ(field->tokens().size(), 1u);
    EXPECT_EQ(presence->uuids, std::vector<std::uint32_t>{1003});
    field->addRecipient(person(1001, "Ann Lee", 2));
    field->clearRecipients();
    EXPECT_TRUE(presence->uuids.empty());
    // A field that goes away takes its subscriptions with it.
    field->addRecipient(person(1001, "Ann Lee", 2));
    ASSERT_EQ(presence->uuids, std::vector<std::uint32_t>{1001});
    field->removeFromSuperview();
    field.reset();
    ASSERT_TRUE(presence->subscriber.expired());
    EXPECT_TRUE(presence->uuids.empty());
}

TEST(ChatInviteSelectionViewTest, TheStripGrowsToTwoRowsThenScrolls) {
    testing_support::ScreenHarness harness;
    auto screen = ui::ViewController::create();
    harness.show(screen);
    auto strip = F2InviteSelectionView::initWithFrame({0, 0, 320, 44}, nullptr);
    auto owner = std::make_shared<Owner>();
    strip->setDelegate(owner);
    screen->view()->addSubview(strip);
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->toField()->label(), "To:");
    EXPECT_TRUE(strip->toField()->blockOfflineContacts());
    EXPECT_TRUE(strip->toField()->addButton()->isHidden());
    EXPECT_EQ(strip->frame().size.height, 44);
    ASSERT_FALSE(owner->heights.empty());
    EXPECT_EQ(owner->heights.back(), 44);
    for (std::uint32_t i = 1; i <= 12; ++i) strip->toField()->addRecipient(person(i, "Person " + std::to_string(i)));
    strip->layoutIfNeeded();
    const double fieldHeight = strip->toField()->frame().size.height;
    ASSERT_GT(fieldHeight, 88);
    EXPECT_EQ(strip->frame().size.height, 88);
    EXPECT_EQ(strip->scrollView()->frame().size.height, 88);
    EXPECT_EQ(strip->scrollView()->contentOffset().y, fieldHeight - 88);
    EXPECT_EQ(owner->heights.back(), 88);
}

}  // namespace
}  // namespace chat_test
