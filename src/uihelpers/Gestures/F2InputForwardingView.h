#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/ui/View.h"

// A transparent view that hands each phase of a touch to a block and, when that phase's option
// bit 1 is set (the default), also to the normal touch handling. Its properties may be set from
// any thread; the touches arrive on the main thread.
class F2InputForwardingView : public platform::ui::View {
public:
    using Block = std::function<void(F2InputForwardingView& view, const platform::ui::TouchSet& touches,
                                     const platform::ui::Event* event)>;
    // Option bit: pass the touches on to the normal handling.
    static constexpr std::int32_t kPassTouchesOn = 1;

    static std::shared_ptr<F2InputForwardingView> create(const platform::ui::Rect& frame = {});
    explicit F2InputForwardingView(const platform::ui::Rect& frame = {});

    enum Phase { Began, Moved, Ended, Cancelled };
    void setBlock(Phase phase, Block block);
    Block block(Phase phase) const;
    void setOptions(Phase phase, std::int32_t options);
    std::int32_t options(Phase phase) const;

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    // Whether the phase passes the touches on; runs the phase's block afterwards.
    bool passesOn(Phase phase) const;
    void runBlock(Phase phase, const platform::ui::TouchSet& touches, const platform::ui::Event* event);

    mutable std::mutex m_propertiesMutex;  // guards m_blocks and m_options
    Block m_blocks[4];
    std::int32_t m_options[4] = {kPassTouchesOn, kPassTouchesOn, kPassTouchesOn, kPassTouchesOn};
};
