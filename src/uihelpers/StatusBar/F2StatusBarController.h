#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "src/uihelpers/StatusBar/F2ZQStatusObserver.h"

class F2StatusBarDisplay;
class F2TransportConnectionStatus;
class F2ZQStatusSource;
class MSGStatusSource;

// Feeds one status bar from the signed-in user's chat, mail and connection status: the three
// icons, the chat sign-in announcements, the connection's status text and the warnings of a poor
// connection and of a chat session that may have missed updates. It observes from creation until
// it is destroyed; the bar is held weakly, so messages for a bar that has gone are dropped. Main
// thread.
class F2StatusBarController : public platform::Object, public F2ZQStatusObserver {
public:
    static constexpr double kChatMessageDuration = 10;
    static constexpr double kActivityMessageDuration = 60;
    static constexpr double kConnectionMessageDuration = 60;

    // Any source may be null: its icon and messages are then left alone.
    static std::shared_ptr<F2StatusBarController> create(const std::weak_ptr<F2StatusBarDisplay>& statusBar,
                                                         std::shared_ptr<F2ZQStatusSource> zqStatus,
                                                         std::shared_ptr<MSGStatusSource> msgStatus,
                                                         std::shared_ptr<F2TransportConnectionStatus> transportStatus);
    ~F2StatusBarController() override;

    // The mail status when it comes after the controller (the user's mailboxes may open after
    // the bar is shown): observed from then on instead of the one before, the mail icon set at
    // once.
    void setMsgStatus(std::shared_ptr<MSGStatusSource> msgStatus);

    void addObservers();
    void removeObservers();

    int zqIconWhenSignedIn() const;
    void setupZQStatusIndicator();
    void setupMessageStatusIndicator();
    void setupConnectionStatusIndicatorAnimated(bool animated);

    void zqSignedIn();
    void zqSigningIn();
    void zqSigningOut();
    void zqSignedOut();
    void zqWasMarkedStale() override;

    // The dispatcher of every observed change; `object` is the source that announced it.
    void observeValueForKeyPath(const std::string& keyPath, const void* object, const platform::KeyValueChange& change);

    bool useBadgeCountForMsg() const { return m_useBadgeCountForMsg; }

protected:
    F2StatusBarController() = default;

private:
    std::weak_ptr<F2StatusBarDisplay> m_statusBar;
    std::shared_ptr<F2ZQStatusSource> m_zqStatus;
    std::shared_ptr<MSGStatusSource> m_msgStatus;
    bool m_useBadgeCountForMsg = true;
    std::shared_ptr<F2TransportConnectionStatus> m_transportStatus;

    std::vector<platform::KeyValueObservation> m_observations;
    std::vector<platform::ObserverToken> m_connectionTokens;
    bool m_observingZQ = false;
};
