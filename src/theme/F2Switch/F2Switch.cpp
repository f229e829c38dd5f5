/*
 * Builds the on/off switch in one of two ways, by system version, and drives the older kind by
 * hand. On that path the layout is loaded, its outlets are stored and awake() then works out the
 * sliding range and attaches a pan and a tap recogniser. Both gestures and setOn() end in
 * moveButtonToPosition(), which slides the button between m_xOff and m_xOn. The gesture handlers
 * set the state through the base class and send value-changed themselves.
 */
#include "src/theme/F2Switch/F2Switch.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::GestureState;

// Below version 7 the result can be null, since fromLayout() gives null when the bundle, the
// layout file or a root of this class is missing.
std::shared_ptr<platform::ui::Switch> F2Switch::f2Switch() {
    if (F2DeviceSystemMajorVersion() < 7) return fromLayout();
    auto control = platform::ui::Switch::create();
    control->setOnTintColor(UIColorF2Theme::F2blue4());
    control->setTintColor(UIColorF2Theme::colorWithHex(0xD8D8D8));
    control->setThumbTintColor(platform::ui::Color::whiteColor());
    control->setOffImage(UIImageF2Utils::stretchableImageWithColor(UIColorF2Theme::F2red()));
    control->setOnImage(UIImageF2Utils::stretchableImageWithColor(UIColorF2Theme::F2amber()));
    platform::ui::Size size = control->bounds().size;
    // Inset by one point on each side: a control of 51 by 31 gets a track of 49 by 29, with a
    // corner radius of 14.5 for fully round ends.
    auto track = platform::ui::View::create({1, 1, size.width - 2, size.height - 2});
    track->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    track->setBackgroundColor(UIColorF2Theme::colorWithHex(0xD8D8D8));
    track->layer()->setCornerRadius(track->bounds().size.height / 2);
    track->setClipsToBounds(true);
    // The track is decoration at the back, so it must not take the touches meant for the control.
    track->setUserInteractionEnabled(false);
    control->insertSubview(track, 0);
    return control;
}

std::shared_ptr<F2Switch> F2Switch::fromLayout() {
    // The static runs the registration once, and it has to come before load(), which needs the
    // class name to make the root an F2Switch.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass("F2Switch", [](const platform::ui::Rect& frame) {
            auto control = std::make_shared<F2Switch>(frame);
            control->View::setFrame(frame);  // the layout's size is the switch's
            // From here setFrame() takes only the origin.
            control->m_sized = true;
            return control;
        });
        return true;
    }();
    (void)registered;
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    if (!bundle || !bundle->pathForResource("F2Switch.layout.json")) return nullptr;
    auto layout = platform::ui::LayoutFile::load("F2Switch", *bundle);
    auto control = std::dynamic_pointer_cast<F2Switch>(layout.rootView());
    if (!control) return nullptr;
    // The outlets are held weakly, so the view tree has to keep them alive; one of another class
    // casts to null, and each use checks for that.
    control->m_buttonView = layout.outlet("buttonView");
    control->m_buttonTouchAreaView = std::dynamic_pointer_cast<platform::ui::ImageView>(layout.outlet("buttonTouchAreaView"));
    control->m_buttonBackgroundView = std::dynamic_pointer_cast<platform::ui::ImageView>(layout.outlet("buttonBackgroundView"));
    control->m_offLabel = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("offLabel"));
    // Must follow the outlets, because awake() reads the off label's width and attaches to the
    // touch area.
    control->awake();
    return control;
}

F2Switch::F2Switch(const platform::ui::Rect& frame) : Switch(frame) {}

// Needs a shared owner for shared_from_this(), so it can't be run from the constructor.
void F2Switch::awake() {
    Switch::setOn(true);
    auto label = offLabel();
    // A label 40 wide gives a range from -40 (off) to 0 (on). With no label both ends are 0 and
    // the button stays put.
    m_xOff = label ? -label->frame().width() : 0;
    m_xOn = 0;
    // The switch owns the recognisers and they own these callbacks, so a strong capture would keep
    // all of them alive for good.
    std::weak_ptr<F2Switch> weakSelf = std::static_pointer_cast<F2Switch>(shared_from_this());
    m_panGestureRecognizer = platform::ui::PanGestureRecognizer::create([weakSelf](platform::ui::GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->handlePanGesture(static_cast<platform::ui::PanGestureRecognizer&>(recognizer));
    });
    m_panGestureRecognizer->setMinimumNumberOfTouches(1);
    m_panGestureRecognizer->setMaximumNumberOfTouches(1);
    if (auto thumb = buttonTouchAreaView()) {
        thumb->setUserInteractionEnabled(true);
        thumb->addGestureRecognizer(m_panGestureRecognizer);
        thumb->setImage(UIImageF2Utils::stretchableImage(platform::ui::Image::named("global_switcher_btn_4_1_4.png"), 4, 0));
    }
    if (auto background = m_buttonBackgroundView.lock()) {
        background->setImage(UIImageF2Utils::stretchableImage(platform::ui::Image::named("global_switcher_background_4_1_4.png"), 4, 0));
    }
    m_tapGestureRecognizer = platform::ui::TapGestureRecognizer::create([weakSelf](platform::ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->handleTapGesture();
    });
    addGestureRecognizer(m_tapGestureRecognizer);
}

void F2Switch::setOn(bool on, bool animated) {
    if (on == isOn()) return;
    Switch::setOn(on, animated);
    moveButtonToPosition(on, animated);
}

void F2Switch::setFrame(const platform::ui::Rect& frame) {
    if (!m_sized) {
        View::setFrame(frame);
        return;
    }
    View::setFrame({frame.origin, bounds().size});
}

void F2Switch::setEnabled(bool enabled) {
    Switch::setEnabled(enabled);
    if (F2DeviceSystemMajorVersion() < 7) setAlpha(enabled ? 1.0 : 0.5);
}

void F2Switch::endTracking(const platform::ui::Touch*, const platform::ui::Event*) {}  // the tap recogniser flips it

void F2Switch::draw(platform::ui::GraphicsContext&, const platform::ui::Rect&) {}

platform::ui::Size F2Switch::sizeThatFits(platform::ui::Size) const { return bounds().size; }

void F2Switch::moveButtonToPosition(bool on, bool animated) {
    auto button = buttonView();
    if (!button) return;
    platform::ui::Rect frame = button->frame();
    frame.origin.x = on ? m_xOn : m_xOff;
    platform::ui::View::animate(animated ? 0.1 : 0, [button, frame] { button->setFrame(frame); });
}

void F2Switch::handlePanGesture(platform::ui::PanGestureRecognizer& recognizer) {
    auto button = buttonView();
    if (!button) return;
    switch (recognizer.state()) {
        case GestureState::Began:
            // Translation counts from the start of the drag, so each change is added to this saved
            // frame and not to the moved one.
            m_panGestureOriginalButtonFrame = button->frame();
            break;
        case GestureState::Changed: {
            platform::ui::Rect frame = m_panGestureOriginalButtonFrame;
            // With a range of -40 to 0 and a start at 0, a drag of -55 stops at -40.
            frame.origin.x = std::clamp(frame.origin.x + recognizer.translationIn(this).x, m_xOff, m_xOn);
            button->setFrame(frame);
            break;
        }
        case GestureState::Ended: {
            double x = button->frame().x();
            // The nearer end wins: at -15 the distances are 25 and 15, so on; at -20 they are
            // equal, so off.
            bool on = (x - m_xOff) > (m_xOn - x);
            moveButtonToPosition(on, true);
            if (on != isOn()) {
                Switch::setOn(on);
                sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
            }
            break;
        }
        // The drag has not touched the state, so isOn() still names the end to slide back to, and
        // no event is sent.
        case GestureState::Cancelled:
            moveButtonToPosition(isOn(), true);
            break;
        default:
            break;
    }
}

void F2Switch::handleTapGesture() {
    bool on = !isOn();
    // The state changes before the event goes out, so a handler that reads isOn() sees the new
    // value.
    Switch::setOn(on);
    moveButtonToPosition(on, true);
    sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
}
