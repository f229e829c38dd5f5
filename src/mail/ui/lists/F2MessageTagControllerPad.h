#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "src/mail/ui/lists/F2MessageTagController.h"

namespace platform::ui {
class BarButtonItem;
class ImageView;
}  // namespace platform::ui
class F2NavigationController;

// The pad form of the tag picker, pushed onto the split view's master pane while the reader stays
// in the detail pane. While it is up the master is pinned, the reader's message shrinks into a
// snapshot under a title that says what to tap, and the orientation and the user view's menu are
// locked. A move flies the snapshot into the chosen row, the row pulses, and the picker closes;
// "Apply" sends the labels and closes, "Cancel" closes and sends nothing. Main thread.
class F2MessageTagControllerPad : public F2MessageTagController {
public:
    static constexpr double kShrinkFactor = 0.94;
    static constexpr double kShrinkDuration = 0.4;
    static constexpr double kFlightDuration = 0.7;
    static constexpr const char* kMoveAnimationKey = "MoveAnimation";

    static std::shared_ptr<F2MessageTagControllerPad> create(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                                                             std::shared_ptr<F2MessageService> service, int taggingMode);
    using F2MessageTagController::F2MessageTagController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void onApply();
    void onCancel();
    void shrinkMessage();
    void unshrinkMessage();
    void moveSelectedRow(platform::ui::TableViewCell& cell, platform::ui::TableView& table, const std::string& tagId) override;
    void pulseTableViewCell(platform::ui::TableViewCell& cell, platform::ui::TableView& table, const std::string& tagId);
    void dismissTagControllerAfterMoveOfTag(const std::string& tagId);

    // The reader's title while the picker is up: "Tap on an item to move this message" or "Tap on
    // items to label this message".
    std::string shrunkTitle() const;
    const std::shared_ptr<platform::ui::ImageView>& messageImageView() const { return m_messageImageView; }
    const platform::ui::Rect& imageViewOrigFrame() const { return m_imageViewOrigFrame; }
    // The snapshot's frame once shrunk: the same top edge and centre, 88 % as wide, 94 % as high.
    static platform::ui::Rect shrunkFrame(const platform::ui::Rect& frame, double factor = kShrinkFactor);
    const std::shared_ptr<platform::ui::BarButtonItem>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& applyButton() const { return applyButton_; }

private:
    void close();
    void setToolbarMenuEnabled(bool enabled);
    void setOrientationLocked(bool locked);

    std::shared_ptr<F2NavigationController> m_msgNav;
    std::shared_ptr<platform::ui::ImageView> m_messageImageView;
    platform::ui::Rect m_imageViewOrigFrame;
    double m_shrinkFactor = kShrinkFactor;
    std::shared_ptr<platform::ui::BarButtonItem> m_rightItem;
    std::string m_oldTitle;
    std::optional<int> m_currentLayout;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButton_, applyButton_;
    bool m_shrunk = false;
};
