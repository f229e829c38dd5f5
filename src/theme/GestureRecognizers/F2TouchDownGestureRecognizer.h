#pragma once

#include <cfloat>
#include <memory>

#include "platform/ui/GestureRecognizer.h"

// Recognises as soon as a finger touches down; cancelled once the finger has travelled (along its
// path) more than the allowed movement. It never prevents, nor is prevented by, other recognisers.
class F2TouchDownGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    static std::shared_ptr<F2TouchDownGestureRecognizer> create(Action action = {});

    double maximumMovementAllowed() const { return m_maximumMovementAllowed; }
    void setMaximumMovementAllowed(double distance) { m_maximumMovementAllowed = distance; }

    bool canPrevent(const platform::ui::GestureRecognizer&) const override { return false; }
    bool canBePreventedBy(const platform::ui::GestureRecognizer&) const override { return false; }
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    double m_distanceMoved = 0;
    double m_maximumMovementAllowed = FLT_MAX;
};
