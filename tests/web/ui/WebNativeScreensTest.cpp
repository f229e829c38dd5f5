/*
 * Drives the native screens a web page can ask for: alerts described by JSON, the phone book, and
 * the web root screen that other features obtain through an interface. An alert's answer goes to a
 * delegate as a dictionary, or, when a page asked for the alert, into that page as pop data.
 * Visible alerts and the web view's load queue are shared by the whole process, so the fixtures
 * reset them around their tests. The tests built on the root screen run once as a phone and once
 * as a pad.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebView.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2WebAppScreenInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/web/ui/TarvoWeb/TarvoPackagePageHandler.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebAlertView.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebRootViewController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using testing_support::ScreenHarness;
using V = platform::Value;

// Keeps every answer in order of arrival, so a test can check both what was answered and that it
// was answered once. The fixture owns it through a shared pointer because the alert takes its
// delegate as a weak one.
class Receiver : public F2WebAlertDelegate {
public:
    void webAlertViewClickedJson(F2WebAlertView&, const V& answer) override { answers.push_back(answer); }
    std::vector<V> answers;
};

// The result is dereferenced unchecked, so pass only well-formed JSON; the tests of malformed text
// hand the raw string to the screen instead.
V parsed(const std::string& text) { return *platform::JsonSerialization::tryParse(text); }

class WebAlertViewTest : public ::testing::Test {
protected:
    // Closes whatever a test left open, since the list of visible alerts outlives the fixture.
    // This body runs before the members are destroyed, so the harness and the receiver still exist
    // at that point.
    ~WebAlertViewTest() override { ui::AlertView::resetForTesting(); }
    ScreenHarness harness_{ScreenHarness::Options::phone()};
    std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
};

TEST_F(WebAlertViewTest, ButtonsAreNumberedFromTheCancelButtonOrTheFirstOtherTitle) {
    struct Case {
        const char* json;
        long tapped;
        const char* title;
    };
    // With a cancel title, 0 is Cancel, 1 is "One" and 2 is "Two"; without one the other titles
    // start at 0. An empty cancel title takes no number either, so "Only" is 0.
    for (const Case& c : {Case{R"({"cancelButtonTitle":"Cancel","otherButtonTitles":["One","Two"]})", 2, "Two"},
                          Case{R"({"cancelButtonTitle":"Cancel","otherButtonTitles":["One","Two"]})", 0, "Cancel"},
                          Case{R"({"otherButtonTitles":["One","Two"]})", 0, "One"},
                          Case{R"({"cancelButtonTitle":"","otherButtonTitles":["Only"]})", 0, "Only"}}) {
        SCOPED_TRACE(c.json);
        // The rows share one receiver, so it is emptied to let the count below mean this row's tap
        // alone.
        receiver_->answers.clear();
        const auto alert = F2WebAlertView::showAlertForJson(parsed(c.json), receiver_);
        ASSERT_TRUE(alert);
        alert->alertView()->clickButtonAtIndex(c.tapped);
        harness_.pump();
        ASSERT_EQ(receiver_->answers.size(), 1u);
        // Without an "input" entry the answer holds the title alone, with no value keys.
        EXPECT_EQ(receiver_->answers[0], V::dictionary({{"buttonTitle", c.title}}));
    }
    // No receiver, or no button: nothing shown.
    EXPECT_FALSE(F2WebAlertView::showAlertForJson(parsed(R"({"cancelButtonTitle":"OK"})"), std::weak_ptr<F2WebAlertDelegate>()));
    // The number 3 is not a title, so the list yields no button and the alert is refused even
    // though it has a title of its own.
    EXPECT_FALSE(F2WebAlertView::showAlertForJson(parsed(R"({"title":"T","otherButtonTitles":[3]})"), receiver_));
    // An empty cancel title makes no button: alone it would give an alert no one can close.
    EXPECT_FALSE(F2WebAlertView::showAlertForJson(parsed(R"({"title":"T","cancelButtonTitle":""})"), receiver_));
    EXPECT_FALSE(F2WebAlertView::showAlertForJson(parsed(R"({"title":"T","cancelButtonTitle":"","otherButtonTitles":[]})"), receiver_));
    // Covers both halves of the test: the tapped alerts have closed, and the refused ones never
    // came up.
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

TEST_F(WebAlertViewTest, FieldsAnswerTheirTextsAndTheCheckHoldsTheFirstButton) {
    // The "credentials" style gives two fields, described by field0 and field1 and answered as
    // value0 and value1.
    const auto credentials = F2WebAlertView::showAlertForJson(
        parsed(R"({"title":"Sign in","cancelButtonTitle":"Cancel","otherButtonTitles":["OK"],)"
               R"("input":{"style":"credentials","field0":{"text":"jo","alignment":"center"},"field1":{"placeholder":"Password"}}})"),
        receiver_);
    ASSERT_TRUE(credentials);
    const auto alert = credentials->alertView();
    EXPECT_EQ(alert->textFieldAtIndex(0)->textAlignment(), ui::TextAlignment::Center);
    alert->textFieldAtIndex(1)->setText("secret");
    // Index 1 is "OK", because Cancel holds 0.
    alert->clickButtonAtIndex(1);
    harness_.pump();
    ASSERT_EQ(receiver_->answers.size(), 1u);
    // The first field was never edited, yet its preset text "jo" is answered like typed text.
    EXPECT_EQ(receiver_->answers[0], V::dictionary({{"buttonTitle", "OK"}, {"value0", "jo"}, {"value1", "secret"}}));

    // The "checking" entry ties three things together: the pattern the text must match, whether a
    // mismatch turns it red, and whether it disables the first button after Cancel.
    const auto checked = F2WebAlertView::showAlertForJson(
        parsed(R"({"title":"Call back","cancelButtonTitle":"Cancel","otherButtonTitles":["Call"],)"
               R"("input":{"style":"plain","field0":{"keyboard":"phone","placeholder":"Number"},"checking":{"regex":"phone","red":true,"disable":true}}})"),
        receiver_);
    ASSERT_TRUE(checked);
    const auto prompt = checked->alertView();
    const auto field = prompt->textFieldAtIndex(0);
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::PhonePad);
    // "Call" is held, and the text red, from the start until the typed text is a phone number.
    const auto call = prompt->buttonView(1);
    ASSERT_TRUE(call);
    EXPECT_FALSE(call->isEnabled());
    // Editing has to begin here, so that resigning further down counts as the end of editing and
    // triggers the last check.
    field->becomeFirstResponder();
    // insertText acts like typing and announces the change, which runs the check; setText does
    // not.
    field->insertText("12ab");
    EXPECT_FALSE(call->isEnabled());
    EXPECT_EQ(field->textColor(), ui::Color::rgb(1, 0, 0));
    harness_.savePng("web-alert-checked-red-phone");
    // Clears the field without running a check; the insertion that follows is what enables the
    // button and turns the text black.
    field->setText("");
    field->insertText("+1 212 555 0100");
    EXPECT_TRUE(call->isEnabled());
    EXPECT_EQ(field->textColor(), ui::Color::black());
    // A text set without a change notice is checked again when editing ends.
    field->setText("12ab");
    // Still black although "12ab" is no phone number, because nothing has checked the new text
    // yet.
    EXPECT_EQ(field->textColor(), ui::Color::black());
    field->resignFirstResponder();
    EXPECT_EQ(field->textColor(), ui::Color::rgb(1, 0, 0));

    // An unknown style: no field, no value.
    receiver_->answers.clear();
    // Cancel is absent here, so "OK" is button 0. The unknown style still shows the alert; only
    // its fields are dropped.
    const auto plain = F2WebAlertView::showAlertForJson(parsed(R"({"otherButtonTitles":["OK"],"input":{"style":"fancy"}})"), receiver_);
    plain->alertView()->clickButtonAtIndex(0);
    harness_.pump();
    EXPECT_EQ(receiver_->answers.at(0), V::dictionary({{"buttonTitle", "OK"}}));
}

// The root screen's native screens and phone book, and the web root screen offered to other features.
class WebRootNativeTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    // The harness is built first because it is declared before the context. The load queue is
    // emptied here as well as in the destructor, so a page still queued by another test cannot
    // hold up this one.
    WebRootNativeTest() : harness_(GetParam() == platform::Device::Idiom::Pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone()) {
        TarvoWebView::resetLoadQueueForTesting();
    }
    ~WebRootNativeTest() override {
        ui::AlertView::resetForTesting();
        TarvoWebView::resetLoadQueueForTesting();
    }
    // Goes into the picture names, so that the phone and pad runs do not write over each other's
    // files.
    std::string idiom() const { return GetParam() == platform::Device::Idiom::Pad ? "pad" : "phone"; }
    // Shows a package's page inside a navigation controller and returns it once its web view
    // reports ready, pumping once more for work that follows. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value; after a timeout the test goes on
    // with a page that is not ready.
    std::shared_ptr<F2WebRootViewController> showPage(const std::string& package, const std::string& file) {
        auto page = F2WebRootViewController::create(context_, package, file, std::nullopt);
        harness_.show(ui::NavigationController::create(page));
        EXPECT_TRUE(harness_.advanceUntil([&] { return page->tarvoWebView()->ready(); }));
        harness_.pump();
        return page;
    }
    // Returns the handler's own list by reference, so it is valid only while the page's web view
    // keeps that handler. The cast is unchecked: it fits pages served by TarvoPackagePageHandler,
    // and the page must already have its web view.
    static const std::vector<std::string>& events(const F2WebRootViewController& page) {
        return static_cast<TarvoPackagePageHandler&>(*page.tarvoWebView()->webView()->pageHandler()).events();
    }
    ScreenHarness harness_;
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
};

TEST_P(WebRootNativeTest, AnAlertScreenAnswersThePageAsPopDataAtOnce) {
    const auto page = showPage("appt", "index.html");
    page->pushNativeScreen("alert", std::string(R"({"title":"Web Demo","message":"Which one?","cancelButtonTitle":"Neither","otherButtonTitles":["Left","Right"]})"));
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    harness_.savePng("web-alert-screen-" + idiom());
    harness_.tap("Right");
    harness_.pump();
    const auto& shown = events(*page);
    // The page records the alert's answer as an event, "pop data: " followed by the compact JSON.
    EXPECT_NE(std::find(shown.begin(), shown.end(), R"(pop data: {"buttonTitle":"Right"})"), shown.end());
    EXPECT_FALSE(page->popData()) << "the screen's own pop data is not used";
    // Not JSON, or another name: nothing.
    for (const auto& [name, data] : std::vector<std::pair<std::string, std::string>>{{"alert", "{oops"}, {"Alert", R"({"otherButtonTitles":["x"]})"}})
        page->pushNativeScreen(name, data);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

TEST_P(WebRootNativeTest, ThePhoneBookHandsAddressBookChoicesOverAndDirectoryChoicesAsPopData) {
    const auto page = showPage("appt", "index.html");
    // The callback captures this list by reference, so it has to outlive the selector's use of it.
    std::vector<V> chosen;
    auto selector = std::dynamic_pointer_cast<F2ContactSelectionViewController>(
        page->contactSelector("Search", false, false, [&](const V& contact) { chosen.push_back(contact); }));
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->title(), "Search");
    Json::Value record;
    record["alias"] = "JDOE";
    record["firstName"] = "Jane";
    record["lastName"] = "Doe";
    record["email"] = "jane@example.com";
    record["uuid"] = 4321;
    // Calls the selector's callback directly, in place of a tap on a contact. This choice reaches
    // the page's callback at once and leaves no pop data.
    selector->contactSelectionCallback()(std::make_shared<MSG::cContact>("c1", record), 0);
    ASSERT_EQ(chosen.size(), 1u);
    // The alias is handed over as spdlId, and the first and last names are joined by a space.
    EXPECT_EQ(chosen[0], V::dictionary({{"spdlId", "JDOE"}, {"uuid", 4321}, {"name", "Jane Doe"}, {"email", "jane@example.com"}}));
    EXPECT_FALSE(page->popData());

    MSG::cPersonage person;
    person.uuid = 77;
    person.name = "Sam Roe";
    // The second way of choosing: a person from the directory does not go through the callback
    // given to contactSelector but is stored as JSON pop data on the page.
    selector->personSelectionCallback()(person);
    EXPECT_EQ(chosen.size(), 1u) << "the directory's choice waits for the screen to show again";
    EXPECT_EQ(page->popData(), std::optional<std::string>(R"({"name":"Sam Roe","uuid":77})"));
}

TEST_P(WebRootNativeTest, ProspectPagesOpenThroughTheOfferedWebRootScreen) {
    auto app = F2WebApp::create(context_, "appt");
    // Setup is what offers the screen interface, so it has to come before the provider is asked
    // for.
    app->setup();
    const auto web = context_->interfaceManager()->providerForInterface<F2WebAppScreenInterface>();
    ASSERT_TRUE(web);
    // The app was made for "appt", yet the screen it provides opens the "pros" package: the
    // provider is not bound to its own app's package.
    auto screen = std::dynamic_pointer_cast<F2WebRootViewController>(
        web->webRootViewController(context_, "pros", "index.html", std::string(R"({"prospect":12})"), F2WebLayoutEmbedded, "PROS C 12 7"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->layout(), F2WebLayoutEmbedded);
    harness_.show(ui::NavigationController::create(screen));
    ASSERT_TRUE(harness_.advanceUntil([&] { return screen->tarvoWebView()->ready(); }));
    harness_.pump();
    // The last argument given to the provider arrives in the page, which shows it in its
    // "tarvo-linked" element.
    EXPECT_EQ(screen->tarvoWebView()->webView()->document().text("tarvo-linked"), std::optional<std::string>("PROS C 12 7"));
    harness_.savePng("web-prospect-embedded-" + idiom());
}

// Names the runs Phone and Pad instead of 0 and 1. GoogleTest accepts only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(Idioms, WebRootNativeTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? std::string("Pad") : std::string("Phone"); });

TEST(WebPhoneBookFilterTest, InternalByFirmPrefixElseServiceUsersElseEveryone) {
    // Builds a contact whose optional parts can be left out: a uuid of 0 writes no "uuid" key, and
    // a null firm skips the details, so the contact has no firm name at all. The firm is given
    // through updateDetails, not in the first record.
    const auto make = [](const char* alias, std::uint32_t uuid, bool group, const char* firm) {
        Json::Value record;
        record["alias"] = alias;
        if (uuid) record["uuid"] = uuid;
        record["isGroup"] = group;
        auto contact = std::make_shared<MSG::cContact>(alias, record);
        if (firm) {
            Json::Value details = record;
            details["firmName"] = firm;
            contact->updateDetails(details);
        }
        return contact;
    };
    const auto staff = make("STAFF", 3001, false, "KESTROLAN/NEW YORK");
    const auto client = make("CLIENT", 12, false, "ACME CORP");
    const auto group = make("DESK", 9, true, nullptr);
    const auto outsider = make("MAIL", 0, false, nullptr);
    struct Case {
        bool internal, service;
        std::vector<bool> kept;  // staff, client, group, outsider
    };
    // Asking for internal users decides alone, so the second row equals the first although service
    // is set too. Service users need a uuid and must not be a group: the client with 12 stays, the
    // group with 9 goes, and so does the outsider without one. With neither flag everyone is kept.
    for (const Case& c : {Case{true, false, {true, false, false, false}}, Case{true, true, {true, false, false, false}},
                          Case{false, true, {true, true, false, false}}, Case{false, false, {true, true, true, true}}}) {
        std::vector<bool> kept;
        for (const auto& contact : {staff, client, group, outsider})
            kept.push_back(F2WebRootViewController::keepsContact(contact.get(), c.internal, c.service, "KESTROLAN/"));
        EXPECT_EQ(kept, c.kept) << c.internal << c.service;
    }
    // An empty prefix would match the start of any firm name, so it has to be refused rather than
    // compared.
    EXPECT_FALSE(F2WebRootViewController::keepsContact(staff.get(), true, false, "")) << "no prefix, no internal user";
}

}  // namespace
