/*
 * Turns a choice on an action sheet into documents for the delegate. Photos, camera shots and
 * pasted items go through builders, whose results are moved to the main queue and passed on by
 * tell, while files picked from the list go to the delegate directly. The sheet's buttons and the
 * callbacks hold the picker weakly, so its owner must keep it until the result has arrived.
 * Closing looks for a popover on the pad and for a modal screen otherwise, except that the
 * full-screen camera counts as modal on both.
 */
#include "src/files/ui/ViewControllers/F2FileUploadPicker.h"

#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/View.h"
#include "src/files/ui/App/F2FileApp.h"
#include "src/files/ui/Utils/F2FileUploadPickerBuilders.h"
#include "src/files/ui/ViewControllers/F2FileListViewController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/uihelpers/Utility/F2ActionSheetTargetAction.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"
#include "src/upload/F2FileUploadService.h"

namespace ui = platform::ui;

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2FileUploadPicker> F2FileUploadPicker::uploadPickerWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    auto picker = std::make_shared<F2FileUploadPicker>();
    picker->m_userContext = userContext;
    // Without a context the picker is still made, but it has no upload service or file app.
    if (userContext) {
        picker->m_uploadService = userContext->fileUploadService();
        // The cast leaves the file app null if the app registered under that name is of another
        // type.
        picker->m_fileApp = std::dynamic_pointer_cast<F2FileApp>(userContext->appWithName(kF2AppNameFile));
    }
    return picker;
}

// Both are held weakly: once the delegate is gone results are dropped, and once the presenter is
// gone nothing is shown from it.
void F2FileUploadPicker::setDelegate(std::weak_ptr<F2FileUploadPickerDelegate> delegate, std::weak_ptr<ui::ViewController> presenter) {
    m_delegate = std::move(delegate);
    m_presenter = std::move(presenter);
}

// --- The sheet.

void F2FileUploadPicker::present(const std::shared_ptr<platform::Object>& sender) {
    // The link is handed to the builders made for the sheet. It is tested before the observer is
    // registered, so a refused call changes nothing.
    if (!m_link) throw NSInternalInconsistencyException("link is nil");
    // A sheet never stays open across a switch to another application.
    std::weak_ptr<F2FileUploadPicker> weak = weak_from_this();
    m_resignObservation = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kWillResignActiveNotification, [weak](const platform::Notification&) {
            if (const auto self = weak.lock()) self->applicationWillResignActive();
        });
    const auto sheet = buildActionSheet(sender);
    // The observer is needed just while the sheet is open, so closing the sheet by any route drops
    // it.
    sheet->setDismissed([weak] {
        if (const auto self = weak.lock()) self->m_resignObservation.reset();
    });
    // The sheet is anchored to the bar button or view that was touched. A null sender, or one of
    // another type, matches neither cast and gets the unanchored form.
    if (const auto item = std::dynamic_pointer_cast<ui::BarButtonItem>(sender))
        sheet->present(item);
    else if (const auto view = std::dynamic_pointer_cast<ui::View>(sender))
        sheet->present(view);
    else
        sheet->presentAnimated(true);
}

std::shared_ptr<F2ActionSheet> F2FileUploadPicker::buildActionSheet(const std::shared_ptr<platform::Object>& sender) {
    auto sheet = F2ActionSheet::create(m_title);
    std::weak_ptr<F2FileUploadPicker> weak = weak_from_this();
    // The sender may disappear while the sheet is open; lock then gives null and the chosen picker
    // is presented without an anchor.
    std::weak_ptr<platform::Object> weakSender = sender;
    if (ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerController::SourceType::PhotoLibrary))
        sheet->addButtonWithTitle("Photos", [weak, weakSender] {
            if (const auto self = weak.lock()) self->showImagePickerForPhotoLibrary(weakSender.lock());
        });
    if (ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerController::SourceType::Camera))
        sheet->addButtonWithTitle("Camera", [weak] {
            if (const auto self = weak.lock()) self->showImagePickerForCamera();
        });
    if (m_shouldShowFilePicker)
        sheet->addButtonWithTitle("FILE", [weak, weakSender] {
            if (const auto self = weak.lock()) self->showFilePicker(weakSender.lock());
        });
    auto builders = F2FileUploadPickerBuilders::documentBuildersFromPasteboard(m_uploadService.lock(), *ui::Pasteboard::general(),
                                                                               m_maxSize, m_link);
    if (!builders.empty()) {
        // One builder of type "Image" gives "Paste Image", one without a description gives
        // "Paste", and three give "Paste 3 items".
        std::string title;
        if (builders.size() == 1)
            title = builders.front()->typeDescription().empty() ? "Paste" : "Paste " + builders.front()->typeDescription();
        else
            title = "Paste " + std::to_string(builders.size()) + " items";
        // The button keeps the very builders its title was made from, so the title must be
        // finished before they are moved.
        sheet->addButtonWithTitle(title, [weak, builders = std::move(builders)] {
            if (const auto self = weak.lock()) self->paste(builders);
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    return sheet;
}

void F2FileUploadPicker::applicationWillResignActive() {
    // Closed without animation, since the application is about to become inactive.
    if (const auto visible = F2ActionSheet::visibleActionSheet()) visible->dismissAnimated(false);
    m_resignObservation.reset();
}

// --- The pickers.

void F2FileUploadPicker::showImagePickerForPhotoLibrary(const std::shared_ptr<platform::Object>& sender) {
    // The delegate is warned before the photo library appears; the camera and the file list give
    // no such call.
    if (const auto delegate = m_delegate.lock()) delegate->fileUploadPickerWillPresent();
    auto picker = ui::ImagePickerController::create(ui::ImagePickerController::SourceType::PhotoLibrary);
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::CurrentContext);
    picker->setImagePickerDelegate(std::static_pointer_cast<ui::ImagePickerControllerDelegate>(shared_from_this()));
    picker->setDelegate(std::static_pointer_cast<ui::NavigationControllerDelegate>(shared_from_this()));
    // Read before presenting, because willShowViewController puts this value back as the library's
    // screens appear.
    m_savedStatusBarStyle = ui::Screen::main().statusBarStyle();
    if (isPad() && sender) {
        F2ActionSheetTargetAction::presentViewController(picker, sender);
    } else if (const auto presenter = m_presenter.lock()) {
        presenter->presentViewController(picker, true);
    }
}

void F2FileUploadPicker::showImagePickerForCamera() {
    auto picker = ui::ImagePickerController::create(ui::ImagePickerController::SourceType::Camera);
    // dismissImagePicker recognises the camera by this style, so the two must be changed together.
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    picker->setImagePickerDelegate(std::static_pointer_cast<ui::ImagePickerControllerDelegate>(shared_from_this()));
    // No style is saved for the camera, so it is not told its screens: nothing to put back.
    if (const auto presenter = m_presenter.lock()) presenter->presentViewController(picker, true);
}

void F2FileUploadPicker::showFilePicker(const std::shared_ptr<platform::Object>& sender) {
    const auto context = m_userContext.lock();
    if (!context) return;
    auto list = F2FileListViewController::createRoot(
        context, std::static_pointer_cast<F2FileListViewControllerDelegate>(shared_from_this()), true);
    auto navigation = F2ModalNavigationController::create(list);
    if (isPad() && sender) {
        F2ActionSheetTargetAction::presentViewController(navigation, sender);
        return;
    }
    const auto presenter = m_presenter.lock();
    if (!presenter) return;
    // Presented from the navigation controller when there is one, which is why dismissPresented
    // looks in both places.
    const auto navigationController = presenter->navigationController();
    (navigationController ? std::static_pointer_cast<ui::ViewController>(navigationController) : presenter)
        ->presentViewController(navigation, true);
}

// --- Results.

void F2FileUploadPicker::tell(std::vector<F2FileUploadPickerDelegate::Picked> documents) {
    // An empty result is not reported, so the delegate cannot tell it from a cancelled pick by
    // this call.
    if (documents.empty()) return;
    if (const auto delegate = m_delegate.lock()) delegate->fileUploadPickerDidPickDocuments(documents);
}

void F2FileUploadPicker::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const platform::assets::ImagePickerInfo& info) {
    KXLOG_DEBUG(KXConsoleCategory::FILE, "F2FileUploadPicker imagePickerController:didFinishPickingMediaWithInfo: %s",
                info.description().c_str());
    // Media for which no builder can be made is ignored, but the picker below is closed all the
    // same.
    if (const auto builder = F2FileUploadPickerBuilders::documentBuilderFromImagePickerEditingInfo(m_uploadService.lock(), info, m_link)) {
        std::weak_ptr<F2FileUploadPicker> weak = weak_from_this();
        // Capturing the builder in its own callback keeps it alive until the document has been
        // made.
        builder->createDocument([weak, builder](std::shared_ptr<F2FileUploadDocument> document) {
            if (!document) return;
            platform::dispatch::Queue::main()->async([weak, document = std::move(document)] {
                if (const auto self = weak.lock()) self->tell({{document, nullptr}});
            });
        });
    }
    // Closes at once, without waiting for the document, which may reach the delegate after the
    // picker has gone.
    dismissImagePicker(picker);
}

void F2FileUploadPicker::imagePickerDidCancel(ui::ImagePickerController& picker) { dismissImagePicker(picker); }

void F2FileUploadPicker::paste(std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> builders) {
    m_pastedDocuments.clear();
    // All builders are entered before the first is started, so the set is complete before any
    // result is counted against it.
    for (const auto& builder : builders) m_pendingBuilders.insert(builder.get());
    std::weak_ptr<F2FileUploadPicker> weak = weak_from_this();
    for (const auto& builder : builders) {
        builder->createDocument([weak, builder](std::shared_ptr<F2FileUploadDocument> document) {
            // The set and the list are touched on the main queue alone, so they need no lock. The
            // captured builder also keeps the address used as the set's key valid until it is
            // erased.
            platform::dispatch::Queue::main()->async([weak, builder, document = std::move(document)] {
                const auto self = weak.lock();
                if (!self) return;
                if (document) self->m_pastedDocuments.push_back({document, nullptr});
                // A builder that made nothing is erased too; otherwise one failure would hold back
                // the others' documents for good.
                self->m_pendingBuilders.erase(builder.get());
                // The delegate hears once, after the last builder. With three builders of which
                // one fails, it gets two documents in a single call; if all three fail, it gets no
                // call.
                if (!self->m_pendingBuilders.empty() || self->m_pastedDocuments.empty()) return;
                // The list is emptied before the delegate is called, so a new paste started from
                // that call begins with a clean list.
                auto documents = std::move(self->m_pastedDocuments);
                self->m_pastedDocuments.clear();
                self->tell(std::move(documents));
            });
        });
    }
}

void F2FileUploadPicker::fileListViewControllerDidSelectDocuments(F2FileListViewController&,
                                                                  const std::vector<std::shared_ptr<F2FileDocument>>& documents) {
    std::vector<F2FileUploadPickerDelegate::Picked> picked;
    // A stored file goes in the second field with the first left null; built documents are passed
    // the other way round, so the receiver must test which one is set.
    for (const auto& document : documents) picked.push_back({nullptr, document});
    // Does not go through tell, so an empty selection is reported as well.
    if (const auto delegate = m_delegate.lock()) delegate->fileUploadPickerDidPickDocuments(picked);
    cancelTapped();
}

void F2FileUploadPicker::fileListViewControllerDidCancel(F2FileListViewController&) { cancelTapped(); }

// --- Closing.

void F2FileUploadPicker::willShowViewController(ui::NavigationController& navigation, ui::ViewController&, bool) {
    // The platform's status bar style changes without animation.
    if (dynamic_cast<ui::ImagePickerController*>(&navigation)) ui::Screen::main().setStatusBarStyle(m_savedStatusBarStyle);
}

void F2FileUploadPicker::dismissPresented() {
    if (const auto presenter = m_presenter.lock()) {
        // The presenter's own modal screen is tried first, then its navigation controller's, so
        // one call closes at most one of them. With neither present nothing happens.
        if (presenter->presentedViewController()) {
            presenter->dismissViewController(true);
        } else if (const auto navigation = presenter->navigationController(); navigation && navigation->presentedViewController()) {
            navigation->dismissViewController(true);
        }
    }
}

void F2FileUploadPicker::dismissImagePicker(ui::ImagePickerController& picker) {
    // On the pad the photo library is in a popover, while the full-screen camera is modal there
    // too and must take the path below.
    if (picker.modalPresentationStyle() != ui::ModalPresentationStyle::FullScreen && isPad()) {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        return;
    }
    dismissPresented();
}

// Ends the file list after a selection as well as after a cancel.
void F2FileUploadPicker::cancelTapped() {
    if (isPad()) {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        return;
    }
    dismissPresented();
}
