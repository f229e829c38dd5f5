#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {
class Button;
}

class F2ActionSheetButtonDelegate;

enum F2ActionSheetButtonType { F2ActionSheetButtonTypeNormal = 0, F2ActionSheetButtonTypeCancel = 1, F2ActionSheetButtonTypeDestructive = 2 };

// One choice of an action sheet: a 320 × 44 platform button in the look of its kind, its callback
// (may be none) and the sheet to tell when it is tapped.
class F2ActionSheetButton : public platform::Object {
public:
    static std::shared_ptr<F2ActionSheetButton> create(F2ActionSheetButtonType type, const std::string& title, std::function<void()> block,
                                                       const std::weak_ptr<F2ActionSheetButtonDelegate>& delegate);
    ~F2ActionSheetButton() override;

    // The platform button of a kind: the framework's gray (phone) or black (tablet), red or black
    // backgrounds, the title in AvenirLT-Heavy 17 with a faint shadow.
    static std::shared_ptr<platform::ui::Button> actionSheetButtonForType(F2ActionSheetButtonType type);

    const std::shared_ptr<platform::ui::Button>& button() const { return m_button; }
    const std::function<void()>& block() const { return m_block; }
    F2ActionSheetButtonType type() const { return m_type; }

    void didTap();

private:
    F2ActionSheetButton() = default;

    std::weak_ptr<F2ActionSheetButtonDelegate> m_delegate;
    std::shared_ptr<platform::ui::Button> m_button;
    std::function<void()> m_block;
    F2ActionSheetButtonType m_type = F2ActionSheetButtonTypeNormal;
    std::uint64_t m_actionId = 0;
};
