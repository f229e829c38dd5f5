#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The box that tells the user hints are now off and where to turn them back on; it stays until
// the presenter empties the overlay.
class F2EducationTurnedOffMessageView : public platform::ui::View {
public:
    static constexpr const char* kMessage = "Hints have been disabled.\nConfigure in Settings";
    static constexpr double kWidth = 300;
    static constexpr double kHeight = 100;

    // Makes a message centred on `centre` and adds it to `container`.
    static std::shared_ptr<F2EducationTurnedOffMessageView> showWithContainer(
        const std::shared_ptr<platform::ui::View>& container, platform::ui::Point centre);
    static std::shared_ptr<F2EducationTurnedOffMessageView> create(platform::ui::Point centre);

    void layoutSubviews() override;
    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }
    std::string className() const override { return "F2EducationTurnedOffMessageView"; }

private:
    F2EducationTurnedOffMessageView() = default;
    std::shared_ptr<platform::ui::Label> m_label;
};
