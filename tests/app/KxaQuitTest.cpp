// kxa quits at a random moment of heavy traffic and leaves cleanly: no sanitizer report, no hang,
// the user still signed in at the next start.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/support/ChildTest.h"
#include "testing/support/TempDir.h"
#include "tests/app/GatewayProcess.h"

namespace {

namespace fs = std::filesystem;

// What a person does before the quits: signs in, signs in to the chat too (so that every later
// start signs in to it again, its rooms and heartbeat with it), and leaves with the log-out
// question open, which must not log them out.
const std::vector<std::string> kFirstRun{
    "wait-for #kxat.screen.LauncherMenu 30", "tap ZQ", "wait-for You are signed out of ZQ. 30", "tap Sign In",
    "wait-for Rates Desk 30", "tap Menu", "wait-for #kxat.screen.LauncherMenu 10", "tap #Search text", "wait 1",
    "type OFF", "return", "wait-for Are you sure you want to log out? 10"};

// A start with the stored session brings its own traffic (the re-login, the queues' keys, the
// preferences, the mail's backfill, the chat's sign-in and rooms); on top of it a quote (its
// replies and updates read on the connection's thread), a news list and a pushed alert tapped
// (its detail fetched); the input ends `seconds` in.
std::vector<std::string> trafficThenQuit(double seconds) {
    std::ostringstream wait;
    wait.precision(2);
    wait << std::fixed << seconds;
    std::vector<std::string> lines{
        "tap Menu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
        "url kxg://news/topics/oil_prices",
        R"(notification {"aps":{"alert":"ABC US Equity"},"command":"KLRT /ID ALRT.0:ALRT-0001"})",
        "url kxg://news/topics/oil_prices"};
    if (seconds > 0) lines.push_back("wait " + wait.str());
    return lines;
}

struct Lane {
    std::unique_ptr<GatewayProcess> gateway;
    fs::path folder;
    int run = 0;  // 0: the first run; 1..: quits
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    double quitAfter = 0;
    fs::path output;
};

struct Figures {
    int quits = 0;
    int sanitizerReports = 0;
    int hangs = 0;
    int badStatus = 0;
    int signInsLost = 0;
    int threadsLeft = 0;
    double longestRun = 0;
};

}  // namespace

// Thirty quits in all, three lanes at a time (each with its own gateway and device home, so that
// a lane's stored session is its own), each quit at a random moment of the traffic of a start.
TEST(KxaQuitTest, QuitsAtRandomMomentsOfHeavyTrafficLeaveCleanlyAndSignedIn) {
    constexpr int kLanes = 3;
    constexpr int kQuitsPerLane = 10;
    constexpr double kRunLimitSeconds = 120;
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, 6.0);

    testing_support::TempDir folder;
    std::vector<Lane> lanes(kLanes);
    for (int i = 0; i < kLanes; ++i) {
        lanes[i].folder = folder.path() / ("lane-" + std::to_string(i));
        fs::create_directories(lanes[i].folder);
        lanes[i].gateway = std::make_unique<GatewayProcess>(lanes[i].folder);
    }
    Figures figures;
    std::vector<std::string> failures;

    const auto start = [&](Lane& lane) {
        std::vector<std::string> input;
        if (lane.run == 0) {
            input = kFirstRun;
        } else {
            lane.quitAfter = moment(random);
            input = trafficThenQuit(lane.quitAfter);
        }
        const auto inputFile = lane.folder / ("run-" + std::to_string(lane.run) + ".in");
        {
            std::ofstream file(inputFile);
            for (const auto& line : input) file << line << "\n";
        }
        lane.output = lane.folder / ("run-" + std::to_string(lane.run) + ".out");
        lane.started = std::chrono::steady_clock::now();
        lane.pid = spawnProgram({KXA_PROGRAM, "--home", (lane.folder / "home").string(), "--gateway",
                                 "localhost:" + std::to_string(lane.gateway->port), "--user", "DEMO", "--ca-file",
                                 lane.gateway->caFile.string()},
                                {"KXA_PASSWORD=demo"}, inputFile, lane.output);
        if (lane.pid < 0) throw std::runtime_error("kxa did not start");
    };
    const auto finish = [&](Lane& lane, int status, bool hung) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lane.started).count();
        const std::string said = testing_support::readTextFile(lane.output);
        const std::string which = lane.folder.filename().string() + " run " + std::to_string(lane.run) +
                                  (lane.run > 0 ? " (input ended after " + std::to_string(lane.quitAfter) + " s)" : "");
        auto fail = [&](const std::string& what) { failures.push_back(which + ": " + what + "\n" + said); };
        const bool sanitizer = said.find("Sanitizer") != std::string::npos || said.find("runtime error:") != std::string::npos;
        if (lane.run > 0) {
            ++figures.quits;
            figures.longestRun = std::max(figures.longestRun, seconds);
        }
        if (sanitizer) {
            ++figures.sanitizerReports;
            fail("a sanitizer report");
        }
        if (hung) {
            ++figures.hangs;
            fail("did not end within " + std::to_string(kRunLimitSeconds) + " s");
        } else if (status != 0 && !sanitizer) {
            ++figures.badStatus;
            fail("status " + std::to_string(status));
        }
        if (said.find("leaving while these threads still run") != std::string::npos) {
            ++figures.threadsLeft;
            fail("threads left running at the end");
        }
        if (said.find("signed in as DEMO") == std::string::npos) fail("did not sign in");
        // The previous run quit; this one starts with its stored session, not at the login screen.
        if (lane.run > 0 && said.find("screen: kxat.screen.Login\n") != std::string::npos) {
            ++figures.signInsLost;
            fail("the user was signed out by the previous quit");
        }
        lane.pid = -1;
        ++lane.run;
    };

    for (auto& lane : lanes) start(lane);
    const bool ended = platform::RunLoop::main().runUntil(
        [&] {
            bool running = false;
            for (auto& lane : lanes) {
                if (lane.pid < 0) continue;
                int status = 0;
                const bool hung = std::chrono::steady_clock::now() - lane.started >
                                  std::chrono::duration<double>(kRunLimitSeconds);
                if (hung) {
                    ::kill(lane.pid, SIGKILL);
                    ::waitpid(lane.pid, &status, 0);
                    finish(lane, -1, true);
                } else if (::waitpid(lane.pid, &status, WNOHANG) == lane.pid) {
                    finish(lane, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), false);
                } else {
                    running = true;
                    continue;
                }
                if (lane.run <= kQuitsPerLane) {
                    start(lane);
                    running = true;
                }
            }
            return !running;
        },
        kLanes * kQuitsPerLane * kRunLimitSeconds);
    EXPECT_TRUE(ended);
    for (auto& lane : lanes) {
        if (lane.pid > 0) {
            ::kill(lane.pid, SIGKILL);
            ::waitpid(lane.pid, nullptr, 0);
        }
    }

    std::cout << "[ figures  ] " << figures.quits << " quits: " << figures.sanitizerReports << " sanitizer reports, "
              << figures.hangs << " hangs, " << figures.badStatus << " other failed exits, " << figures.threadsLeft
              << " with threads left, " << figures.signInsLost << " sign-ins lost; longest run " << figures.longestRun
              << " s\n";
    EXPECT_EQ(figures.quits, kLanes * kQuitsPerLane);
    for (const auto& failure : failures) ADD_FAILURE() << failure;
}

namespace {

// A gateway that takes the connection and never says a word.
class SilentGateway {
public:
    SilentGateway() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("SilentGateway: no loopback socket");
        port = ntohs(address.sin_port);
    }
    ~SilentGateway() { ::close(fd_); }
    int port = 0;

private:
    int fd_ = -1;
};

}  // namespace

// While the sign-in waits for a gateway that never answers (or for a session that does not start
// after its login was accepted), and the input stays open, "quit" (or
// SIGTERM, or SIGINT) ends kxa through the orderly end within 10 s; a wait of more than a few
// seconds says what it waits for.
TEST(KxaQuitTest, QuitOrASignalEndsTheWaitForTheSignIn) {
    struct Case {
        const char* name;
        int signal;                  // 0: the "quit" line
        const char* quitOnceItSaid;  // what the output shows before the quit is asked
    };
    const Case cases[] = {{"quit", 0, "waiting for the gateway to answer the login"},
                          {"SIGTERM", SIGTERM, "signing in as DEMO"},
                          {"SIGINT", SIGINT, "signing in as DEMO"},
                          {"quit after the login", 0, "waiting for the application to start after the login"}};
    SilentGateway gateway;
    // Accepts the login and answers every later request with an error: the session never starts.
    auto erring = testgateway::TestGateway::create(
        {.users = {{.user = "DEMO", .password = "demo", .uuid = testgateway::QueueServices::kDemoOwner}}});
    const auto erringPort = erring->start();
    testing_support::TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The input is a pipe that stays open (the child holds a writer of its own), so only the
        // quit can end the program.
        const auto input = folder.path() / (std::string(c.name) + ".fifo");
        ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
        const auto output = folder.path() / (std::string(c.name) + ".out");
        const bool afterLogin = std::string(c.quitOnceItSaid).find("after the login") != std::string::npos;
        const auto caFile = folder.path() / "erring-ca.pem";
        std::vector<std::string> argv{KXA_PROGRAM, "--home", (folder.path() / c.name).string(), "--gateway",
                                      "127.0.0.1:" + std::to_string(gateway.port), "--user", "DEMO"};
        if (afterLogin) {
            erring->writeCaFile(caFile.string());
            argv[4] = "localhost:" + std::to_string(erringPort);
            argv.insert(argv.end(), {"--ca-file", caFile.string()});
        }
        // The bound is the program's own end; the thirty quits above check for leaks at quit.
        const pid_t pid = spawnProgram(argv, {"KXA_PASSWORD=demo", sanitizerOptionsWithoutLeakCheck()}, input, output, O_RDWR);
        ASSERT_GT(pid, 0);
        int status = 0;
        bool ended = false;
        const bool said = platform::RunLoop::main().runUntil(
            [&] {
                ended = ::waitpid(pid, &status, WNOHANG) == pid;
                return ended || testing_support::readTextFile(output).find(c.quitOnceItSaid) != std::string::npos;
            },
            60);
        ASSERT_TRUE(said && !ended) << testing_support::readTextFile(output);
        if (c.signal != 0) {
            ::kill(pid, c.signal);
        } else {
            const int writer = ::open(input.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, "quit\n", 5), 5);
            ::close(writer);
        }
        const auto asked = std::chrono::steady_clock::now();
        ended = platform::RunLoop::main().runUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        const std::string text = testing_support::readTextFile(output);
        ASSERT_TRUE(ended) << text;
        EXPECT_LT(seconds, 10) << text;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << text;
        EXPECT_NE(text.find("quitting before the sign-in finished"), std::string::npos) << text;
        EXPECT_EQ(text.find("leaving while these threads still run"), std::string::npos) << text;
        EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
    }
}
