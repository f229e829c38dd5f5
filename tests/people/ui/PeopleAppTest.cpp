// The People app: its rights (what each answer changes and tells) and its commands, by the rights
// held and the landing mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/contacts/ui/F2PeoplePrivilegeObserver.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/API/F2ProsPrivilegeChecker.h"
#include "src/people/Communications/F2ServiceError.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/ui/App/F2PeopleApp.h"
#include "src/people/ui/App/F2PeopleParser.h"
#include "src/settings/screens/App/F2SettingsServiceItem.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2WebAppScreenInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// Writes every change it is told into one vector, so that a single comparison covers which rights
// were told, with what value, how often and in which order.
struct Observer : F2PeoplePrivilegeObserver {
    std::vector<std::string> heard;
    void fonPrivilegeChangedTo(bool p) override { heard.push_back(std::string("fon ") + (p ? "yes" : "no")); }
    void prosPrivilegeChangedTo(bool p) override { heard.push_back(std::string("pros ") + (p ? "yes" : "no")); }
    void ringFwdPrivilegeChangedTo(bool p) override { heard.push_back(std::string("fwd ") + (p ? "yes" : "no")); }
    void ringCallPrivilegeChangedTo(bool p) override { heard.push_back(std::string("call ") + (p ? "yes" : "no")); }
};

// Takes the place of the web app screens: it notes what was to be opened and returns a plain
// controller, so no page is loaded.
struct WebApps : F2WebAppScreenInterface {
    std::vector<std::string> opened;
    std::shared_ptr<platform::ui::ViewController> webRootViewController(const std::shared_ptr<F2UserContext>&, const std::string& package,
                                                                        const std::string& file, const std::optional<std::string>&,
                                                                        int layout, const std::string& linkedFrom) override {
        // One line per page: package and file, then the layout, then the command it was linked
        // from. In "pros/index.html 3 PROS C 12 7" the first 3 is the layout.
        opened.push_back(package + "/" + file + " " + std::to_string(layout) + " " + linkedFrom);
        return platform::ui::ViewController::create();
    }
};

// Gives each test a new context with the People app registered and set up, and a parser over the
// same context. Neither is handed the other, yet what grant() tells the app changes which segues
// the parser offers.
class PeopleAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = F2UserContext::create({});
        app_ = std::make_shared<F2PeopleApp>(context_);
        context_->appRegistry()->registerApp(app_);
        app_->setup();
        parser_ = std::make_shared<F2PeopleParser>(context_);
    }
    void TearDown() override {
        // Empties the shared contacts hooks, which would otherwise carry this test's rights and
        // core maker into the next one. RightsAndWhatTheyTell has already called it once by then,
        // so tearDown() has to bear a second call.
        app_->tearDown();
        platform::RunLoop::main().resetForTesting();
    }
    // The app a command's segue opens ("" for none).
    std::string segueApp(const std::string& text, std::uint32_t landing = 0, platform::Value metadata = {}) {
        const auto command = F2Command::commandWithString(text, std::move(metadata));
        // A text that yields no command is treated like one the parser declines: both end as the
        // empty string.
        const auto segue = command ? parser_->segueForCommandLandingMode(command, landing) : nullptr;
        if (command) {
            // Checked for each command that could be made, so the tables below also prove that
            // canParseCommand agrees with whether a segue comes out.
            EXPECT_EQ(parser_->canParseCommand(*command), segue != nullptr) << text;
        }
        return segue ? segue->defaultApp() : "";
    }
    // Sets the rights by playing the service's answers straight to the app. The right to place
    // calls is not among them and stays as it was.
    void grant(bool fon, bool pros, bool fwd) {
        app_->fonPrivilegeAnswered(fon);
        app_->didGetProsPrivilegeForQuery(F2ProsPrivilegeQuery(), pros);
        app_->didGetFwdPrivilegeForQuery(F2RingGetFwdPrivilegeQuery(), fwd);
    }

    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2PeopleApp> app_;
    std::shared_ptr<F2PeopleParser> parser_;
};

TEST_F(PeopleAppTest, RightsAndWhatTheyTell) {
    auto observer = std::make_shared<Observer>();
    F2ContactsHooks::shared().addPrivilegeObserver(observer);
    app_->fonPrivilegeAnswered(false);  // unchanged: nothing told
    // The first yes is a change and is told; the second is not, so "fon yes" stands only once in
    // the list below.
    app_->fonPrivilegeAnswered(true);
    app_->fonPrivilegeAnswered(true);
    app_->didGetProsPrivilegeForQuery(F2ProsPrivilegeQuery(), false);
    app_->didGetProsPrivilegeForQuery(F2ProsPrivilegeQuery(), false);  // told each time
    // The item is fetched once and read twice. It is off while FON is granted and PROS refused,
    // and on after the call right arrives, so the same object has to follow the rights.
    const auto item = app_->settingsItem();
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->enabled());
    app_->didGetCallPrivilegeForQuery(F2RingGetCallPrivilegeQuery(), true);
    EXPECT_TRUE(item->enabled());
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"fon yes", "pros no", "pros no", "call yes"}));
    EXPECT_TRUE(F2ContactsHooks::shared().fonPrivileged());
    EXPECT_TRUE(app_->isPrivilegedForRingCall());
    // Failed questions keep the rights held and are logged as errors, a refusal and a question
    // that failed on the way alike.
    app_->didGetFwdPrivilegeForQuery(F2RingGetFwdPrivilegeQuery(), true);
    // The console is reset before it is given its own levels, and the tap goes in last, just
    // before the three failures whose lines it is to collect.
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    std::vector<std::pair<LogLevelType, std::string>> logged;
    kxConsole_installTap([&logged](LogLevelType level, const std::string& text) { logged.emplace_back(level, text); });
    app_->failedToGetFwdPrivilegeForQuery(F2RingGetFwdPrivilegeQuery(),
                                          F2ServiceError::make("F2RingErrorDomain", 3, "Forwarding refused"));
    app_->failedToGetCallPrivilegeForQuery(F2RingGetCallPrivilegeQuery(), F2TransportError::make(F2TransportError::kDomain, 0));
    app_->failedToGetProsPrivilegeForQuery(F2ProsPrivilegeQuery(), F2TransportError::make(F2TransportError::kDomain, 1));
    // The tap holds a reference to the local vector logged. Replacing it with an empty one here
    // keeps later log lines from being written into a vector that no longer exists.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    // Both rights were answered with yes before the failures, so their still being held shows that
    // a failure is not taken for a no.
    EXPECT_TRUE(app_->isPrivilegedForRingFwd());
    EXPECT_TRUE(app_->isPrivilegedForRingCall());
    // Level and text have to match on the same line, so a message logged at a lower level does not
    // count.
    const auto errorsWith = [&](const std::string& text) {
        return std::count_if(logged.begin(), logged.end(), [&](const auto& line) {
            return line.first == LogLevelType::ERROR && line.second.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(errorsWith("Forwarding refused"), 1);
    // Two, because the call and PROS questions both failed in transport. Their codes differ, 0 and
    // 1, but both lines carry the same text.
    EXPECT_EQ(errorsWith(F2TransportError::kText), 2);
    F2ContactsHooks::shared().removePrivilegeObserver(observer.get());
    app_->fonPrivilegeAnswered(false);
    // "fwd yes" comes from the answer given before the failures. The failures added nothing, and
    // the FON change just made came after the observer was removed.
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"fon yes", "pros no", "pros no", "call yes", "fwd yes"}));
    EXPECT_TRUE(F2ContactsHooks::shared().makePeopleCore);
    // Called here as well as in TearDown, so that the hooks can be looked at afterwards.
    app_->tearDown();
    EXPECT_FALSE(F2ContactsHooks::shared().makePeopleCore);  // emptied with the app
    EXPECT_FALSE(F2ContactsHooks::shared().fonPrivileged());
}

TEST_F(PeopleAppTest, CommandsByTheRightsHeld) {
    // Each row names the app expected before and after all three rights are granted. Where both
    // columns are empty, the command is declined for its form and no right can change that.
    struct Case {
        const char* command;
        const char* without;  // the app opened with no right held
        const char* with;     // and with FON, PROS and forwarding
    } cases[] = {
        {"SPDL", "People", "People"},
        {"BIO Anders", "People", "People"},
        {"FON Dana", "", "People"},
        {"FON NAMEID 77", "", "People"},
        {"FON NAMEID 2147483648", "", "People"},  // beyond a FON id: no card for another id, the search
        {"fon uuid 1234", "", "People"},           // token 1 must be "UUID" exactly: a search
        {"FON UUID 4294967296", "", "People"},
        {"KXDP 1101", "People", "People"},
        {"KXDP 0", "", ""},
        {"KXDP", "", ""},
        {"KXDP 12 13", "", ""},
        {"PROS", "", "People"},
        {"PROS C 12 7", "", "People"},
        {"PROS C -1 7", "", "People"},  // not two numbers of 1 or more: the prospect search
        {"PROS X 12 7", "", ""},
        {"PROS CC 12 7", "", ""},
        {"PROS3 12 7", "", "People"},
        {"RING", "", "Settings"},
        {"RING 0044 20 7946 0000", "", "People"},
        {"RING abc", "", "Settings"},
        {"NOPE 1", "", ""},
    };
    // The whole table runs before anything is granted. SPDL, BIO and KXDP with a single number
    // other than 0 work without a right; the FON, PROS and RING forms yield nothing yet.
    for (const auto& c : cases) EXPECT_EQ(segueApp(c.command), c.without) << c.command;
    // One grant serves the whole second pass. RING now splits by its argument: a number goes to
    // People, while RING alone or with letters goes to Settings.
    grant(true, true, true);
    for (const auto& c : cases) EXPECT_EQ(segueApp(c.command), c.with) << c.command;
}

// Whether a FON command opens a person's card on the phone: only for a form naming a person (the
// others are the search, which needs the address book this fixture does not have).
TEST_F(PeopleAppTest, FonCommandsOpenACardOnlyForAPersonNamed) {
    // Only the FON right is given, so a card that opens owes nothing to the other two.
    grant(true, false, false);
    const auto stack = app_->appStack();
    ASSERT_TRUE(stack);
    // Performs the command's segue on the app's own stack and tells whether a card was pushed. The
    // stack must have grown and its top must be a card; either sign alone would not be enough.
    const auto opensCard = [&](const char* text) {
        const auto segue = parser_->segueForCommand(F2Command::commandWithString(text));
        EXPECT_TRUE(segue) << text;
        // The EXPECT above only reports, so a missing segue has to be caught before it is used. An
        // ASSERT cannot stand here, because it returns without a value and this lambda returns a
        // bool.
        if (!segue) return false;
        // Clears the card left by the command before, which would otherwise be counted in the
        // starting size.
        stack->popToRootViewControllerAnimated(false);
        const auto before = stack->viewControllers().size();
        segue->setAppStack(stack);
        segue->setUserContext(context_);
        // perform() returns the function to run, which is then called with the segue itself. The
        // segue is its only argument, so stack and context have to be set on it first.
        segue->perform()(*segue);
        // Runs what is waiting on the main run loop, so that a push put off until then is seen as
        // well.
        platform::RunLoop::main().pump();
        return stack->viewControllers().size() > before &&
               std::dynamic_pointer_cast<F2ContactInfoViewController>(stack->topViewController()) != nullptr;
    };
    EXPECT_TRUE(opensCard("FON NAMEID 77"));
    // 2147483648 is two to the power of 31, one more than the largest signed 32-bit number. The
    // command still yields a segue, but not a card.
    EXPECT_FALSE(opensCard("FON NAMEID 2147483648"));  // beyond a FON id: names no person
    EXPECT_TRUE(opensCard("FON UUID 1234"));
    // 4294967296 is two to the power of 32, one more than an unsigned 32-bit id can hold. Cut down
    // to 32 bits it would become 0, so the range has to be checked on the full number.
    EXPECT_FALSE(opensCard("FON UUID 4294967296"));
    EXPECT_FALSE(opensCard("fon uuid 1234"));
    EXPECT_FALSE(opensCard("FON Dana"));
}

TEST_F(PeopleAppTest, KxdpNamesAndProspectPages) {
    // The name ends where the bracket begins and is not trimmed, hence the blank at the end of the
    // expected text.
    EXPECT_EQ(F2PeopleParser::kxdpName(platform::Value::dictionary(
                  {{"autoCompleteRow", platform::Value::dictionary({{"userDescription", "Anna Berg (Demo Capital)"}})}})),
              "Anna Berg ");
    // A value without the expected entries gives an empty name, not an error.
    EXPECT_EQ(F2PeopleParser::kxdpName(platform::Value()), "");
    // The 00 at the front becomes a plus and the parts are joined by hyphens: 0044, 20 and 7946
    // give +44-20-7946.
    EXPECT_EQ(F2PeopleParser::ringNumber({"0044", "20", "7946"}), "+44-20-7946");
    grant(true, true, true);
    auto web = std::make_shared<WebApps>();
    // Registered on the context that each segue gets below, so that the pages the segues open are
    // noted in web.
    context_->interfaceManager()->registerProvider<F2WebAppScreenInterface>(web);
    // Only two numbers of 1 or more open a prospect's page; the other forms are the search.
    for (const char* text : {"PROS C 12 7", "PROS C -1 7", "PROS C 12", "PROS3 12 7", "PROS3 12 0"}) {
        const auto segue = parser_->segueForCommand(F2Command::commandWithString(text));
        ASSERT_TRUE(segue) << text;
        segue->setUserContext(context_);
        segue->perform()(*segue);
    }
    // Five commands, two pages. "PROS C -1 7" has a number below 1, "PROS C 12" lacks the second
    // one, and "PROS3 12 0" has a 0. For the accepted PROS3 form the link text is split into "PROS
    // 3".
    EXPECT_EQ(web->opened, (std::vector<std::string>{"pros/index.html 3 PROS C 12 7", "pros/index.html 3 PROS 3 12 7"}));
}

}  // namespace

namespace {

// The card's phone-directory provider over one record: its rows, values and keys, and the people
// lists the card expands.
TEST(FonCardProvider, RowsOfARecord) {
    // Made without a context and with nothing but a FON id, so the rows checked below come from
    // the record set by hand.
    auto provider = F2FonDataProvider::initWithMessagePerson(KXAMessagePerson::personWithFonId(4000, ""), nullptr);
    EXPECT_TRUE(provider->rowsInSection(ContactSectionPhones).empty());
    F2FonInfo info;
    info.target.uuid = 1000;
    info.target.name = "Demo User";
    info.target.email = "demo@example.test";
    // Three parts divided by bars. The office row shows the middle one, "New York", and firm()
    // gives the first, "Demo Capital".
    info.target.locationDesc = "Demo Capital|New York|Floor 7";
    info.target.phoneNumbers = {{"OFFC", "+1-212-555-0100", "5550100", 1}, {"CELL", "+44-20-7946-0000", "", 2}};
    F2FonPerson manager;
    manager.uuid = 1007;
    info.manager = manager;
    F2FonPerson self, other;
    self.uuid = 1000;
    other.uuid = 1001;
    info.colleagues = {self, other};
    // The manager is also listed as a contact and the target as a colleague. Each kept list should
    // drop that one entry, leaving only 1001 in both.
    info.contactList.contacts = {{manager, "Manager"}, {other, "Client"}};
    provider->setData(info);
    // Works out the rows from the record just set, so it has to come before the sections are read.
    // The colleague and contact lists need only setData, as the next test shows.
    provider->determineWhichRowsToShow();
    // Phone rows are numbered from 65, one for each number: OFFC is 65 and CELL is 66. Row 67 is
    // therefore the first one past the end.
    EXPECT_EQ(provider->rowsInSection(ContactSectionPhones), (ContactDataProvider::RowList{65, 66}));
    EXPECT_EQ(provider->rowsInSection(ContactSectionEmails), (ContactDataProvider::RowList{ContactRowFonEmail}));
    EXPECT_EQ(provider->rowsInSection(ContactSectionDetails), (ContactDataProvider::RowList{ContactRowFonOffice}));
    EXPECT_EQ(provider->rowsInSection(ContactSectionManager).size(), 1u);
    EXPECT_EQ(provider->colleagues().size(), 1u);  // not the card's own person
    EXPECT_EQ(provider->contacts().size(), 1u);    // not the manager
    EXPECT_EQ(provider->valueForSection(ContactSectionDetails, ContactRowFonOffice), "New York");
    EXPECT_EQ(provider->firm(), "Demo Capital");
    EXPECT_EQ(provider->keyForSection(ContactSectionPhones, 66), "CELL");
    // A row past the numbers has no value at all, which is not the same as an empty one.
    EXPECT_EQ(provider->valueForSection(ContactSectionPhones, 67), std::nullopt);
    // Alerts are not tied to the provider, so any still showing are closed first; otherwise the
    // check that none appears could fail for another's alert.
    platform::ui::AlertView::cancelAll();
    provider->selectedForSection(ContactSectionPhones, 67);  // beyond the numbers: nothing
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    provider->selectedForSection(ContactSectionPhones, 66);  // a number offers its ways to call
    EXPECT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    platform::ui::AlertView::cancelAll();
    EXPECT_EQ(provider->obtainPersonage()->uuid.value, 1000u);  // completed from the record
}

}  // namespace

namespace {

// The kept lists drop the target's own colleague entry and the manager's contact entry, also when
// the id they compare with is 0: a target without a user id, or a record that names no manager.
TEST(FonCardProvider, ColleaguesAndContactsAreFilteredEvenByIdZero) {
    using Ids = std::vector<std::uint32_t>;
    // target and manager are the ids the lists are compared with; colleagues and contacts are the
    // ids that should remain, in their original order.
    struct Case {
        std::uint32_t target;
        std::optional<std::uint32_t> manager;
        Ids colleagues, contacts;
    };
    // In the second row the target is 0, so the colleagues 1001, 0, 1002, 0 lose both zeros. The
    // manager is 1007, so the contacts 1001, 1007, 1002, 0 lose only 1007 and the final 0 stays.
    const Case cases[] = {
        {1000, 1007, {1001, 1002, 0}, {1001, 1002, 0}},
        {0, 1007, {1001, 1002}, {1001, 1002, 0}},
        {1000, std::nullopt, {1001, 1002, 0}, {1001, 1002}},
        {0, std::nullopt, {1001, 1002}, {1001, 1002}},
    };
    const auto fon = [](std::uint32_t uuid) {
        F2FonPerson p;
        p.uuid = uuid;
        return p;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target << (c.manager ? ", a manager" : ", no manager"));
        auto provider = F2FonDataProvider::initWithMessagePerson(KXAMessagePerson::personWithFonId(4000, ""), nullptr);
        F2FonInfo info;
        info.target.uuid = c.target;
        if (c.manager) info.manager = fon(*c.manager);
        // The 0 at the end is there in each case. It stays when the target is 1000, and goes
        // together with the target's own entry when the target is 0.
        info.colleagues = {fon(1001), fon(c.target), fon(1002), fon(0)};
        // Without a manager, value_or(0) gives the "Manager" entry the id 0, the same as "Desk".
        // Both are then dropped, which leaves 1001 and 1002.
        info.contactList.contacts = {{fon(1001), "Client"}, {fon(c.manager.value_or(0)), "Manager"}, {fon(1002), "Broker"}, {fon(0), "Desk"}};
        provider->setData(info);
        // Only the ids are gathered, in list order, so the comparison also fails if the filter
        // changes the order.
        Ids colleagues, contacts;
        for (const auto& p : provider->colleagues()) colleagues.push_back(p.uuid);
        for (const auto& e : provider->contacts()) contacts.push_back(e.info.uuid);
        EXPECT_EQ(colleagues, c.colleagues);
        EXPECT_EQ(contacts, c.contacts);
    }
}

}  // namespace
