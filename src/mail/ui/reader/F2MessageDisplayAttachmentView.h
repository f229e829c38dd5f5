/*
 * Declares the pill view for a single attachment together with the delegate interface that
 * receives its taps. The view shares ownership of the attachment it shows and holds its delegate
 * weakly, so a tap has a receiver only while somebody else keeps the delegate alive. Three
 * switches, all off at first, govern opening, removing and showing the size.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui
class F2LinkButton;
class F2MessageDisplayAttachmentView;
class KXAMessageAttachment;

// Both calls hand over the view and its attachment, so one delegate can serve several pills and
// tell them apart without keeping a map of its own.
class F2MessageDisplayAttachmentViewDelegate {
public:
    virtual ~F2MessageDisplayAttachmentViewDelegate() = default;
    virtual void attachmentViewDidTapAttachment(F2MessageDisplayAttachmentView& view, const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
    virtual void attachmentViewDidTapRemoveAttachment(F2MessageDisplayAttachmentView& view, const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
};

// One attachment of a message as a pill: icon, name (escaped: names come from outside), size,
// chevron when it can be opened, a remove button when removable. Main thread.
class F2MessageDisplayAttachmentView : public platform::ui::View {
public:
    static std::shared_ptr<F2MessageDisplayAttachmentView> attachmentView();
    F2MessageDisplayAttachmentView();

    // The size text, none for function, chat and alert attachments.
    static std::optional<std::string> byteStringFromAttachement(const KXAMessageAttachment& attachment);

    void setAttachment(std::shared_ptr<KXAMessageAttachment> attachment);
    const std::shared_ptr<KXAMessageAttachment>& attachment() const { return m_attachment; }
    void setIsInteractive(bool interactive);
    bool isInteractive() const { return m_isInteractive; }
    void setIsRemovable(bool removable);
    bool isRemovable() const { return _isRemovable; }
    void setShowSize(bool show);
    bool showSize() const { return m_showSize; }
    void setDelegate(std::weak_ptr<F2MessageDisplayAttachmentViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Gives null once the delegate has been destroyed or when none was set, so the result has to
    // be checked before each use.
    std::shared_ptr<F2MessageDisplayAttachmentViewDelegate> delegate() const { return m_delegate.lock(); }
    void layoutSubviews() override;

    // These accessors return references to the view's own pointers: copy the pointer if it must
    // outlive the view.
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return m_attachmentNameLink; }
    const std::shared_ptr<platform::ui::Label>& sizeLabel() const { return m_attachmentSizeLabel; }
    const std::shared_ptr<platform::ui::ImageView>& chevronImageView() const { return m_chevronImageView; }
    const std::shared_ptr<platform::ui::Button>& removeButton() const { return m_removeButton; }
    const std::shared_ptr<F2LinkButton>& tapButton() const { return m_button; }

private:
    void setUp();
    std::shared_ptr<platform::ui::ImageView> m_attachmentImageView;
    std::shared_ptr<platform::ui::Label> m_attachmentNameLink;
    std::shared_ptr<platform::ui::Label> m_attachmentSizeLabel;
    std::shared_ptr<platform::ui::ImageView> m_chevronImageView;
    std::shared_ptr<platform::ui::Button> m_removeButton;
    std::shared_ptr<F2LinkButton> m_button;
    bool m_isInteractive = false;
    bool m_showSize = false;
    bool _isRemovable = false;
    // Weak, so that a delegate which owns this view does not form a cycle with it.
    std::weak_ptr<F2MessageDisplayAttachmentViewDelegate> m_delegate;
    std::shared_ptr<KXAMessageAttachment> m_attachment;
};
