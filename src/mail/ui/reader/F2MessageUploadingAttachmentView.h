#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class ProgressView;
}  // namespace platform::ui
class F2FileUploadDocument;
class F2MessageUploadingAttachmentView;
class F2ThrottledTask;

class F2MessageUploadingAttachmentViewDelegate {
public:
    virtual ~F2MessageUploadingAttachmentViewDelegate() = default;
    virtual void didTapRemoveMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) = 0;
    virtual void didTapRetryMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) = 0;
};

// A document being uploaded to go with a message: icon, name (escaped), size, a progress bar
// while it runs, "Failed" with a retry button when it failed, and a remove button. It follows
// its document from creation to destruction. The document may announce changes on any thread;
// they only ask a throttled task, which refreshes the view on the main queue at most twice a
// second. Main thread otherwise.
class F2MessageUploadingAttachmentView : public platform::ui::View {
public:
    static constexpr double kUpdateInterval = 0.5;

    static std::shared_ptr<F2MessageUploadingAttachmentView> viewWithUploadingAttachment(std::shared_ptr<F2FileUploadDocument> attachment);
    explicit F2MessageUploadingAttachmentView(std::shared_ptr<F2FileUploadDocument> attachment);
    ~F2MessageUploadingAttachmentView() override;

    void updateViews() { updateViewsAnimated(true); }
    void updateViewsAnimated(bool animated);
    // Applied at the next layout.
    bool hideRemoveButton() const { return _hideRemoveButton; }
    void setHideRemoveButton(bool hide) { _hideRemoveButton = hide; }

    const std::shared_ptr<F2FileUploadDocument>& attachment() const { return _attachment; }
    std::shared_ptr<F2MessageUploadingAttachmentViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<F2MessageUploadingAttachmentViewDelegate> delegate) { _delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<platform::ui::Label>& sizeLabel() const { return _sizeLabel; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return _statusLabel; }
    const std::shared_ptr<platform::ui::Button>& retryButton() const { return _retryButton; }
    const std::shared_ptr<platform::ui::Button>& removeButton() const { return _removeButton; }
    const std::shared_ptr<platform::ui::ProgressView>& progressView() const { return _progressView; }
    const std::shared_ptr<F2ThrottledTask>& updateViewsTask() const { return _updateViewsTask; }

    void layoutSubviews() override;
    std::string description() const override;

private:
    void setUp();

    bool _hideRemoveButton = false;
    std::weak_ptr<F2MessageUploadingAttachmentViewDelegate> _delegate;
    const std::shared_ptr<F2FileUploadDocument> _attachment;
    std::shared_ptr<platform::ui::ImageView> _icon;
    std::shared_ptr<platform::ui::Label> _nameLabel;
    std::shared_ptr<platform::ui::Label> _sizeLabel;
    std::shared_ptr<platform::ui::Label> _statusLabel;
    std::shared_ptr<platform::ui::Button> _retryButton;
    std::shared_ptr<platform::ui::Button> _removeButton;
    std::shared_ptr<platform::ui::ProgressView> _progressView;
    std::shared_ptr<F2ThrottledTask> _updateViewsTask;
    std::uint64_t _observation = 0;
    bool _observing = false;
};
