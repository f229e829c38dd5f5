#include "src/theme/GlobalUI/F2BlockButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using platform::ui::ButtonType;
using platform::ui::ControlState;

std::shared_ptr<F2BlockButton> F2BlockButton::buttonWithType(ButtonType type) {
    return buttonWithType(type, {{static_cast<std::uint32_t>(ControlState::Normal), "settings_btn_chevron_circle"},
                                 {static_cast<std::uint32_t>(ControlState::Highlighted), "settings_btn_chevron_circle"},
                                 {static_cast<std::uint32_t>(ControlState::Disabled), "settings_btn_chevron_circle_disabled"}});
}

std::shared_ptr<F2BlockButton> F2BlockButton::buttonWithType(ButtonType type, const ImagesForStates& images) {
    auto view = std::make_shared<F2BlockButton>(platform::ui::Rect{0, 0, 50, 44});
    view->setUp(type, images);
    return view;
}

F2BlockButton::F2BlockButton(const platform::ui::Rect& frame) : View(frame) {}

void F2BlockButton::setUp(ButtonType type, const ImagesForStates& images) {
    if (type == ButtonType::DetailDisclosure) {
        m_button = platform::ui::Button::create(ButtonType::Custom);
        m_button->setBackgroundColor(platform::ui::Color::clear());
        for (const auto& [state, name] : images) {
            m_button->setImage(platform::ui::Image::named(name), static_cast<ControlState>(state));
        }
        m_button->setFrame({m_button->frame().origin, {24, 24}});
    } else {
        m_button = platform::ui::Button::create(type);
    }
    if (!m_button->frame().isEmpty()) setFrame(m_button->frame());
    m_button->setFrame(frame());
    m_button->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    std::weak_ptr<F2BlockButton> weakSelf = std::static_pointer_cast<F2BlockButton>(shared_from_this());
    m_button->addAction(platform::ui::ControlEvents::TouchUpInside, [weakSelf](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weakSelf.lock()) self->didTouchUpInside();
    });
    addSubview(m_button);
}

void F2BlockButton::didTouchUpInside() {
    if (m_touchUpInside) m_touchUpInside();
}
