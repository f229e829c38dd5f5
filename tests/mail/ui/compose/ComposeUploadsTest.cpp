// Uploads on the compose screen with the user's real upload service: shown and started when the
// screen appears, failed ones holding the send back, removal, and a draft's own uploads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "ComposeScreenTestSupport.h"
#include "SystemVersionScope.h"
#include "platform/app/Application.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "platform/ui/Window.h"
#include "platform/ui/NavigationController.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/compose/F2MessageComposeController.h"
#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"
#include "src/mail/ui/reader/F2MessageUploadingAttachmentView.h"
#include "platform/ui/Label.h"
#include "src/shell/Interfaces/F2FileAppInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2FileURLHandler.h"
#include "src/upload/F2FileDocument.h"
#include "src/upload/F2FileUploadPickerDelegate.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/F2FileUploadServiceStore.h"
#include "src/upload/TarvoWidebandSettings.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "testing/gateway/CertificateService.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "testing/gateway/UploadServer.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "testing/gateway/PreferenceServices.h"

namespace {

// The upload channel has no gateway here: every upload ends Failed at once (no transport).
class ComposeUploadsTest : public compose_test::ComposeScreenTest {
protected:
    // The base SetUp calls this while it builds the user context: owner_ and service_ exist by
    // then, but context_, facade_ and app_ are still null and must not be used here. An override
    // has to go through this method, or set wideband_ and uploads_ itself, since the tests read
    // both.
    std::shared_ptr<F2FileUploadService> makeUploads() override {
        // Cleared before the service is created, so that it cannot start with uploads an earlier
        // test left under this key.
        platform::UserDefaults::standard().remove(F2FileUploadServiceStore::kDefaultsKey);
        wideband_ = TarvoWidebandTransport::create();
        uploads_ = F2FileUploadService::fileUploadServiceWithWidebandTransport(wideband_, nullptr);
        return uploads_;
    }
    // The order matters: the fixture drops its own hold on the upload service, the base then
    // releases the context that was given the same service, and the transport under both goes
    // last.
    void TearDown() override {
        uploads_.reset();
        ComposeScreenTest::TearDown();
        wideband_.reset();
    }
    // Writes a small file into the device home's documents and returns its file URL as a string.
    // The content follows from the name, so file("figures.pdf") holds "bytes of figures.pdf",
    // which the channel test compares with what the server received. The same name again
    // overwrites the file and gives the same URL.
    std::string file(const std::string& name) {
        const auto path = platform::DeviceHome::current().documents() / name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anyone gets the URL.
        std::ofstream(path) << "bytes of " << name;
        return platform::Url::fileUrl(path).string();
    }
    // The header keeps views of stored files and of uploads in one list; the cast picks out the
    // uploads, and each match adds 1. A header with one stored file and one upload gives 1.
    static std::size_t uploadViews(const F2MessageComposeController& screen) {
        std::size_t n = 0;
        for (const auto& view : screen.messageHeaderView()->attachmentViews())
            n += std::dynamic_pointer_cast<F2MessageUploadingAttachmentView>(view) != nullptr;
        return n;
    }
    // Presses the first button with exactly this title among the visible alerts; "Remove" does not
    // match "Remove and Send". False means that no alert offers it, so callers assert the result,
    // or the test would go on with the alert still up.
    bool tapAlert(const std::string& button) {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            for (long i = 0; i < alert->numberOfButtons(); ++i)
                if (alert->buttonTitleAtIndex(i) == button) {
                    // Dismissing changes which alerts are visible, so the method returns straight
                    // away and does not go on through the list.
                    alert->dismissWithClickedButtonIndex(i, false);
                    return true;
                }
        return false;
    }
    // Describes the last of the visible alerts as "title | message" followed by its button titles
    // in index order. An alert without a message therefore gives an entry that ends in " | ", and
    // no alert at all gives an empty list.
    std::vector<std::string> alertButtons() const {
        std::vector<std::string> out;
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        if (alerts.empty()) return out;
        out.push_back(alerts.back()->title() + " | " + alerts.back()->message());
        for (long i = 0; i < alerts.back()->numberOfButtons(); ++i) out.push_back(alerts.back()->buttonTitleAtIndex(i));
        return out;
    }

    // Kept beside the service so that a derived fixture can connect it after makeUploads(); as
    // created here it has no narrowband transport, and uploads cannot get through.
    std::shared_ptr<TarvoWidebandTransport> wideband_;
    // The same service the user context holds. Its currentUploadDocuments() shows whether an
    // upload is still wanted by some message after a removal, a save or a send.
    std::shared_ptr<F2FileUploadService> uploads_;
};

TEST_F(ComposeUploadsTest, StoredFilesAttachedByReferenceShowInTheHeaderAndLeaveTheMessageWhenRemoved) {
    const auto screen = F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::nullopt, false);
    // Only documentId tells two records apart in this test; the name and size go along for
    // display.
    const auto record = [](const char* name, const char* id) {
        Json::Value value(Json::objectValue);
        value["displayableName"] = name;
        value["documentId"] = id;
        value["totalSize"] = 2048;
        return value;
    };
    // One before the screen shows (from the segue), one after (attached while writing). Either
    // makes the message one that Cancel asks about.
    EXPECT_FALSE(screen->dirty());
    // The same record twice within one call must also count once.
    screen->addFileAttachmentRecords({record("Budget.xlsx", "FILE_1"), record("Budget.xlsx", "FILE_1")});
    EXPECT_TRUE(screen->dirty());
    present(screen);
    // A document handed over again, before or after the screen shows, is attached once.
    screen->addFileAttachmentRecords({record("Review <Q3>.pdf", "FILE_2"), record("Budget.xlsx", "FILE_1")});
    {
        cLockableGuard lock(*screen->unsentMessage());
        // Four records went in, FILE_1 three times and FILE_2 once, so two remain. The message is
        // locked while its list is read, and the block ends the lock before the screen works on
        // the message again.
        EXPECT_EQ(screen->unsentMessage()->GetFileAttachments().size(), 2u) << screen->unsentMessage()->GetFileAttachments();
    }
    const auto& views = screen->fileAttachmentViews();
    ASSERT_EQ(views.size(), 2u);
    // Index 0 goes with FILE_1 and index 1 with FILE_2 (index + 1), so the views have to stand in
    // the order of attaching. The label is searched for a part of the name only; for "Review
    // <Q3>.pdf" that is the part before the angle brackets.
    const struct {
        std::size_t index;
        const char* name;
    } shown[] = {{0, "Budget.xlsx"}, {1, "Review"}};
    for (const auto& c : shown) {
        EXPECT_EQ(views[c.index]->attachment()["documentId"].asString(), std::string("FILE_") + std::to_string(c.index + 1));
        EXPECT_NE(views[c.index]->nameLabel()->text().find(c.name), std::string::npos) << views[c.index]->nameLabel()->text();
        // The pointers are compared: the header has to show the very view objects the screen
        // lists, because removal starts from one of those and must find it in the header.
        const auto& inHeader = screen->messageHeaderView()->attachmentViews();
        EXPECT_NE(std::find(inHeader.begin(), inHeader.end(), views[c.index]), inHeader.end()) << c.name;
    }
    harness_->savePng("mail-compose-file-attachments-phone");
    // The autosave copy carries them too.
    screen->autosaveCurrentMessage();
    ASSERT_TRUE(screen->autosaveMessage());
    {
        cLockableGuard lock(*screen->autosaveMessage());
        const auto& copied = screen->autosaveMessage()->GetFileAttachments();
        ASSERT_EQ(copied.size(), 2u) << copied;
        EXPECT_EQ(copied[1]["documentId"], "FILE_2");
    }

    // Removing one asks first; "Cancel" keeps it, "Remove" takes its view out of the header and
    // its record out of the message.
    screen->didTapRemoveMessageFileAttachmentView(*views[0]);
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"Remove \"Budget.xlsx\"? | ", "Cancel", "Remove"}));
    ASSERT_TRUE(tapAlert("Cancel"));
    ASSERT_EQ(screen->fileAttachmentViews().size(), 2u);
    screen->didTapRemoveMessageFileAttachmentView(*views[0]);
    ASSERT_TRUE(tapAlert("Remove"));
    harness_->pump();
    ASSERT_EQ(screen->fileAttachmentViews().size(), 1u);
    EXPECT_EQ(screen->fileAttachmentViews()[0]->attachment()["documentId"], "FILE_2");
    {
        cLockableGuard lock(*screen->unsentMessage());
        const auto& kept = screen->unsentMessage()->GetFileAttachments();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0]["documentId"], "FILE_2");
    }

    // Saved and reopened, the draft's own file is no change; taking it away is one.
    screen->saveCurrentContentToDraft();
    EXPECT_FALSE(screen->dirty());
    const auto draft = F2MessageComposeController::initWithManager(facade_, context_, screen->unsentMessage(), {});
    EXPECT_FALSE(draft->dirty());
    // The root still presents the first screen and has to let it go before it can present the
    // reopened draft.
    root_->dismissViewController(false, {});
    harness_->pump();
    present(draft);
    ASSERT_EQ(draft->fileAttachmentViews().size(), 1u);
    draft->didTapRemoveMessageFileAttachmentView(*draft->fileAttachmentViews()[0]);
    ASSERT_TRUE(tapAlert("Remove"));
    harness_->pump();
    EXPECT_TRUE(draft->dirty());
    cLockableGuard lock(*draft->unsentMessage());
    EXPECT_TRUE(draft->unsentMessage()->GetFileAttachments().isNull()) << "no documents: no list";
}

TEST_F(ComposeUploadsTest, AFailedUploadHoldsTheSendBackUntilRemoved) {
    const auto screen = F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::nullopt, false);
    const auto url = file("report.pdf");
    screen->addUploadingAttachmentFromURL(url, false, "Report Q1.pdf");
    // This call gives neither a name nor a clean-up choice. The upload already attached for the
    // URL keeps what the first call set: the name "Report Q1.pdf", and no clean-up, which is why
    // the file still exists at the end.
    screen->addUploadingAttachmentFromURL(url);
    ASSERT_EQ(screen->uploadingAttachments().size(), 1u) << "the same file is attached once";
    const auto upload = screen->uploadingAttachments()[0];
    EXPECT_EQ(upload->displayableName(), "Report Q1.pdf");
    EXPECT_EQ(upload->state(), F2FileUploadDocument::NotStarted) << "nothing starts before the screen shows";
    // The autosave copy wants the upload too, from its first save on.
    screen->autosaveCurrentMessage();
    // One link is the message's and one is its autosave copy's. A document stays in the service
    // while something still wants it, so both have to be gone by the time the list is expected to
    // be empty below.
    EXPECT_EQ(upload->links().size(), 2u);
    EXPECT_EQ(uploadViews(*screen), 0u);
    EXPECT_TRUE(screen->dirty());

    present(screen);
    EXPECT_EQ(uploadViews(*screen), 1u);
    ASSERT_TRUE(waitFor([&] { return upload->state() == F2FileUploadDocument::Failed; })) << upload->description();

    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    ASSERT_TRUE(to.textField()->becomeFirstResponder());
    // The address is typed character by character, as from a keyboard, and then resolved, so that
    // the send finds a recipient and stops for the failed upload alone.
    for (char c : std::string("bob@example.test")) to.textField()->insertText(std::string(1, c));
    ASSERT_TRUE(to.resolveOutstandingTransients());
    screen->sendTapped();
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"Warning | Some attachment(s) failed to upload.", "Cancel",
                                                         "Remove and Send", "Retry"}));
    EXPECT_TRUE(presented()) << "nothing sent yet";
    ASSERT_TRUE(tapAlert("Remove and Send"));
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("compose").empty(); }));
    const auto request = mail_test::parse(mail_->bodies("compose")[0])["compose"];
    // The key itself must be absent; an empty list in the request would fail here too.
    EXPECT_FALSE(request.isMember("fileUploadAttachments")) << request;
    EXPECT_TRUE(uploads_->currentUploadDocuments().empty()) << "the removed upload lost the message's link";
    EXPECT_TRUE(std::filesystem::exists(platform::Url::parse(url)->path())) << "a file handed over without clean-up stays";
}

// Remove tapped on a failed upload, then Cancel: it stays as it was, not quietly retried.
TEST_F(ComposeUploadsTest, CancellingTheRemovalOfAFailedUploadLeavesItFailed) {
    // The screen is presented first here, so the upload starts as soon as it is attached and fails
    // without further steps.
    const auto screen = present(F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::nullopt, false));
    screen->addUploadingAttachmentFromURL(file("report.pdf"), false, "Report.pdf");
    const auto upload = screen->uploadingAttachments().at(0);
    ASSERT_TRUE(waitFor([&] { return upload->state() == F2FileUploadDocument::Failed; })) << upload->description();
    // The observer is added after the upload has failed, so any entry means that it was started
    // again. The final state alone would not tell: without a transport a retry ends in Failed as
    // well.
    std::vector<int> states;
    const auto observer = upload->addStateObserver([&states](int state) { states.push_back(state); });
    std::shared_ptr<F2MessageUploadingAttachmentView> shown;
    for (const auto& view : screen->messageHeaderView()->attachmentViews())
        if (auto u = std::dynamic_pointer_cast<F2MessageUploadingAttachmentView>(view)) shown = u;
    ASSERT_TRUE(shown);
    harness_->tap(shown->removeButton());
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"Remove \"Report.pdf\"? | ", "Cancel", "Remove"}));
    harness_->tapAlertButton("Cancel");
    // The condition is never true, so the loop runs for its full time and gives an unwanted
    // restart the chance to report itself. Checked right after the tap, the empty list would prove
    // little.
    harness_->runUntil([] { return false; }, 0.3);
    // The observer writes to a local of this test, while the upload can live on in the service, so
    // it has to be taken off before the test ends.
    upload->removeStateObserver(observer);
    EXPECT_TRUE(states.empty()) << "the upload was started again";
    EXPECT_EQ(upload->state(), F2FileUploadDocument::Failed);
    EXPECT_EQ(uploadViews(*screen), 1u);
}

TEST_F(ComposeUploadsTest, ADraftsOwnUploadIsReleasedOnlyWhenTheDraftIsSavedWithoutIt) {
    // A stored draft with one upload that the service still holds.
    const auto first = F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string("Q1"), false);
    const auto url = file("q1.pdf");
    first->addUploadingAttachmentFromURL(url);
    first->saveCurrentContentToDraft();
    const auto message = first->unsentMessage();
    {
        // The list is copied out and the message unlocked before the assertion. A failing ASSERT
        // returns from the test at once and would skip an Unlock() placed after it.
        message->Lock();
        const auto saved = message->GetUploadingAttachments();
        message->Unlock();
        ASSERT_TRUE(saved.isArray() && saved.size() == 1u) << saved;
    }
    const auto upload = uploads_->currentUploadDocuments().at(0);

    const auto draft = F2MessageComposeController::initWithManager(facade_, context_, message, {});
    ASSERT_EQ(draft->uploadingAttachments().size(), 1u);
    EXPECT_EQ(draft->uploadingAttachments()[0], upload) << "found again, not made anew";
    EXPECT_FALSE(draft->dirty());
    present(draft);
    // Called directly, without the alert that a tap on the remove button brings up. It changes the
    // screen's list only; the saved draft still names the upload, so the service keeps it until
    // the next save.
    draft->removeUploadingAttachment(upload);
    EXPECT_TRUE(draft->dirty());
    EXPECT_EQ(uploads_->currentUploadDocuments().size(), 1u) << "the draft still wants it until saved";
    // Saving replaces the draft's stored list, and with it goes the last wish for the upload. The
    // file was attached without opting out of clean-up, so it is deleted too, unlike the one in
    // the failed-upload test above.
    draft->saveCurrentContentToDraft();
    EXPECT_TRUE(uploads_->currentUploadDocuments().empty());
    EXPECT_FALSE(std::filesystem::exists(platform::Url::parse(url)->path())) << "an upload's own file goes with it";
}

// The account's preferences, where attaching to replies and forwards can be switched off.
class ComposeReplyUploadsTest : public ComposeUploadsTest {
protected:
    // The base SetUp calls this before the user signs in, so the preference service and its user
    // are on the gateway when the owner starts.
    void addGatewayData() override {
        prefService_ = testgateway::PreferenceServices::install(*gateway_, services_);
        prefService_->addUser(kUser, kOwner);
    }
    // The preferences need owner_ and are handed to service_, both made by the base SetUp, so this
    // part can only follow it.
    void SetUp() override {
        ComposeUploadsTest::SetUp();
        prefs_ = KXATarvoPrefManager::create(owner_, "user-uuid");
        prefs_->setupTarvoPref();
        ASSERT_TRUE(prefs_->isSetUp());
        service_->settings()->setPrefManager(prefs_);
    }
    void TearDown() override {
        // The settings model is detached from the preferences before they are released. The null
        // checks are for a SetUp that stopped at a failed assertion: GoogleTest still runs
        // TearDown then, and service_ may never have been made.
        if (service_ && service_->settings()) service_->settings()->setPrefManager({});
        prefs_.reset();
        ComposeUploadsTest::TearDown();
    }
    std::shared_ptr<testgateway::PreferenceServices> prefService_;
    std::shared_ptr<KXATarvoPrefManager> prefs_;
};

// A reply saved with an upload while attaching was allowed, reopened once the account forbids
// attaching to replies: no attach button, yet the draft's upload shows, and removing it and
// saving lets it go.
TEST_F(ComposeReplyUploadsTest, AReplysDraftShowsItsUploadsWithAttachingOff) {
    auto original = std::make_shared<MSG::cUnsentMessage>("The original");
    const auto content = KXAMessageContent::initWithID(KXAMessageID::initWithID("M77", 1), original);
    // Passing the content of an existing message (M77) is what makes this a reply and not a new
    // message. Attaching works at this point because the preference has not been set yet.
    const auto reply = F2MessageComposeController::initWithManager(facade_, context_, content, nullptr, std::string("Re: Q1"), false);
    const auto url = file("q1.pdf");
    reply->addUploadingAttachmentFromURL(url);
    ASSERT_EQ(reply->uploadingAttachments().size(), 1u);
    reply->saveCurrentContentToDraft();
    const auto upload = reply->uploadingAttachments()[0];

    // Set after the reply was saved with its upload and before the draft's screen is made, which
    // is the order the test is about. The settings property speaks of forwarding, yet it also
    // decides on replies, as the missing attach button below shows.
    ASSERT_TRUE(prefs_->setValueForKey({"default.msg.disableAttachWhenForwarding.ios", false}, "Y"));
    ASSERT_TRUE(service_->settings()->disableAttachWhenForwarding());
    const auto draft = present(F2MessageComposeController::initWithManager(facade_, context_, reply->unsentMessage(), {}));
    // Passes when there is no button and also when there is one that is hidden; the && keeps a
    // null button from being asked.
    EXPECT_FALSE(draft->messageHeaderView()->attachButton() && !draft->messageHeaderView()->attachButton()->isHidden());
    ASSERT_EQ(draft->uploadingAttachments().size(), 1u);
    EXPECT_EQ(draft->uploadingAttachments()[0], upload);
    ASSERT_EQ(uploadViews(*draft), 1u);
    harness_->savePng("mail-compose-reply-upload-attaching-off-phone");
    std::shared_ptr<F2MessageUploadingAttachmentView> shown;
    for (const auto& view : draft->messageHeaderView()->attachmentViews())
        if (auto u = std::dynamic_pointer_cast<F2MessageUploadingAttachmentView>(view)) shown = u;
    harness_->tap(shown->removeButton());
    ASSERT_TRUE(tapAlert("Remove"));
    harness_->pump();
    EXPECT_EQ(uploadViews(*draft), 0u);
    EXPECT_EQ(uploads_->currentUploadDocuments().size(), 1u) << "the draft wants it until saved";
    // Cancel on a changed draft offers to save it. The upload was only taken off the screen so
    // far; choosing "Save Draft" is what takes it out of the stored message.
    draft->cancelTapped();
    harness_->advance(1);
    harness_->tap("Save Draft");
    ASSERT_TRUE(waitFor([&] { return !presented(); }));
    EXPECT_TRUE(uploads_->currentUploadDocuments().empty()) << "saved without it, the draft let it go";
    cLockableGuard lock(*reply->unsentMessage());
    // The draft was opened from this very message, so its save has to show here, and as no list at
    // all, not as an empty one.
    EXPECT_TRUE(reply->unsentMessage()->GetUploadingAttachments().isNull());
}

// A draft whose stored lists are not lists opens without them, says so in the console, and
// keeps the rest.
TEST_F(ComposeUploadsTest, ADraftWithUnreadableAttachmentListsOpensWithoutThem) {
    const auto first = F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string("Kept"), false);
    first->saveCurrentContentToDraft();
    const auto message = first->unsentMessage();
    {
        cLockableGuard lock(*message);
        // Two ways of not being a list: a plain string here, and below a single record that is not
        // wrapped in an array. Both are written straight into the message after the save, so the
        // first screen does not replace them with good lists.
        message->SetUploadingAttachments(Json::Value("not a list"));
        Json::Value files(Json::objectValue);
        files["documentId"] = "FILE_1";
        message->SetFileAttachments(files);
    }
    struct Errors {
        std::mutex mutex;  // guards count
        int count = 0;
    };
    // The tap holds its own reference to the counter, so the counter stays valid as long as the
    // tap is installed, even if a failed assertion ends the test early. The mutex covers lines
    // logged from another thread.
    const auto errors = std::make_shared<Errors>();
    kxConsole_installTap([errors](LogLevelType level, const std::string& text) {
        // Other console lines pass through here as well; only errors that name the loading of a
        // draft's attachments count.
        if (level != LogLevelType::ERROR || text.find("loadMutableAttachmentsFromDraft error:") == std::string::npos) return;
        std::lock_guard guard(errors->mutex);
        ++errors->count;
    });
    const auto draft = present(F2MessageComposeController::initWithManager(facade_, context_, message, {}));
    EXPECT_EQ(draft->messageHeaderView()->subjectTextField()->text(), "Kept");
    EXPECT_TRUE(draft->uploadingAttachments().empty());
    EXPECT_TRUE(draft->fileAttachmentViews().empty());
    // Leaving out the unreadable lists must not count as an edit, or merely opening and closing
    // the draft would ask about saving.
    EXPECT_FALSE(draft->dirty());
    const auto count = [&] {
        std::lock_guard guard(errors->mutex);
        return errors->count;
    };
    EXPECT_TRUE(waitFor([&] { return count() == 2; })) << "one for each list, not " << count();
    // An empty tap takes the place of the counting one, so that lines logged by later tests no
    // longer reach it.
    kxConsole_installTap(KXConsoleTap());
}

TEST_F(ComposeUploadsTest, AFileHandedToComposeOpensItWithTheUploadAndKeepsTheFile) {
    // Puts the real compose screen behind the shared hooks; without this call composeController()
    // below would have no maker to rely on.
    F2MessageComposeControllerFactory::installComposeHooks();
    F2MessageComposeHooks::NewMessage message;
    message.messageManager = facade_;
    F2MessageComposeHooks::NewMessage::Upload upload;
    upload.fileUrl = file("DOC-DEMO-REPORT.pdf");
    upload.shouldCleanup = false;
    upload.displayableName = "Quarterly results.pdf";
    message.upload = upload;
    // The hooks hand back a more general type, since their callers need not know the compose
    // screen. The cast checks that it is the real one.
    const auto screen = std::dynamic_pointer_cast<F2MessageComposeController>(
        F2MessageComposeHooks::shared().composeController(context_, message));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->uploadingAttachments().size(), 1u);
    EXPECT_EQ(screen->uploadingAttachments()[0]->displayableName(), "Quarterly results.pdf");
    EXPECT_FALSE(screen->uploadingAttachments()[0]->shouldCleanup());
    // A URL that names no file of the device home still opens compose; its upload then fails.
    message.upload->fileUrl = "https://example.test/x.pdf";
    EXPECT_TRUE(F2MessageComposeHooks::shared().composeController(context_, message));
}

// The viewer's "Attach to message" runs from an action sheet, whose own window (without a root
// screen) is still key then: compose goes over the root screen of the window showing the viewer,
// with the viewer's file as its upload.
TEST_F(ComposeUploadsTest, AFileAttachedFromAnActionSheetOpensComposeOverTheViewersWindow) {
    F2MessageComposeControllerFactory::installComposeHooks();
    const auto viewer = platform::ui::ViewController::create();
    root_->presentViewController(platform::ui::NavigationController::create(viewer), false);
    harness_->pump();
    // Plays the part of the action sheet's window: it is key but has no root screen to present
    // over. The assertion that it really is key keeps the test from passing merely because the
    // main window was chosen anyway.
    auto sheetWindow = platform::ui::Window::create();
    sheetWindow->makeKeyAndVisible();
    ASSERT_EQ(platform::ui::Window::keyWindow(), sheetWindow);

    auto segue = F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, std::nullopt, std::nullopt, nullptr,
                                                                                file("DOC-DEMO-REPORT.pdf"), false,
                                                                                std::string("Quarterly results.pdf"), {});
    segue->setUserContext(context_);
    // The viewer is the segue's only tie to the right window, as the key window cannot serve. It
    // and the user context must be set before doPerform().
    segue->setSource(viewer);
    segue->setAnimated(false);
    segue->doPerform();
    harness_->pump();
    sheetWindow->setHidden(true);
    sheetWindow.reset();
    // The root already presents a navigation controller, the viewer's, so a non-null result is not
    // enough: the wait ends only when the one presented has a compose screen on top. A cast of
    // null gives null, so the moments in between count as not yet.
    ASSERT_TRUE(harness_->runUntil([&] {
        const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(root_->presentedViewController());
        return navigation && std::dynamic_pointer_cast<F2MessageComposeController>(navigation->topViewController()) != nullptr;
    }));
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(root_->presentedViewController());
    const auto screen = std::dynamic_pointer_cast<F2MessageComposeController>(navigation->topViewController());
    ASSERT_EQ(screen->uploadingAttachments().size(), 1u);
    EXPECT_EQ(screen->uploadingAttachments()[0]->displayableName(), "Quarterly results.pdf");
}

// The whole road: the channel logged in to the gateway with its certificate service and the local
// upload server, and the message service's compose observer watching the uploads.
class ComposeUploadsOverTheChannelTest : public ComposeUploadsTest {
protected:
    // Order matters throughout. The trusted roots, certificates, upload server and its endpoint
    // are in place before the base creates the transport. The narrowband transport can only be set
    // afterwards, because wideband_ is null until then, and the compose observer starts watching
    // before any screen can add an upload.
    std::shared_ptr<F2FileUploadService> makeUploads() override {
        authority_ = testgateway::MicrosessionAuthority::create();
        TarvoWidebandSettings::setTrustedRootFiles(authority_->writeTrustedRoots(dir_.path().string()));
        certificates_ = testgateway::CertificateService::create(authority_, {.uuids = {{kUser, kOwner}}});
        certificates_->install(*gateway_);
        server_ = testgateway::UploadServer::create(authority_);
        server_->start();
        const auto caFile = (dir_.path() / "upload-ca.pem").string();
        server_->writeCaFile(caFile);
        TarvoWidebandSettings::setUploadCaFile(caFile);
        TarvoWidebandSettings::setProductionUploadEndpoint(server_->endpoint());
        platform::UserDefaults::standard().set("uuidKey", platform::Value(std::int64_t{kOwner}));
        auto uploads = ComposeUploadsTest::makeUploads();
        wideband_->setNarrowbandTransport(transport_);
        service_->composeObserver()->startObservingWithFileUploadService(uploads);
        return uploads;
    }
    void SetUp() override {
        ComposeUploadsTest::SetUp();
        // As the mail module wires it: the engine's draft changes reach the message service's
        // mailboxes, whose unsent one the compose observer watches.
        std::weak_ptr<F2MessageNotifications> hub = service_->notifications();
        // This replaces the sink set by the base SetUp, so it has to go on filling drafts_, from
        // which storedDrafts() counts. It can only be set once facade_ exists. The hub is held
        // weakly: the sink does not keep the notifications alive, and a change that comes after
        // they are gone is just recorded.
        facade_->setDraftChangeSink([this, hub](MSG::UUID owner, const std::string& itemId, const Json::Value& before,
                                                const Json::Value& after) {
            drafts_[itemId] = after;
            if (const auto notifications = hub.lock())
                notifications->postDraftChange(static_cast<std::int32_t>(owner.value), itemId, before, after);
        });
    }
    // The clients go first and the server after them. server_ is null if SetUp stopped before
    // making it. The wideband settings are static and would otherwise point the next test at this
    // server's endpoint and certificate file.
    void TearDown() override {
        ComposeUploadsTest::TearDown();
        if (server_) server_->stop();
        TarvoWidebandSettings::resetForTesting();
    }
    std::shared_ptr<testgateway::MicrosessionAuthority> authority_;
    std::shared_ptr<testgateway::CertificateService> certificates_;
    std::shared_ptr<testgateway::UploadServer> server_;
};

TEST_F(ComposeUploadsOverTheChannelTest, AMessageSentWhileItsUploadRunsGoesOutWhenTheUploadIsStored) {
    server_->setFaults({.holdReplies = 1});  // the upload's completing reply waits
    const auto screen = present(F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr,
                                                                            std::string("Figures"), false));
    const auto url = file("figures.pdf");
    screen->addUploadingAttachmentFromURL(url);
    const auto upload = screen->uploadingAttachments().at(0);
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    ASSERT_TRUE(to.textField()->becomeFirstResponder());
    for (char c : std::string("bob@example.test")) to.textField()->insertText(std::string(1, c));
    ASSERT_TRUE(to.resolveOutstandingTransients());
    screen->sendTapped();
    EXPECT_TRUE(waitFor([&] { return !presented(); })) << "a running upload does not hold the send back";
    // Every byte is out and the server holds its answer: the message still waits.
    ASSERT_TRUE(waitFor([&] { return server_->heldCount() == 1; }, 30)) << upload->description();
    // Sending all the bytes is not success; that comes only with the server's reply. This and the
    // empty request list below are checked before release(), while the outcome is still held back,
    // so no timing is involved.
    EXPECT_NE(upload->state(), F2FileUploadDocument::Succeeded);
    EXPECT_TRUE(mail_->bodies("compose").empty()) << "the message waits for its upload";
    server_->release();
    ASSERT_TRUE(waitFor([&] { return upload->state() == F2FileUploadDocument::Succeeded; }, 30)) << upload->description();
    ASSERT_TRUE(waitFor([&] { return !mail_->bodies("compose").empty(); }, 30));
    const auto request = mail_test::parse(mail_->bodies("compose")[0])["compose"];
    ASSERT_TRUE(request["fileUploadAttachments"].isArray()) << request;
    const auto& attachment = request["fileUploadAttachments"][0];
    EXPECT_EQ(attachment["fileNode"].asString(), "7") << attachment;
    // The name comes from the server's reply to the upload and not from the local file. It can be
    // read without a check because the upload has reached Succeeded.
    EXPECT_EQ(attachment["fileName"].asString(), *upload->responseFileName()) << attachment;
    // The whole attachment is searched as text, so the hash may stand under any of its keys.
    EXPECT_NE(attachment.toStyledString().find(upload->hashValue()), std::string::npos) << attachment;
    ASSERT_EQ(server_->completed().size(), 1u);
    EXPECT_EQ(server_->completed()[0].content, "bytes of figures.pdf");
}

// Remove tapped on a running upload holds it while the alert is up; Cancel sets it going again.
TEST_F(ComposeUploadsOverTheChannelTest, CancellingTheRemovalOfARunningUploadSetsItGoingAgain) {
    // With the reply held back the upload cannot finish, so the remove button is sure to meet a
    // running one. Without this the small file could be stored before the tap.
    server_->setFaults({.holdReplies = 1});
    const auto screen = present(F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::nullopt, false));
    screen->addUploadingAttachmentFromURL(file("figures.pdf"));
    const auto upload = screen->uploadingAttachments().at(0);
    ASSERT_TRUE(waitFor([&] { return server_->heldCount() == 1; }, 30)) << upload->description();
    std::shared_ptr<F2MessageUploadingAttachmentView> shown;
    for (const auto& view : screen->messageHeaderView()->attachmentViews())
        if (auto u = std::dynamic_pointer_cast<F2MessageUploadingAttachmentView>(view)) shown = u;
    ASSERT_TRUE(shown);
    harness_->tap(shown->removeButton());
    EXPECT_EQ(upload->state(), F2FileUploadDocument::Paused);
    harness_->tapAlertButton("Cancel");
    // Read once, so that all three comparisons speak of the same moment. Which of the three states
    // it has reached depends on timing; each of them means that it is under way again.
    const int state = upload->state();
    EXPECT_TRUE(state == F2FileUploadDocument::Starting || state == F2FileUploadDocument::Waiting ||
                state == F2FileUploadDocument::Uploading)
        << upload->description();
    EXPECT_EQ(uploadViews(*screen), 1u);
    // Lets the held reply go, so that nothing is still waiting on the server when TearDown stops
    // it.
    server_->release();
}

// The compose screen with an upload that failed (its retry button showing), on both devices.
class ComposeUploadsPadTest : public ComposeUploadsTest {
protected:
    // The whole fixture stays the same; only the device it runs on changes.
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(ComposeUploadsTest, PictureOnThePhone) {
    const auto screen = F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string("Q1 figures"), false);
    screen->addUploadingAttachmentFromURL(file("Report Q1.pdf"));
    present(screen);
    // The picture is meant to show the failed state with its retry button, so the shot has to wait
    // for the failure.
    ASSERT_TRUE(waitFor([&] { return screen->uploadingAttachments()[0]->state() == F2FileUploadDocument::Failed; }));
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-upload-phone.png");
}

TEST_F(ComposeUploadsPadTest, PictureOnThePad) {
    const auto screen = F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string("Q1 figures"), false);
    screen->addUploadingAttachmentFromURL(file("Report Q1.pdf"));
    present(screen);
    ASSERT_TRUE(waitFor([&] { return screen->uploadingAttachments()[0]->state() == F2FileUploadDocument::Failed; }));
    harness_->advance(1);
    // The pad writes to its own file name, so its picture does not replace the phone's.
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-upload-pad.png");
}

// The file app's picker as compose sees it: what compose set, and how often it was shown.
class RecordedPicker : public F2FileUploadPickerInterface {
public:
    // The parameter hides the member of the same name, so this-> is needed; without it the value
    // would be moved onto itself and the member would stay empty.
    void setTitle(std::string title) override { this->title = std::move(title); }
    void setMaxSize(std::int64_t maxSize) override { this->maxSize = maxSize; }
    void setLink(std::shared_ptr<const F2FileUploadDocumentLink> link) override { this->link = std::move(link); }
    // Both are kept weakly, so the recorded picker does not keep the compose screen alive. A test
    // has to lock them, and gets null once the screen is gone.
    void setDelegate(std::weak_ptr<F2FileUploadPickerDelegate> delegate, std::weak_ptr<platform::ui::ViewController> presenter) override {
        this->delegate = std::move(delegate);
        this->presenter = std::move(presenter);
    }
    void setShouldShowFilePicker(bool show) override { filePicker = show; }
    void present(const std::shared_ptr<platform::Object>&) override { ++presented; }
    std::string title;
    // Starts at -1 so that a limit that was never set shows up as such and is not taken for a
    // limit of 0.
    std::int64_t maxSize = -1;
    std::shared_ptr<const F2FileUploadDocumentLink> link;
    std::weak_ptr<F2FileUploadPickerDelegate> delegate;
    std::weak_ptr<platform::ui::ViewController> presenter;
    bool filePicker = false;
    int presented = 0;
};

// Stands in for the file app behind the interface that compose looks up, and records the calls
// instead of acting on them.
class RecordedFileApp : public F2FileAppInterface {
public:
    // Each call makes a new picker and remembers only the latest, so a test reads picker after the
    // screen in question has been made. That is also why the count of presentations begins at 0
    // for each new screen.
    std::shared_ptr<F2FileUploadPickerInterface> uploadPicker(const std::shared_ptr<F2UserContext>&) override {
        picker = std::make_shared<RecordedPicker>();
        return picker;
    }
    void uploadFromURL(const std::string& url, bool suggestCompose) override { uploads.emplace_back(url, suggestCompose); }
    std::shared_ptr<RecordedPicker> picker;
    std::vector<std::pair<std::string, bool>> uploads;
};

// A document that is stored already and needs no upload. Its name follows from its id, so
// "FILE_DEMO_7" is shown as "Stored FILE_DEMO_7", and a record made from it can be checked in
// full.
class StoredFile : public F2FileDocument {
public:
    explicit StoredFile(std::string id) : id_(std::move(id)) {}
    std::string displayName() const override { return "Stored " + id_; }
    std::string documentId() const override { return id_; }
    std::int64_t totalSize() const override { return 1234; }

private:
    std::string id_;
};

class ComposeAttachTest : public ComposeUploadsTest {
protected:
    void SetUp() override {
        ComposeUploadsTest::SetUp();
        fileApp_ = std::make_shared<RecordedFileApp>();
        // Registered before newMessage() is called, because compose gets its picker from the file
        // app and shows no attach button without one.
        context_->interfaceManager()->registerProvider<F2FileAppInterface>(fileApp_);
        handler_ = F2FileURLHandler::fileURLHandler({});
        context_->setFileURLHandler(handler_);
    }
    std::shared_ptr<F2MessageComposeController> newMessage() {
        return F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string(), false);
    }
    std::shared_ptr<RecordedFileApp> fileApp_;
    std::shared_ptr<F2FileURLHandler> handler_;
};

TEST_F(ComposeAttachTest, AttachShowsTheFileAppsPickerAndTakesUploadsAndStoredFilesOnce) {
    const auto screen = present(newMessage());
    const auto picker = fileApp_->picker;
    ASSERT_TRUE(picker);
    ASSERT_TRUE(screen->messageHeaderView()->attachButton());
    EXPECT_EQ(picker->title, "Attach");
    // 15 * 1024 * 1024.
    EXPECT_EQ(picker->maxSize, 15728640);
    // The same link object, not just an equal one: what the picker uploads has to belong to this
    // message from the start.
    EXPECT_EQ(picker->link, std::static_pointer_cast<const F2FileUploadDocumentLink>(screen->uploadLink()));
    EXPECT_TRUE(picker->filePicker);
    EXPECT_EQ(picker->presenter.lock(), screen);
    harness_->tap(screen->messageHeaderView()->attachButton());
    EXPECT_EQ(picker->presented, 1);

    const auto delegate = picker->delegate.lock();
    ASSERT_TRUE(delegate);
    const auto upload = uploads_->findOrCreateUploadDocumentFromURL(file("photo.jpg"), nullptr);
    const auto stored = std::make_shared<StoredFile>("FILE_DEMO_7");
    // Each pick fills one side of the pair: an upload on the left or a stored file on the right.
    delegate->fileUploadPickerDidPickDocuments({{upload, nullptr}, {nullptr, stored}});
    // Both picks come a second time and must not be attached again. The entry with neither side
    // filled has to be passed over without adding anything.
    delegate->fileUploadPickerDidPickDocuments({{upload, nullptr}, {nullptr, stored}, {nullptr, nullptr}});
    ASSERT_EQ(screen->uploadingAttachments().size(), 1u);
    EXPECT_EQ(screen->uploadingAttachments()[0], upload);
    EXPECT_EQ(uploadViews(*screen), 1u);
    bool linked = false;
    // Links are compared by value, since the upload need not hold the screen's own object. One
    // match among its links is enough.
    for (const auto& link : upload->links()) linked = linked || link->isEqual(*screen->uploadLink());
    EXPECT_TRUE(linked) << "the picked upload belongs to this message";
    const Json::Value records = screen->unsentMessage()->GetFileAttachments();
    ASSERT_TRUE(records.isArray());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["documentId"].asString(), "FILE_DEMO_7");
    EXPECT_EQ(records[0]["displayableName"].asString(), "Stored FILE_DEMO_7");
}

// On the phone Attach takes the keyboard down before the picker shows; before 7 the system did.
TEST_F(ComposeAttachTest, OnThePhoneAttachTakesTheKeyboardDownFromSevenOn) {
    for (const auto& [version, resigns] : std::vector<std::pair<std::string, bool>>{{"12.0", true}, {"6.1", false}}) {
        SCOPED_TRACE(version);
        // Set before the screen is made and undone at the end of each round, so the second version
        // does not build on the first.
        compose_test::SystemVersionScope scope(version);
        const auto screen = present(newMessage());
        const auto subject = screen->messageHeaderView()->subjectTextField();
        harness_->tap(subject);
        ASSERT_TRUE(subject->isFirstResponder());
        harness_->tap(screen->messageHeaderView()->attachButton());
        EXPECT_EQ(fileApp_->picker->presented, 1);
        // On 12.0 the subject must have lost the focus by the time the picker is shown; on 6.1 it
        // must still have it, as compose leaves the keyboard alone there.
        EXPECT_EQ(subject->isFirstResponder(), !resigns);
        // Both rounds present from the same root, which must be free again before the next one.
        root_->dismissViewController(false);
        harness_->pump();
    }
}

TEST_F(ComposeAttachTest, WithoutTheFileAppThereIsNoAttachButtonButAHandedOverFileStillUploads) {
    // Takes back the provider that SetUp registered, and does so before the screen is made and
    // asks for it.
    context_->interfaceManager()->registerProvider<F2FileAppInterface>(nullptr);
    const auto screen = present(newMessage());
    EXPECT_FALSE(screen->uploadPicker());
    EXPECT_FALSE(screen->messageHeaderView()->attachButton());
    // The link that ties uploads to the message exists without a picker, and that is what lets the
    // handed-over file below be attached.
    ASSERT_TRUE(screen->uploadLink());
    screen->addUploadingAttachmentFromURL(file("handed.pdf"));
    EXPECT_EQ(screen->uploadingAttachments().size(), 1u);
}

TEST_F(ComposeAttachTest, AFileHandedOverWhileComposingIsOfferedHereAndLeavingLetsTheNextOneThrough) {
    const auto screen = present(newMessage());
    auto& application = platform::Application::shared();
    // The application has to be active first, so that the resignActive() below is a real change of
    // state that the screen hears about.
    application.becomeActive();
    ASSERT_EQ(application.state(), platform::Application::State::Active);
    const auto url = *platform::Url::parse(file("handed over.pdf"));

    // Away and back with nothing handed over: the next file is not held back.
    application.resignActive();
    // While the app is away with compose open, the handler is told that a message is being
    // written. Coming back clears this, which keeps a later file from being held for a screen that
    // is not waiting for it.
    EXPECT_TRUE(handler_->composingMessage());
    application.becomeActive();
    EXPECT_FALSE(handler_->composingMessage());

    application.resignActive();
    // Because a message is being written, the handler accepts the URL but parks it as pending. On
    // becoming active the screen takes it over, which empties pendingURL(), and asks what to do
    // with it.
    EXPECT_TRUE(handler_->handleURL(url));
    EXPECT_TRUE(handler_->pendingURL());
    application.becomeActive();
    EXPECT_FALSE(handler_->pendingURL());
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"Please choose an action | ", "Attach to current message",
                                                        "Upload to File Manager", "Cancel"}));
    ASSERT_TRUE(tapAlert("Attach to current message"));
    ASSERT_EQ(screen->uploadingAttachments().size(), 1u);
    EXPECT_EQ(screen->uploadingAttachments()[0]->url(), url.string());

    // Once something is written, the choices keep it; uploading leaves compose for the file app.
    screen->messageBodyDidChange();
    // The same file is handed over a second time; only the state of the message differs, and with
    // it the choices on offer.
    application.resignActive();
    handler_->handleURL(url);
    application.becomeActive();
    EXPECT_EQ(alertButtons(), (std::vector<std::string>{"Please choose an action | ", "Attach to current message",
                                                        "Delete Draft and Upload to File Manager",
                                                        "Save Draft and Upload to File Manager", "Cancel"}));
    ASSERT_TRUE(tapAlert("Save Draft and Upload to File Manager"));
    ASSERT_TRUE(waitFor([&] { return !fileApp_->uploads.empty(); }));
    // The file app gets the URL with suggestCompose false: the user has just chosen to leave
    // compose, so the file app is not to lead back into it. The one stored draft shows that the
    // message was saved on the way out.
    EXPECT_EQ(fileApp_->uploads[0], std::make_pair(url.string(), false));
    EXPECT_EQ(storedDrafts(), 1u);

    // The screen has gone: away and back leaves nothing parked for it.
    application.resignActive();
    EXPECT_FALSE(handler_->composingMessage());
    application.becomeActive();
}

}  // namespace
