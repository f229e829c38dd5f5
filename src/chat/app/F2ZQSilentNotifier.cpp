/*
 * Stores the viewed room's id as text, replacing any earlier one.
 */
#include "src/chat/app/F2ZQSilentNotifier.h"

#include "src/chat/core/rooms/ChatRoomId.h"

void F2ZQSilentNotifier::onCurrentViewedRoomChanged(const ChatRoomId& roomId) { viewedRoom_ = roomId.str(); }
