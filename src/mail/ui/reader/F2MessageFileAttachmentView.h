#pragma once

#include <json/json.h>

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui
class F2MessageFileAttachmentView;

class F2MessageFileAttachmentViewDelegate {
public:
    virtual ~F2MessageFileAttachmentViewDelegate() = default;
    virtual void didTapRemoveMessageFileAttachmentView(F2MessageFileAttachmentView& view) = 0;
};

// A document of the user's server files attached to a draft by reference ({"displayableName",
// "documentId", "totalSize"}): icon, name (escaped), size and a remove button. It shows what the
// record held when made. Main thread.
class F2MessageFileAttachmentView : public platform::ui::View {
public:
    static std::shared_ptr<F2MessageFileAttachmentView> viewWithFileAttachment(const Json::Value& attachment);
    explicit F2MessageFileAttachmentView(Json::Value attachment);

    const Json::Value& attachment() const { return _attachment; }
    void setDelegate(std::weak_ptr<F2MessageFileAttachmentViewDelegate> delegate) { _delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<platform::ui::Label>& sizeLabel() const { return _sizeLabel; }
    const std::shared_ptr<platform::ui::Button>& removeButton() const { return _removeButton; }
    void layoutSubviews() override;

private:
    void setUp();
    std::weak_ptr<F2MessageFileAttachmentViewDelegate> _delegate;
    Json::Value _attachment;
    std::shared_ptr<platform::ui::ImageView> _icon;
    std::shared_ptr<platform::ui::Label> _nameLabel;
    std::shared_ptr<platform::ui::Label> _sizeLabel;
    std::shared_ptr<platform::ui::Button> _removeButton;
};
