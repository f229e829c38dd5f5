#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

class Error;
class NearbyPeer;
class PeerSession;

enum class PeerSessionMode { Server = 0, Client = 1, Peer = 2 };
// The platform's numbers.
enum class PeerConnectionState { Available = 0, Unavailable = 1, Connected = 2, Disconnected = 3, Connecting = 4 };

class PeerSessionDelegate {
public:
    virtual ~PeerSessionDelegate() = default;
    virtual void peerDidChangeState(PeerSession& session, const std::string& peerID, PeerConnectionState state) {
        (void)session;
        (void)peerID;
        (void)state;
    }
    // A connection asked with `connectToPeer` did not come about in its time.
    virtual void connectionWithPeerFailed(PeerSession& session, const std::string& peerID, const Error& error) {
        (void)session;
        (void)peerID;
        (void)error;
    }
    virtual void didFailWithError(PeerSession& session, const Error& error) {
        (void)session;
        (void)error;
    }
};

// A session with nearby devices, by session id: while available, a client-mode session sees the
// nearby peers of its id that advertise (`NearbyPeer`) as Available, connects to one, then gets
// what the peer sends through its data handler; a peer that goes away is Disconnected (once
// connected) or Unavailable. Everything a session hears comes on the main queue. Main thread.
class PeerSession : public std::enable_shared_from_this<PeerSession> {
public:
    static constexpr long kConnectionTimedOutCode = 30'509;
    using DataHandler = std::function<void(const Data& data, const std::string& peerID)>;

    static std::shared_ptr<PeerSession> create(std::string sessionID, std::string displayName, PeerSessionMode mode);
    PeerSession(std::string sessionID, std::string displayName, PeerSessionMode mode);
    ~PeerSession();

    const std::string& sessionID() const { return sessionID_; }
    const std::string& displayName() const { return displayName_; }
    PeerSessionMode mode() const { return mode_; }
    // This session's own id among peers.
    const std::string& peerID() const { return peerID_; }

    void setDelegate(std::weak_ptr<PeerSessionDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isAvailable() const { return available_; }
    // Available: the advertising peers of this id are announced (Available), now and as they come.
    void setAvailable(bool available);
    // Asks the peer to connect; Connected when it accepts, else connectionWithPeerFailed after
    // `timeout` seconds (or at once for a peer that is not there).
    void connectToPeer(const std::string& peerID, double timeout);
    void setDataReceiveHandler(DataHandler handler) { dataHandler_ = std::move(handler); }
    void disconnectFromAllPeers();
    std::vector<std::string> connectedPeers() const;
    std::string displayNameForPeer(const std::string& peerID) const;

private:
    friend class NearbyPeer;
    void tellState(const std::string& peerID, PeerConnectionState state);
    void receive(const Data& data, const std::string& peerID);
    std::shared_ptr<NearbyPeer> findPeer(const std::string& peerID) const;

    std::string sessionID_;
    std::string displayName_;
    PeerSessionMode mode_;
    std::string peerID_;
    std::weak_ptr<PeerSessionDelegate> delegate_;
    DataHandler dataHandler_;
    bool available_ = false;
    std::vector<std::string> connected_;
};

// Another device nearby (the harness's): it advertises a session id under a display name,
// accepts connections (unless told not to), sends data to the sessions connected to it and can go
// away. Main thread.
class NearbyPeer : public std::enable_shared_from_this<NearbyPeer> {
public:
    static std::shared_ptr<NearbyPeer> create(std::string sessionID, std::string displayName);
    NearbyPeer(std::string sessionID, std::string displayName);
    ~NearbyPeer();

    const std::string& peerID() const { return peerID_; }
    const std::string& displayName() const { return displayName_; }
    const std::string& sessionID() const { return sessionID_; }
    // Starts advertising: available sessions of the id hear Available.
    void appear();
    // Stops: connected sessions hear Disconnected, the others that saw it Unavailable.
    void disappear();
    bool isAdvertising() const { return advertising_; }
    void setAcceptsConnections(bool accepts) { accepts_ = accepts; }
    // Sends to every session connected to this peer; false when none is.
    bool send(const Data& data);
    bool isConnected() const;
    // Every peer that advertises now.
    static std::vector<std::shared_ptr<NearbyPeer>> advertising();

private:
    friend class PeerSession;
    std::string sessionID_;
    std::string displayName_;
    std::string peerID_;
    bool advertising_ = false;
    bool accepts_ = true;
    std::vector<std::weak_ptr<PeerSession>> sessions_;  // connected to this peer
};

}  // namespace platform
