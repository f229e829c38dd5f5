#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Whether the network can be reached, and how: the device's reachability service.
//
// Detection looks at the interfaces (getifaddrs): any interface other than loopback that is up,
// running and has an address makes the network reachable, over Mobile when its name says it is a
// cellular modem ("wwan…", "rmnet…"), else over WiFi. A host whose name is loopback ("localhost",
// 127.x.x.x, ::1) is reachable over WiFi while the loopback interface is up; any other host is as
// reachable as the internet (like the platform, no packet is sent to find out).
//
// A started instance watches the kernel's interface and address changes (a netlink socket served
// by the main run loop, or a re-check every few seconds where netlink is refused) and, whenever
// its status changes, posts `kChangedNotification` on the default notification center with itself
// as object and user info {"status": int}. Posts always happen on the main thread: at once when
// the change is found on the main thread, else through RunLoop::main().perform, so a program must
// run its main loop to hear of changes. One notification per change of status: a change that is
// undone before it is delivered posts nothing.
//
// `setSimulatedStatus` overrides detection for every instance of the process (tests, or the
// environment variable KXA_REACHABILITY = "none", "wifi" or "mobile" at start).
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    enum class Status { NotReachable = 0, WiFi = 1, Mobile = 2 };

    static constexpr const char* kChangedNotification = "ReachabilityChanged";

    static std::shared_ptr<Reachability> forHost(std::string host);
    static std::shared_ptr<Reachability> forInternet();

    // Process-wide override of detection; nullopt returns to detection. Started instances whose
    // status changes post as described above.
    static void setSimulatedStatus(std::optional<Status> status);
    static std::optional<Status> simulatedStatus();

    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // Starts or stops watching; both may be called from any thread and more than once. Stopping
    // (or destroying) the last started instance closes the watch, so nothing stays behind.
    bool start();
    void stop();
    bool isStarted() const;

    // A started instance gives the status it last posted about (or found at start), so that an
    // observer reads the status its notification announced; a stopped one looks now.
    Status status() const;
    // The host asked about; empty for the internet instance.
    const std::string& host() const { return host_; }

    struct Passkey;
    Reachability(const Passkey&, std::string host, bool loopbackHost);

private:
    friend struct ReachabilityMonitor;

    std::string host_;
    bool loopbackHost_ = false;
    struct State;
    std::unique_ptr<State> state_;
};

const char* reachabilityStatusName(Reachability::Status status);  // "NotReachable", "WiFi", "Mobile"

}  // namespace platform
