#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "src/mail/ui/compose/F2MessageInputFieldDelegate.h"

class F2MessageInputField;
class F2MessagePresenceButton;
class F2UserContext;
class KXAMessagePerson;
namespace MSG {
class cContactHandler;
}
namespace platform::ui {
class Label;
}

// The header's line for copies: collapsed, one caption ("CC, Bcc:"); touched or focused, a Cc
// field over a Bcc field; collapsed again when both are empty. Main thread.
class F2MessageCCField : public platform::ui::View, public F2MessageInputFieldDelegate {
public:
    static constexpr double kAnimationSeconds = 0.3;

    static std::shared_ptr<F2MessageCCField> initWithFrame(const platform::ui::Rect& frame,
                                                           std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                           bool defaultsToBCC, const std::shared_ptr<F2UserContext>& userContext);
    F2MessageCCField(const platform::ui::Rect& frame, bool defaultsToBCC);

    void setLabel(const std::string& caption);
    const std::vector<std::shared_ptr<F2MessagePresenceButton>>& ccTokens() const;
    const std::vector<std::shared_ptr<F2MessagePresenceButton>>& bccTokens() const;
    void addCCRecipient(const std::shared_ptr<KXAMessagePerson>& person);
    void addBCCRecipient(const std::shared_ptr<KXAMessagePerson>& person);
    bool isDirty() const;
    void clearDirtyStatus();
    void clearTransients();
    // Both fields, Cc first; false when either refused its typed text.
    bool resolveOutstandingTransients();
    void expand(bool animated, std::function<void(bool)> completion);
    void collapseIfEmpty(bool animated);
    void expandIfNonEmpty();
    bool isExpanded() const { return m_expanded; }

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    std::shared_ptr<F2ExpandableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ExpandableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2MessageInputField>& ccInputField() const { return m_ccInputField; }
    const std::shared_ptr<F2MessageInputField>& bccInputField() const { return m_bccInputField; }
    const std::shared_ptr<platform::ui::Label>& caption() const { return m_label; }

    // The two fields' delegate.
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    void viewBecameFirstResponder(platform::ui::View& view) override;
    bool moveToNextInputField() override;

    void layoutSubviews() override;

private:
    void setUp(std::shared_ptr<MSG::cContactHandler> contactHandler, const std::shared_ptr<F2UserContext>& userContext);

    std::weak_ptr<F2ExpandableViewDelegate> m_delegate;
    std::shared_ptr<platform::ui::Label> m_label;
    std::shared_ptr<F2MessageInputField> m_ccInputField;
    std::shared_ptr<F2MessageInputField> m_bccInputField;
    bool m_expanded = false;
    std::weak_ptr<platform::ui::View> m_firstResponder;
    const bool m_defaultToBCC;
};
