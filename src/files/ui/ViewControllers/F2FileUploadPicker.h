#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "platform/ui/Screen.h"
#include "src/files/ui/ViewControllers/F2FileListViewControllerDelegate.h"
#include "src/shell/Interfaces/F2FileAppInterface.h"
#include "src/upload/F2FileUploadPickerDelegate.h"

class F2ActionSheet;
class F2FileApp;
class F2FileUploadDocumentBuilder;
class F2FileUploadService;
class F2UserContext;

// What to upload: one action sheet of the sources (the photo library, the camera, the user's
// files when asked, the pasteboard's usable items), whose picks go to the delegate as documents.
// The root screen and the folder list upload into the store with it; compose attaches with it.
// Main thread only; builders may finish elsewhere, the delegate always hears on the main queue.
class F2FileUploadPicker : public F2FileUploadPickerInterface,
                           public platform::ui::NavigationControllerDelegate,
                           public platform::ui::ImagePickerControllerDelegate,
                           public F2FileListViewControllerDelegate,
                           public std::enable_shared_from_this<F2FileUploadPicker> {
public:
    static std::shared_ptr<F2FileUploadPicker> uploadPickerWithUserContext(const std::shared_ptr<F2UserContext>& userContext);

    void setTitle(std::string title) override { m_title = std::move(title); }
    void setMaxSize(std::int64_t maxSize) override { m_maxSize = maxSize; }
    void setLink(std::shared_ptr<const F2FileUploadDocumentLink> link) override { m_link = std::move(link); }
    void setDelegate(std::weak_ptr<F2FileUploadPickerDelegate> delegate, std::weak_ptr<platform::ui::ViewController> presenter) override;
    void setShouldShowFilePicker(bool show) override { m_shouldShowFilePicker = show; }
    void present(const std::shared_ptr<platform::Object>& sender) override;

    const std::string& title() const { return m_title; }
    std::int64_t maxSize() const { return m_maxSize; }
    const std::shared_ptr<const F2FileUploadDocumentLink>& link() const { return m_link; }
    bool shouldShowFilePicker() const { return m_shouldShowFilePicker; }
    // The app registered as "File" when the picker was made.
    std::shared_ptr<F2FileApp> fileApp() const { return m_fileApp.lock(); }

    // The sheet as it would be shown now (the pasteboard is looked at here).
    std::shared_ptr<F2ActionSheet> buildActionSheet(const std::shared_ptr<platform::Object>& sender);
    void showImagePickerForPhotoLibrary(const std::shared_ptr<platform::Object>& sender);
    void showImagePickerForCamera();
    void showFilePicker(const std::shared_ptr<platform::Object>& sender);
    void paste(std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> builders);
    void dismissImagePicker(platform::ui::ImagePickerController& picker);
    void cancelTapped();
    void applicationWillResignActive();

    void imagePickerDidFinishPickingMedia(platform::ui::ImagePickerController& picker, const platform::assets::ImagePickerInfo& info) override;
    void imagePickerDidCancel(platform::ui::ImagePickerController& picker) override;
    void fileListViewControllerDidSelectDocuments(F2FileListViewController& list,
                                                  const std::vector<std::shared_ptr<F2FileDocument>>& documents) override;
    void fileListViewControllerDidCancel(F2FileListViewController& list) override;
    // An image picker's screens put back the status bar style the photo library found.
    void willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                bool animated) override;

private:
    void tell(std::vector<F2FileUploadPickerDelegate::Picked> documents);
    void dismissPresented();

    std::string m_title;
    bool m_shouldShowFilePicker = false;
    std::int64_t m_maxSize = 0;
    std::shared_ptr<const F2FileUploadDocumentLink> m_link;
    std::weak_ptr<F2UserContext> m_userContext;
    std::weak_ptr<F2FileUploadPickerDelegate> m_delegate;
    std::weak_ptr<platform::ui::ViewController> m_presenter;
    std::weak_ptr<F2FileUploadService> m_uploadService;
    std::weak_ptr<F2FileApp> m_fileApp;
    // The application's status bar style as it was before the photo library was shown.
    platform::ui::StatusBarStyle m_savedStatusBarStyle = platform::ui::StatusBarStyle::Default;
    platform::ObserverToken m_resignObservation;
    // The pastes still being made, and what they made so far, in completion order.
    std::set<const F2FileUploadDocumentBuilder*> m_pendingBuilders;
    std::vector<F2FileUploadPickerDelegate::Picked> m_pastedDocuments;
};
