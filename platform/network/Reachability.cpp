/*
 * Works out whether the device is online and over what, by listing its interfaces, and tells
 * started instances when the answer changes. One process-wide monitor holds the list of started
 * instances and the kernel watch, which opens with the first and closes with the last. A kernel
 * message, a timer tick or a new simulated status leads to one delivery pass, which recomputes
 * each instance's status and posts where it differs from the stored one. The status, watch and
 * simulation mutexes are taken one at a time, never nested, and none is held while a notification
 * is posted.
 */
#include "platform/network/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

namespace platform {

// Only this file can make one, so every instance comes from forHost/forInternet.
struct Reachability::Passkey {};

struct Reachability::State {
    mutable std::mutex statusMutex;  // guards started and lastStatus
    bool started = false;
    Status lastStatus = Status::NotReachable;
};

namespace {

using ReachabilityStatus = Reachability::Status;

// Where the netlink socket is refused (some sandboxes), the interfaces are looked at this often.
constexpr double kReachabilityRecheckSeconds = 5.0;

struct ReachabilityInterfaces {
    ReachabilityStatus internet = ReachabilityStatus::NotReachable;
    bool loopbackUp = false;
};

// substr cuts the count to the length of the name, so a name shorter than the prefix compares
// unequal: "rm" does not match "rmnet".
bool reachabilityHasPrefix(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

// A link-local address reaches only the local link, never a server: it does not count.
bool reachabilityIsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 16) != 0xA9FE;  // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const auto& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip);
    }
    return false;
}

// getifaddrs gives an entry per address, so one interface can appear several times. The flags are
// only ever set to true, so neither repeats nor the order of the list changes the result.
ReachabilityInterfaces reachabilityScanInterfaces() {
    ReachabilityInterfaces found;
    ifaddrs* list = nullptr;
    // A failed listing reads as no network at all, with loopback down too.
    if (::getifaddrs(&list) != 0) return found;
    bool wifi = false, mobile = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address is listed with a null ifa_addr, which must be skipped
        // before its family is read.
        if (!entry->ifa_addr || !entry->ifa_name) continue;
        const auto family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        if (flags & IFF_LOOPBACK) {
            found.loopbackUp = true;
            continue;
        }
        if (!reachabilityIsRoutable(entry->ifa_addr)) continue;
        std::string_view name(entry->ifa_name);
        // Whatever lacks a modem name counts as Wi-Fi, wired links included: "rmnet0" sets mobile,
        // "wlan0" and "eth0" set wifi.
        if (reachabilityHasPrefix(name, "wwan") || reachabilityHasPrefix(name, "rmnet")) {
            mobile = true;
        } else {
            wifi = true;
        }
    }
    ::freeifaddrs(list);
    // Like the platform, a device on both prefers Wi-Fi.
    found.internet = wifi ? ReachabilityStatus::WiFi : mobile ? ReachabilityStatus::Mobile : ReachabilityStatus::NotReachable;
    return found;
}

bool reachabilityIsLoopbackHost(const std::string& host) {
    std::string lower(host);
    // tolower is undefined for negative values other than EOF, so the bytes pass as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // An IPv6 host may come bracketed as in a URL: "[::1]" has 5 characters, and the 3 from index
    // 1 give "::1", which inet_pton can parse.
    if (lower.size() > 2 && lower.front() == '[' && lower.back() == ']') lower = lower.substr(1, lower.size() - 2);
    if (lower == "localhost" || lower == "localhost.") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, lower.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// The match is exact and case-sensitive. Unset and empty both mean no override, silently, while
// any other unknown text is reported on stderr and then ignored.
std::optional<ReachabilityStatus> reachabilityStatusFromEnvironment() {
    const char* value = std::getenv("KXA_REACHABILITY");
    if (!value || !*value) return std::nullopt;
    std::string_view text(value);
    if (text == "none") return ReachabilityStatus::NotReachable;
    if (text == "wifi") return ReachabilityStatus::WiFi;
    if (text == "mobile") return ReachabilityStatus::Mobile;
    std::fprintf(stderr, "KXA_REACHABILITY=%s is none of \"none\", \"wifi\", \"mobile\": ignored\n", value);
    return std::nullopt;
}

}  // namespace

// The process's one watch over the interfaces, shared by every started instance. Never destroyed,
// so a main-loop callback or a late `stop` never finds it gone.
struct ReachabilityMonitor {
    std::mutex simulatedMutex;  // guards simulated
    // The environment is read once, when the monitor is first used. setSimulatedStatus replaces
    // this value, so passing nullopt there also drops an override that came from the environment.
    std::optional<ReachabilityStatus> simulated = reachabilityStatusFromEnvironment();

    struct Started {
        const Reachability* key;
        std::weak_ptr<Reachability> instance;
    };
    std::mutex watchMutex;  // guards started, netlinkFd, sourceId, recheckTimer
    std::vector<Started> started;
    int netlinkFd = -1;
    RunLoop::SourceId sourceId = 0;
    std::shared_ptr<Timer> recheckTimer;

    static ReachabilityMonitor& instance() {
        static auto* monitor = new ReachabilityMonitor();
        return *monitor;
    }

    std::optional<ReachabilityStatus> simulatedStatus() {
        std::lock_guard lock(simulatedMutex);
        return simulated;
    }

    // A simulated status wins over everything, loopback hosts included. A delivery pass hands in
    // one scan for all its instances; with nullopt the interfaces are scanned here.
    ReachabilityStatus statusOf(const Reachability& reachability, const std::optional<ReachabilityInterfaces>& scan) {
        if (auto status = simulatedStatus()) return *status;
        const auto interfaces = scan ? *scan : reachabilityScanInterfaces();
        if (reachability.loopbackHost_) {
            return interfaces.loopbackUp ? ReachabilityStatus::WiFi : ReachabilityStatus::NotReachable;
        }
        return interfaces.internet;
    }

    void add(Reachability& reachability) {
        std::lock_guard lock(watchMutex);
        // The weak reference keeps the watch from prolonging an instance's life.
        started.push_back({&reachability, reachability.weak_from_this()});
        if (started.size() == 1) openWatchLocked();
    }

    void remove(const Reachability& reachability) {
        std::lock_guard lock(watchMutex);
        // Entries are matched by address because the destructor calls this too, when the weak
        // reference has already expired.
        std::erase_if(started, [&](const Started& entry) { return entry.key == &reachability; });
        if (started.empty()) closeWatchLocked();
    }

    // The caller holds watchMutex. Ends with either a netlink source or a repeating timer on the
    // main loop.
    void openWatchLocked() {
        int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
        if (fd >= 0) {
            sockaddr_nl address{};
            address.nl_family = AF_NETLINK;
            address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                // A failed bind is treated like a refused socket and falls through to the timer.
                fd = -1;
            }
        }
        if (fd >= 0) {
            netlinkFd = fd;
            sourceId = RunLoop::main().addSource(fd, POLLIN, [this](short) { onNetlinkReadable(); });
        } else {
            recheckTimer = RunLoop::main().scheduleTimer(kReachabilityRecheckSeconds, true,
                                                         [this](Timer&) { deliverChanges(); });
        }
    }

    void closeWatchLocked() {
        // The source goes before the descriptor is closed, so the loop does not keep polling a
        // number the kernel may hand out again. Each handle is reset, so closing twice does
        // nothing more.
        if (sourceId != 0) RunLoop::main().removeSource(sourceId);
        sourceId = 0;
        if (netlinkFd >= 0) ::close(netlinkFd);
        netlinkFd = -1;
        if (recheckTimer) recheckTimer->invalidate();
        recheckTimer.reset();
    }

    // On the main thread. The messages are only a sign that something changed: the interfaces
    // are looked at again as a whole, which also covers messages lost to a full socket buffer.
    void onNetlinkReadable() {
        bool sawChange = false;
        {
            std::lock_guard lock(watchMutex);  // the socket is closed under this lock
            // The watch may have been closed between the loop's wake-up and this lock.
            if (netlinkFd < 0) return;
            char buffer[8192];
            for (;;) {
                auto n = ::recv(netlinkFd, buffer, sizeof buffer, MSG_DONTWAIT);
                // Reads until the socket is empty, so a burst of three messages costs three
                // receives but one scan. ENOBUFS means messages were dropped, which is itself a
                // sign of change.
                if (n > 0 || (n < 0 && (errno == EINTR || errno == ENOBUFS))) {
                    sawChange = true;
                    continue;
                }
                break;  // EAGAIN: drained; anything else: nothing more to read now
            }
        }
        // deliverChanges locks watchMutex itself, and std::mutex is not recursive, so this must
        // stay outside the block above.
        if (sawChange) deliverChanges();
    }

    // Posts for every started instance whose status differs from the one it last posted about.
    void deliverChanges() {
        // Strong references taken under the lock keep the instances alive while posting. They are
        // released after the lock, since a last release runs the destructor, which locks
        // watchMutex again.
        std::vector<std::shared_ptr<Reachability>> instances;
        {
            std::lock_guard lock(watchMutex);
            for (const auto& entry : started) {
                if (auto instance = entry.instance.lock()) instances.push_back(std::move(instance));
            }
        }
        if (instances.empty()) return;
        std::optional<ReachabilityInterfaces> scan;
        // If the override is lifted after this check, scan stays empty and statusOf scans for
        // itself.
        if (!simulatedStatus()) scan = reachabilityScanInterfaces();
        for (const auto& instance : instances) {
            const auto status = statusOf(*instance, scan);
            {
                std::lock_guard lock(instance->state_->statusMutex);
                // The instance may have been stopped since the list was copied. The new status is
                // stored before posting, so an observer calling status() reads it: going from WiFi
                // to Mobile stores Mobile and posts 2, and a further pass that finds Mobile posts
                // nothing.
                if (!instance->state_->started || instance->state_->lastStatus == status) continue;
                instance->state_->lastStatus = status;
            }
            NotificationCenter::defaultCenter().post(
                Reachability::kChangedNotification, instance,
                Value::dictionary({{"status", static_cast<int>(status)}}));
        }
    }

    void requestDelivery() {
        if (Thread::isMain()) {
            deliverChanges();
        } else {
            // The pass reads the override when it runs, not when it was requested, so several
            // quick changes from another thread count only by the last one.
            RunLoop::main().perform([this] { deliverChanges(); });
        }
    }
};

Reachability::Reachability(const Passkey&, std::string host, bool loopbackHost)
    : host_(std::move(host)), loopbackHost_(loopbackHost), state_(std::make_unique<State>()) {}

Reachability::~Reachability() {
    bool wasStarted;
    {
        std::lock_guard lock(state_->statusMutex);
        wasStarted = state_->started;
    }
    if (wasStarted) ReachabilityMonitor::instance().remove(*this);
}

std::shared_ptr<Reachability> Reachability::forHost(std::string host) {
    // Must be computed before host is moved from on the next line.
    const bool loopback = reachabilityIsLoopbackHost(host);
    return std::make_shared<Reachability>(Passkey{}, std::move(host), loopback);
}

std::shared_ptr<Reachability> Reachability::forInternet() {
    return std::make_shared<Reachability>(Passkey{}, std::string(), false);
}

void Reachability::setSimulatedStatus(std::optional<Status> status) {
    auto& monitor = ReachabilityMonitor::instance();
    {
        std::lock_guard lock(monitor.simulatedMutex);
        monitor.simulated = status;
    }
    monitor.requestDelivery();
}

std::optional<Reachability::Status> Reachability::simulatedStatus() {
    return ReachabilityMonitor::instance().simulatedStatus();
}

bool Reachability::start() {
    auto& monitor = ReachabilityMonitor::instance();
    // Taken before the lock, so that no interface scan runs while statusMutex is held.
    const auto status = monitor.statusOf(*this, std::nullopt);
    {
        std::lock_guard lock(state_->statusMutex);
        if (state_->started) return true;
        state_->started = true;
        // The status found here is the baseline for later comparisons and is not posted.
        state_->lastStatus = status;
    }
    monitor.add(*this);
    return true;
}

void Reachability::stop() {
    {
        std::lock_guard lock(state_->statusMutex);
        if (!state_->started) return;
        state_->started = false;
    }
    // Only the call that turned started off gets here, and it has already released statusMutex.
    ReachabilityMonitor::instance().remove(*this);
}

bool Reachability::isStarted() const {
    std::lock_guard lock(state_->statusMutex);
    return state_->started;
}

Reachability::Status Reachability::status() const {
    {
        std::lock_guard lock(state_->statusMutex);
        if (state_->started) return state_->lastStatus;
    }
    return ReachabilityMonitor::instance().statusOf(*this, std::nullopt);
}

const char* reachabilityStatusName(Reachability::Status status) {
    switch (status) {
        case Reachability::Status::WiFi: return "WiFi";
        case Reachability::Status::Mobile: return "Mobile";
        // Leaves the switch for the final return, which also serves a value outside the
        // enumeration.
        case Reachability::Status::NotReachable: break;
    }
    return "NotReachable";
}

}  // namespace platform
