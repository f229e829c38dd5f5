#pragma once

// Notifications about a terminal lock under way, posted on the default centre on the main thread.
// The market-data overlay turns its spinner on for the first and off for the other two.
inline constexpr const char* KXNotifyAuth_terminalIsBeingLocked = "kxNotifyAuthTerminalIsBeingLocked";
inline constexpr const char* KXNotifyAuth_terminalLockHadErrors = "kxNotifyAuthTerminalLockHadErrors";
inline constexpr const char* KXNotifyAuth_denyRealTimeData = "kxNotifyAuthDenyRealTimeData";
