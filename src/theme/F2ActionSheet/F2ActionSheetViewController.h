#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

class F2ActionSheetButton;
class F2ActionSheetViewPad;

// The tablet sheet's popover content: a pad sheet view, its size the popover's content size.
class F2ActionSheetViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<F2ActionSheetViewController> controllerWithTitle(const std::string& title,
                                                                            const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons);
    const std::shared_ptr<F2ActionSheetViewPad>& sheetView() const { return m_sheetView; }

private:
    std::shared_ptr<F2ActionSheetViewPad> m_sheetView;
};
