// The notification settings pages over a model on the test gateway's preferences, shown on the
// screen harness: sections in place as switches change, rows writing the model, pictures.
#include <gtest/gtest.h>

#include "testing/harness/CutLabelFinder.h"

#include "platform/app/Application.h"
#include "platform/app/SystemSounds.h"
#include "platform/ui/Keyboard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "platform/ui/AlertView.h"
#include "src/mail/ui/lists/F2MessageFolderListCell.h"
#include "platform/ui/TextField.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationBannerCell.h"
#include "src/notificationsettings/ui/F2NotificationBannerView.h"
#include "src/notificationsettings/ui/F2NotificationInAppBadgeTableCell.h"
#include "src/notificationsettings/ui/F2NotificationInAppBadgeTableFactory.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersDelegate.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersViewController.h"
#include "src/notificationsettings/F2ServiceNotificationsSound.h"
#include "src/notificationsettings/ui/F2ServiceNotificationSoundTableController.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsItem.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsRootTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsSoundsTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsZQTableFactory.h"
#include "src/notificationsettings/ui/F2SoundTable.h"
#include "src/notificationsettings/ui/KXANotificationSettingsComposition.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQSettingsDelegate.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/KXAChatComposition.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "platform/foundation/Bundle.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NotificationSettingsInterface.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/PrefTestSupport.h"
#include "tests/notificationsettings/NotificationFolderListSupport.h"

namespace {

// Declared ahead of its definition because the Message page test needs it long before the banner
// tests, beside which it is defined.
std::vector<std::string> bannerShownLines(const platform::ui::Label& label);

using Model = F2SettingsServiceNotificationSettingsModel;
using Strings = std::vector<std::string>;
using platform::Application;

// An untitled section becomes "-", so it keeps its place in the title lists the tests compare.
std::string titleOf(const F2TableSection& section) { return section.title().value_or("-"); }

// Comparing this list with an expected one checks the number of sections, their titles and their
// order in one step. A section inserted in the wrong slot fails just as an absent one does.
Strings titles(const F2Table& table) {
    Strings out;
    for (const auto& section : table) out.push_back(titleOf(*section));
    return out;
}

// The row must not be null. Callers that are not sure a row exists have to check the result of
// rowTitled first.
std::string textOf(const std::shared_ptr<F2TableRow>& row) { return row->cell()->textLabel()->text(); }

// Searches the sections in table order and returns the first match, or nullptr. Where a text such
// as "Select All" can occur in several sections, the tests reach the row by section and index
// instead.
std::shared_ptr<F2TableRow> rowTitled(const F2Table& table, const std::string& text) {
    for (const auto& section : table) {
        for (const auto& row : *section) {
            if (textOf(row) == text) return row;
        }
    }
    return nullptr;
}

// Setting the switch does not stand for a user's change on its own, so didChange is called after
// it to run the cell's handler. A failed cast ends only this helper, not the test that called it.
void flip(const std::shared_ptr<F2TableRow>& row, bool on) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCellSwitch>(row->cell());
    ASSERT_TRUE(cell);
    cell->onOffSwitch()->setOn(on);
    cell->didChange();
}

// Calls the row's own handler with the row as its argument, without going through a table view. A
// null row and a row with no handler both fail here, before the call.
void select(const std::shared_ptr<F2TableRow>& row) {
    ASSERT_TRUE(row && row->didSelect);
    row->didSelect(*row);
}

// Adds a user context, a mail service, a model and its table factory to the preference gateway of
// the base class. SetUp prepares only process-wide state; the test objects come from start(),
// which each test calls first. The tests that need a screen fill navigation_, through show() or
// directly.
class NotificationPagesTest : public pref_test::PrefGatewayTest {
protected:
    void SetUp() override {
        PrefGatewayTest::SetUp();
        KXTheme::setTheme(F2Theme::create());
        F2SettingsServiceNotificationsTableFactory::install();
        // The application object is shared, and some tests below register fewer kinds. Setting all
        // three before every test undoes that.
        Application::shared().registerForRemoteNotificationTypes(Application::RemoteNotificationTypeAlert |
                                                                Application::RemoteNotificationTypeBadge |
                                                                Application::RemoteNotificationTypeSound);
        // The sounds test counts played and live sounds, so the record has to start empty.
        platform::SystemSounds::resetForTesting();
    }
    // Screens are released first, then the model they show, the service and the context. The
    // key-value data is wiped before the base class takes down the gateway side.
    void TearDown() override {
        navigation_.reset();
        model_.reset();
        service_.reset();
        context_.reset();
        KXTheme::setTheme(nullptr);
        F2KeyValueStore::wipeData();
        PrefGatewayTest::TearDown();
    }
    // The assertions in here only end this function. For that reason each test wraps the call in
    // ASSERT_NO_FATAL_FAILURE, without which it would go on with null members.
    void start() {
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        kvs_ = F2KeyValueStore::create(first_.owner->keyStore());
        context_ = F2UserContext::create({});
        // The service only names the main user here (its mailbox rows are the main user's INBOX).
        service_ = std::make_shared<F2MessageService>(nullptr, notification_test::FolderListFixture::kOwner, nullptr, nullptr,
                                                      std::weak_ptr<F2MessageMetricsSink>{});
        model_ = Model::initWithTarvoPrefManager(prefs_, nullptr, service_, nullptr, context_);
        // The in-app badge values use the key-value store, which the model is given apart from the
        // preferences and after its creation.
        model_->setInAppBadgeStore(kvs_);
        // The factory is taken from the model, not built separately, so the tests work on the same
        // one that model->tableFactory() gives out.
        factory_ = model_->tableFactory();
        ASSERT_TRUE(factory_);
    }
    // The table in a screen at the root of a navigation controller, shown.
    std::shared_ptr<F2TableViewController> show(const std::shared_ptr<F2Table>& table) {
        auto screen = F2TableViewController::create(context_, table, 1);
        // Rows that open another page push it on this controller, and top() reads it back from
        // there. A second call to show() replaces the controller.
        navigation_ = platform::ui::NavigationController::create(screen);
        harness_.show(navigation_);
        return screen;
    }
    // Valid only once navigation_ has been filled, as the pointer is not checked.
    std::shared_ptr<platform::ui::ViewController> top() const { return navigation_->topViewController(); }
    void picture(const std::string& name) { harness_.savePng("notifications_" + name); }

    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2KeyValueStore> kvs_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2MessageService> service_;
    std::shared_ptr<Model> model_;
    std::shared_ptr<F2SettingsServiceNotificationsTableFactory> factory_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

// Follows one table object through both directions of the badge switch. Its sections are inserted
// and removed in place, so the position of "Alert Types" depends on the switch.
TEST_F(NotificationPagesTest, RootSectionsFollowTheBadgeSwitchAndOpenTheAppPages) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto table = factory_->rootTableModel();
    show(table);
    EXPECT_EQ(titles(*table), (Strings{"Alert Style", "-", "Alert Types"}));
    EXPECT_EQ(textOf(table->sectionAtIndex(2)->rowAtIndex(1)), "ZQ");
    // The mail notifications have not been switched on, and the row for that app says so.
    EXPECT_EQ(table->sectionAtIndex(2)->rowAtIndex(0)->cell()->detailTextLabel()->text(), "Off");
    // Two untitled sections go in at indexes 2 and 3, which moves "Alert Types" from index 2 to
    // index 4. Any index taken before the flip is out of date after it.
    flip(rowTitled(*table, "Badge App Icon"), true);
    EXPECT_EQ(titles(*table), (Strings{"Alert Style", "-", "-", "-", "Alert Types"}));
    EXPECT_EQ(textOf(table->sectionAtIndex(3)->rowAtIndex(0)), "Count new activity since last visit to MSG/ZQ");
    // The value reaches the service some time after the switch changes. The test polls the
    // service's own copy, so this proves the save and not just the model's state; an absent
    // preference counts as not there yet.
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, kF2NotificationSettingsShowBadgeCountOnIconKey, true, prefs_->deviceId());
        return p && p->value == "1";
    }));
    // A count row: checked alone, stored.
    select(table->sectionAtIndex(2)->rowAtIndex(2));
    // Row 2 was chosen and the model holds 2. Row 0 must have lost its checkmark at the same time,
    // since one choice replaces another.
    EXPECT_EQ(model_->badgeCountFunctions(), 2u);
    EXPECT_EQ(table->sectionAtIndex(2)->rowAtIndex(0)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    EXPECT_EQ(table->sectionAtIndex(2)->rowAtIndex(2)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    picture("root_phone");
    // Turning the switch off takes both count sections away again and restores the three titles
    // from the start.
    flip(rowTitled(*table, "Badge App Icon"), false);
    EXPECT_EQ(titles(*table), (Strings{"Alert Style", "-", "Alert Types"}));
    EXPECT_FALSE(model_->showBadgeOnAppIcon());
    // "Message" opens the mail page on the navigation controller.
    select(rowTitled(*table, "Message"));
    // The push is carried out on the run loop, so the top controller is read only after pumping.
    harness_.pump();
    const auto page = std::dynamic_pointer_cast<F2TableViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->dataTable()->title().value_or(""), "Message");
}

// The rows can outlive the factory that made them, because the table and the test hold them. Their
// handlers must then do nothing: no crash, no change in the model and no checkmark.
TEST_F(NotificationPagesTest, RootBadgeRowsDoNothingOnceTheirFactoryIsGone) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Switched on before the table is made, so both count sections are there from the start and
    // need no flip.
    model_->setShowBadgeOnAppIcon(true);
    // Created directly and not through factory_, so the test can let go of it while it still holds
    // the table.
    auto root = F2SettingsServiceNotificationsRootTableFactory::initWithNotificationSettingsModel(model_, factory_);
    auto table = root->createModel();
    ASSERT_EQ(titles(*table), (Strings{"Alert Style", "-", "-", "-", "Alert Types"}));
    // Row 1 of each section is used because both values are 0 at the end. A handler that still
    // worked would be expected to move the value away from that and show a checkmark.
    const auto count = table->sectionAtIndex(2)->rowAtIndex(1);
    const auto activity = table->sectionAtIndex(3)->rowAtIndex(1);
    root.reset();
    for (const auto& row : {count, activity}) select(row);
    EXPECT_EQ(model_->badgeCountFunctions(), 0u);
    EXPECT_EQ(model_->badgeCountDuration(), 0u);
    EXPECT_EQ(count->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    EXPECT_EQ(activity->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
}

// Walks the Message page from a single section to seven and back, then checks the sound row, the
// delivery rows, the sender summary and the way back from the senders screen. No folder list is
// set, and no "Categories" section appears; the next test sets one and gets it.
TEST_F(NotificationPagesTest, MessagePageInsertsAndRemovesItsSectionsInSlotOrder) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto table = factory_->msgTableModel();
    show(table);
    EXPECT_EQ(titles(*table), (Strings{"-"}));
    EXPECT_EQ(table->sectionAtIndex(0)->footerText.value_or(""), "Enable alerts and sounds for selected Message events, tags, and senders.");
    // The second round shows that removed sections can come back to the same slots, with none
    // doubled or left behind.
    for (int round = 0; round < 2; ++round) {
        flip(rowTitled(*table, "Message Alerts"), true);
        EXPECT_EQ(titles(*table), (Strings{"-", "Delivery Options", "Sounds", "-", "Mailboxes", "Folders", "Senders"}));
        if (round == 0) picture("message");
        flip(rowTitled(*table, "Message Alerts"), false);
        EXPECT_EQ(titles(*table), (Strings{"-"}));
    }
    flip(rowTitled(*table, "Message Alerts"), true);
    // The seeded user has no mail sound: the row names none until one is chosen.
    const auto soundRow = rowTitled(*table, "New Message");
    EXPECT_EQ(soundRow->cell()->detailTextLabel()->text(), "");
    // A sound is given to the model from its JSON form, so the row has something to name.
    model_->setSoundForFeature(Model::soundFromJSON(std::string(R"({"file":"msg_chime_medium.caf"})")),
                               F2ServiceNotificationsFeatureMSGNewMessage);
    // The row's own refresh handler is run by hand, which makes it read the sound from the model
    // again.
    soundRow->didReload(*soundRow);
    EXPECT_NE(soundRow->cell()->detailTextLabel()->text(), "");
    // An empty text means that no sound was ever chosen, while "No sound" means that silence was
    // chosen. The row must show neither once a real sound is set.
    EXPECT_NE(soundRow->cell()->detailTextLabel()->text(), "No sound");
    // Delivery rows: the compliance level 2 lets the subject show; the choice moves the check.
    const auto delivery = table->sectionAtIndex(1);
    EXPECT_EQ(textOf(delivery->rowAtIndex(1)), "Sender name and subject text");
    // The second delivery row has to be a banner cell, as its preview text and drawn picture are
    // checked below.
    auto banner = std::dynamic_pointer_cast<F2NotificationBannerCell>(delivery->rowAtIndex(1)->cell());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->bannerText(), std::string("MSG from ") + F2SettingsServiceNotificationsTableFactory::kSampleSenderName +
                                        "\nThank you for your help earlier");
    // Its picture shows the sender on one line and the preview text on the next.
    banner->banner()->layoutIfNeeded();
    // The banner is laid out just before this, because the helper measures with the label's
    // current width and height.
    const auto shown = bannerShownLines(*banner->banner()->mainTextLabel());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::string("MSG from ") + F2SettingsServiceNotificationsTableFactory::kSampleSenderName);
    // Finding the text at position 0 is a "starts with" test. The end is left open because the
    // second line may be cut short and end in an ellipsis.
    EXPECT_EQ(shown[1].rfind("Thank you", 0), 0u) << shown[1];
    select(delivery->rowAtIndex(1));
    // Options count from 1 and rows from 0, so the row at index 1 stands for option 2.
    EXPECT_EQ(model_->deliveryOptionMSG(), 2);
    EXPECT_EQ(delivery->rowAtIndex(0)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    // The seeded senders: the demo person (still loading) and the blocked address, in red.
    const auto summary = rowTitled(*table, "Manage Senders")->cell()->detailTextLabel();
    // Permitted senders come before blocked ones in the summary, joined by a comma and a space.
    EXPECT_EQ(summary->text(), "Loading..., offers@promo.example");
    ASSERT_TRUE(summary->attributedText());
    ASSERT_EQ(summary->attributedText()->runs.size(), 1u);
    EXPECT_EQ(summary->attributedText()->runs[0].range, (platform::text::Range{12, 20}));
    // "+" opens "Senders"; what it hands back on leaving is saved and summed up again.
    const auto button = std::dynamic_pointer_cast<F2BlockButton>(rowTitled(*table, "Manage Senders")->cell()->accessoryView());
    // The button's handler is called directly, so it is checked to exist before the call.
    ASSERT_TRUE(button && button->touchUpInside());
    button->touchUpInside()();
    harness_.pump();
    const auto senders = std::dynamic_pointer_cast<F2NotificationManageSendersViewController>(top());
    ASSERT_TRUE(senders);
    // The seeded user has one blocked sender, so removing the first empties the list. The change
    // stays on the screen until the pop below makes it hand its lists back.
    senders->removeSender(model_->blockedMSGSenders().front());
    navigation_->popViewController(false);
    harness_.pump();
    EXPECT_TRUE(model_->blockedMSGSenders().empty());
    EXPECT_EQ(rowTitled(*table, "Manage Senders")->cell()->detailTextLabel()->text(), "Loading...");
    // The saved rules must exist and must no longer contain the address. Checking only that it is
    // absent would also pass while nothing had been stored at all.
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, "notifications.msg.filter.rules", true, prefs_->deviceId());
        return p && p->value.find("offers@promo.example") == std::string::npos;
    }));
}

// Mailboxes and folders share one set of selected ids in the model, though the page shows them as
// two sections. Bulk actions on the folders must therefore touch only the folders' ids and leave
// INBOX as it was; categories have a set of their own.
TEST_F(NotificationPagesTest, MessagePageSelectAllKeepsTheMailboxes) {
    ASSERT_NO_FATAL_FAILURE(start());
    notification_test::FolderListFixture folders;
    // The entries added with 0 as third argument become the folder rows, the ones added with 1 the
    // category rows.
    folders.add("T1", "Clients", 0, 1);
    folders.add("T2", "Research", 0, 2);
    folders.add("C1", "Urgent", 1, 3);
    folders.add("C2", "Later", 1, 4);
    model_->setMessageFolderList(folders.list);
    // Selections are set before the page is built, so its rows start from a known state: one
    // mailbox, no folder and no category.
    model_->setSelectedMSGFolders({"INBOX"});
    model_->setSelectedMSGCategories({});
    model_->setEnableMSGNotifications(true);
    auto table = factory_->msgTableModel();
    show(table);
    EXPECT_EQ(titles(*table), (Strings{"-", "Delivery Options", "Sounds", "-", "Mailboxes", "Categories", "Folders", "Senders"}));
    // With "Categories" present the page has eight sections, which puts the mailboxes at 4, the
    // categories at 5 and the folders at 6.
    const auto categories = table->sectionAtIndex(5);
    const auto folderRows = table->sectionAtIndex(6);
    // Two folders and their select-all row. INBOX is selected yet does not count as a chosen
    // folder, so that row starts as "Select All".
    ASSERT_EQ(folderRows->rowCount(), 3u);
    EXPECT_EQ(textOf(folderRows->rowAtIndex(0)), "Select All");  // only the mailbox is selected
    // Starts at 1 to pass over the select-all row.
    for (const auto& section : {categories, folderRows}) {
        for (std::size_t i = 1; i < section->rowCount(); ++i)
            EXPECT_EQ(section->rowAtIndex(i)->cell()->reuseIdentifier(), "tagFolderSelectionCell") << textOf(section->rowAtIndex(i));
    }
    // The set goes from {INBOX} to {INBOX, T1, T2} and back to {INBOX}. If "Clear All" emptied the
    // whole set, the mailbox choice would be lost with it.
    select(folderRows->rowAtIndex(0));
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX", "T1", "T2"}));
    EXPECT_EQ(textOf(folderRows->rowAtIndex(0)), "Clear All");
    select(folderRows->rowAtIndex(0));
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX"}));
    // Unchecking the last chosen folder while INBOX stays turns the row back to "Select All".
    select(folderRows->rowAtIndex(1));
    EXPECT_EQ(textOf(folderRows->rowAtIndex(0)), "Clear All");
    // This takes T1 out and leaves {INBOX}. The set is not empty, so the text has to be worked out
    // from the folder ids alone.
    select(folderRows->rowAtIndex(1));
    EXPECT_EQ(textOf(folderRows->rowAtIndex(0)), "Select All");
    // Categories are their own set.
    select(categories->rowAtIndex(0));
    EXPECT_EQ(model_->selectedMSGCategories(), (std::set<std::string>{"C1", "C2"}));
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX"}));
    // The main user's INBOX is the one mailbox row, checked, without a select-all row; its choice
    // survives "Clear All" of the folders.
    const auto mailboxes = table->sectionAtIndex(4);
    ASSERT_EQ(mailboxes->rowCount(), 1u);
    const auto inbox = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(mailboxes->rowAtIndex(0)->cell());
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->on());
    EXPECT_EQ(inbox->reuseIdentifier(), "tagFolderSelectionCell");
    // INBOX was the last id left, so unchecking it empties the shared set.
    select(mailboxes->rowAtIndex(0));
    EXPECT_FALSE(inbox->on());
    EXPECT_TRUE(model_->selectedMSGFolders().empty());
    // T1 is chosen first and INBOX after it. The folders' row must read "Clear All" because of T1,
    // and clearing must then remove T1 but not INBOX.
    select(folderRows->rowAtIndex(1));
    select(mailboxes->rowAtIndex(0));
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX", "T1"}));
    EXPECT_EQ(textOf(folderRows->rowAtIndex(0)), "Clear All");
    select(folderRows->rowAtIndex(0));
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX"}));
    EXPECT_EQ(textOf(folderRows->rowAtIndex(0)), "Select All");
    // Another user's INBOX is no mailbox of this user's notifications.
    const auto otherService = std::make_shared<F2MessageService>(nullptr, notification_test::FolderListFixture::kOwner + 1, nullptr, nullptr,
                                                                 std::weak_ptr<F2MessageMetricsSink>{});
    // A second model on the same preferences, with a service that names another user. The folder
    // list is the same, so only the user differs.
    const auto other = Model::initWithTarvoPrefManager(prefs_, nullptr, otherService, nullptr, context_);
    other->setMessageFolderList(folders.list);
    other->setEnableMSGNotifications(true);
    const auto otherTable = other->tableFactory()->msgTableModel();
    ASSERT_EQ(titleOf(*otherTable->sectionAtIndex(4)), "Mailboxes");
    // The section is still there, but it has no rows.
    EXPECT_EQ(otherTable->sectionAtIndex(4)->rowCount(), 0u);
    // In the saved rules a category appears with a tag prefix before its id. C2 was added by the
    // categories' "Select All" and never chosen alone, so finding it proves the bulk choice was
    // saved.
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, "notifications.msg.filter.rules", true, prefs_->deviceId());
        return p && p->value.find("MSG:TAG:C2") != std::string::npos;
    }));
}

// Checks how the sender summary is shortened to fit its cell, then the index path helper, and last
// the cases in which an app has no delivery options.
TEST_F(NotificationPagesTest, SenderSummaryWithinTheWidth) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Subtitle);
    auto person = [](const std::string& name) { return KXAMessagePerson::personWithUUID(1, name); };
    // A name so wide that not even one fits. The summary then gives up on names and shows only the
    // total.
    const std::string wide(80, 'W');
    // Names are listed with permitted senders first until the width runs out, and the rest are
    // counted. In the fourth case "Ann" fits and three people do not; the blocked "Di" is among
    // them, so nothing is red. In the last one "Ann" and "Bo" fit, two are left over, and "Bo" is
    // the one red run.
    struct Case {
        Model::Persons permitted, blocked;
        const char* text;
        std::size_t redRuns;
    } cases[] = {
        {{}, {}, "", 0},
        {{person(wide)}, {}, "1 senders in total", 0},
        {{}, {person("Ann"), person("Bo")}, "Ann, Bo", 2},
        {{person("Ann"), person(std::string(40, 'M')), person("Cy")}, {person("Di")}, "Ann and 3 others", 0},
        {{person("Ann")}, {person("Bo"), person(std::string(45, 'M')), person("Ed")}, "Ann, Bo and 2 others", 1},
    };
    for (const auto& c : cases) {
        // The same cell is used for all cases, so each call must also replace the colours left by
        // the one before.
        F2SettingsServiceNotificationsTableFactory::createManageSendersSubtitleForCell(*cell, c.permitted, c.blocked);
        EXPECT_EQ(cell->detailTextLabel()->text(), c.text);
        // A label without attributed text counts as having no red runs.
        EXPECT_EQ(cell->detailTextLabel()->attributedText() ? cell->detailTextLabel()->attributedText()->runs.size() : 0u, c.redRuns) << c.text;
    }
    // The arguments are section, first row and number of rows. A count of 0 gives an empty list;
    // starting at row 1 with a count of 2 gives rows 1 and 2, so the last path is {3, 2}.
    EXPECT_TRUE(F2SettingsServiceNotificationsTableFactory::indexPathsForSection(3, 1, 0).empty());
    EXPECT_EQ(F2SettingsServiceNotificationsTableFactory::indexPathsForSection(3, 1, 2).back(), (platform::ui::IndexPath{3, 2}));
    // No delivery options for the core type, a switched-off app, or chat held at level 1.
    EXPECT_EQ(factory_->createDeliveryOptionSectionForApp(F2ServiceNotificationsAppTypeCore), nullptr);
    EXPECT_EQ(factory_->createDeliveryOptionSectionForApp(F2ServiceNotificationsAppTypeMSG), nullptr);
    // The app is switched on first. The null result after it can then only come from the delivery
    // level and not from the switch.
    model_->setEnableZQNotifications(true);
    EXPECT_EQ(factory_->createDeliveryOptionSectionForApp(F2ServiceNotificationsAppTypeZQ), nullptr);
}

// No sign-in tracker is set on the model, so the PChat section shows the row that asks for a
// sign-in. The test toggles events by choosing their rows; each choice flips the event, which is
// why the same row is chosen twice in several places.
TEST_F(NotificationPagesTest, ZQPageEventsPChatsAndTheSignedOutRow) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto table = factory_->zqTableModel();
    show(table);
    flip(rowTitled(*table, "ZQ Alerts"), true);
    // Chat's delivery level stays 1: no "Delivery Options".
    EXPECT_EQ(titles(*table), (Strings{"-", "Events & Sounds", "Senders"}));
    // The events section is held for reading its rows. Its index is 1 only because no delivery
    // section stands before it.
    const auto events = table->sectionAtIndex(1);
    Strings rows;
    for (const auto& row : *events) rows.push_back(textOf(row));
    EXPECT_EQ(rows, (Strings{"ZQ Sign Out Warning", "New Chat Request", "New Message", "New PChat Message"}));
    // Checking this event brings in the "PChats" section just behind the events. Choosing it again
    // further down takes the section out.
    select(rowTitled(*table, "New PChat Message"));
    EXPECT_EQ(titles(*table), (Strings{"-", "Events & Sounds", "PChats", "Senders"}));
    EXPECT_EQ(textOf(table->sectionAtIndex(2)->rowAtIndex(0)), "Sign in to ZQ to get your PChat List");
    // Checked with no sound chosen: nothing to name; a chosen silence reads "No sound".
    EXPECT_EQ(rowTitled(*table, "New PChat Message")->cell()->detailTextLabel()->text(), "");
    model_->setSoundForFeature(F2ServiceNotificationsSound::sharedSilentSound(), F2ServiceNotificationsFeatureZQNewPersistentMessage);
    rowTitled(*table, "New PChat Message")->didReload(*rowTitled(*table, "New PChat Message"));
    EXPECT_EQ(rowTitled(*table, "New PChat Message")->cell()->detailTextLabel()->text(), "No sound");
    picture("zq_signed_out");
    // After sign-in the list is built again, two seconds later.
    const auto before = table->sectionAtIndex(2);
    // Called directly in place of a real sign-in, which starts the same delayed rebuild.
    factory_->zqFactory()->showPChatList();
    // The two steps stand on either side of the two second mark: 1.9 must change nothing, and 1.9
    // + 0.2 = 2.1 must have replaced the section.
    harness_.advance(1.9);
    EXPECT_EQ(table->sectionAtIndex(2), before);
    harness_.advance(0.2);
    EXPECT_NE(table->sectionAtIndex(2), before);
    EXPECT_EQ(titles(*table), (Strings{"-", "Events & Sounds", "PChats", "Senders"}));
    select(rowTitled(*table, "New PChat Message"));
    EXPECT_EQ(titles(*table), (Strings{"-", "Events & Sounds", "Senders"}));
    EXPECT_FALSE(model_->enablePChatNotifications());
    // Checking an event makes its sound button usable at once: a tap on it opens the event's
    // sounds and leaves the event checked.
    harness_.pump();
    const auto request = rowTitled(*table, "New Chat Request");
    const auto soundButton = std::dynamic_pointer_cast<F2BlockButton>(request->cell()->accessoryView());
    ASSERT_TRUE(soundButton);
    // The event has to be off at this point, otherwise choosing the row below would switch it off
    // and the test would prove nothing about a freshly checked event.
    ASSERT_FALSE(model_->enabledForFeature(F2ServiceNotificationsFeatureZQNewChatRequest));
    select(request);
    harness_.pump();
    // A real tap at the button's position, not a call to its handler. If the row took the tap
    // instead, the event would be unchecked and no page would open; the two checks that follow
    // cover both.
    harness_.tap(std::static_pointer_cast<platform::ui::View>(soundButton->button()));
    harness_.pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ServiceNotificationSoundTableController>(top())) << "the sounds page is not shown";
    EXPECT_TRUE(model_->enabledForFeature(F2ServiceNotificationsFeatureZQNewChatRequest));
    navigation_->popToRootViewController(false);
    harness_.pump();
    // Unchecks the event again, so that the next choice checks it under the device's new setting.
    select(request);
    // Without sounds on the device a checked row says so.
    Application::shared().registerForRemoteNotificationTypes(Application::RemoteNotificationTypeAlert);
    select(rowTitled(*table, "New Chat Request"));
    EXPECT_EQ(rowTitled(*table, "New Chat Request")->cell()->detailTextLabel()->text(), "Sound Disabled");
    // Switching the page off removes every section but the first, including those added for single
    // events.
    flip(rowTitled(*table, "ZQ Alerts"), false);
    EXPECT_EQ(titles(*table), (Strings{"-"}));
    // The event was checked when the page was switched off, and its own preference is stored under
    // its own key as "1".
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, "notifications.zq.newChatRequests.filter.enabled", true, prefs_->deviceId());
        return p && p->value == "1";
    }));
}

// With the service's chat delivery level at 2 the chat page has its delivery options: the switch
// brings them back in their place with the other sections, and a choice is stored.
TEST_F(NotificationPagesTest, ZQPageDeliveryOptionsComeAndGoWithTheSwitch) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The level is set on the service and reaches the model by a sync. The test waits until the
    // model sees it, as the page reads the level from there.
    prefService_->setPreference(kOwner, "compliance.notifications.zq.deliveryOption", false, {}, "2");
    ASSERT_TRUE(syncUntil(first_, [&] { return model_->serverZQDeliveryOptionMaxLevel() == 2; }));
    // With this event on beforehand, "PChats" belongs to the sections that come and go with the
    // switch, which makes the order of all five worth checking.
    model_->setEnabledForFeature(true, F2ServiceNotificationsFeatureZQNewPersistentMessage);
    auto table = factory_->zqTableModel();
    show(table);
    EXPECT_EQ(titles(*table), (Strings{"-"}));
    // Run twice, as a section put back in the wrong slot or added a second time might show only
    // when it returns.
    for (int round = 0; round < 2; ++round) {
        flip(rowTitled(*table, "ZQ Alerts"), true);
        EXPECT_EQ(titles(*table), (Strings{"-", "Delivery Options", "Events & Sounds", "PChats", "Senders"})) << round;
        flip(rowTitled(*table, "ZQ Alerts"), false);
        EXPECT_EQ(titles(*table), (Strings{"-"})) << round;
    }
    flip(rowTitled(*table, "ZQ Alerts"), true);
    const auto delivery = table->sectionAtIndex(1);
    // One row for each level up to the maximum of 2.
    ASSERT_EQ(delivery->rowCount(), 2u);
    EXPECT_EQ(textOf(delivery->rowAtIndex(1)), "Sender name and preview text");
    const auto banner = std::dynamic_pointer_cast<F2NotificationBannerCell>(delivery->rowAtIndex(1)->cell());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->bannerText(), std::string("ZQ from ") + F2SettingsServiceNotificationsTableFactory::kSampleSenderName +
                                        "\nThank you for your help earlier");
    select(delivery->rowAtIndex(1));
    EXPECT_EQ(model_->deliveryOptionZQ(), 2);
    EXPECT_EQ(delivery->rowAtIndex(0)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    EXPECT_EQ(delivery->rowAtIndex(1)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    // The PChat event's row still opens and closes its section beside the delivery options.
    select(rowTitled(*table, "New PChat Message"));
    // The event was switched on at the start, so choosing its row now removes "PChats". The
    // delivery section in front of it must not throw off which section is taken out.
    EXPECT_EQ(titles(*table), (Strings{"-", "Delivery Options", "Events & Sounds", "Senders"}));
    picture("zq_delivery");
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, "notifications.zq.deliveryOption", true, prefs_->deviceId());
        return p && p->value == "2";
    }));
}

// Event 2 is edited while events 1 and 4 already have sounds of another theme. Leaving the page
// raises the question whether all should follow; the test answers "No" and then checks that the
// next page is left without being asked again.
TEST_F(NotificationPagesTest, SoundsPageChoosesStoresPlaysAndAsksAboutTheThemeOnce) {
    ASSERT_NO_FATAL_FAILURE(start());
    model_->setEnabledForFeature(true, 1);
    model_->setEnabledForFeature(true, 4);
    for (const std::uint32_t f : {1u, 4u}) {
        // A copy is changed, not the entry from the list of available sounds, so setting a
        // priority here does not alter that entry.
        auto soft = Model::soundsAvailableForFeature(f).value()[1]->copy();
        soft->setSelectedPriority(2);
        model_->setSoundForFeature(soft, f);
    }
    model_->setEnabledForFeature(true, 2);
    auto table = factory_->soundsTableModelForFeature(2);
    auto screen = F2ServiceNotificationSoundTableController::create(context_, table);
    // The sounds page is pushed above a plain table, because the question comes up when the page
    // is popped and a root page cannot be popped.
    navigation_ = platform::ui::NavigationController::create(F2TableViewController::create(context_, F2Table::tableWithTitle(std::string("ZQ"))));
    harness_.show(navigation_);
    navigation_->pushViewController(screen, false);
    harness_.pump();
    EXPECT_EQ(titles(*table), (Strings{"-"}));
    // Switching the sound on selects a first sound and plays it once. The priority and type
    // sections appear along with it.
    flip(table->sectionAtIndex(0)->rowAtIndex(0), true);
    EXPECT_EQ(titles(*table), (Strings{"-", "Sound Priority", "Sound Type"}));
    EXPECT_EQ(model_->soundForFeature(2)->summaryName(), "Classic - Normal");
    EXPECT_EQ(platform::SystemSounds::playedSoundNames().size(), 1u);
    // The same sound again plays the loaded sound again; no second one is made.
    select(rowTitled(*table, "Classic"));
    // Both entries are sound ids. Equal ids show that the loaded sound was reused, and the count
    // of live sounds confirms that no other was created beside it.
    const auto played = platform::SystemSounds::playedSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1], played[0]);
    EXPECT_EQ(platform::SystemSounds::liveSoundIds(), 1u);
    // Changing the priority keeps the sound type and picks another file of it: the stored name now
    // ends in "high".
    select(rowTitled(*table, "High"));
    EXPECT_EQ(model_->soundForFeature(2)->fileName().value_or(""), "zq_message_classic_high.caf");
    picture("sounds");
    // Leaving asks once; "No" leaves the other events on their theme.
    navigation_->popViewController(false);
    harness_.pump();
    harness_.tapAlertButton("No");
    EXPECT_EQ(model_->soundForFeature(1)->themeTag(), 2);
    EXPECT_EQ(model_->soundForFeature(4)->themeTag(), 2);
    // The edited event keeps its own new theme; the answer only concerns the others.
    EXPECT_EQ(model_->soundForFeature(2)->themeTag(), 1);
    // The next page starts from the event's stored sound: its own row is the checked one.
    const auto next = std::dynamic_pointer_cast<F2SoundTable>(factory_->soundsTableModelForFeature(4));
    ASSERT_TRUE(next);
    // The type section is the last one, after the switch and the priority, so it is taken from the
    // end and its title is checked.
    const auto types = next->sectionAtIndex(next->sectionCount() - 1);
    ASSERT_EQ(titleOf(*types), "Sound Type");
    Strings checked;
    // Collects the names of all checked rows. Comparing the whole list shows that the stored sound
    // is checked and that no second row is.
    for (const auto& row : *types) {
        if (row->cell()->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark) checked.push_back(textOf(row));
    }
    EXPECT_EQ(checked, (Strings{model_->soundForFeature(4)->displayName().value_or("?")}));
    auto again = F2ServiceNotificationSoundTableController::create(context_, next);
    navigation_->pushViewController(again, false);
    harness_.pump();
    navigation_->popViewController(false);
    harness_.pump();
    // The harness throws when there is no such button to tap, and that is how the absence of an
    // alert is shown here.
    EXPECT_THROW(harness_.tapAlertButton("No"), std::exception);  // no second question
}

// "Yes" moves every chat event to the chosen sound's theme, each keeping its loudness, and the chat
// page's event rows show the new sounds at once.
TEST_F(NotificationPagesTest, SoundsPageYesAppliesTheNewThemeAndRefreshesTheEventRows) {
    ASSERT_NO_FATAL_FAILURE(start());
    // All four chat events must be on, because the question is about enabled notifications and an
    // event that is off might not be changed.
    model_->setEnableZQNotifications(true);
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) model_->setEnabledForFeature(true, f);
    // Every event on theme 2 with a loudness of its own (the sign-out warning high).
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) {
        // An event without sounds gives an empty list, and nothing is set for it. The common theme
        // check after the loops would then stop the test.
        const auto sounds = Model::soundsAvailableForFeature(f).value_or(std::vector<F2ServiceNotificationsSound::Ptr>{});
        for (const auto& entry : sounds) {
            if (entry->themeTag() != 2) continue;
            auto sound = entry->copy();
            // Event 4 gets priority 8 and the others 2. The different value shows later that
            // changing the theme keeps each event's own priority.
            sound->setSelectedPriority(f == 4 ? 8 : 2);
            model_->setSoundForFeature(sound, f);
            break;
        }
    }
    // Confirms the starting point: all enabled events share theme 2. The same call must give 1 at
    // the end.
    ASSERT_EQ(model_->commonThemeTagForApp(F2ServiceNotificationsAppTypeZQ), 2);
    auto table = factory_->zqTableModel();
    show(table);
    const auto warning = rowTitled(*table, "ZQ Sign Out Warning");
    ASSERT_TRUE(warning);
    // Kept as a copy of the text, since the label itself changes later and the two are compared.
    const std::string before = warning->cell()->detailTextLabel()->text();
    ASSERT_EQ(before, model_->soundForFeature(4)->summaryName());
    const auto request = rowTitled(*table, "New Chat Request");
    const auto soundButton = std::dynamic_pointer_cast<F2BlockButton>(request->cell()->accessoryView());
    ASSERT_TRUE(soundButton);
    harness_.tap(std::static_pointer_cast<platform::ui::View>(soundButton->button()));
    harness_.pump();
    const auto page = std::dynamic_pointer_cast<F2ServiceNotificationSoundTableController>(top());
    ASSERT_TRUE(page);
    select(rowTitled(*page->dataTable(), "Classic"));
    // The sound chosen for event 1. Its summary is compared again after "Yes", which must not
    // alter the event the choice was made for.
    const auto chosen = model_->soundForFeature(1);
    ASSERT_EQ(chosen->themeTag(), 1);
    navigation_->popViewController(false);
    harness_.pump();
    // At this point the question is on the screen and the other events have not been answered for
    // yet. The query matches the whole text, including the app's name.
    EXPECT_TRUE(harness_.find(platform::ui::input::ViewQuery::text(
        "Do you want sounds for all enabled ZQ notifications to have the same sound type?")));
    harness_.tapAlertButton("Yes");
    harness_.pump();
    EXPECT_EQ(model_->commonThemeTagForApp(F2ServiceNotificationsAppTypeZQ), 1);
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) EXPECT_EQ(model_->soundForFeature(f)->themeTag(), 1) << f;
    // The theme went from 2 to 1 while the priority stayed at 8.
    EXPECT_EQ(model_->soundForFeature(4)->selectedPriority(), 8);
    EXPECT_EQ(model_->soundForFeature(1)->summaryName(), chosen->summaryName());
    // The row object was taken before the sounds page opened, so a new text here means the open
    // chat page was refreshed without being built again.
    EXPECT_NE(warning->cell()->detailTextLabel()->text(), before);
    EXPECT_EQ(warning->cell()->detailTextLabel()->text(), model_->soundForFeature(4)->summaryName());
    // The stored value is compared with the model's sound turned into JSON, so theme and priority
    // must both have been saved.
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, "notifications.zq.signoffWarning.sound", true, prefs_->deviceId());
        return p && p->value == Model::JSONFromSound(model_->soundForFeature(4));
    }));
}

// The folder list's bells change the signed-in user's model and save it, as the Message page's
// rows do: a folder into the folders, a category into the categories, each kept apart. Each press
// asks first; "Cancel" changes nothing.
TEST_F(NotificationPagesTest, TheFolderListsBellsChangeTheModel) {
    ASSERT_NO_FATAL_FAILURE(start());
    notification_test::FolderListFixture folders;
    folders.add("T1", "Clients", 0, 1);
    folders.add("C1", "Urgent", 1, 2);
    model_->setSelectedMSGFolders({"INBOX"});
    model_->setSelectedMSGCategories({});
    // The hooks are one object for the whole process. They are filled from this model for the
    // folder list to use and emptied at the end, so the next test does not reach a model that has
    // gone.
    F2MessageListHooks::shared().notificationSettings = messageListNotificationSettings(model_);
    // The bells show on the signed-in user's own folders.
    platform::UserDefaults::standard().set("uuidKey", platform::Value(static_cast<std::int64_t>(notification_test::FolderListFixture::kOwner)));
    // Created after the user id is in the defaults. It is separate from the fixture's own context,
    // which was made before that.
    const auto user = F2UserContext::create({});
    auto screen = F2MessageFolderList2ViewController::controllerWithList(user, folders.list, folders.notifications, nullptr);
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_.show(navigation_);
    // Returns the cell in the first row of a section, which is enough here because each section of
    // interest has a single entry.
    const auto rowCell = [&](std::size_t section) {
        return std::dynamic_pointer_cast<F2MessageFolderListCell>(screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, section)));
    };
    // One full press: tap the bell, compare the question, then answer it. The newest alert is the
    // last in the list. An assertion that fails in here ends only this helper, and the test goes
    // on to its next check.
    const auto press = [&](const std::shared_ptr<F2MessageFolderListCell>& cell, const std::string& question, const std::string& answer) {
        harness_.tap(std::static_pointer_cast<platform::ui::View>(cell->alertButton()));
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back()->message(), question);
        harness_.tapAlertButton(answer);
        harness_.pump();
    };
    // On this screen the categories come before the folders: section 2 holds "Urgent" and section
    // 3 "Clients".
    const auto clients = rowCell(3), urgent = rowCell(2);
    ASSERT_TRUE(clients && urgent);
    ASSERT_FALSE(clients->alertHidden());
    // Nothing but INBOX is selected at first, so the bell is visible but off, and the first
    // question must say "enable".
    EXPECT_FALSE(clients->alertEnabled());
    press(clients, "Do you want to enable push notifications for 'Clients'?", "OK");
    EXPECT_TRUE(clients->alertEnabled());
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX", "T1"}));
    EXPECT_TRUE(model_->selectedMSGCategories().empty());
    // Awaited before the next press, so the save is proven for this change alone and not for a
    // later one.
    ASSERT_TRUE(pref_test::waitFor([&] {
        const auto p = prefService_->preference(kOwner, "notifications.msg.filter.rules", true, prefs_->deviceId());
        return p && p->value.find("T1") != std::string::npos;
    })) << "the bell's change was saved";
    press(urgent, "Do you want to enable push notifications for 'Urgent'?", "OK");
    EXPECT_TRUE(urgent->alertEnabled());
    EXPECT_EQ(model_->selectedMSGCategories(), (std::set<std::string>{"C1"}));
    // Switching a bell off asks "disable"; "Cancel" keeps it, "OK" takes the id out again.
    press(clients, "Do you want to disable push notifications for 'Clients'?", "Cancel");
    EXPECT_TRUE(clients->alertEnabled());
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX", "T1"}));
    press(clients, "Do you want to disable push notifications for 'Clients'?", "OK");
    EXPECT_FALSE(clients->alertEnabled());
    // Only T1 goes. INBOX, which has no part in the press, and the category set both stay.
    EXPECT_EQ(model_->selectedMSGFolders(), (std::set<std::string>{"INBOX"}));
    EXPECT_EQ(model_->selectedMSGCategories(), (std::set<std::string>{"C1"}));
    F2MessageListHooks::shared().notificationSettings = {};
}

TEST_F(NotificationPagesTest, SoundsPageWithoutDeviceSoundsExplains) {
    ASSERT_NO_FATAL_FAILURE(start());
    Application::shared().registerForRemoteNotificationTypes(Application::RemoteNotificationTypeAlert);
    // The table is replaced as a whole: with no sound allowed on the device there is no switch and
    // no list of sounds, only the section that explains.
    auto table = factory_->soundsTableModelForFeature(0);
    EXPECT_EQ(titles(*table), (Strings{"Enable Sounds"}));
}

// Counts how often the senders screen reports that it has applied its lists. One visit must report
// exactly once.
class SenderEar : public F2NotificationManageSendersDelegate {
public:
    void didApplySenders(F2NotificationManageSendersViewController*) override { ++applied; }
    int applied = 0;
};

// The second argument of addSender picks the list: false for allowed, true for blocked. Its result
// tells whether the person was added at once; a move between the lists returns false and happens
// only when the alert is answered with "OK".
TEST_F(NotificationPagesTest, SendersScreenRefusesDuplicatesMovesOnConsentAndWritesOnLeaving) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto screen = F2NotificationManageSendersViewController::initWithUserContext(context_, model_, 0);
    auto ear = std::make_shared<SenderEar>();
    // The test keeps its own pointer to the delegate, both to read the count and to keep it alive
    // for as long as the screen may call it.
    screen->setDelegate(ear);
    navigation_ = platform::ui::NavigationController::create(F2TableViewController::create(context_, F2Table::tableWithTitle(std::string("Message"))));
    harness_.show(navigation_);
    // Pushed above another page, since the lists are written to the model when the screen is left.
    navigation_->pushViewController(screen, false);
    harness_.pump();
    ASSERT_EQ(screen->allowedTokens().size(), 1u);
    const auto anna = KXAMessagePerson::personWithEmail("anna.berg@example.test", "Anna Berg");
    EXPECT_TRUE(screen->addSender(anna, false));
    // Already in the same list: refused with an alert that has nothing to decide.
    EXPECT_FALSE(screen->addSender(anna, false));
    harness_.tapAlertButton("OK");  // "Unable to add contact"
    // Anna is in the allowed list here, so adding her to the blocked one needs consent. After
    // "Cancel" both lists are as before, and the next call asks again.
    EXPECT_FALSE(screen->addSender(anna, true));
    harness_.tapAlertButton("Cancel");
    EXPECT_EQ(screen->blockedTokens().size(), 1u);
    EXPECT_FALSE(screen->addSender(anna, true));
    picture("senders");
    harness_.tapAlertButton("OK");
    // The move adds one to the blocked list, 1 + 1 = 2, and takes her from the allowed list, 2 - 1
    // = 1. She is never in both.
    EXPECT_EQ(screen->blockedTokens().size(), 2u);
    EXPECT_EQ(screen->allowedTokens().size(), 1u);
    navigation_->popViewController(false);
    harness_.pump();
    EXPECT_EQ(ear->applied, 1);
    // Until the pop the model had one blocked sender; the lists on the screen reach it only now.
    EXPECT_EQ(model_->blockedMSGSenders().size(), 2u);
    // Both lists are the compose screen's recipient fields, filled with the model's senders.
    auto again = F2NotificationManageSendersViewController::initWithUserContext(context_, model_, 0);
    navigation_->pushViewController(again, false);
    harness_.pump();
    ASSERT_TRUE(again->allowedInput() && again->blockedInput());
    EXPECT_EQ(again->allowedInput()->tokens().size(), 1u);
    ASSERT_EQ(again->blockedInput()->tokens().size(), 2u);
    // The moved person was added behind the seeded one, and this order survived the way through
    // the model.
    EXPECT_TRUE(again->blockedInput()->tokens()[1]->person()->isEqual(*anna));
    EXPECT_TRUE(again->allowedInput()->textField()->isFirstResponder()) << "the allowed field takes the keyboard";
    // A person picked in a field goes through the same check as one added by the screen.
    again->allowedInput()->addRecipient(anna);
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().back()->title(), "Sender is already blocked");
    harness_.tapAlertButton("OK");
    // The same rule in the other direction: she leaves the blocked list, now 1, and joins the
    // allowed one, now 2.
    EXPECT_EQ(again->allowedTokens().size(), 2u);
    EXPECT_EQ(again->blockedTokens().size(), 1u);
    picture("senders_fields");
    navigation_->popViewController(false);
    harness_.pump();
    EXPECT_EQ(model_->permittedMSGSenders().size(), 2u);
    EXPECT_EQ(model_->blockedMSGSenders().size(), 1u);
    // Chat takes no outside address: the field refuses it.
    auto chat = F2NotificationManageSendersViewController::initWithUserContext(context_, model_, 1);
    navigation_->pushViewController(chat, false);
    harness_.pump();
    // For chat the field leaves the device's own contacts out of its suggestions. The mail screen,
    // checked at the end, does not.
    EXPECT_TRUE(chat->messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(*chat->allowedInput()));
    EXPECT_FALSE(chat->addSender(anna, false));
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().back()->title(), "External Address");
    harness_.tapAlertButton("Close");
    // The refused address was not added, and the chat's list is empty although the mail lists have
    // senders, so the two apps keep separate lists.
    EXPECT_TRUE(chat->allowedTokens().empty());
    EXPECT_FALSE(again->messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(*again->allowedInput()));
}

// The first half checks the badge page for both apps, 0 for MSG and 1 for ZQ. The second asks the
// settings item for its screen with and without push permission; the item decides each time it
// creates one.
TEST_F(NotificationPagesTest, InAppBadgesAndTheSwitchedOffPage) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const unsigned app : {0u, 1u}) {
        auto badges = F2NotificationInAppBadgeTableFactory::initWithNotificationsModel(model_, app);
        auto table = badges->createTable();
        EXPECT_EQ(titles(*table), (Strings{"Badge Count", "Item preview in Notification Bar"}));
        EXPECT_EQ(textOf(table->sectionAtIndex(0)->rowAtIndex(0)),
                  std::string("Display badges for new activity since last visit to ") + (app == 0 ? "MSG" : "ZQ"));
        // With nothing stored yet, the first choice is the checked one.
        EXPECT_EQ(table->sectionAtIndex(1)->rowAtIndex(0)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
        select(table->sectionAtIndex(1)->rowAtIndex(2));
        select(table->sectionAtIndex(0)->rowAtIndex(1));
        // The third preview row stands for 15 items, so this value is not the row's index. The
        // duration below is: row 1 stores 1.
        EXPECT_EQ(model_->valueForKey(badges->numberOfRecentItemsKey()), 15u);
        EXPECT_EQ(model_->valueForKey(badges->badgeCountDurationKey()), 1u);
        EXPECT_EQ(table->sectionAtIndex(1)->rowAtIndex(0)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
        EXPECT_EQ(table->sectionAtIndex(0)->rowAtIndex(1)->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
        // One picture is enough, as the two pages differ only in the app they name.
        if (app == 0) {
            show(table);
            picture("in_app_badges");
        }
    }
    // The literal key shows that the app's name is part of it, which keeps the two apps' settings
    // apart.
    EXPECT_EQ(model_->valueForKey("inAppBadgeNumberOfRecentItemsMSG"), 15u);
    auto cell = F2NotificationInAppBadgeTableCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "inAppBadgeCell", 130);
    // The note starts 10 points to the right of the image's edge, wherever the image is placed.
    EXPECT_EQ(cell->noteLabel()->frame().origin.x, cell->badgeImage()->frame().origin.x + cell->badgeImage()->frame().size.width + 10);

    // The device takes no pushes: the item shows the page that says how to allow them.
    Application::shared().registerForRemoteNotificationTypes(0);
    // The item gets only the context, so the model has to be placed there before a screen is asked
    // for.
    context_->setNotificationSettingsModel(model_);
    auto item = F2SettingsServiceNotificationsItem::initWithUserContext(context_);
    EXPECT_EQ(item->name(), "Notifications");
    auto screen = std::dynamic_pointer_cast<F2TableViewController>(item->createSettingsViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(titles(*screen->dataTable()), (Strings{"Enable Notifications"}));
    navigation_ = platform::ui::NavigationController::create(screen);
    harness_.show(navigation_);
    picture("switched_off");
    Application::shared().registerForRemoteNotificationTypes(Application::RemoteNotificationTypeAlert);
    // The first screen is not changed by the new permission. A new one has to be created, and that
    // one shows the normal root page.
    screen = std::dynamic_pointer_cast<F2TableViewController>(item->createSettingsViewController());
    EXPECT_EQ(titles(*screen->dataTable()).back(), "Alert Types");
}

// Stands outside the fixture, so it sets the pad theme and clears it again itself. The model gets
// no preference manager, which is enough for building and showing the root page.
TEST(NotificationPad, RootPageOnThePad) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::pad()};
    KXTheme::setTheme(F2ThemePad::create());
    F2SettingsServiceNotificationsTableFactory::install();
    auto context = F2UserContext::create({});
    auto model = Model::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, context);
    auto table = model->tableFactory()->rootTableModel();
    EXPECT_EQ(titles(*table), (Strings{"Alert Style", "-", "Alert Types"}));
    auto navigation = platform::ui::NavigationController::create(F2TableViewController::create(context, table, 1));
    harness.show(navigation);
    // The page's text names the iPad, so the wording depends on the idiom.
    const auto text = harness.find(platform::ui::input::ViewQuery::text(
        "Alert styles (Banner or Pop-up Alert) may be selected in iPad Settings->Notification Center"));
    EXPECT_TRUE(text);
    harness.savePng("notifications_root_pad");
    navigation.reset();
    KXTheme::setTheme(nullptr);
}

// On the pad the allowed field wraps its many tokens onto more rows; the blocked list moves down
// below it, and the scroll area grows to hold both.
TEST(NotificationPad, TheSendersFieldsGrowAndTheBlockedListFollows) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::pad()};
    KXTheme::setTheme(F2ThemePad::create());
    auto context = F2UserContext::create({});
    auto model = Model::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, context);
    // Twelve tokens are too many for one row even at the pad's width. They are put into the model
    // before the screen is created, because the screen fills its fields from there.
    for (int i = 0; i < 12; ++i)
        model->permittedMSGSenders().push_back(
            KXAMessagePerson::personWithEmail("sender" + std::to_string(i) + "@example.test", "Sender Number " + std::to_string(i)));
    model->blockedMSGSenders().push_back(KXAMessagePerson::personWithEmail("offers@promo.example", "Offers"));
    auto screen = F2NotificationManageSendersViewController::initWithUserContext(context, model, 0);
    auto navigation = platform::ui::NavigationController::create(screen);
    harness.show(navigation);
    harness.pump();
    ASSERT_EQ(screen->allowedInput()->tokens().size(), 12u);
    ASSERT_EQ(screen->blockedInput()->tokens().size(), 1u);
    // Two levels up from the field is the scroll view; the cast further down fails if the view
    // hierarchy changes.
    const auto scroll = screen->allowedInput()->superview()->superview();
    // The two fields' frames are converted into the scroll view's coordinates, because only in a
    // common system do their edges compare.
    const auto allowed = screen->allowedInput()->convertRect(screen->allowedInput()->bounds(), scroll.get());
    const auto blocked = screen->blockedInput()->convertRect(screen->blockedInput()->bounds(), scroll.get());
    // More than the minimum height means that the tokens took more than one row.
    EXPECT_GT(screen->allowedInput()->frame().height(), F2MessageInputField::kMinimumHeight) << "twelve senders wrap";
    EXPECT_GE(blocked.minY(), allowed.maxY()) << "the blocked list sits below the grown allowed list";
    const auto scrollView = std::dynamic_pointer_cast<platform::ui::ScrollView>(scroll);
    ASSERT_TRUE(scrollView);
    // The content has to reach at least the bottom of the blocked field, or its end could not be
    // scrolled into view.
    EXPECT_GE(scrollView->contentSize().height, blocked.maxY());
    // The allowed field has the focus: the scroll area ends where the keyboard begins, and takes
    // the whole screen again once the keyboard is gone.
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    // The keyboard's frame is not given in this view's coordinates and has to be converted. It is
    // computed at each call, so it follows the keyboard's present frame.
    const auto keyboardTop = [&] { return screen->view()->convertRectFrom(platform::ui::Keyboard::frame(), nullptr).y(); };
    EXPECT_DOUBLE_EQ(scrollView->frame().maxY(), keyboardTop());
    EXPECT_LT(scrollView->frame().maxY(), screen->view()->bounds().maxY());
    harness.savePng("notifications_senders_pad");
    platform::ui::Keyboard::hide();
    harness.pump();
    EXPECT_GE(scrollView->frame().maxY(), screen->view()->bounds().maxY());
    navigation.reset();
    KXTheme::setTheme(nullptr);
}

// Covers the banner view's redraws, its snapshot images and the layout of its two labels, then the
// cell that shows a banner as an image.
TEST(NotificationBanner, HighlightSnapshotsAndLayout) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    auto banner = F2NotificationBannerView::initWithFrame({0, 0, 235, 35}, "MSG from Robin Ashcombe");
    for (const auto& [label, size] : {std::pair{banner->mainTextLabel(), 10.0}, {banner->timestampLabel(), 9.0}}) {
        EXPECT_EQ(label->font().faceName, "AvenirLT-Heavy") << label->text();
        EXPECT_DOUBLE_EQ(label->font().size, size) << label->text();
    }
    // Setting the value the banner already has must not ask for another redraw.
    const int redraws = banner->redrawRequests();
    banner->setHighlighted(false);
    EXPECT_EQ(banner->redrawRequests(), redraws);
    // The highlighted picture is taken while the banner is not highlighted, and the plain one
    // while it is. Both must leave the banner's own state as it was.
    EXPECT_TRUE(banner->imageOfHighlightedBanner());
    EXPECT_FALSE(banner->highlighted());
    banner->setHighlighted(true);
    EXPECT_TRUE(banner->imageOfBanner());
    EXPECT_TRUE(banner->highlighted());
    banner->layoutIfNeeded();
    EXPECT_LE(banner->timestampLabel()->frame().size.width, 50);
    {
        // A time text wider than 50 points is cut to 50; its left edge stays where the whole text
        // would begin, and the main text still stops short of it.
        auto wide = F2NotificationBannerView::initWithFrame({0, 0, 235, 35}, "MSG from Ann");
        // The time label is changed directly, behind the banner's back, so the layout has to be
        // requested by hand below.
        const auto time = wide->timestampLabel();
        time->setText("12:45:30 in the afternoon");
        time->sizeToFit();
        // The width of the whole text, noted before the layout cuts it.
        const double full = time->frame().size.width;
        ASSERT_GT(full, 50);
        wide->setNeedsLayout();
        wide->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(time->frame().size.width, 50);
        // The banner is 235 wide and keeps 10 free at the right, so a time text ends at 225. One
        // that is 120 wide would start at 105; cut to 50 it still starts there and ends at 155.
        EXPECT_DOUBLE_EQ(time->frame().minX(), 225 - full);
        EXPECT_LE(wide->mainTextLabel()->frame().maxX(), time->frame().minX());
    }
    // The sender's name stops short of the time rather than running under it.
    EXPECT_LE(banner->mainTextLabel()->frame().maxX() + F2NotificationBannerView::kTextToTimeGap,
              banner->timestampLabel()->frame().minX() + 0.01);
    banner->setHighlighted(false);
    // An empty list means no label in the banner has its text cut off. The same check is repeated
    // for the text with two lines.
    EXPECT_EQ(testing_support::CutLabelFinder::find(*banner), std::vector<std::string>{});
    banner->setBannerText("MSG from Robin Ashcombe\nThank you for your help earlier");
    banner->layoutIfNeeded();
    // Two lines must fit into the banner's height of 35.
    EXPECT_LE(banner->mainTextLabel()->frame().height(), banner->bounds().height());
    EXPECT_EQ(testing_support::CutLabelFinder::find(*banner), std::vector<std::string>{});
    harness.savePng("notifications_banner_two_lines", *banner);
    auto cell = F2NotificationBannerCell::initWithType(7, {});
    EXPECT_EQ(cell->bannerText(), "");
    // The cell shows a picture of the banner, not the banner itself. A new text must therefore
    // produce a new picture, for the normal and for the highlighted state.
    const auto before = cell->bannerImage()->image();
    cell->setBannerText("ZQ from Robin Ashcombe");
    EXPECT_NE(cell->bannerImage()->image(), before);
    EXPECT_TRUE(cell->bannerImage()->highlightedImage());
    // Type 1 comes with a text of its own, while type 7 above has none and starts empty.
    EXPECT_EQ(F2NotificationBannerCell::initWithType(1, {})->bannerText(), "You have 10 new messages");
}

// The lines a label draws.
std::vector<std::string> bannerShownLines(const platform::ui::Label& label) {
    // Lays the text out again with the label's own width, line limit and height, so the result
    // follows what the label can show. Call it only after the label has been laid out. The half
    // point of extra height keeps a last line that just fits from being dropped through rounding.
    auto layout = label.makeTextLayout(label.bounds().width());
    layout.setMaxLines(label.numberOfLines());
    layout.setMaxHeight(label.bounds().height() + 0.5);
    std::vector<std::string> lines;
    for (const auto& line : layout.lines()) lines.push_back(line.displayText);
    return lines;
}

// The banner previews as the delivery rows show them, on both idioms: at most two lines, the
// text's line breaks kept (a line shows one paragraph's text), the last line shown ending with
// "…" when text is hidden.
void bannerPreviewsKeepTheirLineBreaks(bool pad) {
    // The harness comes first, as it sets the idiom under which the theme and the cells are then
    // made.
    testing_support::ScreenHarness harness{pad ? testing_support::ScreenHarness::Options::pad()
                                               : testing_support::ScreenHarness::Options::phone()};
    // The cast gives both branches of the conditional the same pointer type.
    KXTheme::setTheme(pad ? std::shared_ptr<F2Theme>(F2ThemePad::create()) : F2Theme::create());
    // The ellipsis as its three UTF-8 bytes. The sizes below are counted in bytes, so three are
    // cut off, not one.
    const std::string ellipsis = "\xE2\x80\xA6";
    // hidesText tells whether part of the text does not fit into two lines. It may be the end of a
    // long line or a whole third paragraph.
    const struct {
        const char* text;
        bool hidesText;
    } cases[] = {
        {"MSG from Robin Ashcombe", false},
        {"MSG from Robin Ashcombe\nThank you for your help earlier", true},
        {"MSG from Ann\nThank you for your help earlier today", true},
        {"ZQ from Robin Ashcombe\nAre we still on?\nThe desk moved lunch", true},
        {"MSG from Robin Ashcombe of the Northern Credit Desk\nThank you", true},
    };
    auto table = F2Table::tableWithTitle(std::string("Delivery Options"));
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::string("Delivery Options")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto cell = F2NotificationBannerCell::initWithType(2, {});
        // The cell gets a real size before the layout, because the width decides where the lines
        // break. The table row below uses the same height of 80.
        cell->setFrame({0, 0, 320, 80});
        cell->textLabel()->setText("Sender name and subject text");
        cell->setBannerText(c.text);
        section->addRow(F2TableRow::rowWithCell(cell, 80));
        auto& banner = *cell->banner();
        banner.layoutIfNeeded();
        const auto lines = bannerShownLines(*banner.mainTextLabel());
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), 2u);
        std::vector<std::string> paragraphs;
        // Splits the text at its line breaks. The last piece has no break after it: find gives
        // npos, substr then takes the rest, and the loop ends after storing it.
        for (std::string rest = c.text;;) {
            const auto end = rest.find('\n');
            paragraphs.push_back(rest.substr(0, end));
            if (end == std::string::npos) break;
            rest = rest.substr(end + 1);
        }
        // Each line is a piece of a paragraph, in order, and never of two.
        std::size_t paragraph = 0;
        // The paragraph index only moves forward. A line that joins two paragraphs is found in
        // neither, so the search runs past the end and the check fails; a line out of order fails
        // in the same way.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            // The size is compared first, since for a shorter line the subtraction would wrap
            // around to a huge position.
            const bool marked = line.size() >= ellipsis.size() && line.compare(line.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
            if (marked) line.resize(line.size() - ellipsis.size());
            // The mark must be on the last line when text is hidden and nowhere else. For the text
            // with three paragraphs, the first line is unmarked and the second one is marked,
            // because the third paragraph is not shown.
            EXPECT_EQ(marked, i + 1 == lines.size() && c.hidesText) << lines[i];
            while (paragraph < paragraphs.size() && paragraphs[paragraph].find(line) == std::string::npos) ++paragraph;
            EXPECT_LT(paragraph, paragraphs.size()) << "\"" << lines[i] << "\" is of no one paragraph";
        }
        // The first line must begin with the text's first three characters, such as "MSG", so the
        // preview cannot start further down.
        EXPECT_EQ(lines[0].rfind(paragraphs[0].substr(0, 3), 0), 0u) << lines[0];
    }
    // All cases are shown together in one table, so a single picture holds every preview.
    auto navigation = platform::ui::NavigationController::create(F2TableViewController::create(F2UserContext::create({}), table, 1));
    harness.show(navigation);
    harness.savePng(pad ? "notifications_banner_paragraphs_pad" : "notifications_banner_paragraphs_phone");
    navigation.reset();
    KXTheme::setTheme(nullptr);
}

TEST(NotificationBanner, TwoLinePreviewsKeepTheTextsLineBreaksOnThePhone) { bannerPreviewsKeepTheirLineBreaks(false); }
TEST(NotificationBanner, TwoLinePreviewsKeepTheTextsLineBreaksOnThePad) { bannerPreviewsKeepTheirLineBreaks(true); }

}  // namespace


namespace {

// Composes the hooks as a shell would and follows the model through them: into the user's context,
// out through the settings interface, to the chat's settings rows, and to the mail lists.
TEST(NotificationComposition, TheModelAndTheSettingsScreensEntryPoints) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    KXTheme::setTheme(F2Theme::create());
    F2UserContextHooks hooks;
    installChatComposition(hooks);  // the chat first, as the shell composes them
    installNotificationSettingsComposition(hooks);
    // All four hooks are called or relied on below, and an empty one would throw when called.
    ASSERT_TRUE(hooks.makeNotificationSettingsModel && hooks.registerNotificationsSettingsItem && hooks.setupZQ && hooks.tearDownZQ);
    // The gateway's transaction manager, which the chat core takes for its requests.
    const auto transport = TarvoTransport::create(nullptr, false);
    // Drops whatever factory is set, so that the instance created next comes from a fresh one.
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    // Has to exist before setupZQ runs, and uses the same transport as the context.
    TransactionManagerFactory::getFactory()->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
    auto context = F2UserContext::create({.transport = transport});
    // The hook returns nothing; it puts the model into the context, where the next check finds it.
    hooks.makeNotificationSettingsModel(*context);
    ASSERT_TRUE(context->notificationSettingsModel());
    EXPECT_TRUE(context->notificationSettingsModel()->tableFactory());
    const auto entry = context->interfaceManager()->providerForInterface<F2NotificationSettingsInterface>();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->serverNotificationsEnabledForApp(1));
    // The interface takes the app as a number, 0 for mail and 1 for chat, as the titles show.
    EXPECT_EQ(entry->notificationTableForApp(0)->title().value_or(""), "Message");
    EXPECT_EQ(entry->notificationTableForApp(1)->title().value_or(""), "ZQ");
    EXPECT_EQ(entry->inAppBadgeTableForApp(1)->title().value_or(""), "In-App Badges");
    EXPECT_EQ(entry->inAppBadgeCell(130)->reuseIdentifier(), "inAppBadgeCell");
    // The chat settings screen's rows reach the pages through the interface.
    F2ZQSettingsDelegate chatSettings(context);
    EXPECT_TRUE(chatSettings.shouldShowPushNotificationSettings());
    const auto& makers = chatSettings.settingsSelectors().cellMakers;
    ASSERT_EQ(makers.count(F2ZQSettingsDelegate::kInAppBadgesCell), 1u);
    // The chat's sign-in tracker reaches the model with the chat and leaves it with the chat.
    hooks.setupZQ(*context);
    ASSERT_TRUE(context->zqSignInTracker());
    // The model and the context must hold the same tracker object. A second tracker in the model
    // would follow some other sign-in.
    EXPECT_EQ(context->notificationSettingsModel()->zqTracker(), context->zqSignInTracker());
    hooks.tearDownZQ(*context);
    EXPECT_FALSE(context->notificationSettingsModel()->zqTracker());
    // The mail lists' view of the model, filled for the folder list's bells.
    context->notificationSettingsModel()->setSelectedMSGFolders({"T1"});
    // A reference to the shared hooks and not a copy, so the calls after the context is gone go
    // through the same functions.
    const auto& lists = F2MessageListHooks::shared().notificationSettings;
    ASSERT_TRUE(lists.available());
    EXPECT_EQ(lists.selectedMSGFolders(), std::vector<std::string>{"T1"});
    EXPECT_TRUE(lists.serverMSGNotificationsEnabled());
    context.reset();
    // The functions stay callable and answer false. They must neither keep the model alive nor use
    // it once it has been destroyed.
    EXPECT_FALSE(lists.serverMSGNotificationsEnabled());  // the model went with the user
    F2MessageListHooks::shared().notificationSettings = {};
    // Replaces the factory that holds an instance on this test's transport with a new one, so
    // later tests do not pick up that instance.
    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    KXTheme::setTheme(nullptr);
}

}  // namespace

namespace {

// The same two rows as on the pad, here on the phone with a platform navigation controller. The
// rows are chosen by calling the screen's didSelect, so nothing has to be scrolled into view
// before it.
TEST(NotificationComposition, TheChatSettingsScreenOpensTheBadgeAndPushPages) {
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    KXTheme::setTheme(F2Theme::create());
    F2UserContextHooks hooks;
    // Only the notification part is composed; the chat app is created directly.
    installNotificationSettingsComposition(hooks);
    auto context = F2UserContext::create({});
    hooks.makeNotificationSettingsModel(*context);
    auto app = F2ZQApp::initWithUserContext(context);
    auto screen = std::make_shared<F2SettingsViewController>(context);
    // The rows' cells and actions come from the app's settings delegate, so it is set before the
    // layout is built.
    screen->setDelegate(app->settingsDelegate());
    screen->build("F2ZQSettingsLayout", platform::Bundle::main());
    auto navigation = platform::ui::NavigationController::create(screen);
    harness.show(navigation);
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    // The notification rows are in the last section, found from the section count so that sections
    // added before it do not matter. Row 0 is the badge row, row 1 the push row.
    const std::size_t notifications = screen->numberOfSections(*table) - 1;
    const auto badges = screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, notifications));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NotificationInAppBadgeTableCell>(badges));
    screen->didSelect(*table, platform::ui::IndexPath::forRow(0, notifications));
    harness.pump();
    auto top = std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->dataTable()->title().value_or(""), "In-App Badges");
    // Back to the settings screen, so that the second page opens from there and not on top of the
    // first.
    navigation->popViewController(false);
    harness.pump();
    screen->didSelect(*table, platform::ui::IndexPath::forRow(1, notifications));
    harness.pump();
    top = std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController());
    ASSERT_TRUE(top);
    EXPECT_EQ(titles(*top->dataTable()).front(), "-");  // the chat page's master switch
    navigation->popViewController(false);
    harness.pump();
    // Brings the notification rows into the visible part, as they sit at the end of the layout and
    // the picture is meant to show them.
    table->scrollToRow(platform::ui::IndexPath::forRow(1, notifications), platform::ui::TableViewScrollPosition::Bottom, false);
    harness.pump();
    harness.savePng("notifications_chat_settings");
    // Screens go first, then the app and the user context, and only then the shared hooks and the
    // theme they may still use.
    navigation.reset();
    app.reset();
    context.reset();
    F2MessageListHooks::shared().notificationSettings = {};
    KXTheme::setTheme(nullptr);
}

}  // namespace

#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

namespace {

// On the pad the chat settings screen sits on the detail side of the chat's app stack, with no
// navigation controller of the platform's: its badge and push rows open their pages on that same
// side, below it, and the menu stays beside them.
TEST(NotificationComposition, TheChatSettingsRowsOpenTheirPagesBesideTheMenuOnThePad) {
    // Here the rows are really tapped, and each opened page is checked for its place in the split
    // view as well as for its content.
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::pad()};
    KXTheme::setTheme(F2ThemePad::create());
    F2UserContextHooks hooks;
    installNotificationSettingsComposition(hooks);
    auto context = F2UserContext::create({});
    hooks.makeNotificationSettingsModel(*context);
    auto app = F2ZQApp::initWithUserContext(context);
    const auto delegate = app->settingsDelegate();
    EXPECT_EQ(delegate->userContext(), context);
    EXPECT_TRUE(delegate->model());
    EXPECT_FALSE(delegate->notificationsTableFactory());  // made when the badge row is first chosen
    // The menu goes to the master side and the settings screen to the detail side, each as the
    // root of its own stack.
    auto split = F2AppStackControllerSplit::create(app, context);
    const auto menu = std::make_shared<F2ViewController>(context);
    split->setViewController(menu, F2AppStackContextMaster, false);
    auto screen = std::make_shared<F2SettingsViewController>(context);
    screen->setDelegate(delegate);
    screen->build("F2ZQSettingsLayout", platform::Bundle::main());
    split->setViewController(screen, F2AppStackContextDetail, false);
    harness.show(split);
    harness.pump();
    // A precondition of the whole test: with no platform navigation controller, a row can open its
    // page only through the app stack.
    ASSERT_FALSE(screen->navigationController());
    const auto detail = split->detailNavigationController();
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    // As on the phone, the notification rows are the last section of the layout.
    const std::size_t notifications = screen->numberOfSections(*table) - 1;
    const struct {
        std::size_t row;
        const char* title;
    } rows[] = {{0, "In-App Badges"}, {1, "Push Notifications"}, {0, "In-App Badges"}};
    // Lives outside the loop so that the third round, which opens the badge page again, can be
    // compared with the first.
    std::shared_ptr<F2NotificationInAppBadgeTableFactory> factory;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        const auto path = platform::ui::IndexPath::forRow(r.row, notifications);
        // A tap goes to a place on the screen, so the row has to be visible and the table settled
        // before it.
        table->scrollToRow(path, platform::ui::TableViewScrollPosition::Bottom, false);
        harness.pump();
        const auto cell = table->cellForRow(path);
        ASSERT_TRUE(cell);
        if (r.row == 0) {
            // The badge row as high as its row says.
            ASSERT_TRUE(std::dynamic_pointer_cast<F2NotificationInAppBadgeTableCell>(cell));
            // A height of 0 stands in when the screen gives none, which makes the comparison fail
            // for a visible cell.
            EXPECT_EQ(cell->frame().height(), screen->heightForRow(*table, path).value_or(0));
            // Reloaded, the row takes its kept cell back.
            table->reloadData();
            harness.pump();
            // The same cell object must return after the reload, not an equal one made anew.
            EXPECT_EQ(table->cellForRow(path), cell);
        }
        harness.tap(cell);
        harness.pump();
        // The settings screen and the one page above it. Any other count means that the page went
        // elsewhere or was opened twice.
        ASSERT_EQ(detail->viewControllers().size(), 2u);
        const auto page = std::dynamic_pointer_cast<F2TableViewController>(detail->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->dataTable()->title().value_or(""), r.title);
        // The menu must still be the top of the master side, so the page did not replace it.
        EXPECT_EQ(split->masterNavigationController()->topViewController(), menu);
        // Three answers have to agree for the menu to stay visible: the two flags on the page's
        // stack item and the split view's own decision about that item.
        const auto item = F2ViewControllerAppStack::stackItem(page);
        EXPECT_FALSE(item->hidesMasterView());
        EXPECT_FALSE(item->hidesMasterViewWhenNotRoot());
        EXPECT_FALSE(split->shouldHideMasterForStackItem(item));
        if (r.row == 0) {
            // Chosen again, the badge page comes from the same factory.
            if (!factory) factory = delegate->notificationsTableFactory();
            ASSERT_TRUE(factory);
            EXPECT_EQ(delegate->notificationsTableFactory(), factory);
        }
        // Removes the page so the next round again starts with only the settings screen; otherwise
        // the count of two would no longer hold.
        split->popViewControllerAnimated(false, F2AppStackContextDetail);
        harness.pump();
        ASSERT_EQ(detail->topViewController(), screen);
    }
    // The split view holds the screens and was created with the app, so it goes before the app and
    // the context. The shared hooks and theme are cleared last.
    split.reset();
    app.reset();
    context.reset();
    F2MessageListHooks::shared().notificationSettings = {};
    KXTheme::setTheme(nullptr);
}

}  // namespace
