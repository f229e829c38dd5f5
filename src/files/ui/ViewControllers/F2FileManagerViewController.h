/*
 * Declares a screen that holds a cloud table and an offline table, with a handler for each, and a
 * mode number that says which pair is current. Documents to upload come in from the picker's
 * delegate call or through the URL methods, and the uploader reports start, success or error back
 * through the overrides near the end of the public part. The remaining delegate overrides let
 * collaborators reach the user context, the upload service and the app stack, and switch the
 * loading and error indicators, without knowing this class.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/files/ui/ViewControllers/F2FileManagerTableHandlerDelegate.h"
#include "src/files/ui/ViewControllers/F2FileUploaderDelegate.h"
#include "src/upload/F2FileUploadPickerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class ActivityIndicatorView;
class BarButtonItem;
class TableViewDataSource;
class Label;
}  // namespace platform::ui
// The header names these classes through shared_ptr or by reference, so forward declarations are
// enough; code that calls into them must include their own headers.
class F2FileManager;
class F2FileManagerCloudTableHandler;
class F2FileManagerOfflineTableHandler;
class F2FileManagerTableHandlerProtocol;
class F2FileUploadDestination;
class F2FileUploadDocument;
class F2FileUploadPicker;
class F2SegmentedControl;
class F2TableView;

// The File app's root: "File Manager" (the user's folders on the service and the uploads into
// them) or "Device" (the documents the device holds), under a two-segment control. Without the
// file privilege only the device's documents, filling the view. Main thread only.
class F2FileManagerViewController : public F2ViewController,
                                    public F2FileManagerTableHandlerDelegate,
                                    public F2FileUploaderDelegate,
                                    public F2FileUploadPickerDelegate {
public:
    // The mode is a plain integer, so the compiler does not stop a number other than these two
    // from reaching setCurrentMode.
    static constexpr std::uint32_t F2FileManagerModeCloud = 0;
    static constexpr std::uint32_t F2FileManagerModeOffline = 1;

    // Whether there is a cloud view is decided here, and no setter changes it afterwards.
    static std::shared_ptr<F2FileManagerViewController> create(const std::shared_ptr<F2UserContext>& userContext, bool cloudViewEnabled);
    F2FileManagerViewController(const std::shared_ptr<F2UserContext>& userContext, bool cloudViewEnabled);
    ~F2FileManagerViewController() override;

    // A file handed over by another application: uploaded at once, or (suggestCompose) after
    // "Upload or Compose?".
    void promptFileUploadFromURL(const std::string& url, bool suggestCompose);
    void uploadFileFromURL(const std::string& url);
    void startUploadDocument(const std::shared_ptr<F2FileUploadDocument>& document);
    // The top level of the user's files, made once.
    const std::shared_ptr<const F2FileUploadDestination>& uploadDestination();

    void fileModeChanged();
    void setCurrentMode(std::uint32_t mode, bool animated);
    std::uint32_t currentMode() const { return mCurrentMode; }
    // Returned by value, so the caller holds its own reference to the table; the accessors below
    // hand out references to the members instead.
    std::shared_ptr<F2TableView> currentTable() const;
    std::shared_ptr<F2FileManagerTableHandlerProtocol> currentTableHandler() const;
    // The handler drawing `table` (the table's own delegate is the themed table's proxy).
    std::shared_ptr<F2FileManagerTableHandlerProtocol> tableHandlerForTable(const std::shared_ptr<F2TableView>& table) const;

    // These accessors return the member pointers themselves. A pointer is null until it has been
    // assigned, so test it before use, and copy it if it has to outlive the screen.
    const std::shared_ptr<F2FileManagerCloudTableHandler>& cloudTableHandler() const { return m_cloudTableHandler; }
    const std::shared_ptr<F2FileManagerOfflineTableHandler>& offlineTableHandler() const { return m_offlineTableHandler; }
    const std::shared_ptr<F2SegmentedControl>& modeControl() const { return m_modeControl; }
    const std::shared_ptr<F2TableView>& cloudTableView() const { return m_cloudTableView; }
    const std::shared_ptr<F2TableView>& offlineTableView() const { return m_offlineTableView; }
    const std::shared_ptr<platform::ui::Label>& cloudLoadErrorLabel() const { return m_cloudLoadErrorLabel; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& statusActivityIndicator() const { return m_statusActivityIndicator; }

    void refresh(bool byUser) override;
    // Belongs with the refresh override above; change the two together.
    bool overridesRefresh() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void showLoadingIndicator() override;
    void hideLoadingIndicator() override;
    void showErrorIndicator() override;
    bool isCloudViewEnabled() const override { return mCloudViewEnabled; }
    std::shared_ptr<F2FileUploadService> uploadService() const override;
    std::shared_ptr<F2UserContext> delegateUserContext() const override { return userContext(); }
    std::shared_ptr<F2AppStackController> delegateAppStack() const override;

    // The picker's uploads, each started here.
    void fileUploadPickerDidPickDocuments(const std::vector<F2FileUploadPickerDelegate::Picked>& documents) override;
    const std::shared_ptr<F2FileUploadPicker>& uploadPicker() const { return m_uploadPicker; }
    const std::shared_ptr<platform::ui::BarButtonItem>& uploadItem() const { return m_uploadItem; }
    // The three uploader callbacks get the document by reference, which gives no ownership; do not
    // store its address.
    void fileUploaderSuccessForDocument(F2FileUploadDocument& document) override;
    void fileUploaderDidStart(F2FileUploadDocument& document) override;
    // `error` may be null, so test it before reading from it.
    void fileUploaderError(const platform::Error* error, F2FileUploadDocument& document) override;

private:
    // The handler arrives as a bare data source, so nothing specific to the cloud or the offline
    // handler can be used here without a cast.
    std::shared_ptr<F2TableView> makeTable(const std::shared_ptr<platform::ui::TableViewDataSource>& handler);
    void updateToolbar();
    void makeUploadPicker();

    // Has no default value, so any constructor must set it before it is read.
    bool mCloudViewEnabled;
    // This default takes no account of mCloudViewEnabled; the mode alone does not tell whether a
    // cloud view exists.
    std::uint32_t mCurrentMode = F2FileManagerModeCloud;
    std::shared_ptr<F2FileManager> m_fileManager;
    std::shared_ptr<F2FileManagerCloudTableHandler> m_cloudTableHandler;
    std::shared_ptr<F2FileManagerOfflineTableHandler> m_offlineTableHandler;
    // Points to a const destination, so those who share it cannot alter it for the others.
    std::shared_ptr<const F2FileUploadDestination> m_uploadDestination;
    // The picker's sheet buttons and builder callbacks hold it weakly, so a strong reference such
    // as this one must last until the picks arrive. The picker refers to its delegate and
    // presenter weakly, so the two do not keep each other alive.
    std::shared_ptr<F2FileUploadPicker> m_uploadPicker;
    std::shared_ptr<platform::ui::BarButtonItem> m_uploadItem;
    std::shared_ptr<platform::ui::Label> m_cloudLoadErrorLabel;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_statusActivityIndicator;
    std::shared_ptr<F2SegmentedControl> m_modeControl;
    std::shared_ptr<F2TableView> m_cloudTableView;
    std::shared_ptr<F2TableView> m_offlineTableView;
};
