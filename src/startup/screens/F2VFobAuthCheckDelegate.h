#pragma once

class F2VFobAuthCheck;

// Asked to end the current login when the user chooses to re-authenticate with the V-Fob.
class F2VFobAuthCheckDelegate {
public:
    virtual ~F2VFobAuthCheckDelegate() = default;
    virtual void vfobAuthCheckShouldLogoutUser(F2VFobAuthCheck& check) = 0;
};
