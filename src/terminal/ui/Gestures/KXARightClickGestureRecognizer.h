#pragma once

#include "platform/ui/GestureRecognizer.h"

// A right click on the remote desktop: a second finger put down while the first rests, then one
// finger lifted. `originalTouch` is where the first finger came down. Main thread.
class KXARightClickGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    static std::shared_ptr<KXARightClickGestureRecognizer> create(Action action);

    platform::ui::Point originalTouch() const { return m_originalTouch; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void reset() override;
    bool canPrevent(const platform::ui::GestureRecognizer&) const override { return true; }
    bool canBePreventedBy(const platform::ui::GestureRecognizer&) const override { return false; }

private:
    bool m_oneFingerDown = false;
    bool m_twoFingersDown = false;
    platform::ui::Point m_originalTouch{0, 0};
};
