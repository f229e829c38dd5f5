#pragma once

#include <set>

class ZQSessionFreshnessListener;

// Tells the chat session that every room may be out of date, or that the user was signed out by a
// sign-in elsewhere. Holds its listeners unretained: each removes itself before it goes. Main
// thread only.
class ZQSessionFreshness {
public:
    void addListener(ZQSessionFreshnessListener* listener) { listeners_.insert(listener); }
    void removeListener(ZQSessionFreshnessListener* listener) { listeners_.erase(listener); }

    // Each listener of a copy of the set, so listeners may come and go during the pass.
    void notifyMarkedAsMightBeStale();
    void notifySignedOutDueToMultipleSignIn();

private:
    std::set<ZQSessionFreshnessListener*> listeners_;
};
