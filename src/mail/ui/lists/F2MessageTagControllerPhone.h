#pragma once

#include <memory>
#include <string>

#include "src/mail/ui/lists/F2MessageTagController.h"

namespace platform::ui {
class BarButtonItem;
class Label;
class NavigationBar;
}  // namespace platform::ui

// The phone form of the tag picker: its own navigation bar ("Cancel", and "Apply" in label mode),
// a header with the message's sender and subject above the folders. In move mode one tap moves the
// message and closes the picker; the delegate hears the folder once it has closed. Main thread.
class F2MessageTagControllerPhone : public F2MessageTagController {
public:
    static std::shared_ptr<F2MessageTagControllerPhone> create(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                                                               std::shared_ptr<F2MessageService> service, int taggingMode);
    using F2MessageTagController::F2MessageTagController;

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
};
