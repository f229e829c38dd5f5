/*
 * Declares the name pill and the delegate that hears its taps. The view owns its subviews and
 * caches the short form of the name, while the delegate is held weakly and may be gone when a tap
 * comes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui
class F2MessageDecoratedPresenceButton;
class F2MessagePresenceButton;
class KXAMessagePerson;

class F2MessageDecoratedPresenceButtonDelegate {
public:
    virtual ~F2MessageDecoratedPresenceButtonDelegate() = default;
    virtual void buttonWasTapped(F2MessageDecoratedPresenceButton& button) = 0;
};

// A pill for the reader's header: a status icon before it (0 none, 1 empty slot, 2 read, 3 replied,
// 4 retracted) and a "+" over its right end when more recipients hide behind it. Main thread.
class F2MessageDecoratedPresenceButton : public platform::ui::View {
public:
    static std::shared_ptr<F2MessageDecoratedPresenceButton> button();
    static std::shared_ptr<F2MessageDecoratedPresenceButton> initWithFrame(const platform::ui::Rect& frame);
    // Public so that make_shared can reach it, but it creates no subviews: setPerson, setStatus
    // and the rest dereference pointers that setUp fills, so create the view through one of the
    // two factories.
    explicit F2MessageDecoratedPresenceButton(const platform::ui::Rect& frame);

    void setButtonTitle(const std::string& title);
    std::shared_ptr<KXAMessagePerson> person() const;
    void setPerson(std::shared_ptr<KXAMessagePerson> person);
    void setPresence(int presence);
    const std::string& truncatedName();
    // Replaces the computed short name. The title on screen changes at the next
    // setIsTruncated(true), and setPerson discards the value.
    void setTruncatedName(std::string name) { m_truncatedName = std::move(name); }
    void setIsTruncated(bool truncated);
    bool isTruncated() const { return m_isTruncated; }
    void setPlusSign(bool plus);
    bool hasPlusSign() const;
    void setStatus(std::uint32_t status);
    std::uint32_t status() const { return m_status; }
    const std::shared_ptr<platform::ui::ImageView>& statusImageView() const { return m_statusImageView; }
    const std::shared_ptr<F2MessagePresenceButton>& presenceButton() const { return m_presenceButton; }
    void setDelegate(std::weak_ptr<F2MessageDecoratedPresenceButtonDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<F2MessageDecoratedPresenceButtonDelegate> delegate() const { return m_delegate.lock(); }
    void didTapButton();

private:
    void setUp();
    std::shared_ptr<platform::ui::ImageView> m_statusImageView;
    std::shared_ptr<F2MessagePresenceButton> m_presenceButton;
    std::uint32_t m_status = 0;
    // Null until the first setPlusSign call, even one that passes false.
    std::shared_ptr<platform::ui::Label> m_plusLabel;
    bool m_isTruncated = false;
    std::weak_ptr<F2MessageDecoratedPresenceButtonDelegate> m_delegate;
    // No value means not yet computed; an empty string counts as a computed name and is not worked
    // out again.
    std::optional<std::string> m_truncatedName;
};
