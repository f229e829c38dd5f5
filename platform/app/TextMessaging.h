#pragma once

namespace platform {

// The text-message composer's availability. The device can send text messages when it is a phone
// with a messaging account; tests set the answer. Thread-safe.
class TextMessaging {
public:
    // Whether the device can send text messages (false until set).
    static bool canSendText();
    static void setCanSendText(bool canSend);
    static void resetForTesting() { setCanSendText(false); }
};

}  // namespace platform
