#pragma once

// What a heartbeat reply asks of the client.
struct HeartbeatAction {
    enum Value {
        Continue = 0,  // the session goes on
        SignOut = 1,   // the service asks the client to sign out (reply code -100)
    };
};
