#include "platform/remotedesktop/EngineKbmInterface.h"

#include "platform/remotedesktop/Engine.h"
#include "platform/remotedesktop/EngineKbQueueItem.h"
#include "platform/remotedesktop/EngineMouseQueueItem.h"

namespace platform::remotedesktop {

std::shared_ptr<EngineKbmInterface> EngineKbmInterface::create(std::weak_ptr<Engine> engine) {
    return std::make_shared<EngineKbmInterface>(std::move(engine));
}

void EngineKbmInterface::startInterface() {
    std::lock_guard lock(stateMutex_);
    started_ = true;
}

void EngineKbmInterface::stopInterface() {
    std::lock_guard lock(stateMutex_);
    started_ = false;
    buttons_ = 0;
}

bool EngineKbmInterface::isStarted() const {
    std::lock_guard lock(stateMutex_);
    return started_;
}

std::uint8_t EngineKbmInterface::heldButtons() const {
    std::lock_guard lock(stateMutex_);
    return buttons_;
}

void EngineKbmInterface::issueRequestToPal(const EngineKbQueueItem& item) {
    if (!item.myWnd || !isStarted()) return;
    if (const auto engine = engine_.lock())
        engine->sendKeyItem(item.myChar, item.myScanCode, item.myModifiers, item.modifierChar, item.modifierChar2);
}

void EngineKbmInterface::issueRequestToPal(const EngineMouseQueueItem& item) {
    if (!item.myWnd) return;
    const auto engine = engine_.lock();
    std::uint8_t buttons = 0;
    {
        std::lock_guard lock(stateMutex_);
        if (!started_ || !engine) return;
        const auto bit = static_cast<std::uint8_t>(item.myButton == EngineMouseQueueItem::Secondary ? 2
                                                   : item.myButton == EngineMouseQueueItem::Primary ? 1
                                                                                                      : 0);
        if (item.myOperation == EngineMouseQueueItem::ButtonDown) buttons_ |= bit;
        if (item.myOperation == EngineMouseQueueItem::ButtonUp) buttons_ &= static_cast<std::uint8_t>(~bit);
        buttons = buttons_;
    }
    engine->sendMouse(item.myCursorPosition.h, item.myCursorPosition.v, buttons,
                      item.myOperation == EngineMouseQueueItem::WheelTurn ? item.myWheelData : 0);
}

}  // namespace platform::remotedesktop
