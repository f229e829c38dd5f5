#pragma once

#include <functional>
#include <memory>

// Turns a target-action pair into a block call: a control or timer calls `action` or
// `action(sender)`. Whoever registers it keeps it alive.
template <typename Sender>
class F2ActionToBlock {
public:
    using Block = std::function<void()>;
    using BlockWithSender = std::function<void(Sender& sender)>;

    static std::shared_ptr<F2ActionToBlock> actionWithBlock(Block block) {
        auto action = std::make_shared<F2ActionToBlock>();
        action->m_block = std::move(block);
        return action;
    }
    static std::shared_ptr<F2ActionToBlock> actionWithBlockWithSender(BlockWithSender block) {
        auto action = std::make_shared<F2ActionToBlock>();
        action->m_blockWithSender = std::move(block);
        return action;
    }

    // Each does nothing without its block.
    void action() const {
        if (m_block) m_block();
    }
    void action(Sender& sender) const {
        if (m_blockWithSender) m_blockWithSender(sender);
    }

private:
    Block m_block;
    BlockWithSender m_blockWithSender;
};
