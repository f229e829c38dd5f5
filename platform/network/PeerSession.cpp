#include "platform/network/PeerSession.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ThreadChecker.h"

namespace platform {

namespace {

// What lives now: sessions and advertising peers (main thread only).
struct PeerRegistry {
    std::vector<std::weak_ptr<PeerSession>> sessions;
    std::vector<std::weak_ptr<NearbyPeer>> peers;
    unsigned nextID = 1;
};

PeerRegistry& registry() {
    static PeerRegistry instance;
    return instance;
}

template <class T>
std::vector<std::shared_ptr<T>> living(std::vector<std::weak_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> out;
    std::erase_if(list, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
    for (const auto& weak : list)
        if (auto strong = weak.lock()) out.push_back(std::move(strong));
    return out;
}

std::string makePeerID() { return std::to_string(1'000'000 + registry().nextID++); }

}  // namespace

std::shared_ptr<PeerSession> PeerSession::create(std::string sessionID, std::string displayName, PeerSessionMode mode) {
    platform::assertMainThread("PeerSession::create");
    auto session = std::make_shared<PeerSession>(std::move(sessionID), std::move(displayName), mode);
    registry().sessions.push_back(session);
    return session;
}

PeerSession::PeerSession(std::string sessionID, std::string displayName, PeerSessionMode mode)
    : sessionID_(std::move(sessionID)), displayName_(std::move(displayName)), mode_(mode), peerID_(makePeerID()) {}

PeerSession::~PeerSession() = default;

void PeerSession::setAvailable(bool available) {
    platform::assertMainThread("PeerSession::setAvailable");
    if (available == available_) return;
    available_ = available;
    if (!available || mode_ == PeerSessionMode::Server) return;
    for (const auto& peer : NearbyPeer::advertising()) {
        if (peer->sessionID() == sessionID_) tellState(peer->peerID(), PeerConnectionState::Available);
    }
}

std::shared_ptr<NearbyPeer> PeerSession::findPeer(const std::string& peerID) const {
    for (const auto& peer : NearbyPeer::advertising())
        if (peer->peerID() == peerID && peer->sessionID() == sessionID_) return peer;
    return nullptr;
}

void PeerSession::connectToPeer(const std::string& peerID, double timeout) {
    platform::assertMainThread("PeerSession::connectToPeer");
    std::weak_ptr<PeerSession> weakSelf = shared_from_this();
    auto fail = [weakSelf, peerID] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock())
            delegate->connectionWithPeerFailed(*self, peerID, Error("PeerSessionErrorDomain", kConnectionTimedOutCode));
    };
    auto peer = findPeer(peerID);
    if (!peer) {
        dispatch::Queue::main()->async(fail);
        return;
    }
    if (!peer->accepts_) {
        dispatch::Queue::main()->after(timeout, fail);
        return;
    }
    if (std::find(connected_.begin(), connected_.end(), peerID) != connected_.end()) return;
    connected_.push_back(peerID);
    peer->sessions_.push_back(weakSelf);
    tellState(peerID, PeerConnectionState::Connected);
}

void PeerSession::disconnectFromAllPeers() {
    platform::assertMainThread("PeerSession::disconnectFromAllPeers");
    for (const auto& peer : NearbyPeer::advertising()) {
        std::erase_if(peer->sessions_, [this](const std::weak_ptr<PeerSession>& weak) {
            auto session = weak.lock();
            return !session || session.get() == this;
        });
    }
    connected_.clear();
}

std::vector<std::string> PeerSession::connectedPeers() const { return connected_; }

std::string PeerSession::displayNameForPeer(const std::string& peerID) const {
    for (const auto& peer : NearbyPeer::advertising())
        if (peer->peerID() == peerID) return peer->displayName();
    return {};
}

void PeerSession::tellState(const std::string& peerID, PeerConnectionState state) {
    dispatch::Queue::main()->async([weakSelf = weak_from_this(), peerID, state] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->peerDidChangeState(*self, peerID, state);
    });
}

void PeerSession::receive(const Data& data, const std::string& peerID) {
    dispatch::Queue::main()->async([weakSelf = weak_from_this(), data, peerID] {
        auto self = weakSelf.lock();
        if (!self || self->dataHandler_ == nullptr) return;
        if (std::find(self->connected_.begin(), self->connected_.end(), peerID) == self->connected_.end()) return;
        auto handler = self->dataHandler_;
        handler(data, peerID);
    });
}

std::shared_ptr<NearbyPeer> NearbyPeer::create(std::string sessionID, std::string displayName) {
    return std::make_shared<NearbyPeer>(std::move(sessionID), std::move(displayName));
}

NearbyPeer::NearbyPeer(std::string sessionID, std::string displayName)
    : sessionID_(std::move(sessionID)), displayName_(std::move(displayName)), peerID_(makePeerID()) {}

NearbyPeer::~NearbyPeer() = default;

std::vector<std::shared_ptr<NearbyPeer>> NearbyPeer::advertising() {
    platform::assertMainThread("NearbyPeer::advertising");
    auto peers = living(registry().peers);
    std::erase_if(peers, [](const std::shared_ptr<NearbyPeer>& peer) { return !peer->advertising_; });
    return peers;
}

void NearbyPeer::appear() {
    platform::assertMainThread("NearbyPeer::appear");
    if (advertising_) return;
    advertising_ = true;
    registry().peers.push_back(shared_from_this());
    for (const auto& session : living(registry().sessions)) {
        if (session->sessionID() == sessionID_ && session->isAvailable() && session->mode() != PeerSessionMode::Server)
            session->tellState(peerID_, PeerConnectionState::Available);
    }
}

void NearbyPeer::disappear() {
    platform::assertMainThread("NearbyPeer::disappear");
    if (!advertising_) return;
    advertising_ = false;
    std::erase_if(registry().peers, [this](const std::weak_ptr<NearbyPeer>& weak) {
        auto peer = weak.lock();
        return !peer || peer.get() == this;
    });
    auto connected = living(sessions_);
    sessions_.clear();
    for (const auto& session : living(registry().sessions)) {
        if (session->sessionID() != sessionID_) continue;
        const bool wasConnected = std::find(connected.begin(), connected.end(), session) != connected.end();
        if (wasConnected) {
            std::erase(session->connected_, peerID_);
            session->tellState(peerID_, PeerConnectionState::Disconnected);
        } else if (session->isAvailable()) {
            session->tellState(peerID_, PeerConnectionState::Unavailable);
        }
    }
}

bool NearbyPeer::send(const Data& data) {
    platform::assertMainThread("NearbyPeer::send");
    auto connected = living(sessions_);
    for (const auto& session : connected) session->receive(data, peerID_);
    return !connected.empty();
}

bool NearbyPeer::isConnected() const {
    return std::any_of(sessions_.begin(), sessions_.end(), [](const std::weak_ptr<PeerSession>& weak) { return !weak.expired(); });
}

}  // namespace platform
