#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../MailScreenTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/input/Finger.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/lists/F2MessageFolderCountObserver.h"
#include "src/mail/lists/F2MessageLists.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/lists/F2MessageSenderSearchTransport.h"
#include "platform/ui/Image.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"
#include "src/mail/ui/lists/F2MessageAccountListViewController.h"
#include "src/mail/ui/lists/F2MessageEditToolbar.h"
#include "src/mail/ui/lists/F2MessageFilterControlView.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeader.h"
#include "src/mail/ui/lists/F2MessageHeaderListSectionHeaderView.h"
#include "src/mail/ui/lists/F2MessageHeaderListSearchSuggestionCell.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/lists/F2MessageSearchTableView.h"
#include "src/mail/lists/F2MessageSearchSuggestion.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/mail/ui/lists/F2MessageTagControllerPad.h"
#include "src/mail/ui/lists/F2MessageTagControllerPhone.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "platform/ui/ImageView.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "platform/ui/Screen.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "testing/gateway/PreferenceServices.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BasicAnimation.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"
#include "platform/ui/BarButtonItem.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListLoadingCell.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/mail/ui/lists/F2MessageHeaderListPadViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListPhoneViewController.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "platform/ui/NavigationItem.h"

namespace {

using platform::ui::IndexPath;

F2MessageHeader::Ptr header(const std::string& mailbox, std::vector<std::string> flags, const std::string& subject = "Rates",
                            bool person = true) {
    Json::Value json(Json::objectValue);
    json["subject"] = subject;
    json["timestamp"] = 1552555800;
    for (const auto& f : flags) json["flags"].append(f);
    if (person) {
        json["personageFirstName"] = "Anna";
        json["personageLastName"] = "Berg";
    }
    return F2MessageHeader::fromJSONObject(json, F2MessageIndexPath("m1", mailbox, 4242));
}

class CellDelegate : public F2MessageHeaderListCellDelegate {
public:
    bool answersDidSetStarredStatus() const override { return true; }
    void messageHeaderListCellDidSetStarredStatus(F2MessageHeaderListCell&, bool starred) override { told.push_back(starred); }
    std::vector<bool> told;
};

// The row of a message and the loading row, as a person sees them.
TEST(MessageHeaderListCellTest, MarksNamesStarsAndLoadingStates) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto cell = F2MessageHeaderListCell::create();
    cell->setFrame({0, 0, 320, 70});
    struct Case {
        F2MessageHeader::Ptr header;
        std::optional<F2TarvoDirColoring> coloring;
        bool showMailbox;
        std::string name, mailbox;
        bool read, replied, attachment, star, frame;
    };
    Json::Value lineJson(Json::objectValue);
    lineJson["color"] = 9;
    lineJson["style"] = "LINE";
    const std::vector<Case> cases = {
        {header("INBOX", {"READ", "REPLIED"}), std::nullopt, false, "Anna Berg", "", false, true, false, true, false},
        {header("INBOX", {"READ", "ATTACHMENT"}), F2TarvoDirColoring(lineJson), true, "Anna Berg", "FROM: ", true, false, true, true, true},
        {header("OUTBOX", {"READ"}), std::nullopt, true, "Anna Berg", "TO: ", true, false, false, false, false},
        {header("INBOX", {}, "", false), std::nullopt, false, "(No Recipients)", "", false, false, false, true, false},
    };
    for (const auto& c : cases) {
        cell->setupWithMessageHeader(c.header, c.coloring, c.showMailbox);
        cell->layoutSubviews();
        SCOPED_TRACE(c.name + "/" + c.header->mailboxId());
        EXPECT_EQ(cell->personageLabel()->text(), c.name);
        EXPECT_EQ(cell->mailboxLabel()->isHidden(), c.mailbox.empty());
        if (!c.mailbox.empty()) {
            EXPECT_EQ(cell->mailboxLabel()->text(), c.mailbox);
        }
        EXPECT_EQ(!cell->readImageView()->isHidden(), c.read);
        EXPECT_EQ(!cell->repliedImageView()->isHidden(), c.replied);
        EXPECT_EQ(!cell->attachmentImageView()->isHidden(), c.attachment);
        EXPECT_EQ(!cell->starredImageButton()->isHidden(), c.star);
        EXPECT_EQ(cell->layer()->borderWidth(), c.frame ? 1.0 : 0.0);
        if (c.frame) {
            EXPECT_EQ(cell->layer()->borderColor(), cell->personageLabel()->textColor());
        }
    }
    // Highlighting the row highlights every mark, the star among them.
    cell->setHighlighted(true, false);
    EXPECT_TRUE(cell->subjectLabel()->isHighlighted());
    EXPECT_TRUE(cell->starredImageButton()->isHighlighted());
    cell->setHighlighted(false, false);
    EXPECT_FALSE(cell->starredImageButton()->isHighlighted());
    EXPECT_EQ(cell->subjectLabel()->text(), "(No Subject)");
    EXPECT_EQ(cell->subjectLabel()->textColor(), UIColorF2Theme::F2amber());  // unread

    // A failed message is "FAILED" in red whatever its colouring.
    Json::Value failedJson(Json::objectValue);
    failedJson["subject"] = "Draft";
    failedJson["state"] = 2;
    failedJson["pendingType"] = 0;
    const auto failed = F2MessageHeader::fromJSONObject(failedJson, F2MessageIndexPath("d1", "LOCAL_UNSENT", 4242));
    ASSERT_TRUE(failed->failed());
    cell->setupWithMessageHeader(failed, F2TarvoDirColoring(lineJson), false);
    EXPECT_EQ(cell->personageLabel()->text(), "FAILED");
    EXPECT_EQ(cell->personageLabel()->textColor(), (platform::ui::Color{1, 0, 0, 1}));

    // The star flips for the delegate, never while the row is swiped open.
    auto delegate = std::make_shared<CellDelegate>();
    cell->setDelegate(delegate);
    cell->setupWithMessageHeader(header("INBOX", {"STARRED"}), std::nullopt, false);
    EXPECT_TRUE(cell->isStarred());
    cell->starPressed();
    EXPECT_EQ(delegate->told, std::vector<bool>{false});
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    cell->starPressed();
    EXPECT_EQ(delegate->told, std::vector<bool>{false});

    // The loading row: texts, taps and the spinner per state; a reused busy row spins again.
    auto loading = F2MessageHeaderListLoadingCell::create();
    struct State {
        unsigned state;
        std::string text;
        bool taps, spins;
    };
    for (const State& s : {State{1, "Loading messages...", false, true}, State{2, "Searching messages...", false, true},
                           State{3, "Continue Search on Server...", true, false},
                           State{4, "Cancel edit mode to load more messages.", false, false}}) {
        loading->setState(s.state);
        EXPECT_EQ(loading->textLabel()->text(), s.text);
        EXPECT_EQ(loading->isUserInteractionEnabled(), s.taps) << s.state;
        EXPECT_EQ(loading->spinnerView()->isAnimating(), s.spins) << s.state;
        EXPECT_EQ(loading->textLabel()->textColor(), s.taps ? loading->textColorUserInteractionEnabled : loading->textColorUserInteractionDisabled);
    }
    loading->setState(2);
    loading->spinnerView()->stopAnimating();
    loading->prepareForReuse();
    EXPECT_TRUE(loading->spinnerView()->isAnimating());
    // A spinner given to a busy row takes the old one's place and runs.
    const auto spinner = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    const auto old = loading->spinnerView();
    loading->setSpinnerView(spinner);
    EXPECT_FALSE(old->superview());
    EXPECT_EQ(spinner->superview(), loading->contentView());
    EXPECT_TRUE(spinner->isAnimating());
}

TEST(MessageHeaderListSectionHeaderTest, PersonAndSubjectLines) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    Json::Value anna(Json::objectValue);
    anna["firstName"] = "Anna";
    anna["lastName"] = "Berg";
    const auto inbox = F2MessageFolder::mailboxWithIdPath({"INBOX", 4242});
    const auto sent = F2MessageFolder::mailboxWithIdPath({"OUTBOX", 4242});
    const auto drafts = F2MessageFolder::mailboxWithIdPath({"LOCAL_DRAFT", 4242});
    struct Case {
        std::vector<F2MessageFolder::Ptr> folders;
        bool person;
        std::optional<std::string> subject;
        std::string text;  // empty: no header
        double height;
    };
    for (const Case& c : {Case{{inbox}, true, std::nullopt, "FROM: Anna Berg", 30}, Case{{sent}, true, std::nullopt, "TO: Anna Berg", 30},
                          Case{{inbox, sent}, true, std::nullopt, "FROM AND TO: Anna Berg", 30},
                          Case{{drafts}, true, std::nullopt, "", 0}, Case{{inbox}, false, std::nullopt, "", 0},
                          Case{{inbox}, true, std::string("Rates"), "FROM: Anna Berg\nSUBJECT: Rates", 45}}) {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(4242);
        filter->setFolders(c.folders);
        if (c.person) filter->setPersonage(F2TarvoMsgPersonage(anna));
        filter->setSimilarSubject(c.subject);
        const auto header = F2MessageHeaderListSectionHeader::headerWithMessageFilter(*filter, 320);
        SCOPED_TRACE(c.text);
        ASSERT_EQ(header != nullptr, !c.text.empty());
        if (header) {
            EXPECT_EQ(header->view()->text(), c.text);
            EXPECT_EQ(header->height(), c.height);
        }
    }
}

class FilterEar : public F2MessageFilterControlViewDelegate {
public:
    void didTapFilterControlView(F2MessageFilterControlView& view) override { heard.push_back(view.currentFilter()); }
    std::vector<int> heard;
};

TEST(MessageFilterControlViewTest, SegmentsValuesAndTaps) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    EXPECT_EQ(F2MessageFilterControlView::control()->filterIds(), (std::vector<int>{0, 3, 1}));
    auto bar = F2MessageFilterControlView::controlWithAttachmentFilter(true);
    EXPECT_EQ(bar->filterIds(), (std::vector<int>{0, 3, 1, 4}));
    bar->setCurrentFilter(3);
    EXPECT_EQ(bar->currentFilter(), 3);
    bar->setCurrentFilter(2);  // read messages have no segment
    EXPECT_EQ(bar->currentFilter(), 3);
    EXPECT_EQ(bar->segmentedControl()->selectedSegment(), 1u);
    auto ear = std::make_shared<FilterEar>();
    bar->setDelegate(ear);
    harness.show(bar);
    harness.tapAt(bar->segmentedControl(), {40, 15});  // "ALL"
    harness.tapAt(bar->segmentedControl(), {40, 15});  // the same segment again is told too
    EXPECT_EQ(ear->heard, (std::vector<int>{0, 0}));
}

class ToolbarEar : public F2MessageEditToolbarDelegate {
public:
    void toolbarDidTapDelete(F2MessageEditToolbar&) override { heard.push_back("delete"); }
    void toolbarDidTapStar(F2MessageEditToolbar&) override { heard.push_back("star"); }
    void toolbarDidTapRetract(F2MessageEditToolbar&) override { heard.push_back("retract"); }
    void toolbarDidTapCancel(F2MessageEditToolbar&) override { heard.push_back("cancel"); }
    void toolbarDidTapEdit(F2MessageEditToolbar&) override { heard.push_back("edit"); }
    std::vector<std::string> heard;
};

TEST(MessageEditToolbarTest, TitlesCountsAndItemsPerMode) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto toolbar = F2MessageEditToolbar::toolbar();
    EXPECT_TRUE(toolbar->innerToolbar()->items().empty());  // neither editing nor searching
    toolbar->setShowStarButton(true);
    toolbar->setShowRetractButton(true);
    toolbar->setEditMode(true);
    toolbar->setNumberOfSelectedMessages(3, 1);
    EXPECT_EQ(toolbar->deleteButton()->currentTitle(), "    Delete (3)");
    EXPECT_EQ(toolbar->starButton()->currentTitle(), "    Star (1)");
    EXPECT_EQ(toolbar->retractButton()->currentTitle(), "    Retract (3)");
    EXPECT_TRUE(toolbar->deleteButton()->isEnabled() && toolbar->starButton()->isEnabled() && toolbar->retractButton()->isEnabled());
    toolbar->setNumberOfSelectedMessages(0, 0);
    EXPECT_EQ(toolbar->deleteButton()->currentTitle(), "    Delete");
    EXPECT_FALSE(toolbar->deleteButton()->isEnabled() || toolbar->starButton()->isEnabled() || toolbar->retractButton()->isEnabled());
    EXPECT_EQ(toolbar->innerToolbar()->items().size(), 5u);  // delete, space, star, space, retract
    toolbar->setSearchMode(true);
    ASSERT_EQ(toolbar->innerToolbar()->items().size(), 7u);
    EXPECT_EQ(UIBarButtonItemF2Theme::F2insideButton(*toolbar->innerToolbar()->items().back())->currentTitle(), "Cancel");
    toolbar->setEditMode(false);
    EXPECT_EQ(toolbar->innerToolbar()->items().size(), 1u);  // "Edit"

    // Each button, tapped, tells the delegate its own action.
    auto ear = std::make_shared<ToolbarEar>();
    toolbar->setDelegate(ear);
    const auto window = harness.show(toolbar);
    toolbar->setFrame({0, 0, window->bounds().size.width, toolbar->frame().size.height});
    toolbar->layoutIfNeeded();
    toolbar->setSearchMode(false);
    toolbar->setEditMode(true);
    toolbar->setNumberOfSelectedMessages(2, 1);
    harness.runUntil([] { return false; }, 0.01);
    harness.tap(toolbar->deleteButton());
    harness.tap(toolbar->starButton());
    harness.tap(toolbar->retractButton());
    // In search mode, as the list has it (no retract button): "Cancel", then "Edit".
    toolbar->setShowRetractButton(false);
    toolbar->setSearchMode(true);
    harness.runUntil([] { return false; }, 0.01);
    harness.tap(UIBarButtonItemF2Theme::F2insideButton(*toolbar->innerToolbar()->items().back()));  // "Cancel"
    toolbar->setEditMode(false);
    harness.runUntil([] { return false; }, 0.01);
    harness.tap(UIBarButtonItemF2Theme::F2insideButton(*toolbar->innerToolbar()->items().back()));  // "Edit"
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"delete", "star", "retract", "cancel", "edit"}));
}

TEST(MessageListLabelsTest, LabelledTextKeepsFiftyCharacters) {
    EXPECT_EQ(F2MessageHeaderListViewController::labelledMessageText({"A", "B", std::string(60, 'x')}),
              "Message has been labelled as 'A', 'B' + others");
    EXPECT_EQ(F2MessageHeaderListViewController::labelledMessageText({"Clients", "Research"}),
              "Message has been labelled as 'Clients', 'Research'");
}

// Mail from outside: neither a user nor an address at the internal domain (in any case).
TEST(MessageListLabelsTest, MailFromTheInternet) {
    const auto before = Msg9Request::internalEmailDomain();
    Msg9Request::setInternalEmailDomain("Desk.Example");
    struct Case {
        bool internal;
        std::string email;
        bool internet;
    };
    for (const Case& c : {Case{false, "orders@broker.example", true}, Case{false, "anna@desk.example", false},
                          Case{false, "ANNA@DESK.EXAMPLE", false}, Case{false, "anna@notdesk.example.com", true},
                          Case{true, "orders@broker.example", false}, Case{false, "", false}, Case{false, "x", true}}) {
        EXPECT_EQ(F2MessageHeaderListViewController::isMessageFromInternet(c.internal, c.email), c.internet) << c.email;
    }
    Msg9Request::setInternalEmailDomain(before);
}

// The screens over the message service on the test gateway: alice's inbox of 60 messages, two
// folders, a hidden one and a category.
class MessageRows : public platform::ui::TableViewDataSource {
public:
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 30; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const IndexPath& path) override {
        auto cell = std::dynamic_pointer_cast<F2MessageHeaderListCell>(table.dequeueReusableCell(F2MessageHeaderListCell::kReuseIdentifier));
        if (!cell) cell = F2MessageHeaderListCell::create();
        cell->setupWithMessageHeader(header("INBOX", {}, "Row " + std::to_string(path.row())), std::nullopt, false);
        return cell;
    }
};

// The message table: rows under a floating bar are not visible, a row selected to the top lands
// below that bar, the locked search bar follows the scroll, and the reader's row is marked.
TEST(MessageSearchTableViewTest, InsetsSelectionAndPinnedBars) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto table = F2MessageSearchTableView::create({0, 0, 320, 480});
    auto rows = std::make_shared<MessageRows>();
    table->setDataSource(rows);
    table->setRowHeight(70);
    auto bar = F2MessageSearchBarView::control();
    table->setSearchBarView(bar);
    table->setSearchBarViewLocked(true);
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->addSubview(table);
    harness.show(root);
    EXPECT_FALSE(table->allowsMultipleSelection());  // the pad's only

    struct Case {
        double offset, topInset;
        std::size_t firstVisible;
        double barTop;
    };
    // The header is 44 high: rows start at 44.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{220, 0, 2, 220}, Case{220, 44, 3, 220}, Case{-30, 0, 0, 0}}) {
        table->setVisibleRectInsets({c.topInset, 0, 0, 0});
        table->setContentOffset({0, c.offset}, false);
        table->layoutSubviews();
        const auto visible = table->indexPathsForVisibleRows();
        SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.topInset));
        ASSERT_FALSE(visible.empty());
        std::size_t first = visible.front().row();
        for (const auto& p : visible) first = std::min(first, p.row());
        EXPECT_EQ(first, c.firstVisible);
        EXPECT_EQ(bar->frame().origin.y, c.barTop);
    }

    // Selecting to the top a row hidden under the 44-point bar brings it out just below the bar.
    table->setVisibleRectInsets({44, 0, 0, 0});
    table->setContentOffset({0, table->rectForRow(IndexPath::forRow(10, 0)).y()}, false);
    table->selectRow(IndexPath::forRow(10, 0), false, platform::ui::TableViewScrollPosition::Top);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(10, 0));
    EXPECT_EQ(table->contentOffset().y, table->rectForRow(IndexPath::forRow(10, 0)).y() - 44);

    // The reader's row outside editing: marked on its cell, and only there.
    table->setIndexPathForSelectedRowOutsideEditing(IndexPath::forRow(11, 0));
    auto marked = std::dynamic_pointer_cast<F2MessageHeaderListCell>(table->cellForRow(IndexPath::forRow(11, 0)));
    auto other = std::dynamic_pointer_cast<F2MessageHeaderListCell>(table->cellForRow(IndexPath::forRow(12, 0)));
    ASSERT_TRUE(marked && other);
    EXPECT_TRUE(marked->selectedOutsideEditing());
    EXPECT_FALSE(other->selectedOutsideEditing());
    table->setIndexPathForSelectedRowOutsideEditing(IndexPath::forRow(12, 0));
    EXPECT_FALSE(marked->selectedOutsideEditing());
    EXPECT_TRUE(other->selectedOutsideEditing());
}

class MessageListScreensTest : public mail_test::MailScreenTest {
protected:
    // The owner's folder list in a navigation controller, its two folders listed and folder
    // management on (null if they never came).
    std::shared_ptr<F2MessageFolderList2ViewController> showFolderManagement() {
        F2MessageFolderFilter filter;
        filter.owner = kOwner;
        auto folders = F2MessageFolderList2ViewController::controllerWithUserContext(context_, filter);
        navigation_ = platform::ui::NavigationController::create(folders);
        harness_->show(navigation_);
        if (!harness_->advanceUntil([&] {
                harness_->runUntil([] { return false; }, 0.01);
                return folders->list()->tagCount() == 2;
            }))
            return nullptr;
        folders->setModifyFolderEnabled(true);
        return folders;
    }
    static constexpr int kMessages = 60;

    void SetUp() override {
        MailScreenTest::SetUp();
        mail_->addTag(kOwner, "T100", R"({"name":"Clients","visible":true,"order":1,"category":0})");
        mail_->addTag(kOwner, "T101", R"({"name":"Research","visible":true,"order":2,"category":0})");
        mail_->addTag(kOwner, "T102", R"({"name":"Archive 2018","visible":false,"order":3,"category":0})");
        mail_->addTag(kOwner, "K1", R"({"name":"Urgent","visible":true,"order":1,"category":1})");
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        static const char* const subjects[] = {"Rates outlook", "Bond auction results", "Earnings preview", "Yield curve update",
                                               "Client call notes"};
        static const char* const firsts[] = {"Anna", "Ben", "Chloe", "Farid"};
        for (int i = 0; i < kMessages; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "g%04d", kMessages - i);
            Json::Value event(Json::objectValue);
            event["subject"] = std::string(subjects[i % 5]) + " " + std::to_string(i);
            event["timestamp"] = Json::Int64(now - 600 * (i + 1));
            event["flags"] = Json::Value(Json::arrayValue);
            if (i % 3 != 0) event["flags"].append("READ");
            if (i % 4 == 1) event["flags"].append("REPLIED");
            if (i % 5 == 2) event["flags"].append("ATTACHMENT");
            if (i % 7 == 0) event["flags"].append("STARRED");
            event["tags"] = Json::Value(Json::arrayValue);
            event["tags"].append("00000001");
            event["tags"].append(i % 2 ? "T100" : "T101");
            event["personageFirstName"] = firsts[i % 4];
            event["personageLastName"] = "Example";
            event["personageEmail"] = std::string(firsts[i % 4]) + "@example.test";
            Json::StreamWriterBuilder w;
            w["indentation"] = "";
            services_->putItem(kOwner, "MSG_INBOX", id, Json::writeString(w, event));
        }
        startOwner();
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("fullNameKey", platform::Value(std::string("Alice Example")));
        defaults.set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
        // As the mail module registers them: each account has its folder list.
        F2MessageListFactories::setShared(std::make_shared<F2MessageListsFactories>());
        service_ = F2MessageService::messageServiceWithTransport(owner_->sender(), kOwner, owner_, nullptr, {});
        ASSERT_TRUE(service_);
        context_ = F2UserContext::create({.tarvoManager = owner_, .messageService = service_});
        context_->setMessageManager(
            KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(kOwner), owner_, nullptr));
        const auto account = service_->findOrCreateAccountForOwner(kOwner);
        ASSERT_TRUE(waitFor([&] { return account->mailbox("INBOX")->countTotalMessages() >= kMessages; }));
    }
    void TearDown() override {
        navigation_.reset();
        context_.reset();
        service_.reset();
        F2MessageListFactories::setShared(nullptr);
        MailScreenTest::TearDown();
    }
    std::shared_ptr<platform::ui::ViewController> top() const { return navigation_ ? navigation_->topViewController() : nullptr; }
    void settle(double seconds = 0.3) {
        for (int i = 0; i < 5; ++i) {
            harness_->runUntil([] { return false; }, 0.05);
            harness_->advance(seconds / 5);
        }
    }
    std::vector<std::string> texts(platform::ui::TableView& table, std::size_t section) {
        std::vector<std::string> out;
        for (std::size_t r = 0; r < table.numberOfRows(section); ++r) {
            auto cell = table.cellForRow(IndexPath::forRow(r, section));
            out.push_back(cell ? cell->textLabel()->text() : "?");
        }
        return out;
    }
    std::shared_ptr<F2MessageHeaderListViewController> openInbox() {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(service_->findOrCreateAccountForOwner(kOwner)->mailboxes.front());  // the inbox tag
        auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
        navigation_ = platform::ui::NavigationController::create(screen);
        harness_->show(navigation_);
        EXPECT_TRUE(harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return screen->list()->windowLength() >= 10;
        }));
        return screen;
    }

    void editingToolbarCoversTheAppsToolbar(const std::string& picture) {
        auto screen = openInbox();
        ASSERT_TRUE(screen);
        settle();
        // The app's toolbar along the bottom of the window, as the user frame gives it to its screens.
        const auto window = harness_->keyWindow();
        const double height = 44;
        auto appToolbar = platform::ui::View::create({0, window->bounds().size.height - height, window->bounds().size.width, height});
        appToolbar->setBackgroundColor(platform::ui::Color::white(0.8));
        window->addSubview(appToolbar);
        screen->stackItem()->setToolbar(appToolbar);
        const auto& toolbar = screen->editToolbar();
        const auto easesOut = [&] {
            const auto keys = toolbar->layer()->animationKeys();
            return !keys.empty() && std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
                const auto animation = toolbar->layer()->animationForKey(key);
                return animation && animation->timingFunction().isNamed(platform::ui::TimingFunction::Name::EaseOut);
            });
        };

        // The edit button (its tap ends after the slide), then the slide itself as the button asks it.
        harness_->tap("Edit");
        ASSERT_TRUE(screen->bulkEditing());
        ASSERT_EQ(toolbar->superview(), appToolbar);
        EXPECT_EQ(toolbar->frame(), (platform::ui::Rect{screen->view()->frame().x(), 0, screen->view()->bounds().size.width, height}));
        EXPECT_EQ(screen->tableView()->contentInset().bottom, 0);  // the rows end above the app's toolbar
        EXPECT_TRUE(toolbar->editMode());
        harness_->savePng(picture);
        screen->setEditing(false, false);
        settle();
        ASSERT_FALSE(toolbar->superview());

        screen->setEditing(true, true);
        ASSERT_EQ(toolbar->superview(), appToolbar);
        EXPECT_TRUE(easesOut());
        settle();
        EXPECT_EQ(toolbar->frame().y(), 0);
        // The slide out, on the clock.
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
        screen->setEditing(false, true);
        EXPECT_TRUE(easesOut());
        harness_->advance(0.1);
        EXPECT_EQ(toolbar->superview(), appToolbar);
        EXPECT_TRUE(toolbar->editMode()) << "its buttons go with it";
        settle();
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
        EXPECT_FALSE(toolbar->superview());
        EXPECT_FALSE(toolbar->editMode());
    }

    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(MessageListScreensTest, AccountsThenFoldersWithCountsThenTheInbox) {
    auto accounts = F2MessageAccountListViewController::controllerWithUserContext(context_);
    navigation_ = platform::ui::NavigationController::create(accounts);
    harness_->show(navigation_);
    EXPECT_EQ(accounts->title(), "Accounts");
    ASSERT_EQ(accounts->tableView()->numberOfSections(), 1u);  // no shared mailbox
    EXPECT_EQ(texts(*accounts->tableView(), 0), std::vector<std::string>{"Alice Example"});
    harness_->savePng("mail_accounts_phone");
    // Selecting the own account selects its row; a manager that is neither account is kept, with no row.
    accounts->setSelectedMessageManager(context_->messageManager());
    EXPECT_EQ(accounts->tableView()->indexPathForSelectedRow(), IndexPath::forRow(0, 0));
    auto stranger = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(9999), owner_, nullptr);
    EXPECT_FALSE(accounts->indexPathForMessageManager(stranger));
    accounts->setSelectedMessageManager(stranger);
    EXPECT_EQ(accounts->selectedMessageManager(), stranger);
    accounts->tableView()->deselectRow(IndexPath::forRow(0, 0), false);
    accounts->reloadData();
    EXPECT_FALSE(accounts->tableView()->indexPathForSelectedRow());
    settle();

    harness_->tap("Alice Example");
    auto folders = std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(top());
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->title(), "MSG");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return folders->list()->tagCount() == 2 && folders->list()->categoryCount() == 1;
    }));
    auto& table = *folders->tableView();
    EXPECT_EQ(texts(table, 0), std::vector<std::string>{"Search Messages"});
    EXPECT_EQ(texts(table, 2), std::vector<std::string>{"Urgent"});
    // The unread counts arrive from the background count (a replied message counts as read): 15
    // of 60 in the inbox, 5 and 10 in the folders; the hidden folder is left out.
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return texts(table, 1).front() == "Inbox (15)";
    })) << texts(table, 1).front();
    EXPECT_EQ(texts(table, 3), (std::vector<std::string>{"Clients (5)", "Research (10)"}));
    EXPECT_EQ(texts(table, 1).at(1), "Sent");
    EXPECT_TRUE(table.cellForRow(IndexPath::forRow(0, 3)) &&
                std::static_pointer_cast<F2MessageFolderListCell>(table.cellForRow(IndexPath::forRow(0, 3)))->alertHidden());  // no settings model
    EXPECT_TRUE(folders->navigationItem()->rightBarButtonItem());  // edit
    ASSERT_TRUE(folders->stackItem());
    EXPECT_EQ(folders->stackItem()->toolbarItems().size(), 1u);  // "Compose"; no "New Folder" without the setting
    harness_->savePng("mail_folders_phone");

    folders->setEditing(true, false);
    EXPECT_EQ(table.numberOfSections(), 1u);
    EXPECT_EQ(texts(table, 0), (std::vector<std::string>{"Clients (5)", "Research (10)"}));
    settle();
    harness_->savePng("mail_folders_edit_phone");
    folders->setEditing(false, false);
    settle();

    harness_->tap("Inbox (15)");
    auto inbox = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(top());
    ASSERT_TRUE(inbox);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return inbox->tableView()->numberOfRows(inbox->messageSection()) >= 10;
    }));
    EXPECT_EQ(inbox->title(), "Inbox (15)");
    auto first = std::static_pointer_cast<F2MessageHeaderListCell>(inbox->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->subjectLabel()->text(), "Rates outlook 0");
    EXPECT_EQ(first->personageLabel()->text(), "Anna Example");
    EXPECT_TRUE(first->isStarred());
    ASSERT_TRUE(inbox->filterView());
    // The filter bar shows once the user asks for it (the toolbar's filter toggle, in the app's
    // toolbar along the bottom as the user view lays the list's items out there).
    auto phone = std::dynamic_pointer_cast<F2MessageHeaderListPhoneViewController>(inbox);
    ASSERT_TRUE(phone && phone->filterItem());
    EXPECT_FALSE(phone->showsFilterBar());
    EXPECT_FALSE(phone->filterItem()->isSelected());
    const auto window = harness_->keyWindow();
    auto appToolbar = platform::ui::View::create({0, window->bounds().size.height - 44, window->bounds().size.width, 44});
    window->addSubview(appToolbar);
    double itemX = 0;
    for (const auto& item : inbox->stackItem()->toolbarItems()) {
        ASSERT_TRUE(item->customView());
        item->customView()->setFrame({itemX, 0, 44, 44});
        appToolbar->addSubview(item->customView());
        itemX += 60;
    }
    harness_->tap(phone->filterItem());
    settle();
    EXPECT_TRUE(phone->filterItem()->isSelected());
    EXPECT_EQ(inbox->tableView()->filterBarView(), inbox->filterView());
    EXPECT_FALSE(inbox->tableView()->filterBarViewHidden());
    EXPECT_EQ(inbox->tableView()->searchBarView(), inbox->searchBar());
    harness_->savePng("mail_inbox_phone");

    // "UNREAD" lists the 15 unread messages in a new list.
    const auto all = inbox->list();
    harness_->tapAt(inbox->filterView()->segmentedControl(), {120, 15});  // "UNREAD"
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return inbox->list() != all && inbox->tableView()->numberOfRows(inbox->messageSection()) == 15;
    }));
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_FALSE(inbox->list()->headerForIndex(i)->isRead()) << i;
    }
    harness_->savePng("mail_inbox_unread_phone");

    // Hiding the bar drops the filter; a search shows the bar again, held under the search bar,
    // and its end hides it.
    harness_->tap(phone->filterItem());
    settle();
    EXPECT_FALSE(phone->filterItem()->isSelected());
    EXPECT_TRUE(inbox->tableView()->filterBarViewHidden());
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return inbox->tableView()->numberOfRows(inbox->messageSection()) > 15;
    })) << "all messages again";
    harness_->tap(inbox->searchBar());
    settle();
    ASSERT_TRUE(inbox->searching());
    EXPECT_FALSE(inbox->tableView()->filterBarViewHidden());
    EXPECT_TRUE(inbox->tableView()->searchBarViewLocked());
    harness_->tap("Cancel");
    settle();
    EXPECT_FALSE(inbox->searching());
    EXPECT_TRUE(inbox->tableView()->filterBarViewHidden());
    EXPECT_FALSE(inbox->tableView()->searchBarViewLocked());

    // Shown again, the bar comes back on all messages.
    harness_->tap(phone->filterItem());
    settle();
    EXPECT_FALSE(inbox->tableView()->filterBarViewHidden());
    EXPECT_EQ(inbox->filterView()->currentFilter(), 0);
    EXPECT_EQ(inbox->list()->filter()->messageListFilter(), 0);
}

TEST_F(MessageListScreensTest, UpdatesWaitForTheDragThenArriveAsOneBatch) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    // Its log lines name the phone's screen and the list's filter.
    EXPECT_TRUE(screen->description().starts_with("<F2MessageHeaderListPhoneViewController")) << screen->description();
    EXPECT_TRUE(screen->description().ends_with("[filter:" + screen->list()->filter()->description() + "]")) << screen->description();
    ASSERT_TRUE(screen->searchBar());
    EXPECT_EQ(screen->view()->backgroundColor(), screen->searchBar()->backgroundColor());
    auto& table = *screen->tableView();
    const auto rows = table.numberOfRows(screen->messageSection());
    const auto before = screen->list()->headerForIndex(0);
    ASSERT_TRUE(before);

    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    // A new message pushed by the gateway, waited for until the list holds it as pending.
    auto arrive = [&](const std::string& id, const std::string& subject, std::int64_t at) {
        services_->putItem(kOwner, "MSG_INBOX", id,
                           R"({"subject":")" + subject + R"(","timestamp":)" + std::to_string(at) + R"(,"flags":[],"tags":["00000001"]})", {}, true);
        return waitFor([&] { return screen->list()->pendingUpdateForIndexPath(F2MessageIndexPath(id, "INBOX", kOwner)).has_value(); });
    };
    const auto section = screen->messageSection();
    std::set<std::size_t> seen;
    auto arrivedTogether = [&](std::size_t count) {
        seen.clear();
        return harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            seen.insert(table.numberOfRows(section));
            return table.numberOfRows(section) >= count;
        });
    };

    // The list's debug lines, while the finger is down and until the batch is in.
    std::vector<std::string> logged;
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "DEBUG";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"MESSAGE", level}}));
    kxConsole_installTap([&logged](LogLevelType, const std::string& text) { logged.push_back(text); });
    const auto loggedPart = [&](const std::string& part) {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };

    // Two new messages while a finger drags the list: the table stays as it was.
    const auto start = table.convertPoint(table.bounds().center(), nullptr);
    platform::ui::input::Finger finger(harness_->keyWindow(), start);
    for (int i = 1; i <= 4; ++i) {
        harness_->advance(0.05);
        finger.moveTo({start.x, start.y - 10.0 * i});
    }
    ASSERT_TRUE(screen->scrolling());
    ASSERT_TRUE(arrive("h0001", "Breaking", now));
    ASSERT_TRUE(arrive("h0002", "Breaking 2", now + 1));
    settle(1.0);
    EXPECT_EQ(table.numberOfRows(section), rows);
    EXPECT_FALSE(screen->shouldAdjustWindow());
    // Each gate says which operation it held back, and why.
    EXPECT_TRUE(loggedPart("shouldProcessUpdates scrolling"));
    EXPECT_TRUE(loggedPart("shouldAdjustWindow scrolling"));

    // Let go (held still first, so the list does not glide on): both arrive in one batch.
    harness_->advance(0.3);
    finger.lift();
    ASSERT_TRUE(arrivedTogether(rows + 2));
    EXPECT_EQ(seen, (std::set<std::size_t>{rows, rows + 2}));
    settle();
    // The window had nothing to change once the batch was in, and says so.
    EXPECT_TRUE(loggedPart("adjustWindow changes:(null)"));
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    EXPECT_EQ(screen->list()->headerForIndex(0)->subject(), "Breaking 2");
    // New mail while the folder is on screen: its trip count stays 0.
    EXPECT_EQ(screen->folderCountObserver()->tripCountForFolderAtIdPath(screen->list()->filter()->folder()->idPath()), 0u);
    EXPECT_EQ(screen->list()->headerForIndex(2)->messageId(), before->messageId());
    EXPECT_FALSE(screen->list()->supportsRefresh());  // no pull setting: no refresh control
    EXPECT_FALSE(screen->refreshControl()->superview());

    // A burst that goes on past the short delay, each message well within it of the one before:
    // still one batch, once the burst pauses.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(arrive("h001" + std::to_string(i), "Burst " + std::to_string(i), now + 2 + i));
        harness_->advance(0.06);
    }
    ASSERT_TRUE(arrivedTogether(rows + 5));
    EXPECT_EQ(seen, (std::set<std::size_t>{rows + 2, rows + 5}));
}

TEST_F(MessageListScreensTest, PullToRefreshTellsWhenAndGoesBackToTheTop) {
    // A list whose settings ask for the pull (the waiting form: it ends after 3 s).
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    filter->setFolder(account->mailboxes.front());
    F2VirtualListSettings settings;
    settings.pullToWait = true;
    auto transport = std::make_shared<F2MessageSenderSearchTransport>(service_->transport());
    auto list = F2VirtualList::create(filter, settings, account->mailboxTarvoQs, service_->notifications(),
                                      {{}, F2VirtualList::serverSearchMaker(transport)});
    ASSERT_TRUE(list && list->supportsRefresh());
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, list);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    settle();
    ASSERT_TRUE(screen->refreshControl()->superview());
    EXPECT_EQ(screen->refreshControl()->refreshMessage().value_or(""), "Checking for messages...");
    EXPECT_FALSE(screen->refreshControl()->isRefreshing());
    harness_->drag(screen->tableView(), {0, 300});  // the finger pulls the list down past its top
    EXPECT_TRUE(screen->refreshControl()->isRefreshing());
    EXPECT_EQ(screen->refreshControl()->displayMessageLabel()->text(), "Checking for messages...");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->moveToTopOnNextWindowChange();
    }, 10));
    EXPECT_EQ(screen->refreshText().rfind("Last updated ", 0), 0u) << screen->refreshText();
    EXPECT_EQ(screen->refreshControl()->displayMessage().value_or(""), screen->refreshText());
}

TEST_F(MessageListScreensTest, TheListOffersItselfToTheHomeScreenAndTheBanner) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    const auto item = screen->stackItem();
    ASSERT_TRUE(item);
    const auto data = item->widgetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->key().value_or(""), "MessageList");
    ASSERT_TRUE(data->properties());
    EXPECT_EQ((*data->properties())["folderId"].stringValue(), "<INBOX>");
    EXPECT_EQ(item->bannerWidgetData(), data);

    // A new list (the filter bar's unread segment): what the screen offers follows it.
    auto unread = screen->list()->filter()->copy();
    unread->setMessageListFilter(3);
    screen->setList(F2MessageLists::virtualListForFilter(*service_, unread));
    const auto changed = item->widgetData();
    ASSERT_TRUE(changed && changed->properties());
    EXPECT_EQ((*changed->properties())["filter"].intValue(), 3);
    EXPECT_EQ(item->bannerWidgetData(), changed);
}

TEST_F(MessageListScreensTest, MailboxLastFetchedNotificationRenewsTheRefreshText) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    const auto folder = screen->list()->filter()->folder();
    const F2MessageFolderIdPath mailbox{folder->mailboxId(), kOwner};
    const auto notifications = service_->notifications();
    // Later than anything the opening fetch may have set.
    const double t0 = std::max(platform::Date::now().secondsSince1970,
                               screen->lastFetched() ? screen->lastFetched()->secondsSince1970 : 0.0) + 10;
    struct Case { const char* name; F2MessageFolderIdPath path; double at; bool taken; };
    const Case cases[] = {
        {"the list's mailbox", mailbox, t0, true},
        {"another owner's mailbox", {folder->mailboxId(), kOwner + 1}, t0 + 100, false},
        {"another mailbox", {"SOMEWHERE-ELSE", kOwner}, t0 + 100, false},
        {"an older date", mailbox, t0 - 50, false},
        {"the same date", mailbox, t0, false},
        {"a later date", mailbox, t0 + 50, true},
    };
    for (const auto& c : cases) {
        const double before = screen->lastFetched() ? screen->lastFetched()->secondsSince1970 : -1;
        notifications->postMailboxLastFetched(platform::Date{c.at}, c.path);
        settle();
        ASSERT_TRUE(screen->lastFetched()) << c.name;
        EXPECT_EQ(screen->lastFetched()->secondsSince1970, c.taken ? c.at : before) << c.name;
        EXPECT_EQ(screen->refreshText().rfind("Last updated ", 0), 0u) << c.name;
        EXPECT_EQ(screen->refreshControl()->displayMessage().value_or(""), screen->refreshText()) << c.name;
    }
}

TEST_F(MessageListScreensTest, BulkEditingSelectsConfirmsAndDeletes) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto& table = *screen->tableView();
    const auto rows = table.numberOfRows(screen->messageSection());
    screen->setEditing(true, false);
    settle();
    EXPECT_TRUE(screen->bulkEditing());
    ASSERT_TRUE(screen->searchBar());
    EXPECT_FALSE(screen->searchBar()->enabled());  // no search while choosing
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->selectAllButton());
    ASSERT_TRUE(screen->editToolbar()->superview());
    EXPECT_FALSE(screen->editToolbar()->deleteButton()->isEnabled());
    // Rows 0 (starred), 1 and 2: three to delete, two to star.
    for (std::size_t r = 0; r < 3; ++r) table.tapRow(IndexPath::forRow(r, screen->messageSection()));
    EXPECT_EQ(screen->editToolbar()->deleteButton()->currentTitle(), "    Delete (3)");
    EXPECT_EQ(screen->editToolbar()->starButton()->currentTitle(), "    Star (2)");
    settle();
    harness_->savePng("mail_inbox_edit_phone");
    // "Select All" chooses the whole window and turns into "Deselect All"; one row less turns it
    // back; "Deselect All" leaves nothing chosen.
    harness_->tap("Select All");
    EXPECT_EQ(screen->selectedMessages().size(), screen->list()->windowLength());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->deselectAllButton());
    table.tapRow(IndexPath::forRow(4, screen->messageSection()));
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->selectAllButton());
    harness_->tap("Select All");
    harness_->tap("Deselect All");
    EXPECT_TRUE(screen->selectedMessages().empty());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->selectAllButton());
    for (std::size_t r = 0; r < 3; ++r) table.tapRow(IndexPath::forRow(r, screen->messageSection()));

    // Confirming holds updates back: new mail while the alert shows changes no row. OK deletes
    // at once, leaves edit mode, and the held-back message comes in.
    harness_->tap(screen->editToolbar()->deleteButton());
    EXPECT_TRUE(screen->confirmingBulkEdit());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Delete 3 messages?")));
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    services_->putItem(kOwner, "MSG_INBOX", "h0001", R"({"subject":"Breaking","timestamp":)" + std::to_string(now) + R"(,"flags":[],"tags":["00000001"]})",
                       {}, true);
    ASSERT_TRUE(waitFor([&] { return screen->list()->pendingUpdateForIndexPath(F2MessageIndexPath("h0001", "INBOX", kOwner)).has_value(); }));
    settle(1.0);
    EXPECT_EQ(table.numberOfRows(screen->messageSection()), rows);
    harness_->tapAlertButton("OK");
    settle();
    EXPECT_FALSE(screen->confirmingBulkEdit());
    EXPECT_FALSE(screen->bulkEditing());
    EXPECT_TRUE(screen->searchBar()->enabled());
    EXPECT_EQ(table.numberOfRows(screen->messageSection()), rows - 3 + 1);
    EXPECT_EQ(screen->list()->headerForIndex(0)->subject(), "Breaking");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("delete").size() == 1; }));
    screen->selectAll();  // outside editing nothing is offered
    EXPECT_FALSE(screen->navigationItem()->leftBarButtonItem());
}

TEST_F(MessageListScreensTest, ScrollingMovesTheWindowAndTheLoadingRowFollows) {
    {
        // With the service's window of 300 the whole device copy fits: no loading row.
        auto screen = openInbox();
        ASSERT_TRUE(screen);
        settle();
        EXPECT_EQ(screen->tableView()->numberOfRows(screen->messageSection()), static_cast<std::size_t>(kMessages));
        EXPECT_EQ(screen->loadingCellState(), F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateNone);
        navigation_.reset();
    }

    // A window of 20 rows (4 kept beyond those on screen) slides down the 60 messages.
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    filter->setFolder(account->mailboxes.front());
    F2VirtualListSettings settings;
    settings.slidingWindowSize = 20;
    auto list = F2VirtualList::create(filter, settings, account->mailboxTarvoQs, service_->notifications(), {});
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, list);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    auto& table = *screen->tableView();
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->loadingSection() != F2MessageHeaderListViewController::kNotFound;
    }));
    EXPECT_EQ(screen->loadingCellState(), F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateLoading);
    // Down to the end of the window: the loading row comes on screen.
    auto loadingRow = [&] {
        return screen->loadingSection() == F2MessageHeaderListViewController::kNotFound
                   ? nullptr
                   : std::dynamic_pointer_cast<F2MessageHeaderListLoadingCell>(table.cellForRow(IndexPath::forRow(0, screen->loadingSection())));
    };
    for (int i = 0; i < 10 && !loadingRow(); ++i) {
        harness_->scroll(screen->tableView(), {0, 4 * F2MessageHeaderListCell::kHeight});
        settle();
    }
    const auto loading = loadingRow();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->textLabel()->text(), "Loading messages...");
    EXPECT_FALSE(loading->etchedView());  // a plain row: no hairline above it
    harness_->savePng("mail_inbox_loading_phone");

    // Down to the oldest message: the window has moved on, the rows on screen stayed in order,
    // and the loading row went once nothing more is after the window.
    // Each window change keeps the top message at its place on screen.
    int moves = 0;
    for (int i = 0; i < 30 && screen->loadingSection() != F2MessageHeaderListViewController::kNotFound; ++i) {
        harness_->scroll(screen->tableView(), {0, 4 * F2MessageHeaderListCell::kHeight});
        harness_->runUntil([] { return false; }, 0.01);
        const auto where = screen->list()->windowLocation();
        const auto visible = table.indexPathsForVisibleRows();
        ASSERT_GT(visible.size(), 1u);
        const auto anchor = screen->list()->headerForIndex(visible[1].row());
        const double y = table.rectForRow(visible[1]).y() - table.contentOffset().y;
        settle();
        if (screen->list()->windowLocation() == where) continue;
        ++moves;
        const auto now = screen->list()->indexForMessageIndexPath(anchor->indexPath());
        ASSERT_NE(now, F2MessageHeaderListViewController::kNotFound) << i;
        EXPECT_NEAR(table.rectForRow(IndexPath::forRow(now, screen->messageSection())).y() - table.contentOffset().y, y, 1) << i;
    }
    EXPECT_GT(moves, 0);
    EXPECT_EQ(screen->loadingSection(), F2MessageHeaderListViewController::kNotFound);
    harness_->scroll(screen->tableView(), {0, 20 * F2MessageHeaderListCell::kHeight});
    settle();
    EXPECT_GT(screen->list()->windowLocation(), 0);
    EXPECT_LE(screen->list()->windowLength(), 40u);
    EXPECT_EQ(screen->list()->windowLocation() + static_cast<std::int32_t>(screen->list()->windowLength()), kMessages);
    const auto visible = table.indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.back().row(), screen->list()->windowLength() - 1);
    for (std::size_t i = 1; i < screen->list()->windowLength(); ++i) {
        EXPECT_GT(screen->list()->headerForIndex(i - 1)->timestamp(), screen->list()->headerForIndex(i)->timestamp()) << i;
    }
}

// Searching the inbox: typing searches the device once the person pauses, the search button goes
// on on the server past the device copy, and a found message opens.
TEST_F(MessageListScreensTest, SearchFindsOnTheDeviceThenOnTheServerAndOpens) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    ASSERT_TRUE(screen->searchBar());
    auto& bar = *screen->searchBar()->searchBar();
    EXPECT_EQ(bar.placeholderText(), "Search Inbox");
    auto& table = *screen->tableView();
    const auto all = screen->list();

    harness_->tap(bar.textField());
    EXPECT_TRUE(screen->searching());
    EXPECT_TRUE(bar.showCancelButton());
    EXPECT_TRUE(table.showDisableOverlay());  // nothing typed yet
    EXPECT_EQ(screen->statusBarBackdrop()->frame().size.height, 20);
    // The keyboard narrows the rows: the last ones still scroll above it.
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    const double covered = screen->view()->bounds().size.height - screen->view()->convertRectFrom(platform::ui::Keyboard::frame(), nullptr).y();
    EXPECT_GT(covered, 0);
    EXPECT_EQ(table.contentInset().bottom, covered);
    EXPECT_EQ(table.scrollIndicatorInsets().bottom, covered);

    // Three keystrokes 0.3 s apart make one device search, half a second after the last.
    std::vector<std::shared_ptr<F2VirtualList>> shown{all};
    const auto wait = [&](double seconds) {
        for (int i = 0; i < 6; ++i) {
            harness_->advance(seconds / 6);
            if (screen->list() != shown.back()) shown.push_back(screen->list());
        }
    };
    for (const char* key : {"a", "u", "c"}) {
        harness_->type(key);
        wait(0.3);
    }
    EXPECT_FALSE(table.showDisableOverlay());
    EXPECT_TRUE(screen->hasPendingQuickSearch());
    EXPECT_EQ(shown.size(), 1u);  // nothing yet, 0.3 s after the last keystroke
    wait(0.3);
    EXPECT_FALSE(screen->hasPendingQuickSearch());
    ASSERT_EQ(shown.size(), 2u);
    const auto quick = screen->list();
    ASSERT_NE(quick, all);
    EXPECT_EQ(quick->filter()->keywords(), "AUC");
    EXPECT_EQ(quick->filter()->searchMode(), 1u);
    // "Bond auction results" is every fifth subject: 12 on the device.
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return table.numberOfRows(screen->messageSection()) == 12 &&
               screen->loadingCellState() == F2MessageHeaderListLoadingCell::F2MessageHeaderListLoadingCellStateContinueSearchOnServer;
    })) << table.numberOfRows(screen->messageSection());
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_NE(quick->headerForIndex(i)->subject().find("auction"), std::string::npos) << i;
    }
    harness_->savePng("mail_inbox_search_phone");
    // Dragging the results hides the keyboard; the editing toolbar still covers the bottom, so the
    // last row ("Continue Search on Server...") still scrolls above it.
    harness_->drag(screen->tableView(), {0, -40});
    settle();
    ASSERT_FALSE(platform::ui::Keyboard::isVisible());
    const auto& toolbar = *screen->editToolbar();
    ASSERT_EQ(toolbar.superview(), screen->view());
    EXPECT_EQ(table.contentInset().bottom, toolbar.frame().size.height);
    table.scrollToRow(IndexPath::forRow(0, screen->loadingSection()), platform::ui::TableViewScrollPosition::Bottom, false);
    const auto last = screen->view()->convertRectFrom(table.rectForRow(IndexPath::forRow(0, screen->loadingSection())), screen->tableView().get());
    EXPECT_LE(last.maxY(), toolbar.frame().y() + 0.5);
    harness_->savePng("mail_inbox_search_keyboard_hidden_phone");
    harness_->tap(bar.textField());

    // The same words again, blanks and case aside, search nothing new.
    screen->performSearch("  auc ", true);
    EXPECT_EQ(screen->list(), quick);

    // An older auction that only the server has, then the search button: the same list goes on
    // on the server and brings it in under the device's matches.
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    services_->putItem(kOwner, "MSG_INBOX", "g0000",
                       R"({"subject":"Auction calendar","timestamp":)" + std::to_string(now - 600 * (kMessages + 50)) +
                           R"(,"flags":["READ"],"tags":["00000001"],"personageFirstName":"Ben","personageLastName":"Example"})");
    harness_->pressReturn();
    EXPECT_EQ(screen->list(), quick);
    EXPECT_EQ(quick->filter()->searchMode(), 2u);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return table.numberOfRows(screen->messageSection()) == 13;
    })) << table.numberOfRows(screen->messageSection());
    EXPECT_EQ(quick->headerForIndex(12)->subject(), "Auction calendar");
    EXPECT_FALSE(mail_->bodies("search").empty());

    // A found message opens in the reader.
    F2MessageHeader::Ptr opened;
    F2MessageListHooks::shared().readerSegue = [&](const F2MessageListHooks::Screen&, const F2MessageHeader::Ptr& header,
                                                   const std::shared_ptr<F2VirtualList>& list) {
        opened = header;
        EXPECT_EQ(list, quick);
    };
    table.scrollToRow(IndexPath::forRow(12, screen->messageSection()), platform::ui::TableViewScrollPosition::Middle, false);
    table.tapRow(IndexPath::forRow(12, screen->messageSection()));
    F2MessageListHooks::shared().readerSegue = nullptr;
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->subject(), "Auction calendar");

    // The toolbar of search mode: its Edit chooses messages, its Cancel goes back to searching
    // with the toolbar still there.
    ASSERT_TRUE(screen->editToolbar()->superview());
    EXPECT_TRUE(screen->editToolbar()->searchMode());
    const auto toolbarButton = [&] {
        return UIBarButtonItemF2Theme::F2insideButton(*screen->editToolbar()->innerToolbar()->items().back());
    };
    ASSERT_EQ(toolbarButton()->currentTitle(), "Edit");
    harness_->tap(toolbarButton());
    settle();
    EXPECT_TRUE(screen->bulkEditing());
    ASSERT_EQ(toolbarButton()->currentTitle(), "Cancel");
    harness_->tap(toolbarButton());
    settle();
    EXPECT_FALSE(screen->bulkEditing());
    EXPECT_TRUE(screen->editToolbar()->superview());
    EXPECT_TRUE(screen->editToolbar()->searchMode());
    // Cancel: back to the whole inbox, without words, out of search mode.
    screen->searchBarCancelButtonClicked(bar);
    EXPECT_FALSE(screen->searching());
    EXPECT_EQ(bar.text(), "");
    EXPECT_TRUE(screen->list()->filter()->keywords().empty());
    EXPECT_FALSE(table.showDisableOverlay());
    EXPECT_EQ(screen->statusBarBackdrop()->frame().size.height, 0);
    EXPECT_EQ(table.contentInset().bottom, 0);

    // Words outside ASCII are the same in either case: the second spelling searches nothing new.
    screen->performSearch("zürich", true);
    const auto zurich = screen->list();
    EXPECT_EQ(zurich->filter()->keywords(), "ZÜRICH");
    screen->performSearch("ZÜRICH ", true);
    EXPECT_EQ(screen->list(), zurich);
}

// A one-word alias of the address book offers that person's messages; choosing it leaves search
// mode and opens their list. A search-only screen closes on cancel and ignores the overlay.
TEST_F(MessageListScreensTest, SuggestionOpensThePersonsMessagesAndSearchOnlyScreensClose) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    auto& bar = *screen->searchBar()->searchBar();
    auto& table = *screen->tableView();
    const auto contacts = service_->contactsTarvoQForOwner(kOwner);
    ASSERT_TRUE(contacts);
    services_->putItem(kOwner, "CONTACTS", "C1",
                       R"({"alias":"CHLOE","firstName":"Chloe","lastName":"Example","uuid":5151,"email":"chloe@example.test","isGroup":false})", {},
                       true);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return contacts->contactHeaderForAlias("CHLOE") != nullptr;
    }));
    settle();
    harness_->tap(bar.textField());
    harness_->type("chloe");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->searchSuggestionSection() == 0 && table.numberOfRows(0) == 1;
    }));
    EXPECT_EQ(screen->messageSection(), 1u);
    auto cell = std::dynamic_pointer_cast<F2MessageHeaderListSearchSuggestionCell>(table.cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->displayText(), "Messages From Chloe Example");
    settle();
    harness_->savePng("mail_inbox_search_suggestion_phone");
    // Its look: 13-point text from x 26, blue on the cell colour, black on blue while pressed.
    EXPECT_DOUBLE_EQ(cell->textLabel()->font().size, 13);
    EXPECT_DOUBLE_EQ(cell->textLabel()->frame().origin.x, 26);
    EXPECT_EQ(cell->cellBackgroundColor(), UIColorF2Theme::F2tableViewCellBackgroundColor());
    cell->setHighlighted(true, false);
    EXPECT_EQ(cell->cellBackgroundColor(), UIColorF2Theme::F2blue4());
    EXPECT_TRUE(cell->textLabel()->isHighlighted());
    cell->setHighlighted(false, false);
    EXPECT_EQ(cell->cellBackgroundColor(), UIColorF2Theme::F2tableViewCellBackgroundColor());

    // Two words: no suggestion, and the section goes.
    harness_->type(" ex");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->searchSuggestionSection() == F2MessageHeaderListViewController::kNotFound;
    }));
    EXPECT_EQ(screen->messageSection(), 0u);
    harness_->deleteBackward(3);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->searchSuggestionSection() == 0;
    }));
    table.tapRow(IndexPath::forRow(0, 0));
    auto person = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(top());
    ASSERT_TRUE(person && person != screen);
    EXPECT_FALSE(screen->searching());
    ASSERT_TRUE(person->list()->filter()->personage());
    EXPECT_EQ(person->list()->filter()->personage()->uuid(), 5151);
    EXPECT_EQ(person->list()->filter()->searchMode(), 0u);

    // A screen made for a search: searching from the start, an empty search lists nothing, the
    // overlay does nothing, cancel closes it.
    auto words = screen->list()->filter()->copy();
    words->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(""));
    auto searchOnly = F2MessageHeaderListViewController::controllerWithUserContext(context_, words);
    navigation_->pushViewController(searchOnly, false);
    settle();
    EXPECT_TRUE(searchOnly->searchOnly() && searchOnly->searching());
    EXPECT_EQ(searchOnly->tableView()->numberOfRows(searchOnly->messageSection()), 0u);
    // Even a list with more after its window offers no loading row before words are typed.
    F2VirtualListSettings small;
    small.slidingWindowSize = 20;
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    auto more = F2VirtualList::create(words, small, account->mailboxTarvoQs, service_->notifications(), {});
    more->startWithLimit(10);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return more->hasMoreAfterWindow();
    }));
    searchOnly->setList(more);
    settle();
    EXPECT_EQ(searchOnly->loadingCellState(), 0u);
    EXPECT_EQ(searchOnly->loadingSection(), F2MessageHeaderListViewController::kNotFound);
    searchOnly->searchTableViewDidTapDisableOverlay(*searchOnly->tableView());
    EXPECT_EQ(top(), searchOnly);
    searchOnly->searchBarCancelButtonClicked(*searchOnly->searchBar()->searchBar());
    settle();
    EXPECT_EQ(top(), person);
}

// The reader's side of the coupling, as the reader's data source plays it.
class FakeSelection : public F2MessageSelectionProtocol {
public:
    void listDidChangeUpdateWithOptions(unsigned options) override { told.push_back(options); }
    std::size_t indexForSelectedMessage() const override { return index_; }
    void setIndexForSelectedMessage(std::size_t index) override {
        const auto old = index_;
        index_ = index;
        observable_.didChangeValueForKey("indexForSelectedMessage", platform::Value(static_cast<std::int64_t>(old)),
                                         platform::Value(static_cast<std::int64_t>(index)));
    }
    F2MessageHeader::Ptr messageHeader() const override { return list_ ? list_->headerForIndex(index_) : nullptr; }
    std::shared_ptr<F2VirtualList> list() const override { return list_; }
    void setList(std::shared_ptr<F2VirtualList> list) override {
        list_ = std::move(list);
        observable_.didChangeValueForKey("list", platform::Value(std::int64_t(0)), platform::Value(std::int64_t(1)));
    }
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string&) const override { return {}; }
    std::vector<unsigned> told;

private:
    platform::KeyValueObservable observable_;
    std::size_t index_ = kNotFound;
    std::shared_ptr<F2VirtualList> list_;
};

// Paging in the reader moves the list's selection (scrolling only when the row is out of sight);
// in edit mode only the remembered row moves; a list that still holds the message keeps the
// coupling, one that does not ends it.
TEST_F(MessageListScreensTest, TheListFollowsTheReadersSelection) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto& table = *screen->tableView();
    auto selection = std::make_shared<FakeSelection>();
    selection->setList(screen->list());
    selection->setIndexForSelectedMessage(1);
    screen->setMessageSelection(selection);
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath::forRow(1, 0));

    struct Case {
        std::size_t index;
        bool scrolls;
    };
    for (const Case& c : {Case{3, false}, Case{14, true}}) {
        const double before = table.contentOffset().y;
        selection->setIndexForSelectedMessage(c.index);
        settle();
        SCOPED_TRACE(c.index);
        EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath::forRow(c.index, 0));
        EXPECT_EQ(table.contentOffset().y != before, c.scrolls);
    }
    // Bottom-aligned: the row's bottom at the table's bottom.
    EXPECT_NEAR(table.rectForRow(IndexPath::forRow(14, 0)).maxY() - table.contentOffset().y, table.bounds().height() - table.contentInset().bottom, 1);

    // Editing puts the reader's row aside (it is no bulk choice) and selects it again afterwards,
    // following the reader meanwhile; the bulk choices end with the editing.
    screen->setEditing(true, false);
    EXPECT_TRUE(table.indexPathsForSelectedRows().empty());
    EXPECT_EQ(table.indexPathForSelectedRowOutsideEditing(), IndexPath::forRow(14, 0));
    selection->setIndexForSelectedMessage(15);
    EXPECT_EQ(table.indexPathForSelectedRowOutsideEditing(), IndexPath::forRow(15, 0));
    EXPECT_TRUE(table.indexPathsForSelectedRows().empty());
    table.tapRow(IndexPath::forRow(2, 0));
    EXPECT_EQ(screen->selectedMessages().size(), 1u);
    screen->setEditing(false, false);
    settle();
    EXPECT_EQ(table.indexPathsForSelectedRows(), std::vector<IndexPath>{IndexPath::forRow(15, 0)});
    EXPECT_FALSE(table.indexPathForSelectedRowOutsideEditing());

    // A new list that holds the reader's message takes the reader along; one that does not ends
    // the coupling.
    const auto loaded = [&](int listFilter) {
        auto filter = screen->list()->filter()->copy();
        filter->setMessageListFilter(listFilter);
        auto list = F2MessageLists::virtualListForFilter(*service_, filter);
        list->startWithLimit(10);
        EXPECT_TRUE(harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            if (list->hasPendingWindowChange()) list->adjustWindowForVisibleItems({});
            return list->windowLength() > 0;
        }));
        return list;
    };
    selection->setIndexForSelectedMessage(0);  // unread, starred
    ASSERT_FALSE(selection->messageHeader()->isRead());
    const auto unread = loaded(3);
    screen->setList(unread);
    EXPECT_EQ(selection->list(), unread);
    EXPECT_EQ(screen->messageSelection(), selection);
    settle();
    selection->setIndexForSelectedMessage(1);  // the second unread: not starred
    settle();
    ASSERT_FALSE(selection->messageHeader()->valueForFlag("STARRED"));
    const auto starred = loaded(1);
    screen->setList(starred);
    EXPECT_FALSE(screen->messageSelection());
    EXPECT_EQ(selection->list(), unread);
    EXPECT_FALSE(selection->told.empty());
    // Back from the reader: BackFromTheReaderLetsTheRowGo, through the back button.
}

// A message the mail app asked for opens once it is in the window; "the first suitable message"
// waits for messages and gives up on a window without one.
TEST_F(MessageListScreensTest, SegueTargetsOpenTheirMessageOnceLoaded) {
    std::vector<std::string> opened;
    F2MessageListHooks::shared().readerSegue = [&](const F2MessageListHooks::Screen&, const F2MessageHeader::Ptr& header,
                                                   const std::shared_ptr<F2VirtualList>&) { opened.push_back(header->subject()); };
    const auto inbox = service_->findOrCreateAccountForOwner(kOwner)->mailboxes.front();
    const auto make = [&](const std::shared_ptr<F2MessageSegueTarget>& target, int listFilter = 0) {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(inbox);
        filter->setMessageListFilter(listFilter);
        auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
        screen->setSegueTarget(target);
        navigation_ = platform::ui::NavigationController::create(screen);
        harness_->show(navigation_);
        settle();
        return screen;
    };
    // A message not in the first window (the 20th): it opens once scrolling brings it in.
    auto byPath = F2MessageSegueTarget::target();
    byPath->messageIndexPath = F2MessageIndexPath("g0040", "INBOX", kOwner);
    auto screen = make(byPath);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->list()->windowLength() >= 10;
    }));
    EXPECT_TRUE(screen->segueTarget() || !opened.empty());
    harness_->scroll(screen->tableView(), {0, 70 * 16});
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !opened.empty();
    }));
    EXPECT_EQ(opened, std::vector<std::string>{"Rates outlook 20"});
    EXPECT_FALSE(screen->segueTarget());

    // The first read message of the inbox (the first is unread, the second read).
    opened.clear();
    auto first = F2MessageSegueTarget::target();
    first->showFirstReadMessageInList = true;
    screen = make(first);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !opened.empty();
    }));
    EXPECT_EQ(opened, std::vector<std::string>{"Bond auction results 1"});

    // Only unread messages: nothing suitable, the target is dropped and nothing opens.
    opened.clear();
    screen = make(first, 3);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->list()->windowLength() > 0 && !screen->segueTarget();
    }));
    EXPECT_TRUE(opened.empty());
    F2MessageListHooks::shared().readerSegue = nullptr;
}

// A folder list asked to open a message waits with "Waiting for message..." and "Cancel" until it
// has the message's header, its content and one of its folders, then opens that folder's list
// with the target (the app's segue brings it without animation: MailAppTest); "Cancel" ends the
// wait and nothing opens.
TEST_F(MessageListScreensTest, AFolderListOpensItsTargetMessagesFolderOnceLoaded) {
    auto context = F2UserContext::create({.transport = transport_, .tarvoManager = owner_, .messageService = service_});
    struct Opened {
        F2MessageFilter::Ptr filter;
        std::shared_ptr<F2MessageSegueTarget> target;
    };
    std::vector<Opened> opened;
    F2MessageListHooks::shared().listSegue = [&](const F2MessageListHooks::Screen&, const F2MessageFilter::Ptr& filter,
                                                 const std::shared_ptr<F2MessageSegueTarget>& target) { opened.push_back({filter, target}); };
    const auto make = [&](const std::shared_ptr<F2MessageSegueTarget>& target) {
        F2MessageFolderFilter filter;
        filter.owner = kOwner;
        auto folders = F2MessageFolderList2ViewController::controllerWithUserContext(context, filter);
        folders->setSegueTarget(target);
        navigation_ = platform::ui::NavigationController::create(folders);
        harness_->show(navigation_);
        return folders;
    };
    mail_->addMessageContent(kOwner, "g0040", R"({"flags":[],"textPages":["Rates for the week."],"recipients":[]})");
    auto target = F2MessageSegueTarget::target();
    target->messageIndexPath = F2MessageIndexPath("g0040", "INBOX", kOwner);
    auto folders = make(target);
    EXPECT_TRUE(folders->isWaitingForTarget());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Waiting for message...")));
    ASSERT_TRUE(folders->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(folders->navigationItem()->leftBarButtonItem()->title(), "Cancel");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !opened.empty();
    }));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].target, target);
    ASSERT_TRUE(opened[0].filter && opened[0].filter->folder());
    EXPECT_EQ(opened[0].filter->owner(), kOwner);
    EXPECT_EQ(opened[0].filter->folder()->folderId(), "00000001");  // the inbox comes first of its folders
    EXPECT_EQ(*opened[0].filter->folderFilter(), folders->list()->filter()) << "the list opens over this folder list";
    EXPECT_FALSE(folders->segueTarget());
    EXPECT_FALSE(folders->isWaitingForTarget());
    EXPECT_FALSE(folders->navigationItem()->leftBarButtonItem());

    // "Cancel" while waiting: the wait ends and nothing opens later.
    opened.clear();
    auto missing = F2MessageSegueTarget::target();
    missing->messageIndexPath = F2MessageIndexPath("nosuch", "INBOX", kOwner);
    folders = make(missing);
    ASSERT_TRUE(folders->isWaitingForTarget());
    folders->navigationItem()->leftBarButtonItem()->action()(*folders->navigationItem()->leftBarButtonItem());
    EXPECT_FALSE(folders->segueTarget());
    EXPECT_FALSE(folders->isWaitingForTarget());
    settle(1.0);
    EXPECT_TRUE(opened.empty());
    F2MessageListHooks::shared().listSegue = nullptr;
}

// A failed message goes back into the drafts before the compose screen opens it; a draft opens at
// once, and its row is let go when the compose screen goes.
TEST_F(MessageListScreensTest, DraftsOpenInComposeAndAFailedOneGoesBackToTheDrafts) {
    const auto unsent = service_->mailboxForPath({"LOCAL_UNSENT", kOwner});
    const auto drafts = service_->mailboxForPath({"LOCAL_DRAFT", kOwner});
    ASSERT_TRUE(unsent && drafts);
    const auto json = mail_test::parse(R"({"timestamp":1552555800,"pendingType":5,"subject":"Hi","content":"Body",)"
                                       R"("recipients":[{"uuid":5001,"flags":1}],"state":2})");
    unsent->addOrUpdateLocalMessages({std::make_shared<const F2DraftMessage>(json, F2MessageIndexPath("79", "LOCAL_UNSENT", kOwner))});
    F2MessageHeader::Ptr composed;
    std::shared_ptr<F2DraftMessageDelegate> told;
    F2MessageListHooks::shared().draftSegue = [&](const F2MessageListHooks::Screen&, const F2MessageHeader::Ptr& draft,
                                                  std::weak_ptr<F2DraftMessageDelegate> delegate) {
        composed = draft;
        told = delegate.lock();
    };
    // With the app's theme, as the device runs: the screen would start on its background.
    KXTheme::setTheme(F2Theme::create());
    struct ThemeGone {
        ~ThemeGone() { KXTheme::setTheme(nullptr); }
    } themeGone;
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(unsent->folder());
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->tableView()->numberOfRows(screen->messageSection()) == 1;
    }));
    // No search here: no search bar, and no background colour of its own.
    EXPECT_FALSE(screen->searchBar());
    EXPECT_FALSE(screen->view()->backgroundColor());
    harness_->savePng("mail_unsent_phone");
    screen->tableView()->tapRow(IndexPath::forRow(0, 0));
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return composed != nullptr;
    }));
    EXPECT_EQ(composed->mailboxId(), "LOCAL_DRAFT");
    EXPECT_EQ(std::dynamic_pointer_cast<const F2DraftMessage>(composed)->state(), 0);
    EXPECT_TRUE(drafts->messageHeaderForId("79"));
    EXPECT_FALSE(unsent->messageHeaderForId("79"));
    EXPECT_EQ(told, std::dynamic_pointer_cast<F2DraftMessageDelegate>(screen));

    // The draft itself: compose at once; dismissing compose lets the row go.
    filter = filter->filterForSameMailboxId("LOCAL_DRAFT");
    filter->setFolder(drafts->folder());
    composed.reset();
    screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
    navigation_->pushViewController(screen, false);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->tableView()->numberOfRows(screen->messageSection()) == 1;
    }));
    // No search here: no search bar, and no background colour of its own.
    EXPECT_FALSE(screen->searchBar());
    EXPECT_FALSE(screen->view()->backgroundColor());
    harness_->savePng("mail_unsent_phone");
    screen->tableView()->tapRow(IndexPath::forRow(0, 0));
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->messageId(), "79");
    EXPECT_TRUE(screen->tableView()->indexPathForSelectedRow());
    screen->draftPopoverWasDismissed();
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    F2MessageListHooks::shared().draftSegue = nullptr;
}

// The options sheet of a row: the same sender, a similar subject, Move and Label; for the firm's
// own people, mail from outside can be reported as suspicious, which deletes it with the report.
TEST_F(MessageListScreensTest, OptionsSheetReportsMailFromOutside) {
    platform::UserDefaults::standard().set("firmIdKey", platform::Value(static_cast<std::int64_t>(9001)));
    auto context = F2UserContext::create({.tarvoManager = owner_, .messageService = service_});
    ASSERT_EQ(context->firmId(), 9001);
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(service_->findOrCreateAccountForOwner(kOwner)->mailboxes.front());
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context, filter);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->list()->windowLength() >= 10;
    }));
    settle();
    auto cell = std::dynamic_pointer_cast<F2MessageHeaderListCell>(screen->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    const auto first = screen->list()->headerForIndex(0);
    screen->showMoreOptionsForCell(*cell, first, cell);
    settle();
    for (const char* title : {"Messages from sender", "Messages with similar subject", "Move", "Label", "Report Suspicious and Delete"}) {
        EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text(title))) << title;
    }
    harness_->tap("Report Suspicious and Delete");
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("deleteSuspicious").empty(); }));
    EXPECT_NE(mail_->bodies("deleteSuspicious").front().find(first->messageId()), std::string::npos);
    platform::UserDefaults::standard().remove("firmIdKey");
}

class TagEar : public F2MessageTagControllerDelegate {
public:
    void messageDidMoveToFolders(const std::vector<std::string>& names) override { moved.push_back(names); }
    void messageWasLabelledWithLabels(const std::optional<std::vector<std::string>>& names) override { labelled.push_back(names); }
    std::vector<std::vector<std::string>> moved;
    std::vector<std::optional<std::vector<std::string>>> labelled;
};

TEST_F(MessageListScreensTest, TagPickerMovesAtOnceAndLabelsOnApply) {
    auto inbox = openInbox();
    ASSERT_TRUE(inbox);
    settle();
    const auto header = inbox->list()->headerForIndex(1);  // "Bond auction results 1", filed in Clients
    ASSERT_TRUE(header);
    ASSERT_EQ(header->tags(), (std::vector<std::string>{"00000001", "T100"}));
    auto ear = std::make_shared<TagEar>();
    // The picker reads the owner's folder list once: wait until the account's list holds the folders.
    const auto account = service_->folderListForOwner(kOwner);
    ASSERT_TRUE(account);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return account->indexForTagId("T102").has_value();
    }));

    // Label as: the inbox, "Categories", "Folders" (the hidden one too, never the inbox tag); check
    // boxes follow the taps; Cancel sends and tells nothing.
    auto label = F2MessageTagControllerPhone::create(context_, header, service_, F2MessageTagController::kTaggingModeLabel);
    label->setDelegate(ear);
    harness_->show(label);
    EXPECT_EQ(label->title(), "Label as");
    EXPECT_EQ(label->subjectLabel()->text(), "Bond auction results 1");
    EXPECT_EQ(label->categoryList(), std::vector<std::string>{"K1"});
    EXPECT_EQ(label->tagList(), (std::vector<std::string>{"T100", "T101", "T102"}));
    auto& table = *label->tableView();
    ASSERT_EQ(table.numberOfSections(), 3u);
    const auto checked = platform::ui::Image::named("global_checkbox_filled.png");
    EXPECT_EQ(table.cellForRow(IndexPath::forRow(0, 0))->imageView()->image(), checked);  // in the inbox
    EXPECT_EQ(table.cellForRow(IndexPath::forRow(0, 2))->imageView()->image(), checked);  // filed in Clients
    EXPECT_NE(table.cellForRow(IndexPath::forRow(0, 1))->imageView()->image(), checked);
    harness_->tap("Urgent");
    EXPECT_EQ(table.cellForRow(IndexPath::forRow(0, 1))->imageView()->image(), checked);
    harness_->savePng("mail_tag_picker_label_phone");
    label->onCancel();
    settle();
    EXPECT_FALSE(label->changed());
    EXPECT_TRUE(ear->labelled.empty());

    // Move: one tap files the message in that folder alone and closes; the delegate hears its name.
    auto move = F2MessageTagControllerPhone::create(context_, header, service_, F2MessageTagController::kTaggingModeMove);
    move->setDelegate(ear);
    harness_->show(move);
    EXPECT_EQ(move->title(), "Move");
    EXPECT_FALSE(move->tableView()->cellForRow(IndexPath::forRow(0, 2))->imageView()->image());  // no check boxes
    harness_->savePng("mail_tag_picker_move_phone");
    harness_->tap("Research");
    settle();
    ASSERT_EQ(ear->moved.size(), 1u);
    EXPECT_EQ(ear->moved[0], std::vector<std::string>{"Research"});
    EXPECT_EQ(move->msgTags(), std::vector<std::string>{"T101"});
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("tag").empty(); }));
}

// From the reader, with its two pictures: the list slides up over the screen behind while the
// message shrinks into the header's thumbnail (10 % in portrait); a move flies the thumbnail into
// the row, which pulses, and the picker closes and tells the folder.
TEST_F(MessageListScreensTest, ThePhonePickerWithTheReadersPictures) {
    auto inbox = openInbox();
    ASSERT_TRUE(inbox);
    settle();
    const auto header = inbox->list()->headerForIndex(1);  // filed in Clients
    const auto account = service_->folderListForOwner(kOwner);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return account->indexForTagId("T102").has_value();
    }));
    const auto message = harness_->screenshot(*inbox->view());
    const auto behind = harness_->screenshot();
    ASSERT_TRUE(message && behind);
    auto ear = std::make_shared<TagEar>();
    auto move = F2MessageTagControllerPhone::create(context_, header, service_, message, behind, F2MessageTagController::kTaggingModeMove);
    move->setDelegate(ear);
    move->setActiveFolderId("T100");
    harness_->show(move);
    ASSERT_TRUE(move->thumbnailView());
    EXPECT_NEAR(move->thumbnailView()->frame().width(), message->size().width * 0.1, 0.5);
    EXPECT_NEAR(move->thumbnailView()->frame().height(), message->size().height * 0.1, 0.5);
    EXPECT_GT(move->senderLabel()->frame().x(), move->thumbnailView()->frame().maxX());
    settle(1.0);
    EXPECT_EQ(move->rootContainerView()->frame().y(), 0);
    EXPECT_FALSE(move->backgroundScreenshotView());  // released once the list is up
    EXPECT_FALSE(move->messageScreenshotView());
    harness_->savePng("mail_tag_picker_move_pictures_phone");

    harness_->tap("Research");
    ASSERT_TRUE(move->thumbnailView()->layer()->animationForKey(F2MessageTagControllerPhone::kMoveAnimationKey));
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !ear->moved.empty();
    }));
    EXPECT_EQ(ear->moved, std::vector<std::vector<std::string>>{{"Research"}});
    EXPECT_EQ(move->msgTags(), (std::vector<std::string>{"00000001", "T101"}));  // only the active folder exchanged
    EXPECT_TRUE(move->thumbnailView()->isHidden());
    EXPECT_EQ(F2MessageTagControllerPhone::imageOrientationFromUserOrientation(4), 3);
}

// Folder changes from the server spread over more than the 0.1 s wait, each within it of the last,
// reach the screen's table in one batch.
TEST_F(MessageListScreensTest, AFolderBurstReachesTheTableInOneBatch) {
    struct BatchCounter : F2VirtualListObserver {
        void listDidUpdate(F2MessageFolderList&, const std::vector<std::optional<F2VirtualListUpdates>>&) override { ++batches; }
        int batches = 0;
    };
    F2MessageFolderFilter filter;
    filter.owner = kOwner;
    auto folders = F2MessageFolderList2ViewController::controllerWithUserContext(context_, filter);
    navigation_ = platform::ui::NavigationController::create(folders);
    harness_->show(navigation_);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return folders->list()->tagCount() == 2 && texts(*folders->tableView(), 3).size() == 2;
    }));
    settle(1);
    const auto counter = std::make_shared<BatchCounter>();
    folders->list()->addObserver(counter);
    for (const char* name : {"Clients A", "Clients B", "Clients C"}) {
        Json::Value json(Json::objectValue);
        json["name"] = name;
        json["order"] = 1;
        json["visible"] = true;
        service_->notifications()->postFolderUpdate(F2MessageFolder::tagWithIdPath({"T100", kOwner}, json), {"T100", kOwner});
        harness_->advance(0.06);
    }
    settle(1);
    EXPECT_EQ(counter->batches, 1);
    EXPECT_EQ(texts(*folders->tableView(), 3).front().rfind("Clients C", 0), 0u) << texts(*folders->tableView(), 3).front();
}

// The first folder and category bring their sections' rows and the edit button; the last ones
// leaving take them away again, also in edit mode (where the folders are section 0).
TEST_F(MessageListScreensTest, TheFirstAndLastFolderReloadTheirSections) {
    const F2MessageFolderFilter filter{kOwner, false, false, true};
    const auto hub = std::make_shared<F2MessageNotifications>();
    const auto list = std::make_shared<F2MessageFolderList>(filter, std::weak_ptr<F2MessageTagsTarvoQ>(),
                                                            std::vector<F2MessageFolder::Ptr>{F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner})},
                                                            hub, nullptr);
    auto folders = F2MessageFolderList2ViewController::controllerWithList(context_, list, hub, nullptr);
    navigation_ = platform::ui::NavigationController::create(folders);
    harness_->show(navigation_);
    auto& table = *folders->tableView();
    const auto post = [&](const std::string& id, int category, bool present) {
        Json::Value json(Json::objectValue);
        json["name"] = id;
        json["order"] = 1;
        json["category"] = category;
        json["visible"] = true;
        hub->postFolderUpdate(present ? F2MessageFolder::tagWithIdPath({id, kOwner}, json) : nullptr, {id, kOwner});
    };
    const auto rows = [&](std::size_t section) { return table.numberOfRows(section); };
    EXPECT_EQ(rows(2) + rows(3), 0u);
    EXPECT_FALSE(folders->navigationItem()->rightBarButtonItem());
    post("T1", 0, true);
    post("K1", 1, true);
    settle(0.5);
    EXPECT_EQ(rows(2), 1u);
    EXPECT_EQ(rows(3), 1u);
    EXPECT_EQ(texts(table, 3), std::vector<std::string>{"T1"});
    EXPECT_TRUE(folders->navigationItem()->rightBarButtonItem());
    post("T1", 0, false);
    post("K1", 1, false);
    settle(0.5);
    EXPECT_EQ(rows(2) + rows(3), 0u);
    EXPECT_FALSE(folders->navigationItem()->rightBarButtonItem());

    post("T1", 0, true);
    settle(0.5);
    folders->setEditing(true, true);
    ASSERT_EQ(table.numberOfSections(), 1u);
    EXPECT_EQ(rows(0), 1u);
    post("T1", 0, false);
    settle(0.5);
    EXPECT_EQ(rows(0), 0u);
    EXPECT_FALSE(folders->navigationItem()->rightBarButtonItem());
    folders->setEditing(false, true);
    EXPECT_EQ(table.numberOfSections(), 4u);
    EXPECT_EQ(texts(table, 0), std::vector<std::string>{"Search Messages"});
}

TEST_F(MessageListScreensTest, FolderManagementCreatesRenamesAndDeletes) {
    const auto folders = showFolderManagement();
    ASSERT_TRUE(folders);
    const auto shows = [&](const std::string& text) { return harness_->find(testing_support::ViewQuery::text(text)) != nullptr; };

    // A blank name cannot be confirmed; a taken one (case-sensitive) is refused and nothing is sent.
    folders->showAddFolderUI();
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    harness_->type("   ");
    EXPECT_FALSE(folders->alertViewShouldEnableFirstOtherButton(*alert));
    harness_->deleteBackward(3);
    harness_->type("Clients");
    harness_->tapAlertButton("OK");
    EXPECT_TRUE(shows("Folder 'Clients' already exists"));
    EXPECT_TRUE(mail_->bodies("addOrUpdate").empty());
    settle(5);

    // A new name is sent without an id; the folder arrives through the folders queue.
    folders->showAddFolderUI();
    harness_->type("clients");
    harness_->tapAlertButton("OK");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("addOrUpdate").size() == 1; }));
    EXPECT_EQ(mail_->bodies("addOrUpdate")[0], R"({"addOrUpdate":{"name":"clients","owner":4242}})");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return folders->list()->tagCount() == 3 && shows("New Folder 'clients' has been added");
    }));
    settle(5);

    // A refused creation tells the user. Return answers the prompt as "OK" once a name is there.
    folders->showAddFolderUI();
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().back()->textFieldAtIndex(0)->enablesReturnKeyAutomatically());
    harness_->type("FAIL folder");
    harness_->pressReturn();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return shows("Failed to create new Folder 'FAIL folder'");
    }));
    settle(5);

    // The row's swipe buttons: RENAME opens the prompt with the folder's name. Its own name sends
    // nothing and says nothing; another folder's name is refused; a new name goes with the id.
    auto& folderTable = *folders->tableView();
    const auto swipeOpen = [&](const std::string& id) {
        const auto row = folders->indexPathForFolderId(id);
        ASSERT_TRUE(row && row->section() == 3);
        auto cell = std::dynamic_pointer_cast<F2TableViewCell>(folderTable.cellForRow(*row));
        ASSERT_TRUE(cell);
        harness_->drag(cell, {-160, 0});
        harness_->advance(0.5);
        ASSERT_EQ(cell->swipeState(), F2TableViewCell::kSwipeRightButtons);
    };
    const auto rename = [&](const std::string& typed) {
        swipeOpen("T100");
        harness_->tap("RENAME");
        const auto prompt = platform::ui::AlertView::visibleAlerts().back();
        EXPECT_EQ(prompt->textFieldAtIndex(0)->text(), "Clients");
        harness_->deleteBackward(prompt->textFieldAtIndex(0)->text().size());
        harness_->type(typed);
        harness_->tapAlertButton("OK");
        harness_->advance(0.5);
    };
    const auto sent = mail_->bodies("addOrUpdate").size();
    rename("Clients");
    EXPECT_EQ(mail_->bodies("addOrUpdate").size(), sent);
    EXPECT_FALSE(shows("Folder 'Clients' already exists"));
    rename("Research");
    EXPECT_TRUE(shows("Folder 'Research' already exists"));
    EXPECT_EQ(mail_->bodies("addOrUpdate").size(), sent);
    settle(5);
    rename("Client desk");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("addOrUpdate").size() == sent + 1; }));
    const auto renamed = mail_->bodies("addOrUpdate").back();
    EXPECT_NE(renamed.find(R"("id":"T100")"), std::string::npos) << renamed;
    EXPECT_NE(renamed.find(R"("name":"Client desk")"), std::string::npos) << renamed;

    // DELETE on the row offers the choices for its messages; unlabelling erases the folder with no
    // action for them.
    swipeOpen("T101");
    harness_->tap("DELETE");
    ASSERT_TRUE(shows("Messages in Research"));
    harness_->tap("Unlabel Research");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("erase").size() == 1; }));
    EXPECT_EQ(mail_->bodies("erase")[0], R"({"erase":{"id":"T101","owner":4242}})");
    settle(1);

    // Edit mode: the chosen folders counted in the toolbar.
    folders->setEditing(true, false);
    settle();
    auto& table = *folders->tableView();
    table.tapRow(IndexPath::forRow(0, 0));
    table.tapRow(IndexPath::forRow(1, 0));
    EXPECT_EQ(folders->editToolbar()->deleteButton()->currentTitle(), "    Delete (2)");
    harness_->savePng("mail_folders_edit_delete_phone");
}

// In the app the editing toolbar slides up over the app's own toolbar (compose, filter), with the
// ease-out curve, and keeps its buttons until it has slid away again.
TEST_F(MessageListScreensTest, TheEditingToolbarCoversTheAppsToolbar) { editingToolbarCoversTheAppsToolbar("mail_inbox_edit_over_app_toolbar_phone"); }

// What each mailbox offers for editing: the unsent mailbox no edit button and no choosing; only
// the inbox a star button.
TEST_F(MessageListScreensTest, EditingFollowsTheMailbox) {
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    struct Case {
        std::size_t mailbox;  // in the account's order: inbox, sent, drafts, unsent
        bool edits, stars;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{3, false, false}}) {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(account->mailboxes.at(c.mailbox));
        SCOPED_TRACE(filter->folder()->mailboxId());
        auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
        navigation_ = platform::ui::NavigationController::create(screen);
        harness_->show(navigation_);
        settle();
        EXPECT_EQ(screen->navigationItem()->rightBarButtonItem() == screen->editButtonItem(), c.edits);
        EXPECT_EQ(static_cast<bool>(screen->selectAllButton()), c.edits);
        EXPECT_EQ(screen->editToolbar()->showStarButton(), c.stars);
    }
}

// The options sheet's person and subject entries open their list on top of this one, even with
// the mail app's own list segue in place: Back returns to the list the sheet came from.
TEST_F(MessageListScreensTest, OptionsSheetListsOpenOnTopOfTheList) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    int segued = 0;
    F2MessageListHooks::shared().listSegue = [&](const F2MessageListHooks::Screen&, const F2MessageFilter::Ptr&,
                                                 const std::shared_ptr<F2MessageSegueTarget>&) { ++segued; };
    struct Case {
        const char* entry;
        bool byPerson;
    };
    for (const Case& c : {Case{"Messages from sender", true}, Case{"Messages with similar subject", false}}) {
        SCOPED_TRACE(c.entry);
        auto cell = screen->tableView()->cellForRow(IndexPath::forRow(0, screen->messageSection()));
        ASSERT_TRUE(cell);
        harness_->longPress(cell);
        settle();
        harness_->tap(c.entry);
        settle();
        auto opened = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(top());
        ASSERT_TRUE(opened && opened != screen);
        EXPECT_EQ(navigation_->viewControllers().size(), 2u);
        EXPECT_EQ(navigation_->viewControllers().front(), screen);
        EXPECT_EQ(static_cast<bool>(opened->list()->filter()->personage()), c.byPerson);
        EXPECT_EQ(static_cast<bool>(opened->list()->filter()->similarSubject()), !c.byPerson);
        // That list's own sheet offers the other entry, not the one that made it.
        ASSERT_TRUE(harness_->advanceUntil([&] {
            harness_->runUntil([] { return false; }, 0.01);
            return opened->list()->windowLength() > 0;
        }));
        settle();
        // A person's list is of one mailbox; a similar subject's spans the inbox and the sent
        // mailbox: titled "Messages", each row naming its mailbox.
        const auto row = std::dynamic_pointer_cast<F2MessageHeaderListCell>(opened->tableView()->cellForRow(IndexPath::forRow(0, opened->messageSection())));
        ASSERT_TRUE(row);
        EXPECT_EQ(opened->title() == "Messages", !c.byPerson) << opened->title();
        EXPECT_EQ(row->mailboxLabel() && !row->mailboxLabel()->isHidden() && !row->mailboxLabel()->text().empty(), !c.byPerson);
        harness_->longPress(row);
        settle();
        EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text(c.entry)));
        EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text(c.byPerson ? "Messages with similar subject" : "Messages from sender")));
        harness_->tap("Cancel");
        settle();
        navigation_->popViewController(false);
        settle();
        EXPECT_EQ(top(), screen);
    }
    EXPECT_EQ(segued, 0);
    F2MessageListHooks::shared().listSegue = nullptr;
}

// Edit tapped while a row's swipe buttons are open: they close and bulk editing begins.
TEST_F(MessageListScreensTest, EditWithASwipeOpenStillChoosesMessages) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(screen->tableView()->cellForRow(IndexPath::forRow(0, screen->messageSection())));
    ASSERT_TRUE(cell);
    harness_->drag(cell, {-120, 0});
    harness_->advance(0.5);
    ASSERT_EQ(cell->swipeState(), F2TableViewCell::kSwipeRightButtons);
    ASSERT_TRUE(screen->swipeEditing());
    harness_->tap("Edit");
    settle();
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeClosed);
    EXPECT_TRUE(screen->bulkEditing());
    EXPECT_TRUE(screen->tableView()->allowsMultipleSelectionDuringEditing());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->selectAllButton());
    EXPECT_TRUE(screen->editToolbar()->superview());
    harness_->tap(screen->tableView()->cellForRow(IndexPath::forRow(1, screen->messageSection())));
    harness_->tap(screen->tableView()->cellForRow(IndexPath::forRow(2, screen->messageSection())));
    EXPECT_EQ(screen->selectedMessages().size(), 2u);
}

// The platform's own delete confirmation of a row edits that row alone; confirming it deletes the
// one message and ends the edit mode it started.
TEST_F(MessageListScreensTest, ThePlatformsRowDeleteEditsThatRowAlone) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto& table = *screen->tableView();
    const auto rows = table.numberOfRows(screen->messageSection());
    const auto first = screen->list()->headerForIndex(0);
    table.showDeleteConfirmation(IndexPath::forRow(0, screen->messageSection()));
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(screen->swipeEditing());
    EXPECT_FALSE(screen->bulkEditing());
    EXPECT_FALSE(screen->navigationItem()->leftBarButtonItem());
    harness_->tap("Delete");
    settle();
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(screen->swipeEditing());
    EXPECT_EQ(table.numberOfRows(screen->messageSection()), rows - 1);
    EXPECT_NE(screen->list()->headerForIndex(0)->messageId(), first->messageId());
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("delete").size() == 1; }));
}

class MessageListPadScreensTest : public MessageListScreensTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// The pad's picker beside the reader: the message shrinks under a title that says what to tap, a
// move flies it into the row and closes the picker, the reader gets its title back and the
// delegate hears the folder; label mode applies on "Apply" and sends nothing on "Cancel".
TEST_F(MessageListPadScreensTest, ThePadPickerShrinksTheMessageAndMovesItIntoTheRow) {
    auto app = std::make_shared<shell_frame_test::TestApp>(context_, "MSG");
    auto split = F2AppStackControllerSplit::create(app, context_);
    auto reader = std::make_shared<F2ViewController>(context_);
    reader->setTitle("Rates outlook 0");
    auto readerButton = platform::ui::BarButtonItem::create("Reply", platform::ui::BarButtonItemStyle::Plain);
    reader->navigationItem()->setRightBarButtonItem(readerButton);
    // A page standing for the message, so the picture shows it shrink.
    reader->view()->setBackgroundColor(platform::ui::Color::white(0.9));
    auto page = platform::ui::Label::create(platform::ui::Rect{40, 40, 500, 200});
    page->setNumberOfLines(0);
    page->setText("Rates outlook 0\n\nAnna Example\n\nFigures and notes for the week ahead.");
    reader->view()->addSubview(page);
    split->setViewController(std::make_shared<F2ViewController>(context_), F2AppStackContextMaster, false);
    split->setViewController(reader, F2AppStackContextDetail, false);
    harness_->show(split);
    harness_->pump();
    const auto splitView = F2SplitViewController::f2SplitViewController(std::static_pointer_cast<platform::ui::ViewController>(reader));
    ASSERT_TRUE(splitView);
    const int layoutBefore = splitView->currentLayout();

    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return account->mailbox("INBOX")->messageHeaderForId("g0060") != nullptr;
    }));
    const auto message = account->mailbox("INBOX")->messageHeaderForId("g0060");
    const auto folders = service_->folderListForOwner(kOwner);
    ASSERT_TRUE(folders);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return folders->indexForTagId("T102").has_value();
    }));
    auto ear = std::make_shared<TagEar>();
    auto picker = F2MessageTagControllerPad::create(context_, message, service_, F2MessageTagController::kTaggingModeMove);
    picker->setDelegate(ear);
    picker->setActiveFolderId("T101");
    split->pushViewController(picker, F2AppStackContextMaster, false);
    settle();
    EXPECT_EQ(splitView->currentLayout(), 1);
    EXPECT_EQ(reader->title(), "Tap on an item to move this message");
    EXPECT_FALSE(reader->navigationItem()->rightBarButtonItem());
    ASSERT_TRUE(picker->messageImageView());
    EXPECT_NEAR(picker->messageImageView()->frame().x(), picker->imageViewOrigFrame().x() + picker->imageViewOrigFrame().width() * 0.06, 1e-6);
    EXPECT_NEAR(picker->messageImageView()->frame().y(), picker->imageViewOrigFrame().y(), 1e-6);  // the top stays
    EXPECT_NEAR(picker->messageImageView()->frame().width(), picker->imageViewOrigFrame().width() * 0.88, 1e-6);
    EXPECT_NEAR(picker->messageImageView()->frame().height(), picker->imageViewOrigFrame().height() * 0.94, 1e-6);
    EXPECT_TRUE(picker->stackItem()->locksOrientation());
    harness_->savePng("mail_tag_picker_move_pad");

    // "Research", the folder the message is seen in, refuses the tap: nothing flies, nothing is sent.
    harness_->tap("Research");
    settle();
    EXPECT_TRUE(picker->cancelButton()->isEnabled());
    EXPECT_FALSE(picker->messageImageView()->layer()->animationForKey(F2MessageTagControllerPad::kMoveAnimationKey));
    EXPECT_EQ(split->topViewControllerForContext(F2AppStackContextMaster), picker);
    EXPECT_TRUE(mail_->bodies("tag").empty());

    // "Clients" (T100): the snapshot flies into its row, the row pulses, the picker closes.
    harness_->tap("Clients");
    EXPECT_FALSE(picker->cancelButton()->isEnabled());
    ASSERT_TRUE(picker->messageImageView());
    EXPECT_TRUE(picker->messageImageView()->layer()->animationForKey(F2MessageTagControllerPad::kMoveAnimationKey));
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !ear->moved.empty();
    }));
    EXPECT_EQ(ear->moved, std::vector<std::vector<std::string>>{{"Clients"}});
    settle();
    EXPECT_NE(split->topViewControllerForContext(F2AppStackContextMaster), picker);
    EXPECT_EQ(reader->title(), "Rates outlook 0");
    EXPECT_EQ(reader->navigationItem()->rightBarButtonItem(), readerButton);
    EXPECT_FALSE(picker->stackItem()->locksOrientation());
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("tag").empty(); }));
    EXPECT_NE(mail_->bodies("tag").back().find("T100"), std::string::npos);

    // Label mode: "Cancel" sends nothing; "Apply" sends the change and tells the labels.
    for (const bool apply : {false, true}) {
        const auto sent = mail_->bodies("tag").size();
        auto label = F2MessageTagControllerPad::create(context_, message, service_, F2MessageTagController::kTaggingModeLabel);
        auto labels = std::make_shared<TagEar>();
        label->setDelegate(labels);
        split->pushViewController(label, F2AppStackContextMaster, false);
        settle();
        EXPECT_EQ(reader->title(), "Tap on items to label this message");
        ASSERT_TRUE(label->applyButton());
        harness_->tap("Urgent");
        harness_->tap(apply ? "Apply" : "Cancel");
        settle();
        SCOPED_TRACE(apply);
        if (apply) {
            EXPECT_TRUE(waitFor([&] { return mail_->bodies("tag").size() == sent + 1; }));
            EXPECT_NE(mail_->bodies("tag").back().find("K1"), std::string::npos) << mail_->bodies("tag").back();
        } else {
            harness_->runUntil([] { return false; }, 0.3);
        }
        EXPECT_EQ(mail_->bodies("tag").size(), sent + (apply ? 1 : 0));
        EXPECT_EQ(labels->labelled.size(), apply ? 1u : 0u);
        EXPECT_EQ(reader->title(), "Rates outlook 0");
    }
    EXPECT_EQ(splitView->currentLayout(), layoutBefore == 0 ? 0 : 1);
}

// On the pad a message to the person shows over the whole master column beside the reader.
TEST_F(MessageListPadScreensTest, AMovedMessageIsSaidOverTheMaster) {
    auto app = std::make_shared<shell_frame_test::TestApp>(context_, "MSG");
    auto split = F2AppStackControllerSplit::create(app, context_);
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(service_->findOrCreateAccountForOwner(kOwner)->mailboxes.front());
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
    split->setViewController(screen, F2AppStackContextMaster, false);
    split->setViewController(std::make_shared<F2ViewController>(context_), F2AppStackContextDetail, false);
    harness_->show(split);
    settle();
    const auto splitView = F2SplitViewController::f2SplitViewController(std::static_pointer_cast<platform::ui::ViewController>(screen));
    ASSERT_TRUE(splitView);
    const auto master = splitView->masterViewController()->view();
    ASSERT_NE(master, screen->view());

    // The master slid away in portrait: over the list's own view.
    ASSERT_FALSE(splitView->masterViewControllerIsVisible());
    screen->messageDidMoveToFolders({"Deals"});
    auto dialog = harness_->find(platform::ui::input::ViewQuery::kindOf("F2MessageDialogView"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->superview(), screen->view());
    harness_->advance(5);
    ASSERT_FALSE(harness_->find(platform::ui::input::ViewQuery::kindOf("F2MessageDialogView")));

    // Revealed beside the reader: over the whole master column.
    splitView->revealMasterAnimated(false);
    settle();
    ASSERT_TRUE(splitView->masterViewControllerIsVisible());
    screen->messageDidMoveToFolders({"Clients"});
    dialog = harness_->find(platform::ui::input::ViewQuery::kindOf("F2MessageDialogView"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->superview(), master);
    EXPECT_TRUE(harness_->find(platform::ui::input::ViewQuery::text("Message has been moved to 'Clients'")));
    harness_->advance(0.3);
    harness_->savePng("mail_inbox_moved_message_pad");
}

// A list in a popover closes it only when a message opens: a tap that closes a row's swipe
// buttons, or one on the loading row, leaves the list where it is.
TEST_F(MessageListPadScreensTest, APopoverListClosesOnlyForAnOpenedMessage) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    // A window of 20: the loading row follows the rows.
    auto filter = screen->list()->filter()->copy();
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    F2VirtualListSettings settings;
    settings.slidingWindowSize = 20;
    auto inPopover = F2MessageHeaderListViewController::controllerWithUserContext(
        context_, F2VirtualList::create(filter, settings, account->mailboxTarvoQs, service_->notifications(), {}));
    auto popover = platform::ui::PopoverController::create(platform::ui::NavigationController::create(inPopover));
    popover->presentFromRect({0, 0, 10, 10}, screen->view(), platform::ui::PopoverArrowDirection::Any, false);
    auto& table = *inPopover->tableView();
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return inPopover->loadingSection() != F2MessageHeaderListViewController::kNotFound;
    }));
    settle();
    F2MessageHeader::Ptr opened;
    F2MessageListHooks::shared().readerSegue = [&](const F2MessageListHooks::Screen&, const F2MessageHeader::Ptr& header,
                                                   const std::shared_ptr<F2VirtualList>&) { opened = header; };
    const auto row = [&](std::size_t r, std::size_t section) { return table.cellForRow(IndexPath::forRow(r, section)); };

    auto swiped = std::dynamic_pointer_cast<F2TableViewCell>(row(0, inPopover->messageSection()));
    ASSERT_TRUE(swiped);
    harness_->drag(swiped, {-120, 0});
    harness_->advance(0.5);
    ASSERT_EQ(swiped->swipeState(), F2TableViewCell::kSwipeRightButtons);
    harness_->tap(row(1, inPopover->messageSection()));
    settle();
    EXPECT_EQ(swiped->swipeState(), F2TableViewCell::kSwipeClosed);
    EXPECT_TRUE(popover->isPopoverVisible()) << "closing the swipe buttons";
    EXPECT_FALSE(opened);

    table.scrollToRow(IndexPath::forRow(0, inPopover->loadingSection()), platform::ui::TableViewScrollPosition::Bottom, false);
    settle();
    auto loading = std::dynamic_pointer_cast<F2MessageHeaderListLoadingCell>(row(0, inPopover->loadingSection()));
    ASSERT_TRUE(loading);
    ASSERT_EQ(loading->textLabel()->text(), "Loading messages...");
    harness_->tap(loading);
    settle();
    EXPECT_TRUE(popover->isPopoverVisible()) << "the loading row";
    EXPECT_FALSE(opened);

    const auto shown = table.indexPathsForVisibleRows();
    ASSERT_GT(shown.size(), 2u);
    const auto message = inPopover->list()->headerForIndex(shown[1].row());  // wholly on screen
    harness_->tap(row(shown[1].row(), inPopover->messageSection()));
    settle();
    F2MessageListHooks::shared().readerSegue = nullptr;
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->messageId(), message->messageId());
    EXPECT_FALSE(popover->isPopoverVisible());
}

// A pull that waits (3 s) and a new list from the filter bar meanwhile: the control stops with
// the old list instead of spinning over the new one.
TEST_F(MessageListPadScreensTest, ANewListEndsAPullInProgress) {
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    const auto account = service_->findOrCreateAccountForOwner(kOwner);
    filter->setFolder(account->mailboxes.front());
    F2VirtualListSettings settings;
    settings.pullToWait = true;
    auto transport = std::make_shared<F2MessageSenderSearchTransport>(service_->transport());
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(
        context_, F2VirtualList::create(filter, settings, account->mailboxTarvoQs, service_->notifications(),
                                        {{}, F2VirtualList::serverSearchMaker(transport)}));
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    settle();
    ASSERT_TRUE(screen->refreshControl()->superview());
    harness_->drag(screen->tableView(), {0, 300});
    ASSERT_TRUE(screen->refreshControl()->isRefreshing());
    harness_->advance(1);
    const auto pulled = screen->list();
    harness_->tapAt(screen->filterView()->segmentedControl(), {120, 15});  // "UNREAD"
    ASSERT_NE(screen->list(), pulled);
    EXPECT_EQ(screen->list()->filter()->messageListFilter(), 3);
    settle(4);
    EXPECT_FALSE(screen->refreshControl()->isRefreshing());
    EXPECT_FALSE(screen->moveToTopOnNextWindowChange());  // the old list's pull says nothing of the new rows
}

// The reader beside the list keeps its message when a new list holds it, and the list shows it
// selected among the new rows.
TEST_F(MessageListPadScreensTest, ANewListKeepsTheReadersRowSelected) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto& table = *screen->tableView();
    // Row 3 is unread (every third message is).
    const auto header = screen->list()->headerForIndex(3);
    ASSERT_FALSE(header->isRead());
    auto reader = F2MessageContentDisplayControllerDataSource::initWithMessageService(service_, header);
    reader->setList(screen->list());
    screen->setMessageSelection(reader);
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath::forRow(3, screen->messageSection()));
    auto unread = screen->list()->filter()->copy();
    unread->setMessageListFilter(3);
    auto list = F2MessageLists::virtualListForFilter(*service_, unread);
    list->startWithLimit(10);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        if (list->hasPendingWindowChange()) list->adjustWindowForVisibleItems({});
        return list->windowLength() > 1;
    }));
    const auto index = list->indexForMessageIndexPath(header->indexPath());
    ASSERT_EQ(index, 1u);
    screen->setList(list);
    EXPECT_EQ(reader->list(), list);
    EXPECT_EQ(screen->messageSelection(), reader);
    EXPECT_EQ(table.indexPathForSelectedRow(), IndexPath::forRow(index, screen->messageSection()));
}

TEST_F(MessageListPadScreensTest, TheEditingToolbarCoversTheAppsToolbar) { editingToolbarCoversTheAppsToolbar("mail_inbox_edit_over_app_toolbar_pad"); }

// A reader screen holding the selection the lists follow.
class ReaderStandIn : public platform::ui::ViewController, public F2MessageSelectionOwner {
public:
    std::shared_ptr<F2MessageSelectionProtocol> getMessageSelection() override { return selection; }
    std::shared_ptr<F2MessageSelectionProtocol> selection;
};

TEST_F(MessageListPadScreensTest, ThePadListAndItsFolders) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MessageHeaderListPadViewController>(screen));
    harness_->savePng("mail_inbox_pad");
    // Searching on the pad: the fixed header moves under the status-bar strip.
    auto pad = std::dynamic_pointer_cast<F2MessageHeaderListPadViewController>(screen);
    harness_->tap(screen->searchBar()->searchBar()->textField());
    harness_->type("auc");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->tableView()->numberOfRows(screen->messageSection()) == 12;
    }));
    EXPECT_EQ(pad->lockedHeaderView()->frame().origin.y, 20);
    EXPECT_EQ(screen->tableView()->frame().origin.y, 20 + pad->lockedHeaderView()->frame().size.height);
    settle();
    harness_->savePng("mail_inbox_search_pad");
    screen->searchBarCancelButtonClicked(*screen->searchBar()->searchBar());
    settle();
    EXPECT_EQ(pad->lockedHeaderView()->frame().origin.y, 0);
    // A person's messages: the section header joins the filter bar above the table.
    auto byPerson = screen->list()->filter()->filterForSameMailboxId("INBOX");
    byPerson->setPersonage(screen->list()->headerForIndex(0)->personage());
    auto person = F2MessageHeaderListViewController::controllerWithUserContext(context_, byPerson);
    navigation_->pushViewController(person, false);
    settle();
    pad = std::dynamic_pointer_cast<F2MessageHeaderListPadViewController>(person);
    ASSERT_TRUE(pad && pad->lockedHeaderView());
    EXPECT_EQ(pad->lockedHeaderView()->frame().size.height, 60);  // the bar's 30 and the header's 30
    ASSERT_TRUE(person->filterView());
    EXPECT_EQ(person->filterView()->frame().y(), 0);
    const auto fromHeader = harness_->require(testing_support::ViewQuery::text("FROM: Anna Example"))->superview();
    ASSERT_TRUE(fromHeader);
    EXPECT_EQ(fromHeader->superview(), pad->lockedHeaderView());
    EXPECT_EQ(fromHeader->frame().y(), 30);  // under the filter bar
    EXPECT_FALSE(person->messageSectionHeaderView());
    harness_->savePng("mail_list_from_sender_pad");
    // In a popover the list offers no "MORE" and follows no reader, even one that has a selection
    // where a list outside a popover would follow it.
    const auto message = screen->list()->headerForIndex(0);
    EXPECT_TRUE(screen->hasMoreSwipeActionsForMessage(*message));
    const auto readerOver = [&](platform::ui::NavigationController& navigation) {
        auto reader = std::make_shared<ReaderStandIn>();
        reader->selection = std::make_shared<FakeSelection>();
        navigation.pushViewController(reader, false);
        settle();
        return reader;
    };
    const auto beside = readerOver(*navigation_);
    EXPECT_EQ(person->messageSelectionFromDetailViewController(), beside->selection);
    auto inPopover = F2MessageHeaderListViewController::controllerWithUserContext(context_, screen->list()->filter()->copy());
    auto popoverNavigation = platform::ui::NavigationController::create(inPopover);
    auto popover = platform::ui::PopoverController::create(popoverNavigation);
    popover->presentFromRect({0, 0, 10, 10}, beside->view(), platform::ui::PopoverArrowDirection::Any, false);
    settle();
    auto padInPopover = std::dynamic_pointer_cast<F2MessageHeaderListPadViewController>(inPopover);
    ASSERT_TRUE(padInPopover && padInPopover->shownInPopover());
    EXPECT_FALSE(inPopover->hasMoreSwipeActionsForMessage(*message));
    readerOver(*popoverNavigation);
    ASSERT_TRUE(padInPopover->shownInPopover());
    EXPECT_FALSE(inPopover->messageSelectionFromDetailViewController());
    popover->dismiss(false);
    settle();
    EXPECT_FALSE(padInPopover->shownInPopover());
    F2MessageFolderFilter filter;
    filter.owner = kOwner;
    auto folders = F2MessageFolderList2ViewController::controllerWithUserContext(context_, filter);
    EXPECT_EQ(folders->title(), "Folders");
}

// The pad's folder rows keep the table's pad background: new and reused cells alike, after a
// touch let go, and after the flash of a row chosen in editing.
TEST_F(MessageListPadScreensTest, FolderRowsKeepThePadBackground) {
    const auto folders = showFolderManagement();
    ASSERT_TRUE(folders);
    settle();
    auto& table = *folders->tableView();
    const auto padColour = UIColorF2Theme::F2tableViewCellBackgroundColorPad();
    ASSERT_EQ(table.cellBackgroundColor, padColour);
    ASSERT_NE(padColour, UIColorF2Theme::F2tableViewCellBackgroundColor());
    const auto cellAt = [&](const IndexPath& ip) { return std::dynamic_pointer_cast<F2MessageFolderListCell>(table.cellForRow(ip)); };
    const auto everyRowIsPad = [&](const char* when) {
        for (std::size_t s = 0; s < table.numberOfSections(); ++s) {
            for (std::size_t r = 0; r < table.numberOfRows(s); ++r) {
                auto cell = cellAt(IndexPath::forRow(r, s));
                ASSERT_TRUE(cell);
                EXPECT_EQ(cell->cellBackgroundColor(), padColour) << when << " " << s << "/" << r << " " << cell->textLabel()->text();
            }
        }
    };
    // A finger on "Clients" lights the row; moved off and lifted, nothing is chosen.
    const auto touchAndLetGo = [&](const IndexPath& ip) {
        auto cell = cellAt(ip);
        ASSERT_TRUE(cell);
        platform::ui::input::Finger finger(harness_->keyWindow(), cell->convertPoint(cell->bounds().center(), nullptr));
        harness_->pump();
        EXPECT_EQ(cell->cellBackgroundColor(), UIColorF2Theme::F2blue4());
        finger.cancel();
        harness_->pump();
        EXPECT_EQ(cell->cellBackgroundColor(), padColour);
    };
    const auto clients = IndexPath::forRow(0, 3);
    ASSERT_EQ(cellAt(clients)->textLabel()->text().rfind("Clients", 0), 0u);
    everyRowIsPad("new");
    touchAndLetGo(clients);

    // The same cells again, reused.
    const auto before = cellAt(clients);
    table.reloadData();
    settle();
    ASSERT_EQ(table.reusableCellCount("Folder"), 0u);  // every folder row took a reused cell
    everyRowIsPad("reused");
    touchAndLetGo(clients);
    const auto shown = table.visibleCells();
    EXPECT_NE(std::find(shown.begin(), shown.end(), before), shown.end());

    // Editing: a chosen folder flashes, then takes the pad colour again.
    folders->setEditing(true, false);
    settle();
    auto chosen = cellAt(IndexPath::forRow(0, 0));
    ASSERT_TRUE(chosen && chosen->deleteEnabled());
    harness_->tap(chosen);
    settle();
    EXPECT_EQ(folders->editToolbar()->deleteButton()->currentTitle(), "    Delete (1)");
    everyRowIsPad("editing");
    harness_->savePng("mail_folders_edit_pad");
}

// Each button of the editing toolbar, tapped as a person taps it, tells its delegate; a button
// with nothing to act on tells nothing. A toolbar made with any frame is built the same.
TEST(MessageEditToolbarTest, EveryButtonTellsItsDelegate) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto toolbar = F2MessageEditToolbar::create({0, 0, 768, 44});
    EXPECT_EQ(toolbar->innerToolbar()->frame().size.width, 768);
    auto ear = std::make_shared<ToolbarEar>();
    toolbar->setDelegate(ear);
    toolbar->setShowStarButton(true);
    toolbar->setShowRetractButton(true);
    harness.show(toolbar);
    struct Case {
        bool edit, search;
        std::uint32_t selected, starrable;
        const char* title;  // the button's accessibility label
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {true, true, 2, 1, "Delete", {"delete"}},   {true, true, 2, 1, "Star", {"star"}},
        {true, true, 2, 1, "Retract", {"retract"}}, {true, true, 2, 1, "Cancel", {"cancel"}},
        {false, true, 0, 0, "Edit", {"edit"}},      {true, false, 0, 0, "Delete", {}},  // nothing chosen
        {true, false, 3, 0, "Star", {}},            // nothing to star
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ear->heard.clear();
        toolbar->setEditMode(c.edit);
        toolbar->setSearchMode(c.search);
        toolbar->setNumberOfSelectedMessages(c.selected, c.starrable);
        harness.pump();
        harness.tap(harness.require(testing_support::ViewQuery::label(c.title)));
        EXPECT_EQ(ear->heard, c.heard);
    }
    harness.savePng("mail_edit_toolbar_pad");
}

// In search mode the toolbar's Edit, tapped, starts choosing messages and its Cancel ends it,
// the toolbar staying for the search.
TEST_F(MessageListScreensTest, SearchToolbarEditAndCancelAreTapped) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    harness_->tap(screen->searchBar()->searchBar()->textField());
    harness_->type("auc");
    auto& table = *screen->tableView();
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return table.numberOfRows(screen->messageSection()) == 12;
    }));
    // Dragging the results puts the keyboard away, uncovering the toolbar.
    harness_->drag(screen->tableView(), {0, -40});
    settle();
    ASSERT_FALSE(platform::ui::Keyboard::isVisible());
    const auto& toolbar = *screen->editToolbar();
    ASSERT_TRUE(toolbar.superview() && toolbar.searchMode());
    const auto lastButton = [&] { return UIBarButtonItemF2Theme::F2insideButton(*toolbar.innerToolbar()->items().back()); };
    ASSERT_EQ(lastButton()->currentTitle(), "Edit");
    harness_->tap(lastButton());
    settle();
    EXPECT_TRUE(screen->bulkEditing());
    ASSERT_EQ(lastButton()->currentTitle(), "Cancel");
    harness_->savePng("mail_search_bulk_edit_phone");
    harness_->tap(lastButton());
    settle();
    EXPECT_FALSE(screen->bulkEditing());
    EXPECT_TRUE(screen->searching());
    EXPECT_TRUE(toolbar.superview() && toolbar.searchMode());
    EXPECT_EQ(lastButton()->currentTitle(), "Edit");
}

// Back from the reader on the phone (the reader popped as a person goes back): the row last read
// lights up and fades as the list comes back, and the link to the reader ends once it is shown.
TEST_F(MessageListScreensTest, BackFromTheReaderLetsTheRowGo) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto reader = platform::ui::ViewController::create();
    reader->setTitle("Reader");
    navigation_->pushViewController(reader, false);
    settle();
    auto selection = std::make_shared<FakeSelection>();
    selection->setList(screen->list());
    selection->setIndexForSelectedMessage(2);
    screen->setMessageSelection(selection);
    auto& table = *screen->tableView();
    ASSERT_EQ(table.indexPathForSelectedRow(), IndexPath::forRow(2, 0));

    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    struct Immediate {
        ~Immediate() { platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate); }
    } immediate;
    harness_->tap(harness_->require(testing_support::ViewQuery::id("BackButton")));
    // Coming back: the row is chosen again and let go with animation; the reader is still linked.
    EXPECT_FALSE(table.indexPathForSelectedRow());
    // The row lights up and fades: its background goes from the chosen colour to the plain one.
    const auto row = std::dynamic_pointer_cast<F2MessageHeaderListCell>(table.cellForRow(IndexPath::forRow(2, 0)));
    ASSERT_TRUE(row);
    const auto fades = [&] {
        for (const auto& key : row->contentView()->layer()->animationKeys()) {
            const auto fade = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(row->contentView()->layer()->animationForKey(key));
            if (fade && fade->keyPath() == "backgroundColor" && fade->fromValue() == platform::ui::AnimationValue(row->selectedBackgroundColor) &&
                fade->toValue() == platform::ui::AnimationValue(row->normalBackgroundColor))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(fades());
    EXPECT_EQ(screen->messageSelection(), selection);
    harness_->advance(1);
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(screen->messageSelection());
    EXPECT_FALSE(table.indexPathForSelectedRow());
}

// A compose screen for a draft that, as the real one does, tells the list when it goes.
class DraftComposeStandIn : public platform::ui::ViewController {
public:
    std::weak_ptr<F2DraftMessageDelegate> draftDelegate;
    void viewDidLoad() override {
        platform::ui::ViewController::viewDidLoad();
        std::weak_ptr<platform::ui::ViewController> weak = sharedAs<platform::ui::ViewController>();
        navigationItem()->setLeftBarButtonItem(
            platform::ui::BarButtonItem::create("Cancel", platform::ui::BarButtonItemStyle::Plain, [weak](platform::ui::BarButtonItem&) {
                if (auto self = weak.lock()) self->dismissViewController(true);
            }));
    }
    void viewWillDisappear(bool animated) override {
        platform::ui::ViewController::viewWillDisappear(animated);
        if (const auto d = draftDelegate.lock()) d->draftPopoverWasDismissed();
    }
};

// A draft opens in compose with its row chosen; closing compose lets the row go.
TEST_F(MessageListScreensTest, ClosingComposeLetsTheDraftsRowGo) {
    const auto drafts = service_->mailboxForPath({"LOCAL_DRAFT", kOwner});
    ASSERT_TRUE(drafts);
    const auto json = mail_test::parse(R"({"timestamp":1552555800,"pendingType":5,"subject":"Hi","content":"Body",)"
                                       R"("recipients":[{"uuid":5001,"flags":1}],"state":0})");
    drafts->addOrUpdateLocalMessages({std::make_shared<const F2DraftMessage>(json, F2MessageIndexPath("80", "LOCAL_DRAFT", kOwner))});
    F2MessageListHooks::shared().draftSegue = [](const F2MessageListHooks::Screen& from, const F2MessageHeader::Ptr&,
                                                 std::weak_ptr<F2DraftMessageDelegate> delegate) {
        auto compose = std::make_shared<DraftComposeStandIn>();
        compose->draftDelegate = std::move(delegate);
        from->presentViewController(platform::ui::NavigationController::create(compose), true);
    };
    struct HookGone {
        ~HookGone() { F2MessageListHooks::shared().draftSegue = nullptr; }
    } hookGone;
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(drafts->folder());
    auto screen = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_->show(navigation_);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return screen->tableView()->numberOfRows(screen->messageSection()) == 1;
    }));
    harness_->tap("Hi");
    settle();
    ASSERT_TRUE(screen->presentedViewController() || navigation_->presentedViewController());
    EXPECT_EQ(screen->tableView()->indexPathForSelectedRow(), IndexPath::forRow(0, 0));
    harness_->tap("Cancel");
    settle();
    EXPECT_FALSE(screen->presentedViewController() || navigation_->presentedViewController());
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
}

// The list's label picker: "Apply", tapped, sends the labels, closes and the list says what the
// message is labelled as; "Cancel", tapped, closes and sends nothing.
TEST_F(MessageListScreensTest, TheLabelPickerAppliesOnApplyAndSendsNothingOnCancel) {
    auto inbox = openInbox();
    ASSERT_TRUE(inbox);
    settle();
    const auto header = inbox->list()->headerForIndex(1);  // filed in Clients
    const auto account = service_->folderListForOwner(kOwner);
    ASSERT_TRUE(account);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return account->indexForTagId("T102").has_value();
    }));
    const auto shows = [&](const std::string& text) { return harness_->find(testing_support::ViewQuery::text(text)) != nullptr; };
    const auto presented = [&] { return navigation_->presentedViewController() ? navigation_->presentedViewController() : inbox->presentedViewController(); };

    inbox->presentTagControllerForMessageHeader(header, F2MessageTagController::kTaggingModeLabel);
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MessageTagControllerPhone>(presented()));
    harness_->tap("Urgent");
    harness_->tap("Cancel");
    settle();
    EXPECT_FALSE(presented());
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(mail_->bodies("tag").empty());
    EXPECT_FALSE(shows(F2MessageHeaderListViewController::labelledMessageText({"Inbox", "Clients", "Urgent"})));

    inbox->presentTagControllerForMessageHeader(header, F2MessageTagController::kTaggingModeLabel);
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MessageTagControllerPhone>(presented()));
    harness_->tap("Urgent");
    harness_->tap("Apply");
    settle();
    EXPECT_FALSE(presented());
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("tag").size() == 1; }));
    EXPECT_NE(mail_->bodies("tag")[0].find("K1"), std::string::npos) << mail_->bodies("tag")[0];
    EXPECT_TRUE(shows(F2MessageHeaderListViewController::labelledMessageText({"Inbox", "Clients", "Urgent"})));
    harness_->savePng("mail_labelled_phone");
}

// The star of a row, tapped as a person taps it, flips and tells the delegate.
TEST(MessageHeaderListCellTest, TheStarTappedTellsTheDelegate) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto cell = F2MessageHeaderListCell::create();
    cell->setFrame({0, 0, 320, 70});
    auto delegate = std::make_shared<CellDelegate>();
    cell->setDelegate(delegate);
    cell->setupWithMessageHeader(header("INBOX", {}), std::nullopt, false);
    harness.show(cell);
    harness.tap(cell->starredImageButton());
    EXPECT_EQ(delegate->told, std::vector<bool>{true});
    EXPECT_TRUE(cell->isStarred());
    harness.tap(cell->starredImageButton());
    EXPECT_EQ(delegate->told, (std::vector<bool>{true, false}));
}

// In move mode the folder the message is seen in is greyed, and a person's tap on it does nothing:
// no request, the picker stays and no one is told; another row still moves. The picker turns to
// either landscape and back, never upside down.
TEST_F(MessageListScreensTest, TheMovePickerRefusesItsOwnFolderAndNeverTurnsUpsideDown) {
    auto inbox = openInbox();
    ASSERT_TRUE(inbox);
    settle();
    const auto header = inbox->list()->headerForIndex(1);  // filed in Clients
    const auto account = service_->folderListForOwner(kOwner);
    ASSERT_TRUE(account);
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return account->indexForTagId("T102").has_value();
    }));
    auto ear = std::make_shared<TagEar>();
    auto move = F2MessageTagControllerPhone::create(context_, header, service_, F2MessageTagController::kTaggingModeMove);
    move->setDelegate(ear);
    move->setActiveFolderId("T100");
    harness_->show(move);
    settle();
    EXPECT_EQ(harness_->require<platform::ui::Label>(testing_support::ViewQuery::text("Clients"))->textColor(), UIColorF2Theme::F2gray3());

    harness_->tap("Clients");
    settle();
    EXPECT_FALSE(move->tableView()->indexPathForSelectedRow());
    EXPECT_EQ(move->msgTags(), header->tags());
    EXPECT_TRUE(move->isVisible());
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(mail_->bodies("tag").empty());
    EXPECT_TRUE(ear->moved.empty());

    using platform::DeviceOrientation;
    using platform::ui::InterfaceOrientation;
    struct Turn {
        DeviceOrientation device;
        InterfaceOrientation shown;
    };
    for (const Turn& t : {Turn{DeviceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight},
                          Turn{DeviceOrientation::PortraitUpsideDown, InterfaceOrientation::LandscapeRight},
                          Turn{DeviceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft},
                          Turn{DeviceOrientation::Portrait, InterfaceOrientation::Portrait}}) {
        harness_->rotate(t.device);
        settle();
        EXPECT_EQ(platform::ui::Screen::main().interfaceOrientation(), t.shown) << static_cast<int>(t.device);
        if (t.shown == InterfaceOrientation::LandscapeLeft) harness_->savePng("mail_tag_picker_move_landscape_phone");
    }

    harness_->tap("Research");
    ASSERT_TRUE(harness_->advanceUntil([&] {
        harness_->runUntil([] { return false; }, 0.01);
        return !ear->moved.empty();
    }));
    EXPECT_EQ(ear->moved, std::vector<std::vector<std::string>>{{"Research"}});
}

// On the pad a list with neither a search bar nor a filter bar (a person's sent messages) keeps
// its "TO: …" header in the table, heading the messages and scrolling with them.
TEST_F(MessageListPadScreensTest, APersonsSentListKeepsItsHeaderInTheTable) {
    auto screen = openInbox();
    ASSERT_TRUE(screen);
    settle();
    auto filter = screen->list()->filter()->filterForSameMailboxId("OUTBOX");
    filter->setPersonage(screen->list()->headerForIndex(0)->personage());
    auto sent = F2MessageHeaderListViewController::controllerWithUserContext(context_, filter);
    navigation_->pushViewController(sent, false);
    settle();
    auto pad = std::dynamic_pointer_cast<F2MessageHeaderListPadViewController>(sent);
    ASSERT_TRUE(pad);
    ASSERT_FALSE(sent->searchBar());
    ASSERT_FALSE(sent->filterView());
    EXPECT_FALSE(pad->lockedHeaderView());
    const auto& table = sent->tableView();
    EXPECT_EQ(table->frame().y(), 0);
    const auto header = harness_->require(testing_support::ViewQuery::text("TO: Anna Example"));
    EXPECT_TRUE(header->isDescendantOf(table.get()));
    ASSERT_TRUE(sent->messageSectionHeaderView());
    EXPECT_EQ(table->headerViewForSection(sent->messageSection()), sent->messageSectionHeaderView());
    EXPECT_EQ(table->rectForHeaderInSection(sent->messageSection()).height(), 30);
    harness_->savePng("mail_list_to_person_pad");
}

// The phone list keeps the person's filter bar choice in the device's preferences: written as the
// list goes, read again as it comes back.
TEST_F(MessageListScreensTest, ThePhoneFilterBarChoiceLastsWhileTheListIsAway) {
    auto prefService = testgateway::PreferenceServices::install(*gateway_, services_);
    prefService->addUser(kUser, kOwner);
    const auto prefs = KXATarvoPrefManager::create(owner_, "user-uuid");
    prefs->setupTarvoPref();
    ASSERT_TRUE(prefs->isSetUp());
    const auto settings = service_->settings();
    ASSERT_TRUE(settings);
    settings->setPrefManager(prefs);
    struct PrefsGone {
        std::shared_ptr<F2MessageServiceSettingsModel> settings;
        ~PrefsGone() { settings->setPrefManager({}); }
    } prefsGone{settings};
    settings->setShowFilterBar(false);

    auto inbox = std::dynamic_pointer_cast<F2MessageHeaderListPhoneViewController>(openInbox());
    ASSERT_TRUE(inbox && inbox->filterItem());
    settle();
    const auto window = harness_->keyWindow();
    auto appToolbar = platform::ui::View::create({0, window->bounds().size.height - 44, window->bounds().size.width, 44});
    window->addSubview(appToolbar);
    inbox->filterItem()->setFrame({0, 0, 44, 44});
    appToolbar->addSubview(inbox->filterItem());
    harness_->tap(inbox->filterItem());
    settle();
    ASSERT_FALSE(inbox->tableView()->filterBarViewHidden());

    navigation_->pushViewController(platform::ui::ViewController::create(), false);
    settle();
    EXPECT_TRUE(settings->showFilterBar());
    settings->setShowFilterBar(false);  // as another list of the same person would leave it
    navigation_->popViewController(false);
    settle();
    EXPECT_FALSE(inbox->showsFilterBar());
    EXPECT_FALSE(inbox->filterItem()->isSelected());
    EXPECT_TRUE(inbox->tableView()->filterBarViewHidden());
}

}  // namespace
