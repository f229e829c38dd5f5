#pragma once

#include <memory>

#include "platform/ui/Switch.h"

namespace platform::ui {
class ImageView;
class Label;
class PanGestureRecognizer;
class TapGestureRecognizer;
}

// Every on/off switch comes from `f2Switch()`: from system version 7 the platform switch in the
// theme's colours; below, this switch of its own, made from the layout "F2Switch" of the
// framework bundle, whose sliding part (`buttonView`) travels the off label's width. A drag or a
// tap changes the state and sends value-changed; `setOn` changes it silently. Its size is the
// layout's: setting the frame only moves it. Main thread only.
class F2Switch : public platform::ui::Switch {
public:
    static std::shared_ptr<platform::ui::Switch> f2Switch();

    explicit F2Switch(const platform::ui::Rect& frame = {});

    void setOn(bool on, bool animated = false) override;
    void setFrame(const platform::ui::Rect& frame) override;
    void setEnabled(bool enabled) override;
    void endTracking(const platform::ui::Touch* touch, const platform::ui::Event* event) override;
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return false; }
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

    void moveButtonToPosition(bool on, bool animated);
    void handlePanGesture(platform::ui::PanGestureRecognizer& recognizer);
    void handleTapGesture();

    std::shared_ptr<platform::ui::View> buttonView() const { return m_buttonView.lock(); }
    std::shared_ptr<platform::ui::ImageView> buttonTouchAreaView() const { return m_buttonTouchAreaView.lock(); }
    std::shared_ptr<platform::ui::Label> offLabel() const { return m_offLabel.lock(); }
    std::shared_ptr<platform::ui::ImageView> buttonBackgroundView() const { return m_buttonBackgroundView.lock(); }
    // The outlets, which the layout sets; these store only (the views stay where they are).
    void setButtonView(const std::shared_ptr<platform::ui::View>& view) { m_buttonView = view; }
    void setButtonTouchAreaView(const std::shared_ptr<platform::ui::ImageView>& view) { m_buttonTouchAreaView = view; }
    void setButtonBackgroundView(const std::shared_ptr<platform::ui::ImageView>& view) { m_buttonBackgroundView = view; }
    void setOffLabel(const std::shared_ptr<platform::ui::Label>& label) { m_offLabel = label; }
    double xOff() const { return m_xOff; }
    double xOn() const { return m_xOn; }

private:
    static std::shared_ptr<F2Switch> fromLayout();
    void awake();

    std::weak_ptr<platform::ui::View> m_buttonView;
    std::weak_ptr<platform::ui::ImageView> m_buttonTouchAreaView;
    std::weak_ptr<platform::ui::ImageView> m_buttonBackgroundView;
    std::weak_ptr<platform::ui::Label> m_offLabel;
    double m_xOff = 0;
    double m_xOn = 0;
    std::shared_ptr<platform::ui::PanGestureRecognizer> m_panGestureRecognizer;
    platform::ui::Rect m_panGestureOriginalButtonFrame;
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_tapGestureRecognizer;
    bool m_sized = false;
};
