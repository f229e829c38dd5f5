// The chat's contact picker and its person cell: sections by live presence, taken rows dimmed, a
// tap handing its one choice over, the group warning, the count line, the cell's subtitle colours.

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/chat/ui/F2MultipleContactSelectionViewController.h"
#include "src/chat/ui/F2ZQContactCellView.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/contacts/ContactsTestSupport.h"

namespace chat_test {
namespace {

using platform::ui::IndexPath;

// Checks a contact picker and the cell it uses by feeding them live presence and reading back
// rows, labels and hand-overs. The fixture puts a stub presence service into the user context and
// builds the picker from four people and a group. A test then pushes a presence map through the
// stub to the subscriber it stored, and reads the sections that result. Choices come back through
// a recording delegate, as strings whose order is compared at the end. The cell tests at the end
// need none of this and drive a cell directly.
class Presence : public F2PeoplePresenceService {
public:
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& s, const std::vector<std::uint32_t>& ids) override {
        subscriber = s;
        uuids = ids;
    }
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { ++unsubscribes; }
    void report(F2PeoplePresenceSubscriber::PresenceMap map) {
        // The subscriber is held weakly, so a report after the picker has gone does nothing and
        // the stub never keeps a picker alive.
        if (auto s = subscriber.lock()) s->gotPresence(*this, map);
    }
    std::weak_ptr<F2PeoplePresenceSubscriber> subscriber;
    std::vector<std::uint32_t> uuids;
    int unsubscribes = 0;
};

class Choices : public F2MultipleContactSelectionDelegate {
public:
    // Flattens one hand-over into one string, contacts first and then aliases, each closed by a
    // semicolon. Two choices in a single call would read "Ann Lee;DESK;", so the string also shows
    // how many were handed over together.
    void selectionViewControllerCompleted(F2MultipleContactSelectionViewController&, const Contacts& contacts,
                                          const Aliases& spdls) override {
        std::string line;
        for (const auto& c : contacts) line += c->getFullName() + ";";
        for (const auto& a : spdls) line += a + ";";
        events.push_back(line);
    }
    void selectionViewControllerWasCancelled(F2MultipleContactSelectionViewController&) override { events.push_back("cancelled"); }
    std::vector<std::string> events;
};

class ChatContactSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service has to be in the context before the picker subscribes, because a report
        // reaches the picker only through the subscriber stored then.
        context->setPeoplePresenceService(presence);
        using contacts_test::entry;
        // Four entries have a uuid and the group has none, which is why four ids are expected in
        // the subscription.
        list = F2SortedContactList::create(
            {entry("C1", R"({"alias":"ALEE","firstName":"Ann","lastName":"Lee","uuid":1001})"),
             entry("C2", R"({"alias":"BSTONE","firstName":"Bob","lastName":"Stone","uuid":1002})"),
             entry("C3", R"({"alias":"CDIAZ","firstName":"Cara","lastName":"Diaz","uuid":1003})"),
             entry("C4", R"({"alias":"DPARK","firstName":"Dan","lastName":"Park","uuid":1005})"),
             entry("C5", R"({"alias":"DESK","isGroup":true})")},
            false);
        picker = F2MultipleContactSelectionViewController::initWithContacts(list, context, true);
        picker->setDelegate(choices);
    }
    void TearDown() override {
        // Visible alerts are shared by all tests in the process. One left open by a failed test
        // would spoil the next test's count of alerts.
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
    // Asks the picker itself for its rows instead of reading the screen, so no layout is needed
    // first. Each row becomes "title|subtitle"; a person without a status text leaves the bar at
    // the end, as in "ANN LEE|".
    std::vector<std::string> section(std::size_t s) {
        std::vector<std::string> titles;
        auto& table = *picker->tableView();
        for (std::size_t r = 0; r < picker->numberOfRows(table, s); ++r) {
            auto cell = std::dynamic_pointer_cast<F2ZQContactCellView>(picker->cellForRow(table, IndexPath::forRow(r, s)));
            titles.push_back(cell->titleLabel()->text() + "|" + cell->subtitleLabel()->text());
        }
        return titles;
    }
    // Covers each outcome once per run: codes 2 and 5 put Ann and Dan in section 0, code 4 puts
    // Bob in section 1, and code 3 leaves Cara out. Only Bob has a status text, so only his row
    // among the people gets a subtitle.
    void reportAll() {
        presence->report({{1001, {2, std::nullopt, {}}},
                          {1002, {4, std::string("IN: at desk"), {}}},
                          {1003, {3, std::nullopt, {}}},
                          {1005, {5, std::nullopt, {}}}});
    }

    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
    std::shared_ptr<Presence> presence = std::make_shared<Presence>();
    std::shared_ptr<F2SortedContactList> list;
    std::shared_ptr<F2MultipleContactSelectionViewController> picker;
    std::shared_ptr<Choices> choices = std::make_shared<Choices>();
};

TEST_F(ChatContactSelectionTest, PeopleAreListedByLivePresenceOnly) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    harness.show(picker);
    EXPECT_EQ(presence->uuids, (std::vector<std::uint32_t>{1001, 1002, 1003, 1005}));
    EXPECT_EQ(picker->navigationItem()->title(), "Contacts");
    EXPECT_EQ(picker->tableInformationLabel()->text(), "0 selected (max 100 people)");
    // Before the first report even the group section is empty, although a group has no presence of
    // its own to wait for.
    for (std::size_t s = 0; s < 3; ++s) EXPECT_TRUE(section(s).empty()) << s;

    reportAll();
    // Online and mobile are available, idle apart; away (Cara) is not listed; groups follow.
    EXPECT_EQ(section(0), (std::vector<std::string>{"ANN LEE|", "DAN PARK|"}));
    // The status text "IN: at desk" arrives in mixed case and is shown in capitals, as the cell
    // does in style 0 for a text that begins with "IN:".
    EXPECT_EQ(section(1), (std::vector<std::string>{"BOB STONE|IN: AT DESK"}));
    EXPECT_EQ(section(2), (std::vector<std::string>{"DESK|Group"}));
    EXPECT_EQ(picker->titleForHeader(*picker->tableView(), 1), std::optional<std::string>("IDLE"));
    harness.savePng("chat-contact-picker-phone");

    // Taken rows are dimmed at their next display.
    picker->selectedUUids().push_back(1005);
    // The cell is asked for again after the id was added, since a cell obtained earlier would not
    // show the change. Row 1 of section 0 is Dan, whose uuid is 1005.
    auto dan = std::dynamic_pointer_cast<F2ZQContactCellView>(picker->cellForRow(*picker->tableView(), IndexPath::forRow(1, 0)));
    EXPECT_FALSE(dan->blockerView()->isHidden());
}

TEST_F(ChatContactSelectionTest, EachTapHandsOverItsChoice) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    harness.show(platform::ui::NavigationController::create(picker));
    reportAll();
    // The rows that came with the report must be laid out before a tap can find them by their
    // text.
    harness.pump();
    auto& table = *picker->tableView();
    harness.tap("ANN LEE");
    EXPECT_EQ(picker->tableInformationLabel()->text(), "1 selected (max 100 people)");
    // The tapped row shows it is taken.
    auto ann = std::dynamic_pointer_cast<F2ZQContactCellView>(table.cellForRow(IndexPath::forRow(0, 0)));
    // This cell comes from the table, not from the picker, so it is the row on screen. The table
    // has none to give for a row that is not shown, hence the assertion before it is used.
    ASSERT_TRUE(ann);
    EXPECT_FALSE(ann->blockerView()->isHidden());
    harness.tap("DESK");
    // Asserted, not just expected, because the next line takes the front of this list, which must
    // not be empty.
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), F2MultipleContactSelectionViewController::kGroupWarning);
    harness.tapAlertButton("Close");
    // Each choice is handed over alone: the count starts again from the choice of this tap.
    EXPECT_EQ(picker->tableInformationLabel()->text(), "1 selected (max 100 people)");
    // Section 0 has only two rows, so row 5 lies past its end. No tap could reach it, so the
    // method is called directly; the event list below shows that nothing was handed over.
    picker->didSelect(table, IndexPath::forRow(5, 0));  // a row without contact: nothing
    harness.tap("Cancel");
    // The second entry is "DESK;" and not "Ann Lee;DESK;": an earlier choice is not sent again
    // with a later one.
    EXPECT_EQ(choices->events, (std::vector<std::string>{"Ann Lee;", "DESK;", "cancelled"}));
}

// An owner that gives the picker's table to another controller gives it for good: the picker lets
// the table go, and when the picker goes it leaves the new owner in place.
TEST_F(ChatContactSelectionTest, ATableTakenByAnotherIsLeftToIt) {
    // Can take either role or both, so one object serves all three cases. It reports no rows, so
    // the table has no reason to ask it for a cell.
    struct Other : platform::ui::TableViewDataSource, platform::ui::TableViewDelegate {
        std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 0; }
        std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const IndexPath&) override {
            return nullptr;
        }
    };
    const struct {
        const char* what;
        bool delegate;
        bool dataSource;
    } cases[] = {{"the delegate", true, false}, {"the data source", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own picker, since losing the table is final and the picker is
        // destroyed at the end of the case.
        auto screen = F2MultipleContactSelectionViewController::initWithContacts(list, context, false);
        ASSERT_TRUE(screen->view());  // loaded: the table is made and served
        // This strong reference keeps the table alive once the picker has let go of it, so that
        // its roles can still be read after the picker is gone.
        const std::shared_ptr<F2TableView> table = screen->tableView();
        ASSERT_TRUE(table);
        auto other = std::make_shared<Other>();
        if (c.delegate) table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(other));
        if (c.dataSource) table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(other));
        // Losing one role is enough: in the first two cases the picker still gives up the whole
        // table.
        EXPECT_FALSE(screen->tableView());
        reportAll();  // nothing left to reload
        const std::weak_ptr<F2MultipleContactSelectionViewController> gone = screen;
        screen.reset();
        // The checks below mean something only once the picker is really destroyed. This also
        // proves that neither the table nor the presence stub holds on to it.
        ASSERT_TRUE(gone.expired());
        // A role that was taken stays with the new owner, and a role that was not taken must be
        // empty. For "the delegate" that means the delegate is the other object and the data
        // source is null, not the dead picker.
        EXPECT_EQ(F2TableHandover::servedDelegate(*table).get(), c.delegate ? other.get() : nullptr);
        EXPECT_EQ(F2TableHandover::servedDataSource(*table).get(), c.dataSource ? other.get() : nullptr);
    }
}

TEST(ChatContactCellTest, SubtitlesAreColouredByTheirBeginningInStyleZero) {
    auto cell = F2ZQContactCellView::createContactCell();
    struct Case {
        int style;
        const char* text;
        const char* shown;
        platform::ui::Color colour;
    } cases[] = {
        {1, "Acme Bank", "Acme Bank", UIColorF2Theme::F2gray2()},
        {1, "IN: desk", "IN: desk", UIColorF2Theme::F2gray2()},
        {0, "IN: desk", "IN: DESK", UIColorF2Theme::F2green()},
        {0, "OUT: lunch", "OUT: LUNCH", UIColorF2Theme::F2red()},
        {0, "<<back at 3", "<<BACK AT 3", platform::ui::Color::rgb(0, 1, 1)},
        {0, "travelling", "travelling", UIColorF2Theme::F2green()},
    };
    // One cell runs through all the cases, so each must replace the text and colour of the one
    // before. The red of "OUT: lunch", for example, must not last into the next. A text without a
    // known beginning, such as "travelling", keeps its case but is still green in style 0.
    for (const auto& c : cases) {
        cell->setStyle(c.style);
        cell->setSubtitle(c.text);
        EXPECT_EQ(cell->subtitleLabel()->text(), c.shown) << c.text;
        EXPECT_EQ(cell->subtitleLabel()->textColor(), c.colour) << c.text;
    }
    cell->setTitle("Ann Lee");
    EXPECT_EQ(cell->titleLabel()->text(), "ANN LEE");
    // A reused cell starts over.
    cell->setStyle(0);
    // Style 0 and red both differ from what reuse restores, style 1 and the theme's grey, so the
    // checks cannot pass on values that were there already.
    cell->setBackgroundColor(UIColorF2Theme::F2red());
    cell->prepareForReuse();
    EXPECT_EQ(cell->style(), 1);
    EXPECT_EQ(cell->titleLabel()->text(), "");
    EXPECT_EQ(cell->backgroundColor(), UIColorF2Theme::F2gray11());
    // Hiding a hidden blocker starts nothing (a started fade would leave it transparent); showing
    // it fades it in to half, hiding fades it out.
    const auto blocker = cell->blockerView();
    ASSERT_TRUE(blocker->isHidden());
    // A quarter is neither of the values a fade ends on, 0 or 0.5, so finding it unchanged shows
    // that no fade began.
    blocker->setAlpha(0.25);
    cell->setBlockerViewHidden(true);
    EXPECT_TRUE(blocker->isHidden());
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0.25);
    cell->setBlockerViewHidden(false);
    EXPECT_FALSE(blocker->isHidden());
    // The alpha reads as its final value at once, without running the loop.
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0.5);
    cell->setBlockerViewHidden(true);
    // Unlike showing, hiding sets the flag only when the fade is over, so the run loop must turn,
    // here for at most two seconds.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return blocker->isHidden(); }, 2));
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0);
}

}  // namespace
}  // namespace chat_test

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace chat_test {
namespace {

// A reused cell gets back its fonts and the no-status dot, whatever the last person showed; a
// cell made for a table rounds its photo.
TEST(ChatContactCellTest, AReusedCellGetsItsFontsAndDotBack) {
    auto cell = F2ZQContactCellView::createContactCell();
    cell->setStatus(2);
    cell->titleLabel()->setFont(platform::ui::Font::systemFont(30));
    cell->subtitleLabel()->setFont(platform::ui::Font::systemFont(30));
    cell->subtitleLabel()->setTextColor(UIColorF2Theme::F2red());
    const auto noStatus = F2UserPresenceImage::imageForPresenceStatus(0)->pngData();
    // Guards the check after reuse: if status 2 looked the same as no status, that check would
    // pass even without a reset. The pictures are compared by their PNG bytes, so two separate
    // image objects with the same content count as equal.
    ASSERT_NE(cell->statusDotImageView()->image()->pngData(), noStatus);
    cell->prepareForReuse();
    EXPECT_EQ(cell->statusDotImageView()->image()->pngData(), noStatus);
    EXPECT_EQ(cell->titleLabel()->font(), UIFontF2Theme::F2avenirHeavy(14).value());
    EXPECT_EQ(cell->subtitleLabel()->font(), UIFontF2Theme::F2kestrolanUnicodeI(12).value());
    EXPECT_EQ(cell->subtitleLabel()->textColor(), UIColorF2Theme::F2gray2());

    auto table = F2TableView::create(platform::ui::Rect{0, 0, 320, 400});
    // A new table has no used cell to offer, so this takes the path that creates one.
    const auto made = F2ZQContactCellView::reuseOrCreateContactCell(*table);
    EXPECT_EQ(made->contactImageView()->layer()->cornerRadius(), 3);
    // The radius alone would not round the photo, since the image is cut to the corners only when
    // the view clips.
    EXPECT_TRUE(made->contactImageView()->clipsToBounds());
}

TEST(ChatContactCellTest, TheChatsGreys) {
    const struct {
        platform::ui::Color colour;
        int grey;
    } cases[] = {{F2ZQUI::timestampColor(), 144},          {F2ZQUI::backgroundColor(), 31},   {F2ZQUI::lightBackgroundSelectedColor(), 56},
                 {F2ZQUI::lightBackgroundColor(), 44},     {F2ZQUI::messageReadColor(), 31}, {F2ZQUI::messageUnreadColor(), 216}};
    // Each grey is one level from 0 to 255 used for all three channels at full opacity; 144
    // becomes 144 / 255, about 0.565. The division is by 255.0 because whole-number division would
    // turn each of these levels into 0.
    for (const auto& c : cases) EXPECT_EQ(c.colour, (platform::ui::Color{c.grey / 255.0, c.grey / 255.0, c.grey / 255.0, 1})) << c.grey;
}

}  // namespace
}  // namespace chat_test
