#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/BarButtonItem.h"

// A themed text item for navigation bars that runs either its action or a block. The blue form
// is the feature screens' confirming button.
class F2BarButtonItem : public platform::ui::BarButtonItem {
public:
    using Block = std::function<void(platform::ui::BarButtonItem& sender)>;

    // A bordered blue item running `action`.
    static std::shared_ptr<F2BarButtonItem> blueButtonWithTitle(const std::string& title, Action action);
    // A bordered blue item running `block`.
    static std::shared_ptr<F2BarButtonItem> blueButtonWithTitleBlock(const std::string& title, Block block);
    // A plain bordered item running `block`.
    static std::shared_ptr<F2BarButtonItem> buttonWithTitle(const std::string& title, Block block);

    const Block& actionBlock() const { return actionBlock_; }
    void setActionBlock(Block block) { actionBlock_ = std::move(block); }
    // Calls the block with `sender` when there is one.
    void runBlock(platform::ui::BarButtonItem& sender);

private:
    static std::shared_ptr<F2BarButtonItem> make(const std::string& title);
    void styleBlue();
    void runBlockOnTap();

    Block actionBlock_;
};
