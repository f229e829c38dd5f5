#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "src/chat/ui/invites/F2ZQInputFieldDelegate.h"

class F2MessagePresenceButton;
class F2UserContext;
class F2ZQInputField;
class KXAMessageManager;
namespace MSG {
struct cPersonage;
}
namespace platform::ui {
class ScrollView;
}

// The "To:" strip at the top of a new chat: the invitee field inside a scroll view that grows
// with the field up to two rows (88 points; more rows scroll inside, kept at the bottom) and
// tells its delegate its height after every layout. The field refuses offline people, hides its
// add button and does not scroll by itself. Main thread.
class F2InviteSelectionView : public platform::ui::View, public F2ZQInputFieldDelegate {
public:
    static constexpr double kMaximumHeight = 88;

    static std::shared_ptr<F2InviteSelectionView> initWithFrame(const platform::ui::Rect& frame,
                                                                const std::shared_ptr<F2UserContext>& userContext);
    explicit F2InviteSelectionView(const platform::ui::Rect& frame);

    const std::shared_ptr<F2ZQInputField>& toField() const { return toField_; }
    const std::vector<std::shared_ptr<F2MessagePresenceButton>>& tokens() const;
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    std::shared_ptr<F2ExpandableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2ExpandableViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<KXAMessageManager>& messageManager() const { return messageManager_; }

    void searchRecipientWithString(const std::string& text, std::function<void()> completion);
    void setRecipients(const std::vector<MSG::cPersonage>& recipients);
    bool addPersonage(const MSG::cPersonage& personage);
    bool addSpdl(const std::string& alias);
    // The invitee field when the first responder is its typing area, else none.
    std::shared_ptr<F2ZQInputField> inputFieldThatContainsFirstResponder() const;
    void clearTransients();
    bool resolveOutstandingTransients();

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    void layoutSubviews() override;

    // --- The field.
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    bool moveToNextInputField() override;
    void viewBecameFirstResponder(platform::ui::View& view) override;

private:
    std::shared_ptr<F2ZQInputField> toField_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<KXAMessageManager> messageManager_;
    std::weak_ptr<F2ExpandableViewDelegate> delegate_;
};
