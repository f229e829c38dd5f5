#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

class F2ActionSheetButton;
class F2ActionSheetButtonView;

// A sheet's title (only when there is one: up to 5 lines, white, centred) above its buttons.
class F2ActionSheetView : public platform::ui::View {
public:
    using View::View;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<F2ActionSheetButtonView>& buttonView() const { return m_buttonView; }

protected:
    void setUp(const std::string& title, const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons);

    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<F2ActionSheetButtonView> m_buttonView;
};
