// The File app against the demo file store: the command, the root screen's two lists on the phone
// and the pad, the folder list in its modes, and an upload from a file handed over by another
// application through to the toast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Finger.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/files/F2FileDocumentAdapter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/files/F2FileFileAdapter.h"
#include "src/files/F2FileFolderAdapter.h"
#include "src/files/ui/App/F2FileApp.h"
#include "src/files/ui/App/F2FileCommandParser.h"
#include "src/files/ui/App/F2FileSegue.h"
#include "src/files/ui/ViewControllers/F2FileAppDocumentViewController.h"
#include "src/files/ui/ViewControllers/F2FileDocumentViewerSupport.h"
#include "src/files/ui/ViewControllers/F2FileListViewController.h"
#include "src/files/ui/ViewControllers/F2FileManagerCloudTableHandler.h"
#include "src/files/ui/ViewControllers/F2FileManagerOfflineTableHandler.h"
#include "src/files/ui/ViewControllers/F2FileManagerViewController.h"
#include "src/files/ui/ViewControllers/F2FileToastNotificationPhone.h"
#include "src/files/ui/ViewControllers/Views/F2FileDocumentIconView.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerCell.h"
#include "src/files/F2FileManager.h"
#include "src/files/ui/Utils/F2FileUploader.h"
#include "src/files/ui/ViewControllers/F2FileToastNotification.h"
#include "src/files/ui/ViewControllers/F2FileUploaderDelegate.h"
#include "src/shell/User/F2FileURLHandler.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "platform/ui/Button.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "platform/ui/TextField.h"
#include "src/files/ui/Dialogs/F2FileUpdateDialogs.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2Table/F2ItemSelectionViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/BarButtonItem.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/files/FileServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace ui = platform::ui;

TEST(FileCommandParserTest, FileAloneOrWithAnIdIsTheFileAppsCommand) {
    struct Case {
        const char* text;
        bool parsed;
    };
    // The command is the bare word or the word with /ID and exactly one value. A value without
    // /ID, /ID without a value, a second value and a longer word are all refused.
    const std::vector<Case> cases = {{"FILE", true}, {"FILE /ID 123", true}, {"FILE 123", false}, {"FILE /ID", false},
                                     {"FILE /ID 1 2", false}, {"FILES", false}, {"FILE X Y", false}};
    // The parser is made with a null first argument and an empty second one. Neither recognising a
    // command nor making its segue needs them here.
    F2FileCommandParser parser(nullptr, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto command = F2Command::commandWithString(c.text);
        ASSERT_TRUE(command);
        EXPECT_EQ(parser.canParseCommand(*command), c.parsed);
        // The two answers must agree: a command that is refused also gives a null segue.
        EXPECT_EQ(parser.segueForCommand(command) != nullptr, c.parsed);
    }
}

// A signed-in user with the demo file store, the document downloader and the File app, on the
// phone or the pad.
class FileAppScenario : public dataservices_test::TransactionLayerScenario, public ::testing::WithParamInterface<bool> {
protected:
    // The owner number that the file store, the key store and the research manager share. It has
    // to be the same in all three for them to speak of one user.
    static constexpr std::int64_t kOwner = 4242;
    // The test parameter: true stands for the pad, false for the phone.
    bool pad() const { return GetParam(); }

    // Builds from the outside in: the harness, the gateway with its services, the login, the key
    // store, the research manager, the user context and last the app. An assertion that fails here
    // leaves the later fields null, which is why the tear-down tests some of them.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        harness_->checkLabelLayout();
        TransactionLayerScenario::SetUp();
        documents_ = testgateway::DocumentServer::create();
        documents_->start();
        documents_->installSessionService(*gateway_);
        // The document server writes its CA file here, and the research manager gets the same path
        // further down. The file has to be written before anything is downloaded.
        const std::string caFile = (dir_.path() / "documents-ca.pem").string();
        documents_->writeCaFile(caFile);
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        // The file services take the mail services, which in turn take the queues, so the three
        // are installed in this order. The clock stands still.
        files_ = testgateway::FileServices::install(*gateway_, *mail_, {.uuids = {{kUser, kOwner}}, .now = [] { return 1800000000; }});
        files_->setDocumentServer(documents_);
        ASSERT_TRUE(login());
        keyStore_ = Tarvo::Key::Store::create(kOwner);
        // The key store is unlocked before the research manager receives it.
        ASSERT_TRUE(keyStore_->unlock());
        research_ = KXAResearchManager::create(kOwner, transport_, keyStore_, {.documentBaseUrl = {}, .caFile = caFile});
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
        // This context has no upload service. Tests that need one build a context of their own,
        // and the toolbars and swipe buttons differ between the two.
        context_ = F2UserContext::create({.transport = transport_, .userServices = services});
        context_->startServices();
        app_ = std::make_shared<F2FileApp>(context_);
        context_->appRegistry()->registerApp(app_);
        app_->setup();
        // The stack is read after setup() has run on the registered app.
        stack_ = app_->appStack();
    }
    // Takes things down in roughly the reverse order: alerts, window, stack and app go while the
    // services they use still exist, then the context, the research manager and the servers. The
    // harness, made first, goes last.
    void TearDown() override {
        ui::AlertView::cancelAll();
        window_.reset();
        stack_.reset();
        app_.reset();
        if (context_) context_->stopServices();
        context_.reset();
        research_.reset();
        if (documents_) documents_->stop();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }

    // Gives the segue what it needs to run and then runs it: perform() returns a callable, which
    // is called with the segue itself. The assertion leaves only this helper, so the calling test
    // goes on after a null segue.
    void perform(const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        // Without animation, as the tests read the stack right after this call.
        segue->setAnimated(false);
        segue->perform()(*segue);
    }
    // The pad's stack is a split view and the phone's a navigation controller, and each is shown
    // through a different controller. With a stack of another kind no window is made.
    void showStack() {
        if (auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_)) window_ = harness_->show(split->stackSplitViewController());
        else if (auto phone = std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_)) window_ = harness_->show(phone->navigationController());
    }
    // Context 0 holds the root on both idioms. The result is null when another kind of screen sits
    // there.
    std::shared_ptr<F2FileManagerViewController> root() const {
        return std::dynamic_pointer_cast<F2FileManagerViewController>(stack_->rootViewControllerForContext(0));
    }
    // The suffix keeps the pictures of the two runs apart, as each test runs once per idiom.
    // Pumping first brings the screen up to date.
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }
    // Both conditions count. A cached listing sets the folder at once while the live request is
    // still running, so the folder alone would come too early, and the indicator alone could be
    // still before the first request.
    bool listed(const F2FileManagerViewController& screen) {
        return harness_->runUntil([&] {
            const auto& handler = screen.cloudTableHandler();
            return handler && handler->folderAdapter() && !screen.statusActivityIndicator()->isAnimating();
        });
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::DocumentServer> documents_;
    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<testgateway::FileServices> files_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> research_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2FileApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    // Holds the shown window for as long as the test runs; showStack() only fills it.
    std::shared_ptr<ui::Window> window_;
};

// Goes through both halves of the root screen: the store's folders first, then the device's
// groups.
TEST_P(FileAppScenario, TheRootShowsTheStoresFoldersAndTheDevicesGroups) {
    EXPECT_EQ(app_->name(), "File");
    EXPECT_EQ(app_->userDescription(), "File");
    EXPECT_EQ(app_->menuIconName(), "downloads");
    EXPECT_EQ(std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_) != nullptr, pad());
    perform(app_->launchSegue());
    const auto screen = root();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "File");
    showStack();
    ASSERT_TRUE(listed(*screen));
    const auto table = screen->cloudTableView();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->isHidden());
    EXPECT_TRUE(screen->cloudLoadErrorLabel()->isHidden());
    const auto& folders = screen->cloudTableHandler()->folderAdapter();
    // Makes sure that front() below has something to return.
    ASSERT_GE(folders->folderCount(), 4u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < folders->folderCount(); ++i) names.push_back(folders->folderAtIndex(i)->name().value_or(""));
    EXPECT_EQ(names.front(), "Shared");
    EXPECT_NE(std::find(names.begin(), names.end(), "My Files"), names.end());
    EXPECT_EQ(table->numberOfRows(0), folders->folderCount());
    // Section 0 holds the folders and section 1 the uploads. None is registered, so the second is
    // empty.
    EXPECT_EQ(table->numberOfRows(1), 0u);
    savePng("file-root-cloud");

    // "Device", touched as a person does: the three groups, and no upload in the toolbar; the
    // control ignores the segment already selected.
    harness_->tap("Device");
    harness_->pump();
    EXPECT_EQ(screen->currentMode(), F2FileManagerViewController::F2FileManagerModeOffline);
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Upload")));
    const auto offline = screen->offlineTableView();
    // The store's table is hidden some time after the mode has changed, so this waits for it.
    ASSERT_TRUE(harness_->runUntil([&] { return screen->cloudTableView()->isHidden(); }));
    ASSERT_EQ(offline->numberOfRows(0), 3u);
    std::vector<std::string> groups;
    for (std::size_t row = 0; row < 3; ++row) groups.push_back(offline->cellForRow(ui::IndexPath::forRow(row, 0))->textLabel()->text());
    EXPECT_EQ(groups, (std::vector<std::string>{"File Manager", "News and Research", "Message Attachments"}));
    // Sections 1 and 2 have no header while the device has nothing to list in them.
    EXPECT_FALSE(screen->offlineTableHandler()->titleForHeader(*offline, 1));
    EXPECT_FALSE(screen->offlineTableHandler()->titleForHeader(*offline, 2));
    savePng("file-root-device");
}

// A download that failed sits under "Failed (…)"; a finger swipes its row open and "DELETE"
// takes it off the device's lists.
TEST_P(FileAppScenario, AFailedDownloadSwipesOpenAndDeleteRemovesIt) {
    // A thousand failures are more than the download tries for, so it ends as failed instead of
    // recovering during the test.
    documents_->setDocument("R_failed", {.body = "pdf bytes", .failTimes = 1000, .failStatus = 500});
    KXAResearchArticleHeaderInfo header;
    // Has to be the id set on the document server above, or the request would be for another
    // document.
    header.docid = "R_failed";
    header.headline = "Example Corp outlook";
    const auto document = research_->createDocumentForResearchArticleHeader(header);
    research_->queueDocument(document);
    // The download has to have failed before the screen opens, as the row is looked for among the
    // failed ones.
    ASSERT_TRUE(harness_->runUntil([&] { return document->failed; }));

    perform(app_->launchSegue());
    showStack();
    const auto screen = root();
    ASSERT_TRUE(listed(*screen));
    harness_->tap("Device");
    const auto offline = screen->offlineTableView();
    // Waits for two things: the store's table gone, and the failed document in section 2, where
    // failed downloads are listed.
    ASSERT_TRUE(harness_->runUntil([&] { return screen->cloudTableView()->isHidden() && offline->numberOfRows(2) == 1; }));
    harness_->pump();
    const auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(offline->cellForRow(ui::IndexPath::forRow(0, 2)));
    ASSERT_TRUE(cell);
    // A finger needs a row on the screen. A cell that is only made by the table has no window, and
    // the swipe would have nothing to touch.
    ASSERT_TRUE(cell->window()) << "the failed row is on screen";
    harness_->swipe(cell, testing_support::ScreenHarness::Direction::Left);
    // The finger moves left and uncovers the buttons at the right edge, hence the name of the
    // state.
    ASSERT_TRUE(harness_->runUntil([&] { return cell->swipeState() == F2TableViewCell::kSwipeRightButtons; }));
    savePng("file-root-device-failed-swiped");
    harness_->tap("DELETE");
    // Both sides are checked: the manager's failed items and the rows of the table.
    EXPECT_TRUE(harness_->runUntil([&] { return research_->failedItems().empty() && offline->numberOfRows(2) == 0; }));
}

TEST_P(FileAppScenario, AFolderListsItsFilesAndAFileOpensOnceDownloaded) {
    perform(app_->launchSegue());
    showStack();
    const auto screen = root();
    ASSERT_TRUE(listed(*screen));
    // "FILE /ID" with the app shown drills into that folder.
    perform(F2FileSegue::launchSegueWithFileId(std::string(testgateway::FileServices::kMyFilesFolderId), true));
    // On the pad the folder opens in context 1, beside the root. The phone has one stack, and the
    // folder is on top of it.
    const auto list = std::dynamic_pointer_cast<F2FileListViewController>(pad() ? stack_->topViewControllerForContext(1) : stack_->topViewController());
    ASSERT_TRUE(list);
    // The phone's stack outside the user view does not make the pushed screen appear: ask as it would.
    if (!pad()) list->refresh(false);
    // The segue carries an id and no name, so the command's text serves as the title. A folder
    // opened by a tap shows its name instead.
    EXPECT_EQ(list->title(), std::string("FILE /ID ") + testgateway::FileServices::kMyFilesFolderId);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() && !list->statusActivityIndicator()->isAnimating(); }));

    const auto table = list->tableView();
    EXPECT_EQ(table->numberOfRows(0), 2u);  // "Reports", "Empty"
    EXPECT_EQ(table->numberOfRows(1), static_cast<std::size_t>(testgateway::FileServices::kDemoFileCount));
    EXPECT_EQ(list->titleForHeader(*table, 0), "Folders");
    EXPECT_EQ(list->titleForHeader(*table, 1), "Files");
    const auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(table->cellForRow(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->titleLabel()->text().empty());
    EXPECT_FALSE(cell->downloadIconButton()->isHidden()) << "not on the device yet";
    // A row past the end gives null instead of failing.
    EXPECT_FALSE(list->getDocumentForRow(1000));
    savePng("file-folder-list");

    // A tap queues the download; once the file is there, a tap opens it in the viewer.
    const auto document = list->getDocumentForRow(0);
    // The same document object is used to the end: the server gets its id, the wait reads its
    // complete flag, and the viewer is compared with it.
    ASSERT_TRUE(document);
    documents_->setDocument(document->documentId, {.body = "%PDF-1.4\n% demo\n"});
    // Touches the row when it is on the screen and otherwise calls the selection directly. The
    // cell is fetched anew each time, because the table may have been reloaded since the last tap.
    const auto tapRow = [&] {
        const auto row = table->cellForRow(ui::IndexPath::forRow(0, 1));
        if (row && row->window()) harness_->tap(row);
        else list->didSelect(*table, ui::IndexPath::forRow(0, 1));  // the phone's list is off screen here
        harness_->pump();
    };
    // Null as long as the top screen is anything other than the document viewer, so it serves both
    // as a question and as the way to the viewer.
    const auto shownViewer = [&] {
        return std::dynamic_pointer_cast<F2FileAppDocumentViewController>(pad() ? stack_->topViewControllerForContext(1)
                                                                                : stack_->topViewController());
    };
    tapRow();
    ASSERT_TRUE(harness_->runUntil([&] { return document->complete; }));
    harness_->pump();
    // The second tap is made only if no viewer is showing yet once the download has ended.
    if (!shownViewer()) tapRow();
    const auto viewer = shownViewer();
    ASSERT_TRUE(viewer) << "the downloaded file opens";
    EXPECT_EQ(viewer->document()->documentId, document->documentId);

    // The "Empty" folder says so.
    auto empty = F2FileListViewController::createWithFolder(context_, {}, "Empty", testgateway::FileServices::kEmptyFolderId, "U", false);
    stack_->pushViewController(empty, 1, false);
    if (!pad()) empty->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return empty->folderAdapter() != nullptr; }));
    // An empty folder shows its label and gives neither of the two sections a header.
    EXPECT_FALSE(empty->emptyFolderLabel()->isHidden());
    EXPECT_FALSE(empty->titleForHeader(*empty->tableView(), 0));
    EXPECT_FALSE(empty->titleForHeader(*empty->tableView(), 1));
    savePng("file-folder-empty");
}

// Clicks the alert's button of that title (the alert's delegate hears it as a person's tap).
bool clickAlertButton(const std::string& title) {
    // Goes through the visible alerts in order and clicks the first button with exactly that
    // title. False means that no alert has one, which the callers assert on.
    for (const auto& alert : ui::AlertView::visibleAlerts())
        for (long i = 0; i < alert->numberOfButtons(); ++i)
            if (alert->buttonTitleAtIndex(i) == title) {
                // The walk ends with the click, as the click can take the alert off the list being
                // walked.
                alert->clickButtonAtIndex(i);
                return true;
            }
    return false;
}

TEST_P(FileAppScenario, UploadsGoToTheFolderTheListingShowsWhenItUnwrappedOne) {
    // The service wraps folder C, holding one file, in B for a listing of A: the screen shows C.
    files_->scriptReply("fileList", R"({"fileListResult":{"properties":{"folderId":"B","folderType":"U"},"folders":[{"properties":)"
                                    R"({"name":"Inner","folderId":"C","folderType":"U"},"files":[{"name":"only.pdf","docId":"FILE_1"}]}]}})");
    // The list is asked for A, although the reply describes B with C inside it.
    auto list = F2FileListViewController::createWithFolder(context_, {}, "Outer", "A", "U", false);
    stack_->pushViewController(list, 0, false);
    showStack();
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() != nullptr; }));
    EXPECT_EQ(list->folderAdapter()->folderId(), std::optional<std::string>("C"));
    EXPECT_EQ(list->listedFolderId(), std::optional<std::string>("C"));
    // An upload has to go to C, the folder on the screen. Going by the id that was asked for would
    // put the file in A, where the user would not see it appear.
    EXPECT_EQ(list->uploadDestination()->folderId(), "C");
}

TEST_P(FileAppScenario, NewFolderAsksANameNoOtherFolderHasAndTheListingShowsIt) {
    auto list = F2FileListViewController::createWithFolder(context_, {}, "My Files", testgateway::FileServices::kMyFilesFolderId, "U", false);
    stack_->pushViewController(list, 0, false);
    showStack();
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() && !list->statusActivityIndicator()->isAnimating(); }));
    ASSERT_TRUE(list->stackItem());
    EXPECT_EQ(list->stackItem()->toolbarItems().size(), 2u) << "Sort, New Folder (no upload service here)";

    list->addFolderButtonPressed();
    // Exactly one alert, so the dialog under test cannot be mixed up with another.
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    const auto alert = alerts[0];
    EXPECT_EQ(alert->title(), "Add Folder");
    EXPECT_EQ(alert->message(), "New folder name");
    const auto dialog = list->folderUpdateDialog();
    // Add stays off for an empty name and for the name of a folder already there, in whatever
    // case: rEPORTS clashes with Reports. A name not yet used turns it on.
    const struct {
        const char* name;
        bool enabled;
    } names[] = {{"", false}, {"Reports", false}, {"rEPORTS", false}, {"Empty", false}, {"Q3 figures", true}};
    for (const auto& c : names) {
        // The text is set in the alert's own field, and then the dialog is asked the question that
        // the alert asks its delegate.
        alert->textFieldAtIndex(0)->setText(c.name);
        EXPECT_EQ(dialog->alertViewShouldEnableFirstOtherButton(*alert), c.enabled) << c.name;
    }
    savePng("file-new-folder");

    // Case is ignored in every script, for folders and for files alike.
    using V = platform::Value;
    // One folder and one file, both starting with a letter outside ASCII, where a byte by byte
    // lower-casing would miss the match.
    const auto parent = std::make_shared<F2FileFolderAdapter>(
        V::dictionary({{"properties", V::dictionary({{"folderId", V("P")}, {"folderType", V("U")}})},
                       {"folders", V::array({V::dictionary({{"properties", V::dictionary({{"name", V("Ärger")}, {"folderId", V("F")}})}})})},
                       {"files", V::array({V::dictionary({{"name", V("Übersicht.pdf")}, {"fileId", V("1")}})})}}),
        std::nullopt, false);
    // The two dialogs are used without showing an alert. Each is given its item and the folder
    // whose names it must avoid. For the folder dialog that folder stands in both places.
    F2FolderUpdateDialog folders({});
    folders.updateAdapter(parent, parent);
    F2FileUpdateDialog files({}, nullptr);
    files.updateAdapter(parent->fileAtIndex(0), parent);
    // A folder's name clashes with folders only and a file's with files only. Case is ignored but
    // accents are not: Arger is free beside Ärger. The file's own present name also counts as
    // taken.
    const struct {
        const char* name;
        bool folderClash;
        bool fileClash;
    } unicode[] = {{"ärger", true, false}, {"ÄRGER", true, false}, {"übersicht.PDF", false, true}, {"Übersicht.pdf", false, true},
                   {"Arger", false, false}, {"Ubersicht.pdf", false, false}};
    for (const auto& c : unicode) {
        EXPECT_EQ(folders.nameExists(c.name), c.folderClash) << c.name;
        EXPECT_EQ(files.nameExists(c.name), c.fileClash) << c.name;
    }
    harness_->advance(2);  // the cached listing is stale by the time it is asked again
    ASSERT_TRUE(clickAlertButton("Add"));
    // The new folder shows up only after the store has answered the change and then the new
    // listing. The loop starts with a check for null, as the list may have no folder at that
    // moment.
    ASSERT_TRUE(harness_->runUntil([&] {
        const auto folder = list->folderAdapter();
        for (std::size_t i = 0; folder && i < folder->folderCount(); ++i)
            if (folder->folderAtIndex(i)->name() == "Q3 figures") return true;
        return false;
    })) << ::testing::PrintToString(files_->folderNames(kUser, testgateway::FileServices::kMyFilesFolderId));

    // The server's refusal is told with the operation and the server's words.
    files_->script("folderCreate", testgateway::FileServices::Script::Error, "Quota exceeded");
    list->addFolderButtonPressed();
    // The newest alert is the last one in the list, so back() is the dialog just opened.
    ui::AlertView::visibleAlerts().back()->textFieldAtIndex(0)->setText("Another");
    ASSERT_TRUE(clickAlertButton("Add"));
    ASSERT_TRUE(harness_->runUntil([&] {
        for (const auto& shown : ui::AlertView::visibleAlerts())
            if (shown->title().rfind("Unable to Create Folder - ", 0) == 0) return true;
        return false;
    }));
}

// Codes 4 and 5 are not offered to the user but still have items of their own, so a stored choice
// of either shows its name. Codes outside the known range, here 8 and -1, fall back to Default
// with code 0.
TEST(FileListSortTest, TheOfferedChoicesAndTheItemOfEachCode) {
    std::vector<std::pair<std::string, std::string>> offered;
    for (const auto& item : F2FileListViewController::makeSortItems()) offered.emplace_back(*item->name(), *item->code());
    EXPECT_EQ(offered, (std::vector<std::pair<std::string, std::string>>{
                           {"Default", "0"}, {"Name Ascending", "1"}, {"Name Descending", "2"}, {"Type", "3"}, {"Modified", "6"}, {"Size", "7"}}));
    const struct {
        int code;
        const char* name;
        const char* text;
    } cases[] = {{0, "Default", "0"}, {4, "Revision", "4"}, {5, "Created", "5"}, {7, "Size", "7"}, {8, "Default", "0"}, {-1, "Default", "0"}};
    for (const auto& c : cases) {
        const auto item = F2FileListViewController::itemForCode(c.code);
        EXPECT_EQ(item->name(), c.name) << c.code;
        EXPECT_EQ(item->code(), c.text) << c.code;
    }
}

// The names of a listing's files, in the order shown.
std::vector<std::string> shownFileNames(const F2FileListViewController& list) {
    std::vector<std::string> names;
    // The condition looks at the folder on each round, so a list without a listing gives no names
    // instead of a crash.
    for (std::size_t i = 0; list.folderAdapter() && i < list.folderAdapter()->fileCount(); ++i)
        names.push_back(list.folderAdapter()->fileAtIndex(i)->displayName());
    return names;
}

TEST_P(FileAppScenario, SortIsChosenOnItsScreenAndTheListingIsShownInThatOrder) {
    auto list = F2FileListViewController::createWithFolder(context_, {}, "My Files", testgateway::FileServices::kMyFilesFolderId, "U", false);
    stack_->pushViewController(list, 0, false);
    showStack();
    // The outermost container presents: it is the one shown in the window.
    std::shared_ptr<ui::ViewController> outer = list;
    while (outer->parentViewController()) outer = outer->parentViewController();
    // showStack() may already have put this container in a window. It is shown here only when it
    // has none, since a controller outside a window cannot present the chooser.
    if (!outer->view()->window()) window_ = harness_->show(outer);
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() && !list->statusActivityIndicator()->isAnimating(); }));
    // The sort in force and the stored choice are two things: the list sorts by 6 while nothing is
    // stored. That tells the default from a user's choice of the same code.
    EXPECT_EQ(list->sortCode(), 6) << "nothing stored: by modification";
    EXPECT_FALSE(list->cachedSort());

    // Cancel changes nothing. On the phone the chooser covers the list, so the list lists its folder again as it
    // reappears: wait for that answer rather than read the indicator while it is on its way.
    list->sortButtonPressed();
    // The list keeps one chooser: the same object is expected on the screen again in the later
    // rounds.
    const auto chooser = list->sortController();
    ASSERT_TRUE(chooser && chooser->selectedItem());
    // An item holds its code as text, while sortCode() gives a number.
    EXPECT_EQ(chooser->selectedItem()->code(), "6");
    EXPECT_EQ(chooser->title(), "Sort");
    ASSERT_TRUE(harness_->advanceUntil([&] { return chooser->view()->window() != nullptr; })) << "presented";
    savePng("file-sort");
    list->sortControllerCancelPressed();
    ASSERT_TRUE(harness_->advanceUntil([&] { return !list->presentedViewController(); }));
    EXPECT_FALSE(list->cachedSort());
    EXPECT_TRUE(harness_->runUntil([&] { return !list->statusActivityIndicator()->isAnimating(); }));
    EXPECT_EQ(list->sortCode(), 6);

    // "Name Descending", then Done: the listing comes again, sorted so.
    list->sortButtonPressed();
    ASSERT_TRUE(harness_->advanceUntil([&] { return chooser->view()->window() != nullptr; })) << "presented again";
    // Code 2 is "Name Descending". The choice takes effect with Done.
    chooser->setSelectedItem(F2FileListViewController::itemForCode(2));
    // Two seconds make the kept listing stale, so that Done brings a live answer.
    harness_->advance(2);
    list->sortControllerDonePressed();
    // The stored choice is waited for before the indicator. The indicator is already still from
    // the last listing, so on its own it could end the wait too soon.
    ASSERT_TRUE(harness_->advanceUntil([&] { return list->cachedSort() == std::optional<std::string>("2"); }));
    ASSERT_TRUE(harness_->runUntil([&] { return !list->statusActivityIndicator()->isAnimating(); }));
    auto names = shownFileNames(*list);
    // With fewer than three names the order would prove very little.
    ASSERT_GT(names.size(), 2u);
    auto descending = names;
    // The two names change places in the comparison, which turns the order round: "Beta" comes
    // before "alpha", because "alpha" is less than "Beta" once case is ignored.
    std::sort(descending.begin(), descending.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                            [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    });
    EXPECT_EQ(names, descending);

    // A cleared choice keeps the sort.
    list->sortButtonPressed();
    ASSERT_TRUE(harness_->advanceUntil([&] { return chooser->view()->window() != nullptr; }));
    // With nothing selected, Done closes the chooser and leaves code 2 in force.
    chooser->setSelectedItem(nullptr);
    list->sortControllerDonePressed();
    ASSERT_TRUE(harness_->advanceUntil([&] { return !list->presentedViewController(); }));
    EXPECT_EQ(list->sortCode(), 2);

    // The top of the store has no Sort item.
    auto top = F2FileListViewController::createRoot(context_, {}, false);
    stack_->pushViewController(top, 0, false);
    top->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return top->folderAdapter() != nullptr; }));
    // The root offers neither Sort nor New Folder.
    EXPECT_TRUE(top->stackItem()->toolbarItems().empty());
}

// The titles of a row's swipe buttons.
std::vector<std::string> swipeTitles(F2FileListViewController& list, std::size_t section, std::size_t row) {
    std::vector<std::string> titles;
    const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(list.tableView()->cellForRow(ui::IndexPath::forRow(row, section)));
    // A missing cell gives a marker and not an empty list. Otherwise it would pass for a row
    // without buttons.
    if (!cell) return {"no cell"};
    for (const auto& button : cell->rightSwipeButtonItems()) titles.push_back(button->title());
    return titles;
}

// Section 0 holds the folders and section 1 the files. Both kinds offer delete and rename here, as
// this folder allows both.
TEST_P(FileAppScenario, RowsSwipeToDeleteAndRenameWhatTheStoreAllowsAndTheDialogsAsk) {
    auto list = F2FileListViewController::createWithFolder(context_, {}, "My Files", testgateway::FileServices::kMyFilesFolderId, "U", false);
    stack_->pushViewController(list, 0, false);
    showStack();
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() && !list->statusActivityIndicator()->isAnimating(); }));
    using Titles = std::vector<std::string>;
    // Without an upload service no row offers MSG (with one a file row shows DELETE and MORE).
    const struct {
        std::size_t section, row;
        Titles titles;
    } rows[] = {{0, 0, {"DELETE", "RENAME"}}, {0, 1, {"DELETE", "RENAME"}}, {1, 0, {"DELETE", "RENAME"}}, {1, 5, {"DELETE", "RENAME"}}};
    for (const auto& r : rows) EXPECT_EQ(swipeTitles(*list, r.section, r.row), r.titles) << r.section << "/" << r.row;
    const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(cell);
    // The list decides per row whether a swipe may start. The answer is false while picking,
    // below, and in edit mode.
    EXPECT_EQ(list->tableViewCellWillStartSwiping(*cell), true);
    // Opened without animation for the picture and closed again, so the dialogs start from a row
    // at rest.
    cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
    savePng("file-folder-swiped");
    cell->setSwipeState(F2TableViewCell::kSwipeClosed, false);

    // DELETE and RENAME open the dialogs of the row's item.
    const auto folderCell = std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(0, 0)));
    // Each entry names a row, the button pressed on it and the title its dialog must have. The
    // folder and the file have different wording for both operations.
    const struct {
        std::shared_ptr<F2TableViewCell> cell;
        bool remove;
        std::string title;
    } taps[] = {{folderCell, true, "Delete folder Reports from FILE?"},
                {folderCell, false, "Rename Folder"},
                {cell, true, "Delete " + list->folderAdapter()->fileAtIndex(0)->displayName() + " from FILE?"},
                {cell, false, "Rename " + list->folderAdapter()->fileAtIndex(0)->displayName() + "?"}};
    for (const auto& t : taps) {
        if (t.remove) list->didTapDeleteButtonForCell(*t.cell);
        else list->didTapRenameButtonForCell(*t.cell);
        const auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty()) << t.title;
        EXPECT_EQ(alerts.back()->title(), t.title);
        // Clears the alerts before the next round, so that back() is the alert of the round's own
        // tap.
        ui::AlertView::cancelAll();
    }

    // Picking, rows never swipe.
    auto picker = F2FileListViewController::createWithFolder(context_, {}, "My Files", testgateway::FileServices::kMyFilesFolderId, "U", true);
    // The last argument at its creation made this list a picker, and the differences below come
    // from that alone.
    stack_->pushViewController(picker, 0, false);
    picker->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return picker->folderAdapter() && !picker->statusActivityIndicator()->isAnimating(); }));
    const auto picked = std::dynamic_pointer_cast<F2TableViewCell>(picker->tableView()->cellForRow(ui::IndexPath::forRow(0, 1)));
    // The cell has to exist before its buttons are counted, or an empty list would prove nothing.
    ASSERT_TRUE(picked);
    EXPECT_TRUE(picked->rightSwipeButtonItems().empty());
    EXPECT_EQ(picker->tableViewCellWillStartSwiping(*picked), false);
    // The phone's picker offers Cancel and nothing to add; the pad's keeps New Folder beside Sort.
    ASSERT_TRUE(picker->stackItem());
    EXPECT_EQ(picker->stackItem()->toolbarItems().size(), pad() ? 2u : 1u) << "Sort (and New Folder on the pad)";
    EXPECT_EQ(picker->navigationItem()->rightBarButtonItem() != nullptr, !pad()) << "Cancel on the phone only";
    savePng("file-folder-picker");
}

TEST_P(FileAppScenario, TheDocumentRowComesFromItsInterfaceResource) {
    // The name given here becomes the reuse identifier, by which a table finds cells of this kind
    // again.
    const auto cell = F2FileManagerCell::create("F2FileManagerUploadCell");
    EXPECT_EQ(cell->reuseIdentifier(), "F2FileManagerUploadCell");
    // The parts sit in the content view (the swipes move it), where the resource places them.
    const auto inContent = [&](const std::shared_ptr<ui::View>& view) { return view && view->isDescendantOf(cell->contentView().get()); };
    EXPECT_TRUE(inContent(cell->titleLabel()));
    EXPECT_TRUE(inContent(cell->statusLabel()));
    EXPECT_TRUE(inContent(cell->dateLabel()));
    EXPECT_TRUE(inContent(cell->cancelButton()));
    EXPECT_TRUE(inContent(cell->retryButton()));
    EXPECT_TRUE(inContent(cell->progressView()));
    EXPECT_TRUE(inContent(cell->documentIconView()));
    EXPECT_TRUE(inContent(cell->downloadIconButton()));
    // Read before any layout, so this is the frame as the resource gives it.
    EXPECT_EQ(cell->titleLabel()->frame(), (ui::Rect{{52, 6}, {224, 34}}));
    EXPECT_EQ(cell->retryButton()->accessibilityLabel(), "Retry");
    // A row without buttons gives its title all but 55 points of the row; the date column stays
    // and the status keeps the resource's right margin.
    for (const double width : {320.0, 500.0}) {
        SCOPED_TRACE(width);
        // At width 320 the title becomes 265 wide and the status ends at 276. At 500 they are 445
        // and 456. The date column is the same at both.
        cell->setFrame({{0, 0}, {width, F2FileManagerCell::kRowHeight}});
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->dateLabel()->frame(), (ui::Rect{{52, 42}, {130, 20}}));
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().size.width, width - 55);
        EXPECT_DOUBLE_EQ(cell->statusLabel()->frame().maxX(), width - 44);
    }
}

TEST_P(FileAppScenario, TheDocumentRowFadesAChangedTitleWidthAndEntersEditModeOnlyWhenFinished) {
    // A row laid out again at another width fades its titles; the first layout after creation does not.
    const auto cell = F2FileManagerCell::create();
    // The first layout of a new row sets the widths without a fade, so rows do not flicker as they
    // come into view.
    cell->setFrame({{0, 0}, {320, F2FileManagerCell::kRowHeight}});
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->titleLabel()->layer()->animationForKey("changeTextTransition"));
    // Takes the mark of a new row away. The change from 320 to 500 then starts the fade on both
    // title labels.
    cell->setIsNew(false);
    cell->setFrame({{0, 0}, {500, F2FileManagerCell::kRowHeight}});
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->titleLabel()->layer()->animationForKey("changeTextTransition"));
    EXPECT_TRUE(cell->articleTitleLabel()->layer()->animationForKey("changeTextTransition"));

    // A running download takes no part in edit mode; a finished one moves aside for its check box.
    auto record = std::make_shared<KXAResearchDocument>();
    record->documentId = "FILE_edit";
    cell->setDocument(std::make_shared<F2FileDocumentAdapter>(record));
    // The request is refused: the flag stays false and the content stays at x = 0.
    cell->setCustomEditing(true, true);
    EXPECT_FALSE(cell->customEditing());
    EXPECT_EQ(cell->editContentView()->frame().origin.x, 0);
    // The adapter reads the shared record each time it is asked, so setting the flag here is
    // enough and the cell needs no new document.
    record->complete = true;
    // A check left over from before. Entering edit mode has to clear it, or the row would start
    // out selected.
    cell->setEditChecked(true);
    cell->setCustomEditing(true, true);
    EXPECT_TRUE(cell->customEditing());
    EXPECT_FALSE(cell->editChecked());
    // The content moves 40 points to the right to make room for the check box.
    EXPECT_EQ(cell->editContentView()->frame().origin.x, 40);
    const auto box = cell->editCheckedImageView();
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->alpha(), 1);
    // Leaving without animation puts the content back and hides the box at once.
    cell->setCustomEditing(false, false);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(cell->editContentView()->frame().origin.x, 0);

    const auto icon = F2FileDocumentIconView::create({{0, 0}, {36, 46}});
    // Progress is held between 0 and 1: 1.7 becomes 1 and -0.2 becomes 0.
    icon->setDownloadProgress(1.7f);
    EXPECT_EQ(icon->downloadProgress(), 1.0f);
    icon->setDownloadProgress(-0.2f);
    EXPECT_EQ(icon->downloadProgress(), 0.0f);
}

TEST_P(FileAppScenario, WithAnUploadServiceAStoreFileOffersRenameAndMailBehindMore) {
    // A context that uploads: a file row gathers Rename and MSG under MORE.
    auto wideband = TarvoWidebandTransport::create();
    auto uploads = F2FileUploadService::fileUploadServiceWithWidebandTransport(wideband, nullptr);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
    // The same services as the scenario's context with an upload service added. That addition is
    // what makes the rows offer mail.
    auto context = F2UserContext::create({.transport = transport_, .fileUploadService = uploads, .userServices = services});
    std::vector<F2MessageComposeHooks::NewMessage> composed;
    auto& hooks = F2MessageComposeHooks::shared();
    // The hook is shared by the whole process, and the replacement refers to a local vector, so
    // the old one is put back before the test ends.
    const auto savedCompose = hooks.composeController;
    // Takes the place of the mail composer: it records what it was asked to compose and returns an
    // empty screen for the list to present.
    hooks.composeController = [&composed](const std::shared_ptr<F2UserContext>&, const F2MessageComposeHooks::NewMessage& message) {
        composed.push_back(message);
        return ui::ViewController::create();
    };
    auto list = F2FileListViewController::createWithFolder(context, {}, "My Files", testgateway::FileServices::kMyFilesFolderId, "U", false);
    stack_->pushViewController(list, 0, false);
    showStack();
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() && !list->statusActivityIndicator()->isAnimating(); }));
    EXPECT_EQ(swipeTitles(*list, 0, 0), (std::vector<std::string>{"DELETE", "RENAME"})) << "a folder is never mailed";
    // Rename is gathered under MORE, so a file row still shows two buttons.
    EXPECT_EQ(swipeTitles(*list, 1, 0), (std::vector<std::string>{"DELETE", "MORE"}));
    const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(cell);
    const auto more = cell->rightSwipeButtonItems().back();
    const auto file = list->folderAdapter()->fileAtIndex(0);
    ASSERT_TRUE(file);
    // Gives an empty list when no sheet is open, so a sheet that did not appear fails the
    // comparison.
    const auto sheetTitles = [] {
        std::vector<std::string> out;
        if (const auto sheet = F2ActionSheet::visibleActionSheet())
            for (const auto& button : sheet->buttons()) out.push_back(button->button()->title(ui::ControlState::Normal).value_or(""));
        return out;
    };
    // Each choice closes the swipe: the person swipes again for the next (the pad's sheet is a
    // popover at the button).
    const auto tap = [&](const std::string& title) {
        // Opens the swipe again, runs the handler of the MORE button as a touch would, and gives
        // the sheet time to appear before its buttons are read.
        cell->setSwipeState(F2TableViewCell::kSwipeRightButtons, false);
        more->selected(*more);
        harness_->advance(1);
        ASSERT_EQ(sheetTitles(), (std::vector<std::string>{"Rename", "MSG"}));
        for (const auto& button : F2ActionSheet::visibleActionSheet()->buttons()) {
            if (button->button()->title(ui::ControlState::Normal).value_or("") == title) {
                F2ActionSheet::visibleActionSheet()->didTapButton(*button);
                // Stops at once, as the tap can close the sheet whose buttons are being walked.
                break;
            }
        }
        harness_->advance(1);
    };
    tap("Rename");
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->title(), "Rename " + file->displayName() + "?");
    ui::AlertView::cancelAll();
    // MSG composes a message carrying the stored file by its document id, nothing to upload.
    tap("MSG");
    // Exactly one message: the Rename choice before it composed nothing.
    ASSERT_EQ(composed.size(), 1u);
    ASSERT_EQ(composed[0].fileAttachments.size(), 1u);
    // The attachment refers to the stored file by id, which is why the message has no upload with
    // it.
    EXPECT_EQ(composed[0].fileAttachments[0]["documentId"].asString(), file->documentId());
    EXPECT_FALSE(composed[0].upload);
    hooks.composeController = savedCompose;
    // This service was made by the test, so the scenario's tear-down does not know of it.
    uploads->stop();
}

TEST_P(FileAppScenario, DownloadedDocumentsSwipeToDeleteACompleteOneAndDequeueTheRest) {
    // Two records made by hand, one finished and one not, so that delete can be seen to treat them
    // differently.
    auto complete = std::make_shared<KXAResearchDocument>();
    complete->documentId = "FILE_complete";
    complete->complete = true;
    auto waiting = std::make_shared<KXAResearchDocument>();
    waiting->documentId = "FILE_waiting";
    auto list = F2FileListViewController::createWithDocuments(context_, {}, "File Manager", {complete, waiting}, false);
    stack_->pushViewController(list, 0, false);
    showStack();
    harness_->pump();
    // Documents are listed in section 1, as files are in a folder's list.
    EXPECT_EQ(swipeTitles(*list, 1, 0), (std::vector<std::string>{"DELETE"})) << "no Rename; MSG only with an upload service";
    const auto second = std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(1, 1)));
    list->didTapDeleteButtonForCell(*second);
    // The first delete leaves both entries in the list, so the indexes of the rows have not
    // changed for the next one.
    EXPECT_EQ(list->documents()->size(), 2u) << "a document not complete stays, off the queue";
    const auto first = std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(0, 1)));
    list->didTapDeleteButtonForCell(*first);
    ASSERT_EQ(list->documents()->size(), 1u);
    EXPECT_EQ(list->documents()->front()->documentId, "FILE_waiting");
    // The table follows the list of documents, so both have one entry left.
    EXPECT_EQ(list->tableView()->numberOfRows(1), 1u);
}

TEST_P(FileAppScenario, EditModeChecksDownloadedDocumentsAndDeletesTheCheckedOnes) {
    F2FileListViewController::Documents documents;
    // All three are complete, as a document that is not cannot be checked.
    for (const char* id : {"FILE_a", "FILE_b", "FILE_c"}) {
        auto document = std::make_shared<KXAResearchDocument>();
        document->documentId = id;
        document->headline = std::string("Review ") + id + ".pdf";
        document->complete = true;
        documents.push_back(document);
    }
    auto list = F2FileListViewController::createWithDocuments(context_, {}, "File Manager", documents, false);
    stack_->pushViewController(list, 0, false);
    showStack();
    // Called by hand, because the stack outside the user view does not tell the pushed screen that
    // it appears.
    list->viewWillAppear(false);
    harness_->pump();
    ASSERT_TRUE(list->editButton());
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->editButton());
    EXPECT_TRUE(list->editButton()->isEnabled());
    // The bar item wraps a button of the theme. The title and the enabled state that the user sees
    // belong to that inner button.
    const auto deleteButton = UIBarButtonItemF2Theme::F2insideButton(*list->deleteItem());
    ASSERT_TRUE(deleteButton);
    // The first item of the edit toolbar switches between Select All and Clear All. It is looked
    // up on every call, as the item may have been replaced in between.
    const auto selectionTitle = [&] { return UIBarButtonItemF2Theme::F2insideButton(*list->editToolbar()->items().at(0))->currentTitle(); };

    list->editButtonPressed();
    // Gives the change into edit mode time to finish.
    harness_->advance(0.3);
    EXPECT_TRUE(list->customEditing());
    EXPECT_TRUE(list->editToolbar()->superview());
    EXPECT_EQ(selectionTitle(), "Select All");
    EXPECT_EQ(list->tableViewCellWillStartSwiping(*std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(0, 1)))),
              false);
    // Row taps toggle checks; the Delete item follows the count.
    const struct {
        // Checked rows after each tap: {0}, {0, 2}, {2}, none, {1}. The title shows the count, and
        // at none it loses the number and the button is turned off.
        std::size_t row;
        const char* title;
        bool enabled;
    } taps[] = {{0, "Delete (1)", true}, {2, "Delete (2)", true}, {0, "Delete (1)", true}, {2, "Delete", false}, {1, "Delete (1)", true}};
    EXPECT_EQ(deleteButton->currentTitle(), "Delete");
    EXPECT_FALSE(deleteButton->isEnabled());
    for (const auto& t : taps) {
        // While editing, a selection sets or clears the row's check instead of opening the
        // document.
        list->didSelect(*list->tableView(), ui::IndexPath::forRow(t.row, 1));
        EXPECT_EQ(deleteButton->currentTitle(), t.title) << t.row;
        EXPECT_EQ(deleteButton->isEnabled(), t.enabled) << t.row;
    }
    savePng("file-documents-editing");
    // One row was already checked. Select All brings the count to three and does not toggle that
    // row off.
    list->selectButtonPressed();
    EXPECT_EQ(list->checkedCount(), 3u);
    EXPECT_EQ(deleteButton->currentTitle(), "Delete (3)");
    EXPECT_EQ(selectionTitle(), "Clear All");
    list->clearButtonPressed();
    EXPECT_EQ(list->checkedCount(), 0u);
    EXPECT_EQ(selectionTitle(), "Select All");

    // Delete drops the checked documents; edit mode stays.
    list->didSelect(*list->tableView(), ui::IndexPath::forRow(1, 1));
    // Only row 1 is checked at this point, so FILE_b goes and the other two keep their order.
    list->deleteButtonPressed();
    ASSERT_EQ(list->documents()->size(), 2u);
    EXPECT_EQ(list->documents()->at(0)->documentId, "FILE_a");
    EXPECT_EQ(list->documents()->at(1)->documentId, "FILE_c");
    EXPECT_EQ(list->tableView()->numberOfRows(1), 2u);
    EXPECT_TRUE(list->customEditing());
    // The deleted row takes its check with it, and the count is back to none.
    EXPECT_EQ(deleteButton->currentTitle(), "Delete");

    // Leaving the screen ends edit mode.
    list->viewWillDisappear(false);
    harness_->advance(0.3);
    EXPECT_FALSE(list->customEditing());
    EXPECT_FALSE(list->editToolbar()->superview());
    EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), list->editButton());
}

// Tells two failures apart: one with nothing to show yet, which puts up the error label, and one
// during a refresh, which leaves the rows alone.
TEST_P(FileAppScenario, AListingThatFailsFirstSaysSoAndALaterFailureKeepsTheList) {
    files_->script("fileList", testgateway::FileServices::Script::Error);
    perform(app_->launchSegue());
    showStack();
    const auto screen = root();
    ASSERT_TRUE(harness_->runUntil([&] { return !screen->cloudLoadErrorLabel()->isHidden(); }));
    EXPECT_EQ(screen->cloudLoadErrorLabel()->text(), "Unable to load from File Manager");
    savePng("file-root-error");
    // From here on the store answers normally again.
    files_->script("fileList", testgateway::FileServices::Script::Answer);
    // The failed reply was kept a second: the live one is asked once it is stale.
    ASSERT_TRUE(liveTick());
    screen->refresh(true);
    ASSERT_TRUE(listed(*screen));
    EXPECT_TRUE(screen->cloudLoadErrorLabel()->isHidden());

    // A folder's list the same way; its later failure keeps the rows and stops the spinner.
    files_->script("fileList", testgateway::FileServices::Script::Error);
    auto list = F2FileListViewController::createWithFolder(context_, {}, "My Files", testgateway::FileServices::kMyFilesFolderId, "U", false);
    stack_->pushViewController(list, 0, false);
    harness_->pump();
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return !list->cloudLoadErrorLabel()->isHidden(); }));
    EXPECT_FALSE(list->statusActivityIndicator()->isAnimating());
    // The failed listing leaves no folder behind, so the label is the only thing to show.
    EXPECT_FALSE(list->folderAdapter());
    files_->script("fileList", testgateway::FileServices::Script::Answer);
    ASSERT_TRUE(liveTick());
    list->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return list->folderAdapter() && !list->statusActivityIndicator()->isAnimating(); }));
    EXPECT_TRUE(list->cloudLoadErrorLabel()->isHidden());
    // The listing and its row count before the failures, to compare with afterwards.
    const auto shown = list->folderAdapter();
    const auto rows = list->tableView()->numberOfRows(1);
    files_->script("fileList", testgateway::FileServices::Script::Error);
    // Two rounds, so a second failure in a row is covered as well as the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(liveTick());
        // The number of listings the store has had so far. Once it rises, the live request has
        // gone out, and only then does waiting for the indicator say something about that
        // request's failure.
        const auto asked = files_->bodies("fileList").size();
        list->refresh(false);
        // The refresh starts the indicator before it returns, so the wait further down really sees
        // it stop.
        ASSERT_TRUE(list->statusActivityIndicator()->isAnimating());
        ASSERT_TRUE(harness_->runUntil([&] { return files_->bodies("fileList").size() > asked; }, 30));
        EXPECT_TRUE(harness_->runUntil([&] { return !list->statusActivityIndicator()->isAnimating(); }, 30)) << "the spinner stops";
    }
    ASSERT_TRUE(list->folderAdapter());
    // Compared by folder id, as a cached answer may have put an equal listing in a new object.
    EXPECT_EQ(list->folderAdapter()->folderId(), shown->folderId());
    EXPECT_EQ(list->tableView()->numberOfRows(1), rows);
    EXPECT_TRUE(list->cloudLoadErrorLabel()->isHidden()) << "the list stays shown";
    savePng("file-list-refresh-failed");
}


// A performer that keeps what it was asked to perform.
class KeptSegues : public F2SeguePerformer {
public:
    // Keeps the segue and does not run it, so the tests can count what would have been performed.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { segues.push_back(segue); }
    // There is nothing to dismiss, so the completion runs at once. A caller that goes on from the
    // completion would otherwise wait for ever.
    void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> completion) override {
        if (completion) completion();
    }
    std::vector<std::shared_ptr<F2Segue>> segues;
};

TEST(FileURLHandlerTest, AFileGoesToUploadUnlessAMailIsBeingWritten) {
    std::vector<std::pair<std::string, bool>> asked;
    // Stands for the code that turns a file into a segue. It notes each question, so the test sees
    // how often and with what it was asked.
    auto handler = F2FileURLHandler::fileURLHandler([&](const std::string& url, bool suggestCompose) {
        asked.emplace_back(url, suggestCompose);
        return F2Segue::segueWithApp("File");
    });
    auto performer = std::make_shared<KeptSegues>();
    handler->setSeguePerformer(performer);
    // Only file URLs are taken. Another scheme gives false, and the callback is not asked.
    EXPECT_FALSE(handler->handleURL(*platform::Url::parse("https://example.test/report.pdf")));
    EXPECT_TRUE(asked.empty());

    const auto file = *platform::Url::parse("file:///home/report.pdf");
    EXPECT_TRUE(handler->handleURL(file));
    ASSERT_EQ(asked.size(), 1u);
    // Outside a composition the second value is true: the segue may suggest writing a message with
    // the file.
    EXPECT_EQ(asked[0], std::make_pair(std::string("file:///home/report.pdf"), true));
    EXPECT_EQ(performer->segues.size(), 1u);

    // While composing the file waits for compose, once.
    handler->setComposingMessage(true);
    // The URL counts as handled, but the callback is not asked: it is kept as pending, and the
    // same call clears the composing flag. The next file therefore takes the normal way again, and
    // the pending one is gone after it.
    EXPECT_TRUE(handler->handleURL(file));
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_TRUE(handler->pendingURL());
    EXPECT_EQ(handler->pendingURL()->string(), "file:///home/report.pdf");
    EXPECT_FALSE(handler->composingMessage());
    EXPECT_TRUE(handler->handleURL(file));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(handler->pendingURL());
}

// An upload whose state the test sets; starting it does nothing.
class ScriptedUpload : public F2FileUploadDocument {
public:
    // The path need not exist, as start() is replaced below and the file is not opened by it.
    ScriptedUpload() : F2FileUploadDocument("file:///nowhere/x.pdf", {F2FileUploadDestination::destinationWithFolderId({})}) {}
    // Set directly by the tests. A change here tells nobody, so a test also has to call the
    // uploader's own method for the event.
    int state_ = NotStarted;
    // Counts the calls, to show that the uploader starts its document once.
    int starts = 0;
    int state() const override { return state_; }
    void start() override { ++starts; }
    std::string displayableName() const override { return "Quarterly.pdf"; }
};

// An upload of a file by URL, for the viewers that close when it is deleted.
class UploadOfURL : public F2FileUploadDocument {
public:
    // Carries a real URL, since the viewer tells its own upload from others by that.
    explicit UploadOfURL(const std::string& url) : F2FileUploadDocument(url, {F2FileUploadDestination::destinationWithFolderId({})}) {}
    void start() override {}
};

TEST_P(FileAppScenario, TheDocumentViewerHasThePadsButtonsAndClosesWhenItsUploadIsDeleted) {
    const auto folder = platform::DeviceHome::current().documents() / "viewer";
    std::filesystem::create_directories(folder);
    const auto file = folder / "report.pdf";
    std::ofstream(file) << "%PDF-1.4\n% demo\n";
    // The stored path and the complete flag make this a document already on the device, so the
    // viewer needs no download.
    auto document = std::make_shared<KXAResearchDocument>();
    document->documentId = "FILE_viewer";
    document->headline = "report.pdf";
    document->storedPath = file.string();
    document->complete = true;

    perform(app_->launchSegue());
    showStack();
    auto viewer = F2FileAppDocumentViewController::create(context_, research_, document, {}, stack_);
    ASSERT_TRUE(viewer);
    // On the pad the viewer becomes the content of context 1, the detail side. The phone pushes it
    // over the root.
    if (pad()) stack_->setViewController(viewer, 1, false);
    else stack_->pushViewController(viewer, false);
    // Asking for the view makes the controller load it, and the bar buttons are there to be
    // checked after that.
    viewer->view();
    harness_->pump();
    const auto item = viewer->navigationItem();
    if (pad()) {
        EXPECT_EQ(item->leftBarButtonItem(), viewer->openButton()) << "the open menu's button on the left";
        ASSERT_TRUE(viewer->fullScreenButton());
        EXPECT_EQ(item->rightBarButtonItems(), (ui::NavigationItem::Items{viewer->fullScreenButton()}));
        // Twice: the master pane hides, then shows again with the first image back.
        const auto firstImage = viewer->fullScreenButton()->image();
        const struct {
            bool hidden;
        } presses[] = {{true}, {false}};
        for (const auto& p : presses) {
            viewer->fullScreenButtonWasPressed();
            EXPECT_EQ(viewer->stackItem()->hidesMasterView(), p.hidden);
            EXPECT_EQ(viewer->fullScreenButton()->image() == firstImage, !p.hidden);
        }
    } else {
        // The phone has no master pane to hide, so it has no such button, and the open menu's
        // button moves to the right.
        EXPECT_FALSE(viewer->fullScreenButton());
        EXPECT_EQ(item->rightBarButtonItems(), (ui::NavigationItem::Items{viewer->openButton()}));
    }
    savePng("file-document-viewer");

    // Another upload leaves the viewer; its own empties the pad's detail pane.
    viewer->uploadDeleted(UploadOfURL(platform::Url::fileUrl(folder / "other.pdf").string()));
    EXPECT_EQ(stack_->topViewControllerForContext(pad() ? 1 : 0), viewer);
    // The same file as the document's stored path, given as a file URL, so the viewer takes this
    // upload for its own.
    viewer->uploadDeleted(UploadOfURL(platform::Url::fileUrl(file).string()));
    if (pad()) {
        EXPECT_FALSE(stack_->topViewControllerForContext(1));
    }
}

// A finished upload of a file into the store, as the service keeps it.
class FinishedUploadOfURL : public F2FileUploadDocument {
public:
    explicit FinishedUploadOfURL(const std::string& url) : F2FileUploadDocument(url, {F2FileUploadDestination::destinationWithFolderId({})}) {
        // Finished from the start, so the root lists it as an upload that can be opened and
        // cleared.
        setState(Succeeded);
    }
    void start() override {}
};

// A person opens a finished upload from the root and then swipes its row away: the row goes (the
// folder rows above stay as they are), and the pad's viewer of that upload closes with it.
TEST_P(FileAppScenario, AnUploadClearedFromTheRootLeavesTheFoldersAndClosesThePadsViewerOfIt) {
    auto wideband = TarvoWidebandTransport::create();
    auto uploads = F2FileUploadService::fileUploadServiceWithWidebandTransport(wideband, nullptr);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<KXAResearchManager>::create("documents", research_, {}));
    // Clearing an upload needs an upload service, which the scenario's context lacks, so this test
    // runs and stops its own context.
    auto context = F2UserContext::create({.transport = transport_, .fileUploadService = uploads, .userServices = services});
    context->startServices();
    const auto file = platform::DeviceHome::current().documents() / "cleared.pdf";
    std::ofstream(file) << "%PDF-1.4\n% demo\n";
    const auto upload = std::make_shared<FinishedUploadOfURL>(platform::Url::fileUrl(file).string());
    // Registered before the screen is made, so the first listing of the rows already includes it.
    uploads->registerDocument(upload);

    // Made directly instead of through the app, because the app works with the scenario's context
    // and would show no uploads.
    const auto screen = F2FileManagerViewController::create(context, true);
    stack_->setViewController(screen, 0, false);
    showStack();
    ASSERT_TRUE(listed(*screen));
    harness_->pump();
    const auto table = screen->cloudTableView();
    ASSERT_EQ(table->numberOfRows(1), 1u);
    // Kept to be compared with the cell after the upload is cleared.
    const auto folderCell = table->cellForRow(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(folderCell);
    const auto cell = std::dynamic_pointer_cast<F2FileManagerCell>(table->cellForRow(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(cell && cell->window());
    harness_->tap(cell);
    harness_->pump();
    // On the pad the viewer opens in context 1 and the root stays visible. On the phone it lies on
    // top of the root.
    const auto viewer = std::dynamic_pointer_cast<F2FileAppDocumentViewController>(pad() ? stack_->topViewControllerForContext(1)
                                                                                        : stack_->topViewController());
    ASSERT_TRUE(viewer) << "the finished upload opens";
    savePng("file-root-upload-open");
    if (!pad()) {
        // The phone's viewer covers the list: the person goes back to it first.
        stack_->popViewControllerAnimated(false, 0);
        harness_->pump();
        ASSERT_EQ(stack_->topViewController(), screen);
    }

    // The same cell as the one tapped before: opening the document has not replaced it.
    harness_->swipe(cell, testing_support::ScreenHarness::Direction::Left);
    ASSERT_TRUE(harness_->runUntil([&] { return cell->swipeState() == F2TableViewCell::kSwipeRightButtons; }));
    savePng("file-root-upload-swiped");
    harness_->tap("CLEAR");
    ASSERT_TRUE(harness_->runUntil([&] { return table->numberOfRows(1) == 0; }));
    // The cleared upload no longer points to any file.
    EXPECT_TRUE(upload->links().empty());
    // The very same cell object, since a reload of section 0 would have been free to put another
    // in its place.
    EXPECT_EQ(table->cellForRow(ui::IndexPath::forRow(0, 0)), folderCell) << "only the uploads were reloaded";
    if (pad()) EXPECT_FALSE(stack_->topViewControllerForContext(1)) << "the viewer of the cleared upload closed";
    else EXPECT_EQ(stack_->topViewController(), screen);
    savePng("file-root-upload-cleared");
    // The context is stopped before the upload service that it uses.
    context->stopServices();
    uploads->stop();
}

// The list that opened a viewer, told when its document is deleted.
class DeletionEar : public KXAResearchDocumentObserver {
public:
    // Notes the id, so that the test can check both that it was told and about which document.
    void researchDownloadDeleted(const std::string& id) override { deleted.push_back(id); }
    std::vector<std::string> deleted;
};

// A downloaded document deleted while its viewer is open closes the viewer: the phone pops it; the
// pad empties the detail side and tells the list that opened it.
TEST_P(FileAppScenario, DeletingTheOpenDocumentClosesItsViewer) {
    // Served without failures, so the download finishes and the viewer has a file to show.
    documents_->setDocument("R_open", {.body = "%PDF-1.4\n% demo\n"});
    KXAResearchArticleHeaderInfo header;
    header.docid = "R_open";
    header.headline = "Example Corp outlook";
    const auto document = research_->createDocumentForResearchArticleHeader(header);
    research_->queueDocument(document);
    ASSERT_TRUE(harness_->runUntil([&] { return document->complete; }));

    perform(app_->launchSegue());
    showStack();
    const auto ear = std::make_shared<DeletionEar>();
    // The listener goes in as the party that opened the viewer. Only the pad is expected to call
    // it.
    const auto viewer = F2FileDocumentViewerSupport::pushDocumentViewer(context_, document, ear, stack_, nullptr, false);
    ASSERT_TRUE(viewer);
    harness_->pump();
    // Context 1 leads to the viewer on the phone as well, so this check and the wait below serve
    // both idioms.
    ASSERT_EQ(stack_->topViewControllerForContext(1), viewer);
    savePng("file-document-open");

    research_->deleteDocument(document);
    // The viewer closes in answer to the manager's notice, which need not come within the call
    // above.
    ASSERT_TRUE(harness_->runUntil([&] { return stack_->topViewControllerForContext(1) != viewer; })) << "the viewer closes";
    if (pad()) {
        EXPECT_FALSE(stack_->topViewControllerForContext(1)) << "the detail side is empty";
        EXPECT_EQ(ear->deleted, std::vector<std::string>{"R_open"});
    } else {
        EXPECT_EQ(stack_->topViewController(), root());
        EXPECT_TRUE(ear->deleted.empty()) << "the phone tells no one";
    }
    savePng("file-document-deleted");
}

// A registered upload lists the root again. An answer that shows the folders already shown leaves
// the table alone, so a finger that landed on a folder while the answer was on its way still opens
// it (a reload under the finger would drop the tap); an answer with other folders reloads.
TEST_P(FileAppScenario, TheRootListedAgainAfterAnUploadKeepsATapUnderWay) {
    perform(app_->launchSegue());
    showStack();
    const auto screen = root();
    ASSERT_TRUE(listed(*screen));
    const auto table = screen->cloudTableView();
    // The listing before the upload. Later ones are told from it by comparing the pointers, and
    // the cases at the end are built from it.
    const auto shownBefore = screen->cloudTableHandler()->folderAdapter();
    // The upload took a while: the listing kept from the first answer is stale, so the root shows
    // it at once and asks live (held back here until the finger is down).
    ASSERT_TRUE(liveTick());
    // From here the gateway keeps its replies back, so the test decides when the live listing
    // arrives.
    gateway_->setHoldReplies(true);
    // The root's own uploader of it hears the registration's answer (the store's reply).
    auto upload = std::make_shared<ScriptedUpload>();
    // The root is this uploader's delegate, so an end reported by the uploader reaches the root as
    // a real one would.
    const auto uploader = F2FileUploader::create(context_, upload, std::nullopt, std::static_pointer_cast<F2FileUploaderDelegate>(screen));
    uploader->start();
    // The state is set before the success is reported, so whoever asks the document on hearing of
    // it finds it finished.
    upload->state_ = F2FileUploadDocument::Succeeded;
    uploader->fileUploadRequestSuccess();
    const auto& handler = screen->cloudTableHandler();
    ASSERT_TRUE(harness_->runUntil([&] { return handler->folderAdapter() != shownBefore; })) << "the kept listing";
    // The cached listing now on the screen. The live one will be a different object.
    const auto kept = handler->folderAdapter();
    harness_->pump();
    // Looked up after the cached listing has been shown, so the finger lands on the row that is
    // there now.
    const auto label = harness_->require(testing_support::ViewQuery::text("My Files"));
    const auto window = label->window();
    ASSERT_TRUE(window);
    {
        // Making the finger puts it down, and converting to null gives the point in window
        // coordinates. The block limits its life, so it is gone before the screen is checked.
        platform::ui::input::Finger finger(window, label->convertPoint(label->bounds().center(), nullptr), 1);
        harness_->pump();
        // Releases the live answer while the finger is still down. This is the moment at which a
        // reload would lose the tap.
        gateway_->setHoldReplies(false);
        ASSERT_TRUE(harness_->runUntil([&] { return handler->folderAdapter() != kept; })) << "the live listing";
        ASSERT_TRUE(listed(*screen));
        // Lifting completes the tap, after the new listing has been taken over.
        finger.lift();
        harness_->pump();
    }
    // On the pad a folder opened by a tap in the root goes on in context 0, so that is where it is
    // looked for.
    const auto opened = std::dynamic_pointer_cast<F2FileListViewController>(pad() ? stack_->topViewControllerForContext(0)
                                                                                 : stack_->topViewController());
    ASSERT_TRUE(opened) << "the tap on the folder was lost";
    EXPECT_EQ(opened->title(), "My Files");
    EXPECT_EQ(table->numberOfRows(0), screen->cloudTableHandler()->folderAdapter()->folderCount());

    // Other folders: the same-rows check tells them apart.
    struct Case {
        std::string name;
        std::string folderId;
        bool same;
    };
    const auto first = shownBefore->folderAtIndex(0);
    ASSERT_TRUE(first);
    const std::string name = first->name().value_or("");
    const std::string id = first->folderId().value_or("");
    // The first row is given back unchanged, then with another name, then with another id. Either
    // difference is enough to call for a reload.
    const Case cases[] = {{name, id, true}, {"Renamed", id, false}, {name, "1999999999999999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.folderId);
        platform::Value dict = shownBefore->dict();
        // Special folders are listed first, so the first shown row comes from them if there are
        // any and otherwise from the plain folders. That is the row whose name and id were read
        // above.
        auto& row = (dict["specialFolders"].size() > 0 ? dict["specialFolders"] : dict["folders"]).asArray().front();
        row["properties"]["name"] = platform::Value(c.name);
        row["properties"]["folderId"] = platform::Value(c.folderId);
        const F2FileFolderAdapter changed(dict, shownBefore->parentFolderId(), shownBefore->special());
        EXPECT_EQ(F2FileManagerCloudTableHandler::sameFolderRows(*shownBefore, changed), c.same);
    }
}

class UploaderEar : public platform::Object, public F2FileUploaderDelegate {
public:
    void fileUploaderSuccessForDocument(F2FileUploadDocument&) override { lines.push_back("success"); }
    void fileUploaderDidStart(F2FileUploadDocument&) override { lines.push_back("start"); }
    // The error is a pointer because there may be none: an upload that fails by itself gives null
    // and reads "failed", while a refused registration brings its error along.
    void fileUploaderError(const platform::Error* error, F2FileUploadDocument&) override {
        lines.push_back(error ? "error " + error->localizedDescription() : std::string("failed"));
    }
    std::vector<std::string> lines;
};

TEST_P(FileAppScenario, TheUploaderRegistersADeliveredUploadAndSaysHowItEnded) {
    struct Case {
        int state;
        bool delivered;
        std::vector<std::string> lines;
        const char* toast;
        // Whether the uploader still lives after the event. The document holds it, so it lives on
        // only while it has something to wait for.
        bool staysAttached;
    };
    const std::vector<Case> cases = {
        // The store knows no such upload: the registration fails and says so.
        {F2FileUploadDocument::Succeeded, true, {"start"}, F2FileUploader::kErrorTitle, false},
        {F2FileUploadDocument::TooLarge, false, {"start", "failed"}, nullptr, false},
        // A Disconnected upload starts again by itself: the uploader waits for it.
        {F2FileUploadDocument::Disconnected, false, {"start", "failed"}, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto upload = std::make_shared<ScriptedUpload>();
        auto ear = std::make_shared<UploaderEar>();
        // Follows the uploader's life without lengthening it.
        std::weak_ptr<F2FileUploader> weak;
        {
            // The test's own strong pointer ends with this block. From then on only the document
            // keeps the uploader alive.
            auto uploader = F2FileUploader::create(context_, upload, std::nullopt, ear);
            weak = uploader;
            uploader->start();
        }
        ASSERT_FALSE(weak.expired()) << "the document keeps its uploader";
        EXPECT_EQ(upload->starts, 1);
        weak.lock()->fileUploadDidStart(*upload);
        upload->state_ = c.state;
        // Toasts from earlier cases may still be waiting in the queue, so the cases compare with
        // this count and not with zero.
        const auto queued = context_->toastQueue()->count();
        if (c.delivered) {
            // Delivery only starts the registration with the store. Its answer comes later, and
            // the uploader is gone once it has been dealt with.
            weak.lock()->fileUploadDidSucceed(*upload);
            ASSERT_TRUE(harness_->runUntil([&] { return weak.expired(); }));
            ASSERT_FALSE(ear->lines.empty());
            EXPECT_EQ(ear->lines.back().rfind("error ", 0), 0u) << ear->lines.back();
            // The wording of the error is left open: its line is checked for the prefix and
            // removed, so that the rest can be compared with the table.
            ear->lines.pop_back();
        } else {
            weak.lock()->fileUploadDidFail(*upload);
        }
        EXPECT_EQ(ear->lines, c.lines);
        EXPECT_EQ(!weak.expired(), c.staysAttached);
        if (c.toast) {
            ASSERT_EQ(context_->toastQueue()->count(), queued + 1);
            // Just one case of the table shows a toast, so the head of the queue is the one meant.
            const auto toast = std::dynamic_pointer_cast<F2FileToastNotification>(context_->toastQueue()->head());
            ASSERT_TRUE(toast);
            EXPECT_EQ(toast->toastSegue() != nullptr, true);
            EXPECT_EQ(toast->preferredDurationInSeconds(), 3.0f);
            // The pad's toast has its title as a property. The phone's has a view of its own, with
            // a label for the title and one for the file name.
            if (pad()) {
                EXPECT_EQ(toast->toastTitle(), c.toast);
            } else {
                ASSERT_TRUE(toast->phoneView());
                EXPECT_EQ(toast->phoneView()->nameLabel->text(), c.toast);
                EXPECT_EQ(toast->phoneView()->bodyTextLabel->text(), "Quarterly.pdf");
                window_ = harness_->show(ui::ViewController::create());
                // Only the position is changed. The toast keeps the size it gave itself.
                toast->phoneView()->setFrame({{10, 400}, toast->phoneView()->frame().size});
                window_->addSubview(toast->phoneView());
                savePng("file-toast");
            }
        } else {
            EXPECT_EQ(context_->toastQueue()->count(), queued);
        }
        // Ends the uploader that is still waiting, the Disconnected one. The comma first sets the
        // state to Failed and then gives the document, so the uploader finds the final state when
        // it is told.
        if (auto left = weak.lock()) left->fileUploadDidFail(*(upload->state_ = F2FileUploadDocument::Failed, upload));
    }
}

// A running download's status runs right up to the cancel button beside it; the row does not
// keep the file manager alive (the screen's handler owns it).
TEST_P(FileAppScenario, ARunningDownloadsStatusReachesItsCancelButtonAndTheRowHoldsNoManager) {
    const auto cell = F2FileManagerCell::create();
    // The file manager is given a function that returns no research manager, which is enough for a
    // row that only shows its status.
    auto manager = std::make_shared<F2FileManager>([] { return std::shared_ptr<KXAResearchManager>(); });
    cell->setFileManager(manager);
    auto record = std::make_shared<KXAResearchDocument>();
    // Neither complete nor failed, so the row shows the waiting text and a button to cancel.
    record->documentId = "FILE_running";
    cell->setDocument(std::make_shared<F2FileDocumentAdapter>(record));
    cell->setFrame({{0, 0}, {320, F2FileManagerCell::kRowHeight}});
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    ASSERT_FALSE(cell->cancelButton()->isHidden());
    ASSERT_FALSE(cell->statusLabel()->isHidden());
    EXPECT_EQ(cell->statusLabel()->text(), "Waiting to download...");
    // The right edge of the status meets the left edge of the button, with no gap and no overlap.
    EXPECT_DOUBLE_EQ(cell->statusLabel()->frame().maxX(), cell->cancelButton()->frame().origin.x);
    EXPECT_EQ(cell->fileManager(), manager);
    std::weak_ptr<F2FileManager> weak = manager;
    manager.reset();
    // Letting go of the test's pointer destroys the manager, so the cell cannot have held a strong
    // one. The cell then answers null and not a dangling pointer.
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(cell->fileManager());
}

// Runs each parameterised test twice, with false as the phone and true as the pad. The name of the
// idiom is added to the test's name.
INSTANTIATE_TEST_SUITE_P(Idioms, FileAppScenario, ::testing::Bool(), [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
