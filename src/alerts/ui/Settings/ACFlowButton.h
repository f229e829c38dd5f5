#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"

// One step of the volume selector. Beside the control states it has an "included" state (the
// step lies below the selected level), whose picture shows while the step is neither selected nor
// touched.
class ACFlowButton : public platform::ui::Button {
public:
    static constexpr std::uint32_t kIncludedState = 0x10000;

    static std::shared_ptr<ACFlowButton> create(const platform::ui::Rect& frame = {});
    explicit ACFlowButton(const platform::ui::Rect& frame = {});

    void setIncluded(bool included);
    bool isIncluded() const { return (m_customState & kIncludedState) != 0; }
    // The base state's bits with the custom ones.
    std::uint32_t fullState() const { return static_cast<std::uint32_t>(state()) | m_customState; }
    void setIncludedImage(std::shared_ptr<platform::ui::Image> image);
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;

private:
    void stateWasUpdated();
    std::uint32_t m_customState = 0;
    std::shared_ptr<platform::ui::Image> m_includedImage;
    std::shared_ptr<platform::ui::Image> m_plainImage;
    bool m_plainKept = false;
};
