#pragma once

#include <memory>
#include <string>

#include "src/mail/ui/lists/F2MessageTagController.h"

namespace platform::ui {
class BarButtonItem;
class Image;
class ImageView;
class Label;
class NavigationBar;
}  // namespace platform::ui

// The phone form of the tag picker: its own navigation bar ("Cancel", and "Apply" in label mode),
// a header with the message's sender and subject above the folders. In move mode one tap moves the
// message and closes the picker; the delegate hears the folder once it has closed. Opened from
// the reader with two still pictures (the message, and the screen behind), the list slides up over
// the screen's picture while the message shrinks into the header's thumbnail, and a move flies the
// thumbnail into the chosen row, which pulses, before the picker closes. Main thread.
class F2MessageTagControllerPhone : public F2MessageTagController {
public:
    static std::shared_ptr<F2MessageTagControllerPhone> create(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                                                               std::shared_ptr<F2MessageService> service, int taggingMode);
    // With the reader's pictures (both or neither).
    static std::shared_ptr<F2MessageTagControllerPhone> create(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                                                               std::shared_ptr<F2MessageService> service,
                                                               std::shared_ptr<platform::ui::Image> messageScreenshot,
                                                               std::shared_ptr<platform::ui::Image> backgroundScreenshot, int taggingMode);
    using F2MessageTagController::F2MessageTagController;
    static constexpr const char* kMoveImageAnimationKey = "MoveImage";
    static constexpr const char* kMoveAnimationKey = "MoveAnimation";
    // The image orientation of a still picture taken in an interface orientation (1–4 → 0–3).
    static int imageOrientationFromUserOrientation(int interfaceOrientation);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void pulseTableViewCell(platform::ui::TableViewCell& cell, platform::ui::TableView& table, const std::string& tagId);
    const std::shared_ptr<platform::ui::ImageView>& thumbnailView() const { return m_messageScreenshotViewSmall; }
    const std::shared_ptr<platform::ui::ImageView>& messageScreenshotView() const { return m_messageScreenshotView; }
    const std::shared_ptr<platform::ui::ImageView>& backgroundScreenshotView() const { return m_backgroundScreenshotView; }
    const std::shared_ptr<platform::ui::View>& rootContainerView() const { return m_rootContainerView; }

    void viewDidLoad() override;
    void onApply();
    void onCancel();
    void moveSelectedRow(platform::ui::TableViewCell& cell, platform::ui::TableView& table, const std::string& tagId) override;
    void dismissMoveForTagId(const std::string& tagId, bool delay);

    const std::shared_ptr<platform::ui::Label>& senderLabel() const { return senderLabel_; }
    const std::shared_ptr<platform::ui::Label>& subjectLabel() const { return subjectLabel_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& cancelButton() const { return cancelButton_; }

private:
    void close(std::function<void()> then);

    std::shared_ptr<platform::ui::View> m_rootContainerView, m_containerView, m_headerView;
    std::shared_ptr<platform::ui::NavigationBar> navigationBar_;
    std::shared_ptr<platform::ui::Label> senderLabel_, subjectLabel_;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButton_, applyButton_;
    std::shared_ptr<platform::ui::Image> m_messageScreenshot, m_backgroundScreenshot, m_messageScreenshotSmall;
    std::shared_ptr<platform::ui::ImageView> m_messageScreenshotView, m_backgroundScreenshotView, m_messageScreenshotViewSmall;
    bool m_opened = false;
};
