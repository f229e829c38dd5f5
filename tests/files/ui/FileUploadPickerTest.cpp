// The upload picker: the sheet's sources by what the device and the pasteboard offer, the
// pasteboard's builders and their limits, a camera picture written with its properties, a
// library photo, the pickers' presentation, and the root screen's Upload.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/assets/ImagePickerInfo.h"
#include "platform/assets/Jpeg.h"
#include "platform/assets/PhotoLibrary.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "src/files/ui/App/F2FileApp.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/files/ui/Utils/F2FileUploadPickerBuilders.h"
#include "src/files/ui/ViewControllers/F2FileAppAssetViewController.h"
#include "src/files/ui/ViewControllers/F2FileManagerViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/files/ui/ViewControllers/F2FileUploadPicker.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "platform/ui/AlertView.h"
#include "src/shell/popover/F2PopoverActionSheetPresenter.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"
#include "src/upload/F2FileUploadAssetRepresentation.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"
#include "src/upload/F2FileUploadPersistedData.h"
#include "src/files/ui/ViewControllers/F2FileListViewController.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/F2FileUploadServiceStore.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "platform/ui/Image.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using Source = ui::ImagePickerController::SourceType;
using Item = ui::Pasteboard::Item;

class PickEar : public ui::ViewController, public F2FileUploadPickerDelegate {
public:
    void fileUploadPickerDidPickDocuments(const std::vector<Picked>& documents) override { picks.push_back(documents); }
    void fileUploadPickerWillPresent() override { ++willPresent; }
    std::vector<std::vector<Picked>> picks;
    int willPresent = 0;
};

// Stands in for the root user view: keeps the segues the user context is asked to run.
class SegueRecorder : public F2SeguePerformer {
public:
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { segues.push_back(segue); }
    void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> completion) override {
        if (completion) completion();
    }
    std::vector<std::shared_ptr<F2Segue>> segues;
};

platform::Data bytes(std::size_t n) { return platform::Data(n, 0x2A); }

class FileUploadPickerTest : public ::testing::TestWithParam<bool> {
protected:
    bool pad() const { return GetParam(); }
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        harness_->checkLabelLayout();
        // Sheets show in the shell's popover on the pad, as in the program.
        F2PopoverActionSheetPresenter::install();
        ui::Pasteboard::resetForTesting();
        platform::UserDefaults::standard().remove(F2FileUploadServiceStore::kDefaultsKey);
        wideband_ = TarvoWidebandTransport::create();
        service_ = F2FileUploadService::fileUploadServiceWithWidebandTransport(wideband_, nullptr);
        context_ = F2UserContext::create({.fileUploadService = service_});
        ear_ = std::make_shared<PickEar>();
        harness_->show(ear_);
        picker_ = F2FileUploadPicker::uploadPickerWithUserContext(context_);
        picker_->setTitle("Upload to File Manager");
        picker_->setLink(folder_);
        picker_->setDelegate(ear_, ear_);
    }
    void TearDown() override {
        if (const auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(false);
        if (ear_->presentedViewController()) ear_->dismissViewController(false);
        harness_->pump();
        F2ActionSheetPopoverPresenter::install(nullptr);
        ui::ImagePickerController::setSourceTypeAvailableForTesting(Source::PhotoLibrary, std::nullopt);
        ui::ImagePickerController::setSourceTypeAvailableForTesting(Source::Camera, std::nullopt);
        ui::Pasteboard::resetForTesting();
        picker_.reset();
        ear_.reset();
        if (service_) service_->stop();
        context_.reset();
        service_.reset();
        wideband_.reset();
        harness_.reset();
    }
    static std::vector<std::string> titles(const F2ActionSheet& sheet) {
        std::vector<std::string> out;
        for (const auto& button : sheet.buttons()) out.push_back(button->button()->title(ui::ControlState::Normal).value_or(""));
        return out;
    }
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }
    bool picked(std::size_t n) {
        return harness_->runUntil([&] { return ear_->picks.size() >= n; });
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<TarvoWidebandTransport> wideband_;
    std::shared_ptr<F2FileUploadService> service_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<PickEar> ear_;
    std::shared_ptr<F2FileUploadPicker> picker_;
    std::shared_ptr<const F2FileUploadDocumentLink> folder_ = F2FileUploadDestination::destinationWithFolderId("1000000000000001");
};

TEST_P(FileUploadPickerTest, TheSheetOffersWhatTheDeviceAndThePasteboardHold) {
    struct Case {
        const char* name;
        bool library, camera, files;
        std::vector<Item> items;
        std::int64_t maxSize;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", false, false, false, {}, 0, {}},
        {"everything", true, true, true, {Item{{"public.png", bytes(10)}}}, 0, {"Photos", "Camera", "FILE", "Paste"}},
        {"text only is not offered", true, true, false, {Item{{"public.utf8-plain-text", std::string("hello")}}}, 0, {"Photos", "Camera"}},
        {"three items", false, true, false,
         {Item{{"public.png", bytes(3)}}, Item{{"com.adobe.pdf", bytes(4)}}, Item{{"public.zip-archive", bytes(5)}}},
         0,
         {"Camera", "Paste 3 items"}},
        {"too large for the limit", true, false, false, {Item{{"public.jpeg", bytes(11)}}}, 10, {"Photos"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ImagePickerController::setSourceTypeAvailableForTesting(Source::PhotoLibrary, c.library);
        ui::ImagePickerController::setSourceTypeAvailableForTesting(Source::Camera, c.camera);
        picker_->setShouldShowFilePicker(c.files);
        picker_->setMaxSize(c.maxSize);
        ui::Pasteboard::general()->setItems(c.items);
        EXPECT_EQ(titles(*picker_->buildActionSheet(nullptr)), c.expected);
    }
}

TEST_P(FileUploadPickerTest, PastedItemsBecomeOnePickOfTheirDocumentsOnceAllAreMade) {
    ui::Pasteboard::general()->setItems({Item{{"public.png", bytes(3)}, {"com.adobe.pdf", bytes(4)}},
                                         Item{{"com.adobe.pdf", bytes(4)}},
                                         Item{{"public.utf8-plain-text", std::string("text")}},
                                         Item{{"public.zip-archive", bytes(5)}}});
    const auto builders = F2FileUploadPickerBuilders::documentBuildersFromPasteboard(service_, *ui::Pasteboard::general(), 0, folder_);
    ASSERT_EQ(builders.size(), 3u) << "one builder an item that holds something usable";
    picker_->paste(builders);
    ASSERT_TRUE(picked(1));
    harness_->pump();
    ASSERT_EQ(ear_->picks.size(), 1u) << "told once, after the last one";
    std::vector<std::string> types;
    for (const auto& pick : ear_->picks[0]) {
        ASSERT_TRUE(pick.upload);
        EXPECT_FALSE(pick.file);
        EXPECT_NE(pick.upload->url().find("/Documents/FileUpload/"), std::string::npos);
        types.push_back(pick.upload->mimeType());
    }
    std::sort(types.begin(), types.end());
    // An item's types are tried in the order it offers them: the first item's image, not its PDF
    // (which comes first by name).
    EXPECT_EQ(types, (std::vector<std::string>{"application/pdf", "application/zip", "image/png"}));
    EXPECT_EQ(service_->currentUploadDocuments().size(), 3u);
}

TEST(FileUploadPickerBuildersTest, APasteboardItemIsOfferedUpToTheLimitAndOnlyForTheSupportedTypes) {
    struct Case {
        const char* name;
        Item item;
        std::int64_t maxSize;
        std::optional<std::string> builtType;  // the MIME type of the built document's file
    };
    const std::vector<Case> cases = {
        {"at the limit", Item{{"public.png", bytes(10)}}, 10, "public.png"},
        {"one over", Item{{"public.png", bytes(10)}}, 9, std::nullopt},
        {"no limit", Item{{"public.png", bytes(10)}}, 0, "public.png"},
        {"a negative limit is none", Item{{"public.png", bytes(10)}}, -1, "public.png"},
        {"empty", Item{{"public.png", platform::Data{}}}, 0, std::nullopt},
        {"unsupported", Item{{"public.html", bytes(10)}}, 0, std::nullopt},
        {"a text value", Item{{"public.png", std::string("not data")}}, 0, std::nullopt},
        {"the first that fits", Item{{"com.adobe.pdf", bytes(4)}, {"public.png", bytes(20)}}, 10, "com.adobe.pdf"},
        {"a movie", Item{{"public.mpeg-4", bytes(8)}}, 0, "public.mpeg-4"},
        {"the first offered, not the first by name", Item{{"public.png", bytes(4)}, {"com.adobe.pdf", bytes(4)}}, 0, "public.png"},
    };
    const auto link = F2FileUploadDestination::destinationWithFolderId("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Pasteboard board("test");
        board.setItems({c.item});
        const auto builders = F2FileUploadPickerBuilders::fromPasteboard(board, nullptr, c.maxSize, link);
        ASSERT_EQ(builders.size(), c.builtType ? 1u : 0u);
        if (!c.builtType) continue;
        const auto persisted = std::dynamic_pointer_cast<F2FileUploadDocumentPersistedDataBuilder>(builders[0]);
        ASSERT_TRUE(persisted);
        const auto extension = *c.builtType == "public.png" ? ".png" : *c.builtType == "com.adobe.pdf" ? ".pdf" : ".mp4";
        EXPECT_TRUE(persisted->filename().ends_with(extension)) << persisted->filename();
        EXPECT_EQ(persisted->filename().size(), std::string("yyyyMMdd_HHmmss").size() + std::string(extension).size());
    }
}

TEST_P(FileUploadPickerTest, ACameraPictureIsWrittenWithItsPropertiesAndALibraryPhotoIsPickedByItsURL) {
    const auto camera = ui::ImagePickerController::create(Source::Camera);
    camera->setImagePickerDelegate(picker_);
    camera->takePicture();
    ASSERT_TRUE(picked(1));
    ASSERT_EQ(ear_->picks[0].size(), 1u);
    const auto photo = std::dynamic_pointer_cast<F2FileUploadPersistedData>(ear_->picks[0][0].upload);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->mimeType(), "image/jpeg");
    EXPECT_TRUE(photo->url().ends_with(".jpeg")) << photo->url();
    const auto path = platform::Url::parse(photo->url())->path();
    photo->start();  // the writer runs; the upload then has no gateway
    ASSERT_TRUE(harness_->runUntil([&] { return std::filesystem::file_size(path) > 0 && photo->state() != F2FileUploadDocument::Starting; }));
    const auto properties = platform::assets::jpeg::readProperties(*platform::FileManager::readFile(path));
    ASSERT_TRUE(properties);
    EXPECT_EQ((*properties)["{TIFF}"]["Model"].stringValue(), "Device camera");
    EXPECT_EQ((*properties)["PixelWidth"].intValue(), (*properties)["{Exif}"]["PixelXDimension"].intValue());

    platform::assets::PhotoLibrary::current().seedDemoPhotos(1);
    const auto library = ui::ImagePickerController::create(Source::PhotoLibrary);
    library->setImagePickerDelegate(picker_);
    library->pickAssetAtRow(0);
    ASSERT_TRUE(picked(2));
    const auto asset = std::dynamic_pointer_cast<F2FileUploadAssetRepresentation>(ear_->picks[1][0].upload);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->url(), platform::assets::PhotoLibrary::urlForId(1));

    // Nothing to build from: nothing is told.
    picker_->imagePickerDidFinishPickingMedia(*library, platform::assets::ImagePickerInfo{});
    harness_->pump();
    EXPECT_EQ(ear_->picks.size(), 2u);
}

TEST_P(FileUploadPickerTest, ThePickersArePresentedAndClosedByDeviceKindAndTheSheetClosesWhenTheApplicationGoes) {
    EXPECT_THROW(F2FileUploadPicker::uploadPickerWithUserContext(context_)->present(nullptr), NSInternalInconsistencyException);

    picker_->showImagePickerForCamera();
    harness_->pump();
    auto shown = std::dynamic_pointer_cast<ui::ImagePickerController>(ear_->presentedViewController());
    ASSERT_TRUE(shown) << "the camera is presented by the delegate on both kinds";
    EXPECT_EQ(shown->modalPresentationStyle(), ui::ModalPresentationStyle::FullScreen) << "the camera is full screen on both kinds";
    savePng("file-upload-camera");
    picker_->imagePickerDidCancel(*shown);
    harness_->advance(1);
    EXPECT_FALSE(ear_->presentedViewController());

    platform::assets::PhotoLibrary::current().seedDemoPhotos(3);
    const auto sender = ui::Button::create("Upload");
    sender->setFrame({{10, 300}, {80, 40}});
    ear_->view()->addSubview(sender);
    picker_->showImagePickerForPhotoLibrary(sender);
    harness_->advance(1);
    EXPECT_EQ(ear_->willPresent, 1);
    EXPECT_EQ(ear_->presentedViewController() != nullptr, !pad()) << "a popover on the pad";
    savePng("file-upload-photos");

    // Cancelling the photos closes them the way they were shown: their popover on the pad, the
    // delegate's presentation on the phone.
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_EQ(popover != nullptr, pad());
    const auto photos = std::dynamic_pointer_cast<ui::ImagePickerController>(pad() ? popover->contentViewController()
                                                                                  : ear_->presentedViewController());
    ASSERT_TRUE(photos);
    picker_->imagePickerDidCancel(*photos);
    harness_->advance(1);
    EXPECT_FALSE(F2PopoverController::visiblePopover());
    EXPECT_FALSE(ear_->presentedViewController());
    if (pad()) {
        // A sender it cannot point at is the caller's programming fault, named as such.
        EXPECT_THROW(picker_->showImagePickerForPhotoLibrary(ui::TapGestureRecognizer::create()), NSInternalInconsistencyException);
    }
    auto& application = platform::Application::shared();
    application.becomeActive();
    ui::Pasteboard::general()->setItems({Item{{"public.png", bytes(3)}}});
    picker_->present(sender);
    harness_->advance(1);
    ASSERT_TRUE(F2ActionSheet::visibleActionSheet());
    savePng("file-upload-sheet");
    // The sheet's white title is legible: on the pad inside the popover's border, on its grey
    // panel; on the phone on the sheet's dark background.
    {
        const auto title = harness_->require(testing_support::ViewQuery::text("Upload to File Manager"));
        const auto screen = harness_->screenshot();
        const auto box = title->convertRect(title->bounds(), nullptr);
        const auto behind = screen->pixel(static_cast<int>((box.minX() + 3) * screen->scale()),
                                          static_cast<int>(box.midY() * screen->scale()));
        EXPECT_LT((behind.red + behind.green + behind.blue) / 3, 0.6) << "the white title on a light ground";
        if (pad()) {
            std::shared_ptr<F2PopoverBackgroundView> background;
            for (auto view = title->superview(); view && !background; view = view->superview())
                for (const auto& sibling : view->subviews())
                    if (auto found = std::dynamic_pointer_cast<F2PopoverBackgroundView>(sibling)) background = found;
            ASSERT_TRUE(background) << "the shell's popover look";
            const auto border = background->borderView()->convertRect(background->borderView()->bounds(), nullptr);
            const auto insets = F2PopoverBackgroundView::contentViewInsets();
            EXPECT_GE(box.minY(), border.minY() + insets.top - 0.5) << "the title over the popover's border";
            EXPECT_GE(box.minX(), border.minX() + insets.left - 0.5);
            EXPECT_LE(box.maxX(), border.maxX() - insets.right + 0.5);
        }
    }
    application.resignActive();
    harness_->pump();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    application.becomeActive();
}

TEST_P(FileUploadPickerTest, TheRootOffersUploadIntoTheTopOfTheStoreWithTheServicesLimit) {
    const auto root = F2FileManagerViewController::create(context_, true);
    ASSERT_TRUE(root->uploadPicker());
    ASSERT_TRUE(root->uploadItem());
    EXPECT_EQ(root->uploadPicker()->title(), "Upload to File Manager");
    EXPECT_EQ(root->uploadPicker()->maxSize(), 26214400);
    EXPECT_TRUE(root->uploadPicker()->link()->isEqual(*F2FileUploadDestination::destinationWithFolderId("")));
    EXPECT_FALSE(root->uploadPicker()->shouldShowFilePicker());
    EXPECT_FALSE(F2FileManagerViewController::create(context_, false)->uploadPicker()) << "no upload without the file privilege";
    EXPECT_FALSE(F2FileManagerViewController::create(F2UserContext::create({}), true)->uploadPicker()) << "nor without the service";
}

// An upload put straight into a state, as the channel would leave it.
class StatedUpload : public F2FileUploadDocument {
public:
    using F2FileUploadDocument::F2FileUploadDocument;
    using F2FileUploadDocument::setState;
};

TEST_P(FileUploadPickerTest, OnlyAFinishedOrFailedUploadSwipesToClearAndClearingTakesItOffTheList) {
    const auto dir = platform::DeviceHome::current().documents();
    const auto upload = [&](const char* name, int state) {
        const auto path = dir / name;
        platform::FileManager::writeFileAtomically(path, std::string_view("x"));
        auto document = std::make_shared<StatedUpload>(platform::Url::fileUrl(path).string(),
                                                       std::vector<std::shared_ptr<const F2FileUploadDocumentLink>>{folder_});
        document->setState(state);
        service_->registerDocument(document);
        return document;
    };
    const auto failed = upload("failed.pdf", F2FileUploadDocument::Failed);
    const auto running = upload("running.pdf", F2FileUploadDocument::Uploading);
    const auto root = F2FileManagerViewController::create(context_, true);
    harness_->show(ui::NavigationController::create(root));
    harness_->pump();
    const auto& table = root->cloudTableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfRows(1), 2u);
    std::shared_ptr<F2TableViewCell> failedCell, runningCell;
    for (std::size_t row = 0; row < 2; ++row) {
        const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(ui::IndexPath::forRow(row, 1)));
        ASSERT_TRUE(cell && cell->window());
        ASSERT_EQ(cell->rightSwipeButtonItems().size(), 1u);
        EXPECT_EQ(cell->rightSwipeButtonItems()[0]->title(), "CLEAR");
        (root->cloudTableHandler()->uploadDocuments()[row] == failed ? failedCell : runningCell) = cell;
    }
    ASSERT_TRUE(failedCell && runningCell);
    // A finger's swipe opens only the failed row; its CLEAR is then tapped.
    harness_->swipe(runningCell, testing_support::ScreenHarness::Direction::Left);
    harness_->advance(1);
    EXPECT_EQ(runningCell->swipeState(), F2TableViewCell::kSwipeClosed) << "a running upload does not swipe";
    harness_->swipe(failedCell, testing_support::ScreenHarness::Direction::Left);
    ASSERT_TRUE(harness_->runUntil([&] { return failedCell->swipeState() == F2TableViewCell::kSwipeRightButtons; }));
    harness_->tap("CLEAR");
    ASSERT_TRUE(harness_->runUntil([&] { return table->numberOfRows(1) == 1; }));
    EXPECT_TRUE(failed->links().empty()) << "cleared: its file-app link is gone";
    EXPECT_EQ(running->links().size(), 1u);
}

TEST_P(FileUploadPickerTest, WithTheUploadServiceADownloadedDocumentSwipesToDeleteAndMail) {
    auto document = std::make_shared<KXAResearchDocument>();
    document->documentId = "FILE_mail";
    document->complete = true;
    auto list = F2FileListViewController::createWithDocuments(context_, {}, "File Manager", {document}, false);
    harness_->show(ui::NavigationController::create(list));
    harness_->pump();
    const auto cell = std::dynamic_pointer_cast<F2TableViewCell>(list->tableView()->cellForRow(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(cell);
    std::vector<std::string> titles;
    for (const auto& button : cell->rightSwipeButtonItems()) titles.push_back(button->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"DELETE", "MSG"})) << "one action: its title; never Rename here";
}

TEST_P(FileUploadPickerTest, AnUploadedPhotoIsShownNoWiderThanTheViewAndCentredAndAttachesToAMessage) {
    auto library = platform::assets::PhotoLibrary::current();
    library.seedDemoPhotos(1);
    ASSERT_TRUE(library.addPhoto(platform::assets::drawDemoPicture(100, 50, 4), platform::Value()));
    struct Case {
        std::int64_t id;
        double width;  // shown
    };
    const double viewWidth = pad() ? 768 : 320;
    for (const Case& c : {Case{1, std::min(640.0, viewWidth)}, Case{2, 100}}) {
        SCOPED_TRACE(c.id);
        const auto upload = std::dynamic_pointer_cast<F2FileUploadAssetRepresentation>(
            service_->findOrCreateUploadDocumentFromURL(platform::assets::PhotoLibrary::urlForId(c.id), folder_));
        ASSERT_TRUE(upload);
        const auto viewer = F2FileAppAssetViewController::create(context_, upload, nullptr);
        const auto navigation = ui::NavigationController::create(viewer);
        ear_->presentViewController(navigation, false);
        harness_->advance(1);
        const auto frame = viewer->imageView()->frame();
        const auto bounds = viewer->view()->bounds();
        EXPECT_DOUBLE_EQ(frame.size.width, c.width);
        EXPECT_DOUBLE_EQ(frame.size.height, c.width / 2 * (c.id == 1 ? 1.5 : 1.0));
        EXPECT_DOUBLE_EQ(frame.origin.x + frame.size.width / 2, bounds.size.width / 2);
        EXPECT_DOUBLE_EQ(frame.origin.y + frame.size.height / 2, bounds.size.height / 2);
        // The phone has the action button alone; the pad the full-screen toggle too.
        EXPECT_EQ(viewer->navigationItem()->rightBarButtonItem(), pad() ? viewer->fullScreenButton() : viewer->openButton());
        EXPECT_EQ(viewer->navigationItem()->leftBarButtonItem() == viewer->openButton(), pad());
        if (c.id == 1) savePng("file-asset-viewer");
        viewer->openButtonWasPressed();
        harness_->advance(1);
        const auto sheet = F2ActionSheet::visibleActionSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(titles(*sheet), (std::vector<std::string>{"Attach to message"}));
        // The tap hands compose the photo's file as its upload, under the photo's name.
        const auto performer = std::make_shared<SegueRecorder>();
        context_->setURLSeguePerformer(performer);
        harness_->tap("Attach to message");
        harness_->advance(1);
        EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
        ASSERT_EQ(performer->segues.size(), 1u);
        auto& hooks = F2MessageComposeHooks::shared();
        const auto composeBefore = hooks.composeController;
        std::optional<F2MessageComposeHooks::NewMessage> composed;
        hooks.composeController = [&](const std::shared_ptr<F2UserContext>&, const F2MessageComposeHooks::NewMessage& message) {
            composed = message;
            return F2MessageSegue::Screen();
        };
        const auto segue = performer->segues[0];
        segue->setUserContext(context_);
        segue->perform()(*segue);
        hooks.composeController = composeBefore;
        platform::ui::AlertView::cancelAll();
        ASSERT_TRUE(composed && composed->upload);
        EXPECT_EQ(composed->upload->fileUrl, upload->url());
        EXPECT_EQ(composed->upload->displayableName, viewer->title());
        ear_->dismissViewController(false);
        harness_->advance(1);
    }
}

TEST_P(FileUploadPickerTest, ThePickerKnowsTheFileAppAndThePhotoLibraryPutsTheStatusBarStyleBack) {
    EXPECT_FALSE(picker_->fileApp()) << "no file app registered yet";
    const auto app = std::make_shared<F2FileApp>(context_);
    context_->appRegistry()->registerApp(app);
    EXPECT_EQ(F2FileUploadPicker::uploadPickerWithUserContext(context_)->fileApp(), app);

    // The style the application had when the photo library opened comes back whenever the
    // library shows a screen, whatever its screens did to it meanwhile.
    auto& screen = ui::Screen::main();
    screen.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    platform::assets::PhotoLibrary::current().seedDemoPhotos(1);
    const auto sender = ui::Button::create("Upload");
    sender->setFrame({{10, 300}, {80, 40}});
    ear_->view()->addSubview(sender);
    picker_->showImagePickerForPhotoLibrary(sender);
    harness_->advance(1);
    const auto popover = F2PopoverController::visiblePopover();
    const auto photos = std::dynamic_pointer_cast<ui::ImagePickerController>(
        pad() && popover ? popover->contentViewController() : ear_->presentedViewController());
    ASSERT_TRUE(photos);
    screen.setStatusBarStyle(ui::StatusBarStyle::Default);
    photos->pushViewController(std::make_shared<ui::ViewController>(), false);
    harness_->advance(1);
    EXPECT_EQ(screen.statusBarStyle(), ui::StatusBarStyle::LightContent);
    picker_->imagePickerDidCancel(*photos);
    harness_->advance(1);

    // The camera saves nothing, so its screens leave the style alone.
    picker_->showImagePickerForCamera();
    harness_->advance(1);
    const auto camera = std::dynamic_pointer_cast<ui::ImagePickerController>(ear_->presentedViewController());
    ASSERT_TRUE(camera);
    screen.setStatusBarStyle(ui::StatusBarStyle::Default);
    camera->pushViewController(std::make_shared<ui::ViewController>(), false);
    harness_->advance(1);
    EXPECT_EQ(screen.statusBarStyle(), ui::StatusBarStyle::Default);
    picker_->imagePickerDidCancel(*camera);
    harness_->advance(1);
}

INSTANTIATE_TEST_SUITE_P(Idioms, FileUploadPickerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
