#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
enum class ButtonType;
}

// A view holding a button that runs a callback when tapped. A detail-disclosure button becomes a
// 24 × 24 custom button showing images by control state.
class F2BlockButton : public platform::ui::View {
public:
    // Control state (as a number) to image name of the main resources.
    using ImagesForStates = std::map<std::uint32_t, std::string>;

    // The chevron images of the settings screens.
    static std::shared_ptr<F2BlockButton> buttonWithType(platform::ui::ButtonType type);
    static std::shared_ptr<F2BlockButton> buttonWithType(platform::ui::ButtonType type, const ImagesForStates& images);

    explicit F2BlockButton(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& button() const { return m_button; }
    const std::function<void()>& touchUpInside() const { return m_touchUpInside; }
    void setTouchUpInside(std::function<void()> callback) { m_touchUpInside = std::move(callback); }
    void didTouchUpInside();

private:
    void setUp(platform::ui::ButtonType type, const ImagesForStates& images);

    std::shared_ptr<platform::ui::Button> m_button;
    std::function<void()> m_touchUpInside;
};
