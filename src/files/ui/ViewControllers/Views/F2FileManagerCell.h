#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/upload/F2FileUploadDocumentProgressObserver.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class LayoutFile;
class ProgressView;
class Transition;
class View;
}  // namespace platform::ui
class F2FileDocument;
class F2FileDocumentIconView;
class F2FileManager;
class F2FileManagerClickDelegate;
class KXAResearchDocument;

// The row of one document of the file screens: a server file, a download or an upload. It shows
// the name (and a second title line), the size or the transfer's progress, the date, the drawn
// icon and the cancel, retry and download buttons; it follows its download through the file
// manager and its upload as a progress observer (the handler registers it there). In the folder
// list's edit mode a check box shows beside finished documents. Main thread only.
class F2FileManagerCell : public F2TableViewCell, public KXAResearchDocumentObserver, public F2FileUploadDocumentProgressObserver {
public:
    static constexpr double kRowHeight = 68;
    // Loaded from the interface resource "F2FileManagerCell" (F2FileManagerCell.layout.json): its
    // parts come from the layout, and the title, status and date frames it gives are kept.
    static std::shared_ptr<F2FileManagerCell> create(const std::string& reuseIdentifier = "F2FileManagerCell");
    using F2TableViewCell::F2TableViewCell;
    ~F2FileManagerCell() override;

    const std::shared_ptr<F2FileDocument>& document() const { return m_document; }
    void setDocument(std::shared_ptr<F2FileDocument> document);
    void refreshContents();

    bool isNew() const { return m_isNew; }
    void setIsNew(bool v) { m_isNew = v; }
    bool isDownload() const { return m_isDownload; }
    void setIsDownload(bool v) { m_isDownload = v; }
    bool isUpload() const { return m_isUpload; }
    void setIsUpload(bool v) { m_isUpload = v; }
    std::shared_ptr<F2FileManagerClickDelegate> clickDelegate() const { return m_clickDelegate.lock(); }
    void setClickDelegate(std::weak_ptr<F2FileManagerClickDelegate> delegate) { m_clickDelegate = std::move(delegate); }
    // Weak: the handler that owns the table owns the file manager; a cell kept by a reuse queue
    // must not keep the manager (and its download observers) alive after the screen is gone.
    std::shared_ptr<F2FileManager> fileManager() const { return m_fileManager.lock(); }
    void setFileManager(std::weak_ptr<F2FileManager> manager) { m_fileManager = std::move(manager); }
    const std::shared_ptr<KXAResearchDocument>& researchDocument() const { return m_researchDocument; }
    void setResearchDocument(std::shared_ptr<KXAResearchDocument> document) { m_researchDocument = std::move(document); }

    bool editChecked() const { return m_isEditChecked; }
    void setEditChecked(bool checked);
    void toggleEditChecked() { setEditChecked(!m_isEditChecked); }
    bool customEditing() const { return m_customEditing; }
    void setCustomEditing(bool editing, bool animated);
    // Runs `block` as a 0.2 s linear animation from the current state when `animated`, else at once.
    void animateWithDurationIfRequired(bool animated, const std::function<void()>& block);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    void setTitleLabel(std::shared_ptr<platform::ui::Label> v) { m_titleLabel = std::move(v); }
    const std::shared_ptr<platform::ui::Label>& articleTitleLabel() const { return m_articleTitleLabel; }
    void setArticleTitleLabel(std::shared_ptr<platform::ui::Label> v) { m_articleTitleLabel = std::move(v); }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return m_statusLabel; }
    void setStatusLabel(std::shared_ptr<platform::ui::Label> v) { m_statusLabel = std::move(v); }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return m_dateLabel; }
    void setDateLabel(std::shared_ptr<platform::ui::Label> v) { m_dateLabel = std::move(v); }
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return m_cancelButton; }
    void setCancelButton(std::shared_ptr<platform::ui::Button> v) { m_cancelButton = std::move(v); }
    const std::shared_ptr<platform::ui::Button>& retryButton() const { return m_retryButton; }
    void setRetryButton(std::shared_ptr<platform::ui::Button> v) { m_retryButton = std::move(v); }
    const std::shared_ptr<platform::ui::Button>& downloadIconButton() const { return m_downloadIconButton; }
    void setDownloadIconButton(std::shared_ptr<platform::ui::Button> v) { m_downloadIconButton = std::move(v); }
    const std::shared_ptr<platform::ui::ProgressView>& progressView() const { return m_progressView; }
    void setProgressView(std::shared_ptr<platform::ui::ProgressView> v) { m_progressView = std::move(v); }
    const std::shared_ptr<F2FileDocumentIconView>& documentIconView() const { return m_documentIconView; }
    void setDocumentIconView(std::shared_ptr<F2FileDocumentIconView> v) { m_documentIconView = std::move(v); }
    const std::shared_ptr<platform::ui::ImageView>& editCheckedImageView() const { return m_editCheckedImageView; }
    void setEditCheckedImageView(std::shared_ptr<platform::ui::ImageView> v) { m_editCheckedImageView = std::move(v); }
    const std::shared_ptr<platform::ui::View>& editContentView() const { return m_editContentView; }
    void setEditContentView(std::shared_ptr<platform::ui::View> v) { m_editContentView = std::move(v); }

    void cancelButtonClicked();
    void retryButtonClicked();
    void downloadIconButtonClicked();

    void layoutSubviews() override;
    void prepareForReuse() override;

    void researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>&) override { refreshContents(); }
    void researchDownload(const std::shared_ptr<KXAResearchDocument>&, const platform::Error&) override { refreshContents(); }
    void researchDownloadDidUpdateProgress(const std::shared_ptr<KXAResearchDocument>&) override { refreshContents(); }
    void researchDownloadUnqueued(const std::string&) override;
    void fileUploadDidSucceed(F2FileUploadDocument&) override { refreshContents(); }
    void fileUploadDidFail(F2FileUploadDocument&) override { refreshContents(); }
    void fileUploadDidProgress(F2FileUploadDocument&) override { refreshContents(); }
    void fileUploadDidStart(F2FileUploadDocument&) override { refreshContents(); }

private:
    void takeOutlets(const platform::ui::LayoutFile& layout);
    double textWidth() const;
    std::shared_ptr<KXAResearchDocumentObserver> selfObserver();
    void layoutSubviewsDefault();
    void layoutSubviewsWithProgress();

    std::string m_documentId;
    bool m_isEditChecked = false;
    bool m_customEditing = false;
    bool m_isNew = true;
    bool m_isDownload = false;
    bool m_isUpload = false;
    std::weak_ptr<F2FileManagerClickDelegate> m_clickDelegate;
    std::weak_ptr<F2FileManager> m_fileManager;
    std::shared_ptr<F2FileDocument> m_document;
    std::shared_ptr<KXAResearchDocument> m_researchDocument;
    std::shared_ptr<platform::ui::Label> m_titleLabel, m_articleTitleLabel, m_dateLabel, m_statusLabel;
    std::shared_ptr<platform::ui::Button> m_cancelButton, m_retryButton, m_downloadIconButton;
    std::shared_ptr<platform::ui::ProgressView> m_progressView;
    std::shared_ptr<platform::ui::ImageView> m_editCheckedImageView;
    std::shared_ptr<platform::ui::View> m_editContentView;
    std::shared_ptr<F2FileDocumentIconView> m_documentIconView;
    platform::ui::Rect m_initialTitleFrame, m_initialStatusFrame, m_initialDateFrame;
    double m_initialContentWidth = 0;
    std::shared_ptr<platform::ui::Transition> m_fade;
};
