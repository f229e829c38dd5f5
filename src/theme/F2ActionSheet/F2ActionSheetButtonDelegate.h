#pragma once

class F2ActionSheetButton;

// Told when a sheet button was tapped.
class F2ActionSheetButtonDelegate {
public:
    virtual ~F2ActionSheetButtonDelegate() = default;
    virtual void didTapButton(F2ActionSheetButton& button) = 0;
};
