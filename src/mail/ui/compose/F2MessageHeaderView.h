#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "src/mail/ui/compose/F2MessageInputFieldDelegate.h"
#include "src/mail/ui/reader/F2MessageDisplayAttachmentView.h"

class F2MessageCCField;
class F2MessageHeaderViewDelegate;
class F2MessageInputField;
class F2MessagePresenceButton;
class F2SubjectTextField;
class F2UserContext;
class KXAMessageAttachment;
class KXAMessageManager;
namespace MSG {
struct cPersonage;
}
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// The block above the compose body: the recipient fields ("To:" and the Cc/Bcc line in e-mail
// mode, one "Bcc:" field otherwise), the subject line, the optional attach button and the
// attachment views under the panel. Lays them out, reports its height, moves the focus from
// field to field, keeps one dirty flag and limits the subject to 80 characters. Main thread.
class F2MessageHeaderView : public platform::ui::View,
                            public platform::ui::TextFieldDelegate,
                            public F2MessageInputFieldDelegate,
                            public F2MessageDisplayAttachmentViewDelegate {
public:
    using Tokens = std::vector<std::shared_ptr<F2MessagePresenceButton>>;
    static constexpr std::size_t kMaximumSubjectLength = 80;

    static std::shared_ptr<F2MessageHeaderView> initWithFrame(const platform::ui::Rect& frame,
                                                              const std::shared_ptr<KXAMessageManager>& manager,
                                                              std::weak_ptr<F2MessageHeaderViewDelegate> delegate,
                                                              const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageHeaderView(const platform::ui::Rect& frame);

    void enableAttach();
    void setRecipients(const std::vector<MSG::cPersonage>& recipients);
    Tokens toTokens() const;
    // Null without the Cc/Bcc line.
    const Tokens* ccTokens() const;
    Tokens bccTokens() const;
    void setSubject(const std::string& subject);
    const std::shared_ptr<F2SubjectTextField>& subjectTextField() const { return m_subjectTextField; }
    const std::shared_ptr<F2MessageCCField>& ccbccInputField() const { return m_ccbccInputField; }
    const std::shared_ptr<F2MessageInputField>& toOrBccInputField() const { return m_toOrBccInputField; }
    const std::shared_ptr<platform::ui::Button>& attachButton() const { return m_attachButton; }
    std::shared_ptr<F2MessageHeaderViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2MessageHeaderViewDelegate> delegate) { m_delegate = std::move(delegate); }
    void searchRecipientWithString(const std::string& text, std::function<void()> completion);
    bool isDirty() const;
    void clearDirtyStatus();
    void clearTransients();
    // Every field's typed text becomes a recipient; false when any field refused its text.
    bool resolveOutstandingTransients();
    void considerExpandingCcBccField();
    std::shared_ptr<F2MessageInputField> inputFieldThatContainsFirstResponder();
    bool emailModeEnabled() const { return m_emailModeEnabled; }
    bool defaultsToBCC() const { return m_defaultsToBCC; }

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;

    // An attachment of the original message (reply or forward); removable after a confirmation.
    void addAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment, bool isInteractive, bool showSize);
    // Attachment views, stacked under the panel in the order added.
    void addAttachmentView(const std::shared_ptr<platform::ui::View>& view);
    void removeAttachmentView(const std::shared_ptr<platform::ui::View>& view);
    const std::vector<std::shared_ptr<platform::ui::View>>& attachmentViews() const { return m_attachmentViews; }
    // Asks before an original attachment (shown by `view`) is removed; "Remove" marks the header
    // dirty and tells the creation delegate.
    void confirmRemoveOriginalAttachment(const std::shared_ptr<platform::ui::View>& view,
                                         const std::shared_ptr<KXAMessageAttachment>& attachment);

    // The original attachments' views: a tap opens nothing while composing; removing asks first.
    void attachmentViewDidTapAttachment(F2MessageDisplayAttachmentView& view,
                                        const std::shared_ptr<KXAMessageAttachment>& attachment) override;
    void attachmentViewDidTapRemoveAttachment(F2MessageDisplayAttachmentView& view,
                                              const std::shared_ptr<KXAMessageAttachment>& attachment) override;

    // The fields' delegate.
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    void viewBecameFirstResponder(platform::ui::View& view) override;
    bool moveToNextInputField() override;
    // The subject field's delegate.
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;

    void layoutSubviews() override;

private:
    void setUp(const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext);
    void placeNewAttachmentView(platform::ui::View& view) const;

    std::weak_ptr<F2MessageHeaderViewDelegate> m_headerViewDelegate;
    std::weak_ptr<F2MessageHeaderViewDelegate> m_delegate;
    std::shared_ptr<platform::ui::Button> m_attachButton;
    std::shared_ptr<platform::ui::View> m_backgroundView;
    std::shared_ptr<F2MessageInputField> m_toOrBccInputField;
    std::shared_ptr<F2MessageCCField> m_ccbccInputField;
    std::shared_ptr<platform::ui::Label> m_subjectLabel;
    std::shared_ptr<F2SubjectTextField> m_subjectTextField;
    std::string m_originalSetSubject;
    std::vector<std::shared_ptr<platform::ui::View>> m_attachmentViews;
    bool m_subjectIsDirty = false;
    bool m_attachmentsAreDirty = false;
    bool m_emailModeEnabled = true;
    bool m_defaultsToBCC = false;
    std::weak_ptr<platform::ui::View> m_firstResponder;
};
