#pragma once

// Whether the user is signed on to the chat service.
struct ZQConnectionState {
    enum Value { SignedIn = 0, SignedOut = 1, SigningIn = 2, SigningOut = 3 };
};
