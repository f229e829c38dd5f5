#pragma once

#include <memory>

#include "src/transport/commands/queue/Interface.h"

// The events of a room collection of room class T.
template <typename T>
class IChatRoomCollectionListener : public Interface<IChatRoomCollectionListener<T>> {
public:
    ~IChatRoomCollectionListener() override = default;
    virtual void onChatRoomAdded(const std::shared_ptr<T>& room) = 0;
    virtual void onChatRoomRemoved(const std::shared_ptr<T>& room) = 0;
    virtual void onTotalUnreadMessageCountChanged() = 0;
    // `resort` is false for typing events, which change no order.
    virtual void onChatRoomActivityOccurred(bool resort) = 0;
    virtual void onSelectChatRoom(const std::shared_ptr<T>& room) = 0;
};
