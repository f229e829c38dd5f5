#pragma once

class F2NotificationManageSendersViewController;

// Told by the senders screen when it hands its lists back; every call is optional.
class F2NotificationManageSendersDelegate {
public:
    virtual ~F2NotificationManageSendersDelegate() = default;
    virtual void didApplySenders(F2NotificationManageSendersViewController* screen) { (void)screen; }
    virtual void didClearSenders(F2NotificationManageSendersViewController* screen) { (void)screen; }
};
