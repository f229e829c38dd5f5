// The event details screen against the demo events service, on both idioms: the empty pad pane,
// the information, dial-in sets with their placeholders and the replay first for a past event,
// the dial texts, resources as rows or tiles, the transcript's document, the webcast page, the
// earnings figures and the calendar (refused, past and "Proceed", all day in UTC or an hour).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EventStore.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsView.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewControllerPad.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewControllerPhone.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventInfoCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneGroupCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourcesCellPad.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/events/EventsServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/events/ui/EventsAppScenario.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testing_support::ScreenHarness;
using EventPtr = std::shared_ptr<const F2EVTSEvent>;

// Runs the details screen against an events gateway and a document server, once per idiom. SetUp
// signs in and opens the app, open() puts a screen on the stack and waits for its details, and the
// tests then read the screen's table, cells and pushed controllers through the helpers below. The
// event store, the visible alerts and the device time zone are static state that outlives a test,
// so SetUp and TearDown reset the store, TearDown cancels the alerts, and the tests that set a
// zone put it back themselves.
class EventDetailsScreenTest : public events_test::EventsAppScenario, public ::testing::WithParamInterface<bool> {
protected:
    // One id serves the scenario, the key store and the research manager, so that all three belong
    // to the same signed-in user.
    static constexpr std::int64_t kOwner = 3403;
    EventDetailsScreenTest() : EventsAppScenario(kOwner) {}

    bool pad() const { return GetParam(); }

    // The order matters: the document server must be running with its session service and
    // documents installed, and its CA file written, before the sign-in and before the research
    // manager is created with that file. A failed ASSERT in here skips the test's body, yet
    // TearDown still runs, possibly with members that were not set.
    void SetUp() override {
        platform::EventStore::resetForTesting();
        startEvents(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        documents_ = testgateway::DocumentServer::create();
        documents_->start();
        documents_->installSessionService(*gateway_);
        testgateway::EventsServices::installDocuments(*documents_);
        const std::string caFile = (dir_.path() / "documents-ca.pem").string();
        documents_->writeCaFile(caFile);
        ASSERT_TRUE(signIn());
        keyStore_ = Tarvo::Key::Store::create(kOwner);
        ASSERT_TRUE(keyStore_->unlock());
        research_ = KXAResearchManager::create(kOwner, transport_, keyStore_, {.documentBaseUrl = {}, .caFile = caFile});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        // The app gets the very manager held in research_, so a document the screen makes can be
        // looked up from the test.
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        openApp(services);
        stack_ = app_->appStack();
        // In place of the list the stack opened with, whose first reply would open details of its own.
        stack_->setViewController(std::make_shared<F2ViewController>(context_), F2AppStackContextMaster, false);
    }
    // Lets go from the outside in: alerts, then the screen, the stack and the app that holds them,
    // then the context's services, and the document server after the manager that talks to it. The
    // null checks cover a SetUp that stopped halfway. The last reset keeps saved calendar events
    // and a refused access from reaching the next test.
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        screen_.reset();
        stack_.reset();
        app_.reset();
        if (context_) context_->stopServices();
        context_.reset();
        research_.reset();
        if (documents_) documents_->stop();
        stopAll();
        platform::EventStore::resetForTesting();
    }

    // The demo's events of a security as the list reads them, by id.
    std::map<std::string, EventPtr> listed(const std::string& ticker = "ABC US Equity") {
        F2EVTSEventListParameters parameters;
        parameters.setSingleTicker(ticker);
        std::map<std::string, EventPtr> byId;
        bool done = false;
        // Both callbacks set done, so a refused listing ends the wait at once and yields an empty
        // map instead of running into the time limit. Events without an id share the key "", where
        // the last one wins.
        auto task = app_->provider()->getEventListForParameters(
            parameters, true,
            [&](const std::shared_ptr<F2EVTSEventList>& list, bool, platform::Date) {
                for (const auto& event : list->eventList()) byId[event->eventId.value_or("")] = event;
                done = true;
            },
            [&](const platform::Error&) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return byId;
    }
    // Lists the security's events on first use and answers from that map afterwards. An unknown id
    // fails the test and gives null, so callers that go on to dereference the result check it
    // first or rely on the demo's ids. An empty listing is not kept as an answer: the next call
    // asks again.
    EventPtr event(const std::string& id) {
        if (events_by_id_.empty()) events_by_id_ = listed();
        const auto found = events_by_id_.find(id);
        EXPECT_NE(found, events_by_id_.end()) << id;
        return found == events_by_id_.end() ? nullptr : found->second;
    }

    // Counts request bodies that contain both the operation's name and the id as plain substrings,
    // so "ABC-1" would also count a body for "ABC-10". Compare a count with an earlier one rather
    // than reading it as an absolute number.
    std::size_t detailRequests(const std::string& id) const {
        std::size_t count = 0;
        for (const auto& body : events_->requests())
            if (body.find("GetDetailsV8") != std::string::npos && body.find(id) != std::string::npos) ++count;
        return count;
    }
    // The screen where the segues put it (the pad's detail pane, the phone's stack), shown.
    void open(EventPtr event, bool waitForDetails = true) {
        screen_ = F2EVTSEventDetailsViewController::controllerWithEvent(std::move(event), app_->provider(), context_);
        stack_->setViewController(screen_, pad() ? F2AppStackContextDetail : F2AppStackContextMaster, false);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack_));
        harness_->pump();
        if (waitForDetails) {
            ASSERT_TRUE(loaded(nullptr));
        }
    }
    // Waits in two stages: first for a details object other than `before`, then for the loading
    // view to go away, since the table is worth reading after both. Pass nullptr when nothing was
    // shown yet, or the current details before a refresh; otherwise the old object would end the
    // wait immediately.
    bool loaded(const std::shared_ptr<F2EVTSEventDetails>& before) {
        if (!waitFor([&] { return screen_->eventDetails() != nullptr && screen_->eventDetails() != before; })) return false;
        return harness_->advanceUntil([&] { return !screen_->modalLoadingView()->active(); }, 10);
    }
    // One entry per section in table order, with "" for a section without a title. No table gives
    // an empty list, the same as a table without sections.
    std::vector<std::string> sectionTitles() const {
        std::vector<std::string> titles;
        if (const auto table = screen_->dataTable())
            for (const auto& section : *table) titles.push_back(section->title().value_or(""));
        return titles;
    }
    // Matches by prefix and returns the first hit, so "Resources" finds "Resources (2)" as well as
    // the bare "Resources". Null means no table or no such section, which the tests use to check
    // that a section is absent.
    std::shared_ptr<F2TableSection> section(const std::string& title) const {
        if (const auto table = screen_->dataTable())
            for (const auto& s : *table)
                if (s->title().value_or("").rfind(title, 0) == 0) return s;
        return nullptr;
    }
    // Looks the cell up anew on each call. A test that feeds the screen new details should call
    // this again rather than keep the earlier pointer, as the table may have been rebuilt with
    // another cell.
    std::shared_ptr<F2EVTSPhoneGroupCell> group() const {
        return screen_->phoneGroupRow() ? std::dynamic_pointer_cast<F2EVTSPhoneGroupCell>(screen_->phoneGroupRow()->cell()) : nullptr;
    }
    // What a dial-in row shows, copied out of its labels so that it can be compared after the cell
    // has changed. `copied` is the text the copy menu offers, "" when the row offers none.
    struct Shown {
        std::string text, type, pin;
        bool enabled;
        std::string copied;
    };
    // Flattens all sections into one list in display order; a table without data gives an empty
    // list. The rows must hold F2EVTSPhoneCell cells, which is true of the two tables in the phone
    // group, so do not pass other tables.
    static std::vector<Shown> rows(const std::shared_ptr<F2StaticTableView>& table) {
        std::vector<Shown> shown;
        if (!table->dataTable()) return shown;
        for (const auto& s : *table->dataTable())
            for (const auto& row : *s) {
                auto cell = std::dynamic_pointer_cast<F2EVTSPhoneCell>(row->cell());
                shown.push_back({cell->textLabel()->text(), cell->callTypeLabel()->text(), cell->detailTextLabel()->text(), cell->enabled(),
                                 row->menuControllerCopyableText.value_or("")});
            }
        return shown;
    }
    // What the screen pushed last: into the pad's detail pane, onto the phone's stack.
    std::shared_ptr<platform::ui::ViewController> top() const {
        return pad() ? stack_->topViewControllerForContext(F2AppStackContextDetail) : stack_->topViewController();
    }
    // The editor, in the navigation controller that shows its "Cancel" and "Save".
    std::shared_ptr<platform::ui::EventEditViewController> editorShown() const {
        std::shared_ptr<platform::ui::ViewController> shown;
        if (pad()) {
            if (auto popover = F2PopoverController::visiblePopover()) shown = popover->contentViewController();
        } else {
            shown = screen_->presentedViewController();
        }
        const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
        return navigation ? std::dynamic_pointer_cast<platform::ui::EventEditViewController>(navigation->topViewController()) : nullptr;
    }
    // Compares the whole title and returns null when no visible alert has it, which lets the tests
    // poll for an alert that comes up later.
    std::shared_ptr<platform::ui::AlertView> alertTitled(const std::string& title) const {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            if (alert->title() == title) return alert;
        return nullptr;
    }
    // Pumps first so that the picture includes pending layout. The suffix keeps the two idioms
    // from overwriting each other's file.
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    std::shared_ptr<testgateway::DocumentServer> documents_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> research_;
    std::shared_ptr<F2AppStackController> stack_;
    // Replaced by each open(), so pointers a test took from the previous screen do not describe
    // the current one.
    std::shared_ptr<F2EVTSEventDetailsViewController> screen_;
    // Filled by the first event() call, and new for each test because the fixture is.
    std::map<std::string, EventPtr> events_by_id_;
};

TEST_P(EventDetailsScreenTest, WithoutAnEventOrItsIdNothingIsAsked) {
    auto undated = std::make_shared<F2EVTSEvent>();
    undated->eventDescription.desc = "No id";
    for (const EventPtr& e : {EventPtr(), EventPtr(undated)}) {
        open(e, false);
        // There is no result to wait for, so time is let pass: a request or loading view that
        // started late would show up here.
        harness_->advance(1);
        EXPECT_FALSE(screen_->refreshTask());
        EXPECT_FALSE(screen_->modalLoadingView()->active());
        EXPECT_FALSE(screen_->dataTable());
        EXPECT_FALSE(screen_->calendarItem()->isEnabled());
        EXPECT_EQ(screen_->title(), "Event Details");
    }
    if (pad()) {
        // The loop ended on the event that has a description, so the empty pane is opened again
        // for the picture.
        open(nullptr, false);
        savePng("events_details_empty");
    }
}

TEST_P(EventDetailsScreenTest, APastCallOpensOnTheReplayWithItsDialTexts) {
    const auto call = event("ABC-1");
    ASSERT_TRUE(call);
    // Taken before the screen exists, so the check further down measures just what this screen
    // asked: one request for opening and none for appearing again.
    const auto asked = detailRequests("ABC-1");
    open(call);
    // Appearing again while nothing is pending uses the cached answer: no second request.
    screen_->viewWillAppear(false);
    harness_->pump();
    EXPECT_EQ(detailRequests("ABC-1"), asked + 1);
    EXPECT_TRUE(screen_->calendarItem()->isEnabled());

    const auto titles = sectionTitles();
    // The checks that follow read indexes 0 to 2, so too few sections must stop the test here. The
    // information and the dial-in rows come first, both untitled.
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[0], "");
    EXPECT_EQ(titles[1], "");
    EXPECT_EQ(titles[2], "Resources (2)");
    EXPECT_FALSE(section("Financial Data")) << "the call has no figures";
    auto info = std::dynamic_pointer_cast<F2EVTSEventInfoCell>(screen_->dataTable()->sectionAtIndex(0)->rowAtIndex(0)->cell());
    ASSERT_TRUE(info);
    EXPECT_NE(info->textLabel()->text().find("Q1"), std::string::npos);
    EXPECT_EQ(info->detailTextLabel()->text(), "ABC Corp");
    EXPECT_FALSE(info->timeLabel()->isHidden());

    auto phones = group();
    ASSERT_TRUE(phones);
    // Segment 0 is the call-in set and segment 1 the replay set. Both tables exist whichever is
    // selected, which is why each can be read below without switching.
    EXPECT_EQ(phones->segmentedControl()->selectedSegment(), 1u) << "a past event shows its replay first";
    const auto replay = rows(phones->replayPhoneTable());
    ASSERT_EQ(replay.size(), 3u);
    EXPECT_EQ(replay[0].type, "Domestic");
    EXPECT_EQ(replay[0].pin, "PIN: 9876");
    // The shown and the copied PIN differ: the label reads "PIN: 9876", while the copied text
    // joins number and PIN with a semicolon, ready to dial. The international line has no PIN, so
    // no semicolon follows it, and the webcast row offers nothing to copy.
    EXPECT_EQ(replay[0].copied, "+1 800 555 0199;9876");
    EXPECT_EQ(replay[1].type, "International");
    EXPECT_EQ(replay[1].copied, "+44 020 1234 9999") << "no PIN, no parentheses";
    EXPECT_EQ(replay[2].text, "Webcast");
    EXPECT_EQ(replay[2].copied, "");
    const auto callIn = rows(phones->cellInPhoneTable());
    ASSERT_EQ(callIn.size(), 3u);
    EXPECT_EQ(callIn[0].copied, "+1 800 555 0101;4712");
    EXPECT_EQ(callIn[1].copied, "+44 020 1234 5678");
    savePng("events_details_replay");

    // A forced refresh rebuilds the table whole.
    const auto before = screen_->eventDetails();
    const auto table = screen_->dataTable();
    screen_->refresh(true);
    ASSERT_TRUE(loaded(before));
    EXPECT_NE(screen_->dataTable(), table);
}

TEST_P(EventDetailsScreenTest, AComingCallOpensOnItsCallInSetAndTheSwitchResizesTheRow) {
    // A call three weeks ahead: its call-in set has three rows, its replay only the two placeholders.
    open(event("ABC-9"));
    auto phones = group();
    ASSERT_TRUE(phones);
    const auto control = phones->segmentedControl();
    EXPECT_EQ(control->selectedSegment(), 0u) << "a coming event shows its call-in numbers first";
    EXPECT_EQ(rows(phones->cellInPhoneTable()).size(), 3u);
    const auto replay = rows(phones->replayPhoneTable());
    ASSERT_EQ(replay.size(), 2u);
    EXPECT_FALSE(replay[0].enabled);
    // Measured before the first touch, to compare with the replay set's height and to check that
    // switching back restores it.
    const double callInHeight = screen_->phoneGroupRow()->cellHeight;
    EXPECT_DOUBLE_EQ(callInHeight, phones->cellHeight());

    // A touch on "Replay": the row takes the replay set's height, and back on "Call-In".
    harness_->tapAt(control, {control->bounds().width() * 0.75, control->bounds().height() / 2});
    harness_->pump();
    EXPECT_EQ(control->selectedSegment(), 1u);
    EXPECT_TRUE(phones->cellInPhoneTable()->isHidden());
    const double replayHeight = screen_->phoneGroupRow()->cellHeight;
    // Three call-in rows against two placeholders leave one row of difference; whatever else the
    // cell contains cancels out in the subtraction.
    EXPECT_DOUBLE_EQ(callInHeight - replayHeight, 55) << "one row of 55 fewer";
    // The table was told: the row on the screen has the new height.
    EXPECT_DOUBLE_EQ(screen_->eventDetailsView()->staticTableView()->rectForRow(platform::ui::IndexPath{1, 0}).height(), replayHeight);
    savePng("events_details_placeholders");
    harness_->tapAt(control, {control->bounds().width() * 0.25, control->bounds().height() / 2});
    harness_->pump();
    EXPECT_EQ(control->selectedSegment(), 0u);
    EXPECT_DOUBLE_EQ(screen_->phoneGroupRow()->cellHeight, callInHeight);
}

TEST_P(EventDetailsScreenTest, ResourcesAndFigures) {
    // A past release: the story, the transcript document and the figures.
    open(event("ABC-0"));
    auto figures = section("Financial Data");
    ASSERT_TRUE(figures);
    EXPECT_DOUBLE_EQ(figures->rowAtIndex(0)->cellHeight, 114);
    auto resources = section("Resources");
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->title(), "Resources (2)");
    // The pad puts both resources into one strip in a single row, so they are counted through the
    // cell. The phone has a row for each, in the order press release, transcript.
    if (pad()) {
        auto strip = std::dynamic_pointer_cast<F2EVTSResourcesCellPad>(resources->rowAtIndex(0)->cell());
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->numResources(), 2);
        EXPECT_DOUBLE_EQ(resources->rowAtIndex(0)->cellHeight, 130);
    } else {
        ASSERT_EQ(resources->rowCount(), 2u);
        auto press = std::dynamic_pointer_cast<F2EVTSResourceCell>(resources->rowAtIndex(0)->cell());
        auto transcript = std::dynamic_pointer_cast<F2EVTSResourceCell>(resources->rowAtIndex(1)->cell());
        EXPECT_EQ(press->textLabel()->text(), "Press Release");
        EXPECT_EQ(transcript->textLabel()->text(), "Transcript");
        EXPECT_TRUE(transcript->enabled());
    }
    savePng("events_details_resources");

    // The transcript: the document is made once, queued, and its viewer pushed.
    const std::string documentId = "CF_" + screen_->eventDetails()->CFDocid.value_or("");
    // The document must not exist yet, or finding it after the call would not prove that opening
    // the transcript made it.
    EXPECT_FALSE(research_->findDocumentForID(documentId));
    screen_->openTranscript(screen_->eventDetails());
    harness_->pump();
    const auto document = research_->findDocumentForID(documentId);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->queueTime);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2DocumentViewController>(top()));
    // Opened a second time to check that the same object comes back; a second document under the
    // same id would differ by pointer.
    screen_->openTranscript(screen_->eventDetails());
    harness_->pump();
    EXPECT_EQ(research_->findDocumentForID(documentId), document) << "found again, not made anew";

    // A dividend without story, transcript or numbers: no dial-in row; "None available" on the
    // phone, no resources section on the pad.
    open(event("ABC-4"));
    // The dial-in section stays in the table with no rows instead of being left out, so the
    // sections after it keep their indexes.
    EXPECT_EQ(screen_->dataTable()->sectionAtIndex(1)->rowCount(), 0u);
    resources = section("Resources");
    if (pad()) {
        EXPECT_FALSE(resources);
    } else {
        ASSERT_TRUE(resources);
        EXPECT_EQ(resources->title(), "Resources");
        ASSERT_EQ(resources->rowCount(), 1u);
        auto none = std::dynamic_pointer_cast<F2EVTSResourceCell>(resources->rowAtIndex(0)->cell());
        EXPECT_EQ(none->textLabel()->text(), "None available");
        EXPECT_FALSE(none->enabled());
    }
}

TEST_P(EventDetailsScreenTest, MissingNumbersShowInertPlaceholders) {
    // An earnings call without numbers: both sets show "- -" for both lines; only call-in numbers:
    // the replay set shows them.
    open(nullptr, false);
    auto details = std::make_shared<F2EVTSEventDetails>();
    details->eventType = 2;
    details->eventDesc = "Q1 call";
    screen_->updateEventDetails(details);
    auto phones = group();
    ASSERT_TRUE(phones);
    // Both sets are checked alike: two disabled rows, domestic before international, so a missing
    // number still shows which line it belongs to.
    for (const auto& table : {phones->cellInPhoneTable(), phones->replayPhoneTable()}) {
        const auto shown = rows(table);
        ASSERT_EQ(shown.size(), 2u);
        for (const auto& row : shown) {
            EXPECT_EQ(row.text, "- -");
            EXPECT_FALSE(row.enabled);
        }
        EXPECT_EQ(shown[0].type, "Domestic");
        EXPECT_EQ(shown[1].type, "International");
    }
    // With one call-in number the two sets are treated differently. The call-in set has exactly
    // that number's row and no placeholder for the missing international line, while the replay
    // set, which has nothing, falls back to its two placeholders.
    details = std::make_shared<F2EVTSEventDetails>();
    details->eventType = 4;
    details->domesticPhone = "+1 800 555 0000";
    screen_->updateEventDetails(details);
    EXPECT_EQ(rows(group()->cellInPhoneTable()).size(), 1u);
    EXPECT_EQ(rows(group()->replayPhoneTable()).size(), 2u);
    EXPECT_EQ(rows(group()->replayPhoneTable())[0].text, "- -");
    // A conference without anything: no row, so no switch.
    details = std::make_shared<F2EVTSEventDetails>();
    // Type 4 with no number at all gets no placeholders, where type 2 got them in both sets. The
    // group's cell still exists and reports itself empty; it is the table that leaves its row out.
    details->eventType = 4;
    screen_->updateEventDetails(details);
    EXPECT_TRUE(group()->isEmpty());
    EXPECT_EQ(screen_->dataTable()->sectionAtIndex(1)->rowCount(), 0u);
}

TEST_P(EventDetailsScreenTest, AWebcastOfAnotherSchemeNeverLoads) {
    open(event("ABC-5"));
    auto phones = group();
    ASSERT_TRUE(phones);
    const auto& live = phones->cellInPhoneTable()->dataTable();
    // The webcast is the last row of the call-in set, after however many numbers there are: with
    // three rows it is index 2.
    const auto webcast = live->sectionAtIndex(0)->rowAtIndex(live->sectionAtIndex(0)->rowCount() - 1);
    ASSERT_EQ(webcast->cell()->textLabel()->text(), "Webcast");
    // Runs the row's own selection handler directly, so the test does not depend on where the row
    // is on the screen.
    webcast->didSelect(*webcast);
    harness_->pump();
    auto page = std::dynamic_pointer_cast<F2NewsWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "Webcast");
    ASSERT_TRUE(page->url());
    // The page keeps the address it was given, scheme included, so the missing request below comes
    // from the page declining to load it and not from a lost address.
    EXPECT_EQ(page->url()->scheme(), "ftp");
    EXPECT_FALSE(page->webView()->request()) << "only web addresses load";
}

// "Passed" means older than the same time a calendar day ago: on the day New York's clocks go
// forward that day was 23 hours long.
TEST(EventDetailsCalendarTest, PassedIsOlderThanOneCalendarDay) {
    platform::text::TimeZone::setLocal(platform::text::TimeZone::named("America/New_York"));
    // The first event is 84600 seconds old. A plain limit of 86400 would call it recent, but the
    // calendar day was 82800 seconds long, so it has passed. The second is exactly 82800 old and
    // still counts, so the limit itself is included. On the ordinary day 86400 is recent and
    // 86460, one minute more, is not.
    const struct {
        double now, event;
        bool recent;
    } cases[] = {
        {1394380800, 1394296200, false},  // 9 March 2014 12:00 EDT; the event 23.5 hours before
        {1394380800, 1394298000, true},   // 8 March 12:00 EST, a calendar day before
        {1394380800, 1394299800, true},
        {1394640000, 1394553600, true},  // an ordinary day: 24 hours
        {1394640000, 1394553540, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F2EVTSEventDetailsViewController::isNoOlderThanADay(platform::Date{c.event}, platform::Date{c.now}), c.recent)
            << c.now << " " << c.event;
    // An event without a date is not recent, so the screen treats it like a past one and asks
    // before adding it.
    EXPECT_FALSE(F2EVTSEventDetailsViewController::isNoOlderThanADay(std::nullopt, platform::Date{1394380800}));
    // The local zone is static, so it is put back for the tests that run after this one.
    platform::text::TimeZone::setLocal(std::nullopt);
}

TEST(EventDetailsDialTextTest, ParenthesesGoAndAPinFollows) {
    // Only the brackets go; the digits inside and the spaces stay, so "(0)20 1234" becomes "020
    // 1234". A PIN is appended after a semicolon when it is above zero: 4711 gives "020
    // 1234;4711", while 0 and -3 add nothing. An empty number with PIN 5 still yields ";5".
    const struct {
        const char* number;
        long long pin;
        const char* dial;
    } cases[] = {{"(0)20 1234", 0, "020 1234"}, {"(0)20 1234", 4711, "020 1234;4711"}, {"+1 800", -3, "+1 800"}, {"", 5, ";5"}};
    for (const auto& c : cases) EXPECT_EQ(F2EVTSEventDetailsViewController::phoneNumber(c.number, c.pin), c.dial) << c.number;

    F2EVTSEventDetails details;
    details.domesticPhone = "+1 (800) 555";
    details.domesticPin = 12;
    details.internationalPhone = "+44 (0)20";
    details.urlLive = "https://x.test/live";
    details.domesticReplayPhone = "+1 999";  // replays are not written
    // Each entry is a heading line followed by its value line, and absent entries leave no heading
    // behind. The numbers pass through the same bracket and PIN rules as the dial text: "+1 (800)
    // 555" with PIN 12 is written as "+1 800 555;12".
    EXPECT_EQ(F2EVTSEventDetailsViewController::eventNotesForEvent(details),
              "Domestic Call-In\n+1 800 555;12\nInternational Call-In\n+44 020\nWebcast (live)\nhttps://x.test/live\n");
    F2EVTSEventDetails webcast;
    webcast.urlLive = "u";
    webcast.urlLivePin = 77;
    // A webcast's PIN cannot be dialled after an address, so it gets a line of its own instead of
    // the semicolon form.
    EXPECT_EQ(F2EVTSEventDetailsViewController::eventNotesForEvent(webcast), "Webcast (live)\nu\nPIN: 77\n");
    EXPECT_EQ(F2EVTSEventDetailsViewController::eventNotesForEvent(F2EVTSEventDetails{}), "");
}

TEST_P(EventDetailsScreenTest, CalendarEventsAreAllDayInUTCOrAnHourLong) {
    // Set before the editor is opened, as the timed event is expected to carry the device's zone
    // by name.
    platform::text::TimeZone::setLocal(*platform::text::TimeZone::named("America/New_York"));
    // A coming release with market time: one hour in the device's zone, titled with its company.
    const auto release = event("ABC-8");
    open(release);
    screen_->addToCalendarTapped();
    ASSERT_TRUE(harness_->runUntil([&] { return editorShown() != nullptr; }));
    // Kept in a local so that the editor outlives its dismissal: `shown` is read from it and
    // compared with the saved event after "Save" has closed it.
    auto editor = editorShown();
    const auto& shown = editor->event();
    EXPECT_EQ(shown.title, "ABC Corp - " + screen_->eventDetails()->eventDesc.value_or(""));
    EXPECT_FALSE(shown.allDay);
    EXPECT_EQ(shown.startDate, *release->dateTime);
    EXPECT_DOUBLE_EQ(shown.endDate.timeIntervalSince(shown.startDate), 3600);
    EXPECT_EQ(shown.timeZone, "America/New_York");
    EXPECT_EQ(shown.availability, platform::EventAvailability::Free);
    // Checks just the beginning of the notes, the domestic line with its PIN; the full format is
    // covered by the dial text test.
    EXPECT_EQ(shown.notes.value_or("").rfind("Domestic Call-In\n+1 800 555 0108;4719\n", 0), 0u) << shown.notes.value_or("");
    savePng("events_calendar_editor");
    ASSERT_TRUE(editor->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(editor->navigationItem()->rightBarButtonItem()->title(), "Save");
    harness_->tap("Save");
    harness_->pump();
    EXPECT_FALSE(editorShown());
    ASSERT_EQ(platform::EventStore::savedEvents().size(), 1u);
    EXPECT_EQ(platform::EventStore::savedEvents()[0], shown) << "every field read back";

    // A meeting without market time (today): all day, in UTC, ending where it starts, at its venue.
    const auto meeting = event("ABC-6");
    open(meeting);
    screen_->addToCalendarTapped();
    ASSERT_TRUE(harness_->runUntil([&] { return editorShown() != nullptr; }));
    // Taken as a copy, since editorShown() hands back a temporary pointer and nothing here keeps
    // the editor itself.
    const auto allDay = editorShown()->event();
    EXPECT_TRUE(allDay.allDay);
    EXPECT_EQ(allDay.timeZone, "UTC");
    EXPECT_EQ(allDay.endDate, allDay.startDate);
    EXPECT_EQ(allDay.location, screen_->eventDetails()->eventInformationDetail->asString());
    // Without this check two empty locations would compare equal above and the venue would go
    // untested.
    EXPECT_FALSE(allDay.location.value_or("").empty());
    EXPECT_EQ(allDay.notes, "");
    editorShown()->cancel();
    harness_->pump();
    EXPECT_FALSE(editorShown()) << "cancelled goes away as saved does";
    // The one event is the release saved earlier; cancelling the meeting added nothing.
    EXPECT_EQ(platform::EventStore::savedEvents().size(), 1u);
    platform::text::TimeZone::setLocal(std::nullopt);
}

TEST_P(EventDetailsScreenTest, PastUndatedAndRefusedAdditions) {
    // More than a day old: asked first; "Proceed" opens the editor, "Cancel" nothing.
    open(event("ABC-1"));
    screen_->addToCalendarTapped();
    ASSERT_TRUE(harness_->runUntil([&] { return alertTitled("This event has passed.") != nullptr; }));
    EXPECT_EQ(alertTitled("This event has passed.")->message(), "Do you still want to add it to your calendar?");
    // The question comes before the editor, not on top of it.
    EXPECT_FALSE(editorShown());
    harness_->tapAlertButton("Cancel");
    harness_->pump();
    EXPECT_FALSE(editorShown());
    screen_->addToCalendarTapped();
    ASSERT_TRUE(harness_->runUntil([&] { return alertTitled("This event has passed.") != nullptr; }));
    harness_->tapAlertButton("Proceed");
    ASSERT_TRUE(harness_->runUntil([&] { return editorShown() != nullptr; }));
    editorShown()->cancel();
    harness_->pump();

    // Without a date the event counts as past, and "Proceed" opens nothing.
    auto undated = std::make_shared<F2EVTSEvent>(*event("ABC-1"));
    undated->dateTime.reset();
    open(undated);
    screen_->addToCalendarTapped();
    ASSERT_TRUE(harness_->runUntil([&] { return alertTitled("This event has passed.") != nullptr; }));
    harness_->tapAlertButton("Proceed");
    // Nothing is expected to appear, so there is no condition to wait for; the time passed gives
    // an editor the chance to show up wrongly.
    harness_->advance(1);
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(platform::EventStore::savedEvents().empty());

    // Refused access: said so, nothing written.
    platform::EventStore::setAccessAnswer(false);
    open(event("ABC-8"));
    screen_->addToCalendarTapped();
    ASSERT_TRUE(harness_->runUntil([&] { return alertTitled("Action Not Permitted") != nullptr; }));
    EXPECT_EQ(alertTitled("Action Not Permitted")->message(),
              "To add this event to your calendar please enable the option in Settings->Privacy->Calendars.");
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(platform::EventStore::savedEvents().empty());
}

TEST_P(EventDetailsScreenTest, AFailedFetchSaysSoOverWhatWasShown) {
    // Fetched before the fault is set, because the listing goes to the same events service and is
    // needed to have an event to open.
    const auto call = event("ABC-1");
    events_->setFault("error");
    open(call, false);
    ASSERT_TRUE(waitFor([&] { return harness_->find(testing_support::ViewQuery::text("Failed to load event details.")) != nullptr; }));
    EXPECT_FALSE(screen_->eventDetails());
    EXPECT_FALSE(screen_->calendarItem()->isEnabled());
    events_->setFault("");
    screen_->refresh(true);
    // Nothing had been shown, so any details at all count as the new ones.
    ASSERT_TRUE(loaded(nullptr));
    EXPECT_TRUE(screen_->calendarItem()->isEnabled());

    // Shown, then a refresh the service never answers: once the fetch gives up, the error covers
    // the table, which stays as it was, and the calendar button stays usable.
    const auto shown = screen_->eventDetails();
    const auto table = screen_->dataTable();
    events_->setFault("silent");
    screen_->refresh(true);
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Loading event details..."))) << "while it waits";
    // The limit of 61 has to be longer than the fetch waits before giving up; with a shorter one
    // this wait would end before the error appears.
    ASSERT_TRUE(harness_->advanceUntil(
        [&] { return harness_->find(testing_support::ViewQuery::text("Failed to load event details.")) != nullptr; }, 61));
    EXPECT_EQ(screen_->eventDetails(), shown);
    EXPECT_EQ(screen_->dataTable(), table);
    // The screen could keep its table and still have taken it off the view, so the view is asked
    // separately.
    EXPECT_EQ(screen_->eventDetailsView()->staticTableView()->dataTable(), table);
    EXPECT_TRUE(screen_->calendarItem()->isEnabled());
    savePng("events_details_failed_over_shown");
}

// Runs each TEST_P above twice, with false as "Phone" and true as "Pad". The calendar day and dial
// text tests are plain TESTs on static functions and run once.
INSTANTIATE_TEST_SUITE_P(Idioms, EventDetailsScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
