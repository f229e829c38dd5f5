#pragma once

// The send state of a chat message.
struct ChatMessageState {
    enum Value {
        Pending = 0,              // made on the device, not yet confirmed
        Sent = 1,                 // confirmed by the service; every received message too
        SendFailed = 2,           // the service answered the send with an error
        SendFailedCode16 = 3,     // the service refused the text (code -16)
        SendFailedTransport = 4,  // the send request failed in transport
    };
};
