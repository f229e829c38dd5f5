#pragma once

// Where the gateway connection stands. The numbers are part of what the transport logs and
// passes on, so they never change.
enum class TarvoConnectionState : int {
    DISCONNECTED = 0,     // no streams
    CONNECTING = 1,       // streams created and opening
    READYTOANNOUNCE = 2,  // the socket is open; the announcement is due
    CONNECTED = 3,        // the announcement is written; frames may flow
    AUTHENTICATED = 4,    // a login succeeded on this connection
};
