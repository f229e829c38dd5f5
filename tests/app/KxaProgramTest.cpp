// kxa as a child process, the way a person or a script runs it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "testing/gateway/PreferenceServices.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestCertificates.h"
#include "testing/gateway/TestGateway.h"
#include "testing/support/ChildTest.h"
#include "testing/support/TempDir.h"
#include "testing/support/TestOutput.h"
#include "tests/app/GatewayProcess.h"

namespace {

// The phone's launcher holds sixteen apps a page: Settings and Info are on its second page, which a
// person reaches with a quick swipe.
constexpr const char* kPhoneLauncherNextPage = "swipe left";
// A quick swipe flings a page on as the device's does; walking a long page to a row a step at a
// time takes a slow drag, which stops about where the finger does.
constexpr const char* kScrollPageUp = "drag 160,400 160,280 3";

// A gateway that takes the connection and never says a word.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("SilentListener: no loopback socket");
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs kxa with `arguments`, standard input from `input` (/dev/null: the input ends at once) and
// its output in `output`; the exit status, or -1 when it did not end within `timeoutSeconds`.
// `seconds` is how long it ran; with a `marker`, how long it ran after the marker first showed in
// its output (start-up on a loaded machine then counts for nothing).
// A program that outlived its bound: its threads' stacks go to the end of its output, to tell
// where it stopped (where a debugger is installed; it never is on a fresh machine).
void appendThreadStacks(pid_t pid, const std::filesystem::path& output) {
    static const char* const kDebugger = "/usr/bin/gdb";
    if (::access(kDebugger, X_OK) != 0) return;
    const pid_t debugger = spawnProgram({kDebugger, "-batch", "-nx", "-p", std::to_string(pid), "-ex", "thread apply all bt"},
                                        {}, "/dev/null", output, O_RDONLY, true);
    if (debugger < 0) return;
    int status = 0;
    if (!platform::RunLoop::main().runUntil([&] { return ::waitpid(debugger, &status, WNOHANG) == debugger; }, 90)) {
        ::kill(debugger, SIGKILL);
        ::waitpid(debugger, &status, 0);
    }
}

int runKxa(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
           const std::filesystem::path& output, double timeoutSeconds, double& seconds,
           const std::filesystem::path& input = "/dev/null", const char* marker = nullptr) {
    std::vector<std::string> argv{KXA_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnProgram(std::move(argv), environment, input, output);
    if (pid < 0) return -2;
    int status = 0;
    bool markerSeen = marker == nullptr;
    const bool ended = platform::RunLoop::main().runUntil(
        [&] {
            if (!markerSeen && testing_support::readTextFile(output).find(marker) != std::string::npos) {
                markerSeen = true;
                start = std::chrono::steady_clock::now();
            }
            return ::waitpid(pid, &status, WNOHANG) == pid;
        },
        timeoutSeconds);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ended) {
        appendThreadStacks(pid, output);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(KxaProgramTest, LeavesSoonAfterTheInputEndsWhenTheGatewayNeverAnswers) {
    SilentListener gateway;
    testing_support::TempDir home;
    double seconds = 0;
    const auto output = home.path() / "kxa.out";
    const int status = runKxa({"--home", (home.path() / "device").string(), "--gateway",
                               "127.0.0.1:" + std::to_string(gateway.port()), "--user", "DEMO"},
                              {"KXA_PASSWORD=demo", sanitizerOptionsWithoutLeakCheck()}, output, 60, seconds, "/dev/null",
                              "signing in as DEMO");
    EXPECT_EQ(status, 0) << testing_support::readTextFile(output);
    // The input has ended before the login is sent: the gateway gets its few seconds, then kxa
    // leaves (a safety net against waiting for the transport's own 30 s time-outs; the line below
    // says which ended it, the bound leaves a loaded machine room for the start and the exit).
    EXPECT_LT(seconds, 25) << testing_support::readTextFile(output);
    EXPECT_NE(testing_support::readTextFile(output).find("the gateway did not answer the sign-in; leaving"),
              std::string::npos);
}

TEST(KxaProgramTest, WithoutAGatewayRunsTheApplicationsScreensUntilTheInputEnds) {
    testing_support::TempDir home;
    double seconds = 0;
    const auto output = home.path() / "kxa.out";
    const int status =
        runKxa({"--home", (home.path() / "device").string(), "--png-screens"}, {sanitizerOptionsWithoutLeakCheck()}, output, 60, seconds);
    const std::string said = testing_support::readTextFile(output);
    EXPECT_EQ(status, 0) << said;
    EXPECT_LT(seconds, 20) << said;
    EXPECT_NE(said.find("screen: kxat.screen.Landing"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::is_empty(home.path() / "device" / "screens"));
}

// A fresh home signs in through the screens like a person: the subscriber choice, then the login
// screen; a wrong password ends with the text the screen shows and status 1.
TEST(KxaProgramTest, SignsInThroughTheScreensOrSaysWhyNot) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    struct Case {
        const char* password;
        int status;
        const char* said;
    };
    for (const Case& c : {Case{"demo", 0, "signed in as DEMO"}, Case{"Qz-not-it-7", 1, "sign-in refused: "}}) {
        SCOPED_TRACE(c.password);
        const auto home = folder.path() / ("home-" + std::to_string(c.status));
        const auto output = folder.path() / ("kxa-" + std::to_string(c.status) + ".out");
        double seconds = 0;
        const int status = runKxa({"--home", home.string(), "--gateway", "localhost:" + std::to_string(gateway.port),
                                   "--user", "DEMO", "--ca-file", gateway.caFile.string()},
                                  {std::string("KXA_PASSWORD=") + c.password}, output, 90, seconds);
        const std::string said = testing_support::readTextFile(output);
        EXPECT_EQ(status, c.status) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("screen: kxat.screen.Landing"), std::string::npos) << said;
        EXPECT_NE(said.find("screen: kxat.screen.Login"), std::string::npos) << said;
        if (c.status == 0) {
            EXPECT_NE(said.find("at the user view (phone)"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said.find("signed in as"), std::string::npos) << said;
            // The password typed never shows.
            EXPECT_EQ(said.find(c.password), std::string::npos) << said;
        }
    }
}

// Against a gateway that misbehaves (an in-process test gateway, scripted), kxa says what the
// login screen shows and, after it, the cause the transport knows; it leaves at once with status 1
// whatever the gateway said, and nothing the gateway sent reaches the terminal as it was.
TEST(KxaProgramTest, AGatewayThatMisbehavesIsRefusedWithItsCauseAndKxaLeaves) {
    std::string refusal = "1|";
    static const char kPiece[] = "\x1b]0;owned\x07\x1b[2J\0\xff\xc3 no ";
    while (refusal.size() < 64 * 1024) refusal.append(kPiece, sizeof kPiece - 1);
    struct Case {
        const char* name;
        const char* certificateHost;
        bool expired;
        std::optional<std::string> loginReply;
        const char* said;
    };
    const Case cases[] = {
        {"another host", "gateway.invalid", false, std::nullopt,
         "sign-in refused: Could not connect to Kestrolan (gateway certificate refused (hostname mismatch))\n"},
        {"expired", "localhost", true, std::nullopt,
         "sign-in refused: Could not connect to Kestrolan (gateway certificate refused (certificate has expired))\n"},
        {"64 KiB refusal", "localhost", false, refusal, "sign-in refused: Incorrect login credentials; 1|\\x1B]0;owned"},
        {"unreadable reply", "localhost", false, std::string("0|secret|18446744073709551616|abcd"),
         "sign-in refused: The login reply from Kestrolan could not be read\n"},
    };
    testing_support::TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gateway = testgateway::TestGateway::create(
            {.certificates = testgateway::TestCertificates::generate(c.certificateHost, c.expired),
             .users = {{.user = "DEMO", .password = "demo"}}});
        const auto port = gateway->start();
        const auto caFile = folder.path() / "ca.pem";
        gateway->writeCaFile(caFile.string());
        gateway->setLoginReply(c.loginReply);
        const auto output = folder.path() / "kxa.out";
        double seconds = 0;
        const int status = runKxa({"--home", (folder.path() / c.name).string(), "--gateway", "localhost:" + std::to_string(port),
                                   "--user", "DEMO", "--ca-file", caFile.string()},
                                  {"KXA_PASSWORD=demo", sanitizerOptionsWithoutLeakCheck()}, output, 60, seconds, "/dev/null",
                                  "sign-in refused");
        const std::string said = testing_support::readTextFile(output);
        EXPECT_EQ(status, 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Only a safety net: once the refusal is said, leaving waits for nothing the gateway sent
        // (timed from there, so the handshake and sign-in on a loaded machine count for nothing).
        EXPECT_LT(seconds, 15) << said;
        for (const char raw : {'\x1b', '\x07', '\0'}) EXPECT_EQ(said.find(raw), std::string::npos) << said;
        gateway->stop();
    }
}

// Gateways that accept the login and then fail the session. One loses the connection while the
// first preference download is under way (closed, or a frame too large to read, which the client
// drops it for): the login was accepted, so the session goes on over a new connection, kxa signs in
// and never says the gateway could not be reached. One answers every request after the login with
// an error: the session ends at the login screen, and kxa's line says the login had been accepted.
TEST(KxaProgramTest, ASessionLostAfterTheLoginWasAcceptedSaysSo) {
    enum class Drop { None, Close, OversizeFrame };
    struct Case {
        const char* name;
        bool services;  // the queues and the preferences answer (else every request errs)
        Drop drop;      // what happens to the connection once the preference download was asked for
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"closed during the download", true, Drop::Close, 0, "signed in as DEMO\n"},
        {"oversize frame during the download", true, Drop::OversizeFrame, 0, "signed in as DEMO\n"},
        {"errors after the login", false, Drop::None, 1,
         "sign-in refused: Could not connect to Kestrolan (after the login was accepted: the gateway did not "
         "confirm the queue keys)\n"},
    };
    testing_support::TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gateway = testgateway::TestGateway::create(
            {.users = {{.user = "DEMO", .password = "demo", .uuid = testgateway::QueueServices::kDemoOwner}}});
        const auto port = gateway->start();
        const auto caFile = folder.path() / "ca.pem";
        gateway->writeCaFile(caFile.string());
        std::shared_ptr<testgateway::QueueServices> queues;
        std::shared_ptr<testgateway::PreferenceServices> preferences;
        if (c.services) {
            queues = testgateway::QueueServices::install(*gateway);
            preferences = testgateway::PreferenceServices::install(*gateway, queues);
            // The first download is held until the connection it was asked on is gone.
            preferences->setSilent("backfillPreferences", true);
        }
        std::thread dropper([&] {
            if (c.drop == Drop::None) return;
            const auto asked = gateway->waitForFrame(
                [](const testgateway::GatewayFrame& frame) {
                    return frame.applicationId == testgateway::PreferenceServices::kApplicationId &&
                           frame.bodyText().find("backfillPreferences") != std::string::npos;
                },
                90);
            if (!asked) return;
            if (c.drop == Drop::Close) {
                gateway->closeSessions();
            } else {
                testgateway::GatewayFrame push;
                push.type = 2;
                push.applicationId = testgateway::PreferenceServices::kApplicationId;
                auto bytes = push.encode();
                for (std::size_t i = 28; i < 32; ++i) bytes[i] = i == 28 ? 0x7f : 0xff;  // 2 GiB of payload
                gateway->sendRaw(bytes, asked->session);
            }
            preferences->setSilent("backfillPreferences", false);
        });
        const auto output = folder.path() / (std::string(c.name) + ".out");
        double seconds = 0;
        const int status = runKxa({"--home", (folder.path() / c.name).string(), "--gateway",
                                   "localhost:" + std::to_string(port), "--user", "DEMO", "--ca-file", caFile.string()},
                                  {"KXA_PASSWORD=demo"}, output, 150, seconds);
        dropper.join();
        const std::string said = testing_support::readTextFile(output);
        EXPECT_EQ(status, c.status) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (c.drop != Drop::None) {
            EXPECT_EQ(said.find("Could not connect to Kestrolan"), std::string::npos) << said;
            EXPECT_GE(gateway->sessions().size(), 2u) << said;  // the session went on over a new connection
        }
        gateway->stop();
    }
}

// Runs kxa signed in at `gateway` with `input` typed on its standard input; what it said.
std::string runSignedIn(const GatewayProcess& gateway, const std::filesystem::path& folder, const std::string& name,
                        const std::vector<std::string>& input, const std::vector<std::string>& extra, int& status,
                        const std::string& user = "DEMO") {
    const auto inputFile = folder / (name + ".in");
    {
        std::ofstream file(inputFile);
        for (const auto& line : input) file << line << "\n";
    }
    std::vector<std::string> arguments{"--home", (folder / ("home-" + name)).string(), "--gateway",
                                       "localhost:" + std::to_string(gateway.port), "--user", user, "--ca-file",
                                       gateway.caFile.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto output = folder / (name + ".out");
    double seconds = 0;
    status = runKxa(arguments, {"KXA_PASSWORD=demo"}, output, 120, seconds, inputFile);
    return testing_support::readTextFile(output);
}

// The lines of `said` that begin with one of `prefixes`, in order.
std::vector<std::string> linesStartingWith(const std::string& said, const std::vector<std::string>& prefixes) {
    std::vector<std::string> lines;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);) {
        for (const auto& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

// The home widgets of the screens printed in `said`, in their order on the first screen that
// shows each.
std::vector<std::string> homeWidgets(const std::string& said) {
    static const std::string kMark = "id = \"kxat.widget.";
    std::vector<std::string> ids;
    for (std::size_t at = said.find(kMark); at != std::string::npos; at = said.find(kMark, at + 1)) {
        const auto begin = at + kMark.size();
        const std::string id = said.substr(begin, said.find('"', begin) - begin);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// After sign-in the phone shows the running application: News on De Ruzaru Ruzi (the start app of
// a first sign-in) with the launcher over it, an app opened from it, the menu button back to the
// launcher, "OFF" typed into its search asks before logging out, and the log-out ends at the login
// screen.
TEST(KxaProgramTest, PhoneRunsTheApplicationFromTheLauncherToTheLogOut) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", kPhoneLauncherNextPage, "tap Settings", "wait-for #kxat.screen.Settings",
                                          "tap Menu", "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type OFF",
                                          "return", "wait-for Are you sure you want to log out?", "tap Log Out",
                                          "wait-for #kxat.screen.Login 20", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"at the ", "screen: ", "error: "}),
              (std::vector<std::string>{"screen: kxat.screen.Landing", "screen: kxat.screen.Login",
                                        "screen: kxat.screen.DeRuzaruRuzi", "at the user view (phone)",
                                        "screen: kxat.screen.LauncherMenu", "screen: kxat.screen.Settings",
                                        "screen: kxat.screen.LauncherMenu", "screen: kxat.screen.Login"}))
        << said;
}

// Leaving while a question is on screen closes it as the system does: nothing is left holding
// itself at exit.
TEST(KxaProgramTest, LeavesCleanlyWithAQuestionOnScreen) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type OFF", "return",
                                          "wait-for Are you sure you want to log out?", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
}

// On the pad the session locks when the device comes back after the session time ran out; the
// unlock returns to the very same user view. Notifications and URLs from outside arrive.
TEST(KxaProgramTest, PadLocksAndUnlocksBackToTheSameUserView) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "pad",
        {"wait-for #kxat.screen.Home", "wait-for Continue", "tap Continue",  // the home app, then the pad's first welcome
         R"(notification {"aps": {"alert": "Markets are open"}})",
         R"(notification {"aps": {"alert": "Top news"}, "command": "TOP"})", "url kestrolan://nothing-here",
         "sleep 90000", "wait-for Unlock", "tap Password", "type demo", "tap Unlock", "wait 3", "quit"},
        {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"at the ", "back at the ", "screen: kxat.screen.Lo", "notification ", "url ", "error: "}),
              (std::vector<std::string>{"screen: kxat.screen.Login", "at the user view (pad)", "notification delivered",
                                        "notification tapped", "url not handled", "screen: kxat.screen.LoginLocked",
                                        "back at the same user view (pad)"}))
        << said;
}

// The pad's first run as a person goes through it: the home screen opens after sign-in with the
// welcome and the "What's New" page over it; once the page's "Done" has closed it, the new user's
// hint points at "Customize" (it waits until the home is the screen on top); a tap outside it
// closes it; then the menu opens the launcher.
const std::vector<std::string> kPadFirstRun{
    "wait-for #kxat.screen.Home",
    "wait-for Continue", "tap Continue",
    "wait-for Done", "tap Done",
    "wait-for #F2EducationPopoverView", "screen",
    "tap 5,1019", "screen",
    "tap Menu", "screen",
};

TEST(KxaProgramTest, PadFirstRunGoesThroughTheNewsPageAndTheHintToTheLauncher) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "pad", kPadFirstRun, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"at the ", "error: "}), std::vector<std::string>{"at the user view (pad)"}) << said;
    EXPECT_NE(said.find("screen: kxat.screen.What'sNew\nscreen: kxat.screen.Home"), std::string::npos) << said;
    // Three looks at the screen: the hint over the home, no hint after the tap outside it, the launcher.
    const auto hint = said.find(R"(text = "Tap Customize to choose the widgets of your home screen)");
    ASSERT_NE(hint, std::string::npos) << said;
    EXPECT_NE(said.find(R"(title = "Home")"), std::string::npos) << said;
    EXPECT_NE(said.find(R"(title = "Customize")"), std::string::npos) << said;
    EXPECT_EQ(said.find(R"(text = "Tap Customize)", hint + 1), std::string::npos) << "the hint closed: " << said;
    EXPECT_EQ(said.find(R"(title = "What's New")", hint), std::string::npos) << "the page went before the hint: " << said;
    EXPECT_NE(said.find("screen: kxat.screen.Launcher", hint), std::string::npos) << said;
    // DEMO's home is its older pad's summaries, migrated: "TOP" and "WEI" on the screen, the inbox
    // as the banner; the default widgets do not apply.
    EXPECT_EQ(homeWidgets(said), (std::vector<std::string>{"News Widget", "Market Data Widget", "MessageList"})) << said;
}

// The pad's first home of a user without an older pad's summaries (STAFF): the default widgets in
// their order (World Equity Indices, the personal news page, the AAPL quote) and the inbox as the
// banner. (DEMO's older summaries are migrated instead: the pad's first run shows them.)
TEST(KxaProgramTest, PadFirstHomeOfANewUserShowsTheDefaultWidgets) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    const std::vector<std::string> steps{"wait-for #kxat.screen.Home", "wait-for Continue", "tap Continue", "wait-for Done", "tap Done",
                                         "wait-for #F2EducationPopoverView", "tap 5,1019", "wait-for #kxat.widget.Market Data Widget 20",
                                         "wait 2", "png", "screen", "quit"};
    {
        const auto inputFile = folder.path() / "staff.in";
        {
            std::ofstream file(inputFile);
            for (const auto& line : steps) file << line << "\n";
        }
        const auto output = folder.path() / "staff.out";
        double seconds = 0;
        const int status = runKxa({"--home", (folder.path() / "home-staff").string(), "--gateway", "localhost:" + std::to_string(gateway.port),
                                   "--user", "STAFF", "--ca-file", gateway.caFile.string(), "--idiom", "pad", "--png-screens"},
                                  {"KXA_PASSWORD=staff"}, output, 120, seconds, inputFile);
        const std::string said = testing_support::readTextFile(output);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
        EXPECT_EQ(homeWidgets(said), (std::vector<std::string>{"Market Data Widget", "News Widget", "Quote", "MessageList"})) << said;
        EXPECT_NE(said.find("text = \"AAPL US Equity\""), std::string::npos) << said;
    }
}

// One example of the README's driving section: "printf 'LINES' | scripts/run [ARGUMENTS]".
struct ReadmeExample {
    std::string written;  // the line as the README has it
    std::vector<std::string> lines;
    std::vector<std::string> arguments;
};

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<ReadmeExample> readmeDrivingExamples() {
    const std::string readme = testing_support::readTextFile(std::filesystem::path(KXA_SOURCE_DIR) / "README.md");
    const auto begin = readme.find("\n## Run");
    const auto end = readme.find("\n## Test", begin);
    if (begin == std::string::npos || end == std::string::npos) throw std::runtime_error("README.md has no Run section");
    std::vector<ReadmeExample> examples;
    std::istringstream in(readme.substr(begin, end - begin));
    const std::string pipe = "' | scripts/run";
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find("printf '");
        const auto bar = line.find(pipe);
        if (start == std::string::npos || bar == std::string::npos || bar < start) continue;
        ReadmeExample example;
        example.written = line.substr(start);
        const std::string format = line.substr(start + 8, bar - start - 8);
        for (std::size_t at = 0; at < format.size();) {
            auto next = format.find("\\n", at);
            if (next == std::string::npos) next = format.size();
            if (next > at) example.lines.push_back(format.substr(at, next - at));
            at = next + 2;
        }
        example.arguments = splitWords(line.substr(bar + pipe.size()));
        examples.push_back(std::move(example));
    }
    return examples;
}

// What scripts/run types before its input when that is not a terminal.
// The tour scripts/run makes before its input on `idiom` ("phone" or "pad"): the words of its
// "<idiom>_tour=(...)" line.
std::vector<std::string> scriptsRunTour(const std::string& idiom) {
    const std::string script = testing_support::readTextFile(std::filesystem::path(KXA_SOURCE_DIR) / "scripts" / "run");
    const std::string marker = idiom + "_tour=(";
    const auto at = script.find(marker);
    if (at == std::string::npos) return {};
    const auto stop = script.find(')', at);
    std::vector<std::string> tour;
    const std::string words = script.substr(at + marker.size(), stop - at - marker.size());
    for (std::size_t open = words.find('\''); open != std::string::npos; open = words.find('\'', open)) {
        const auto close = words.find('\'', open + 1);
        if (close == std::string::npos) break;
        tour.push_back(words.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return tour;
}

// Every example of the README's driving section runs as written, after the tour scripts/run makes
// first, on the phone and on the pad (a pad past its first run, as a person's would be on the
// second start), and shows what the README says it does, with no error on the way.
TEST(KxaProgramTest, TheReadmesDrivingExamplesRunAsWrittenOnPhoneAndPad) {
    // What each example shows; a new example needs its line here.
    const std::map<std::string, std::string> shows{
        {"wait 2|screen|png", "png: "},
        {"tap #Search text|type OFF|return|screen", "Are you sure you want to log out?"},
    };
    const auto examples = readmeDrivingExamples();
    ASSERT_GE(examples.size(), 2u);

    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    for (const char* idiom : {"phone", "pad"}) {
        SCOPED_TRACE(idiom);
        const auto tour = scriptsRunTour(idiom);
        ASSERT_FALSE(tour.empty()) << "no tour found in scripts/run";
        const std::vector<std::string> device{"--idiom", idiom};
        int status = -1;
        if (std::string(idiom) == "pad") {
            const std::string said = runSignedIn(gateway, folder.path(), idiom, kPadFirstRun, device, status);
            ASSERT_EQ(status, 0) << said;
        }
        for (const auto& example : examples) {
            SCOPED_TRACE(example.written);
            std::string key;
            for (const auto& line : example.lines) key += (key.empty() ? "" : "|") + line;
            const auto expected = shows.find(key);
            ASSERT_NE(expected, shows.end()) << "say in this test what the example shows";
            std::vector<std::string> input = tour;
            input.insert(input.end(), example.lines.begin(), example.lines.end());
            std::vector<std::string> arguments = device;
            arguments.insert(arguments.end(), example.arguments.begin(), example.arguments.end());
            const std::string said = runSignedIn(gateway, folder.path(), idiom, input, arguments, status);
            EXPECT_EQ(status, 0) << said;
            EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
            EXPECT_NE(said.find(expected->second), std::string::npos) << said;
        }
    }
}

}  // namespace

// The main road of the security app: a quote command typed in the launcher's search opens the
// security's quote, whose summary chart opens the full chart.
TEST(KxaProgramTest, PhoneOpensAQuoteFromTheLaunchersSearch) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1",
                                          "type ABC US Equity Q", "return", "wait-for #kxat.screen.Quote 20",
                                          // The quote line's source, then the full chart's title.
                                          "wait-for Composite 20", "wait-for SECURITY DETAILS", "wait-for Report",
                                          "tap 150,250", "wait-for ABC US EQUITY 10", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.ABCUSEquity"), std::string::npos) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// The events calendar from the phone quote: its "EVENTS" rows come from the gateway's events
// service; today's conference opens its details with the dial-in numbers.
TEST(KxaProgramTest, PhoneQuoteEventsOpenTheirDetails) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1",
                                          "type ABC US Equity Q", "return", "wait-for #kxat.screen.Quote 20",
                                          "wait-for Global Technology Conference 20", kScrollPageUp, kScrollPageUp, "wait 2", "png",
                                          "tap Global Technology Conference", "wait-for #kxat.screen.EventDetails 20",
                                          "wait-for Domestic 20", "wait 2", "png",
                                          // Into the device calendar.
                                          "tap Add to Calendar", "wait-for New Event 10", "png", "tap Save",
                                          "wait-for #kxat.screen.EventDetails 10", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.EventDetails"), std::string::npos) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    std::ifstream saved(folder.path() / "home-phone" / "Library" / "Calendar" / "Events.plist");
    const std::string calendar((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(calendar.find("ABC Corp - Global Technology Conference"), std::string::npos) << calendar;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 3u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[2].substr(5), testing_support::testOutputFolder() / "kxa-events-calendar-editor-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[2];
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-events-quote-section-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
    std::filesystem::copy_file(pictures[1].substr(5), testing_support::testOutputFolder() / "kxa-events-details-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[1];
}

// The pad quote column's events panel: its "GO" switches to the events app, the list beside the
// details of the first coming event; "Back" returns to the quote.
TEST(KxaProgramTest, PadQuoteEventsPanelOpensTheEventsApp) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
                             "wait-for #kxat.screen.Quote 20", "wait-for EVENTS 20", "swipe up", "wait 2", "png",
                             // The events panel's title: its whole bar is the panel's "GO".
                             "tap EVENTS", "wait-for All Events 20", "wait-for Event Details 20", "wait-for International 20", "wait 2",
                             "png", "tap Back", "wait-for #kxat.screen.Quote 20", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 2u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-events-quote-panel-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
    std::filesystem::copy_file(pictures[1].substr(5), testing_support::testOutputFolder() / "kxa-events-list-and-details-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[1];
}

// The pad quote column's management panel: its "GO" opens the company's management list in the
// management app, whose back button, titled with the quote's ticker, returns to the quote.
TEST(KxaProgramTest, PadQuoteManagementPanelOpensTheListAndLeadsBack) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
                             "wait-for #kxat.screen.Quote 20", "wait-for MANAGEMENT 20", "swipe up", "wait 2",
                             "tap MANAGEMENT", "wait-for #kxat.screen.Management 20", "wait-for Ada Brightwater 20", "wait 2", "png",
                             "tap ABC US Equity", "wait-for #kxat.screen.Quote 20", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto screens = linesStartingWith(said, {"screen: kxat.screen.Management", "screen: kxat.screen.ABCUSEquity"});
    EXPECT_EQ(screens, (std::vector<std::string>{"screen: kxat.screen.ABCUSEquity", "screen: kxat.screen.Management",
                                                 "screen: kxat.screen.ABCUSEquity"}))
        << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-management-from-quote-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

TEST(KxaProgramTest, PhoneOpensAMarketAndAMonitorFromTheLauncher) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Markets", "wait-for World Equity Indices 20",
                                          "tap World Equity Indices", "wait-for #kxat.screen.WEI 20", "wait 3", "png", "tap Menu",
                                          "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type SOVM", "return",
                                          "wait-for #kxat.screen.SovereignMonitor 20", "tap Menu", "wait-for #kxat.screen.LauncherMenu",
                                          "tap Monitors", "wait-for Global 2000 20", "tap Global 2000",
                                          "wait-for #kxat.screen.Global2000 20", "wait 3", "swipe up", "png", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 2u) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// The pad (held landscape, so that the lists show beside their screens): the Markets app opens as
// "All Markets" with the first market beside it; the Monitors app
// puts the coverage dashboard first ("Investment Banking" → "Coverage Dashboard"), and "IBCM" typed
// in the launcher's search opens it too.
TEST(KxaProgramTest, PadOpensTheMarketsAndTheCoverageDashboard) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "rotate landscape", "wait 1", "tap Markets", "wait-for All Markets 20",
                             "wait-for World Currency Rates 20", "wait-for See More 20", "wait 3", "png", "tap Menu",
                             "wait-for #kxat.screen.LauncherMenu", "tap Monitors", "wait-for Coverage Dashboard 20",
                             "wait-for Global 2000 20", "tap Global 2000", "wait-for Events 20", "wait 3", "png",
                             "tap Menu", "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type IBCM", "return",
                             "wait-for Today 20", "wait 2", "png", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 3u) << said;
    std::error_code error;
    const char* names[] = {"kxa-markets-all-markets-pad.png", "kxa-monitors-global-pad.png", "kxa-monitors-coverage-dashboard-pad.png"};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::filesystem::copy_file(pictures[i].substr(5), testing_support::testOutputFolder() / names[i],
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << pictures[i];
    }
}

// A monitor's events on the phone: "View", then "Events" pushes the events of the monitor's list.
TEST(KxaProgramTest, PhoneMonitorOpensItsListsEvents) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Monitors", "wait-for Global 2000 20",
                                          "tap Global 2000", "wait-for #kxat.screen.Global2000 20", "wait 2", "tap View",
                                          "wait-for Events 10", "tap Events", "wait-for All Events 20", "wait-for XYZ Holdings 20",
                                          "wait 2", "png", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("Not available in this build"), std::string::npos) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-events-monitor-list-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// The full phone chart: its toolbar shows when it opens (the "Done" image button is found by its
// label), a tap on the chart hides it and the next brings it back, a range button refetches and
// hides it, and Done returns to the quote.
TEST(KxaProgramTest, PhoneFullChartToolbarTogglesAndDoneReturnsToTheQuote) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
         "wait-for #kxat.screen.Quote 20", "wait-for Composite 20", "tap 150,250", "wait-for Done 10",
         // Hidden by a tap: "Done" no longer shows, so tapping it is refused.
         "tap 150,300", "wait 1", "tap Done",
         "tap 150,300", "wait-for Done 10", "tap 1m",
         // A choice hides the toolbar; the next tap brings it back for Done.
         "wait 1", "tap 150,300", "wait-for Done 10", "tap Done", "wait-for Composite 20", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.ABCUSEquity"), std::string::npos) << said;
    // The one refusal is the tap on the hidden toolbar's Done.
    EXPECT_EQ(linesStartingWith(said, {"error: "}).size(), 1u) << said;
    EXPECT_NE(said.find("error: nothing showing \"Done\""), std::string::npos) << said;
}

// The analyst recommendations from the quote: the panel, the full-screen chart and its as-of picker
// (the toolbar hides itself first), back to the quote, the analyst list (a tap on the summary), an
// analyst's coverage and a company's rating history, a picture of each.
TEST(KxaProgramTest, PhoneWalksFromTheQuotesAnalystPanelToARatingHistory) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    // The as-of day picked: the 16th of the month a year before this one, whatever today is (a
    // fixed day drifts out of the picker's range as the years go by).
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    const std::chrono::year_month_day asOf{today.year() - std::chrono::years{1}, today.month(), std::chrono::day{16}};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int year = static_cast<int>(asOf.year());
    const unsigned month = static_cast<unsigned>(asOf.month());
    char picked[16];
    std::snprintf(picked, sizeof picked, "%04d-%02u-16", year, month);
    const std::string shown = std::string(kMonths[month - 1]) + " 16, " + std::to_string(year);
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
         "wait-for #kxat.screen.Quote 20", "wait-for Composite 20", kScrollPageUp, kScrollPageUp, kScrollPageUp, "wait 2",
         // The company's news, management and then the recommendations.
         "tap Tap anywhere to dismiss", kScrollPageUp, kScrollPageUp, kScrollPageUp, kScrollPageUp, kScrollPageUp,
         "wait-for #ANRMaximizeButton 20", "png",
         "tap #ANRMaximizeButton", "wait-for #kxat.screen.ANRConsensusChart 10", "tap 1 Year", "wait 9", "png",
         "tap #ANRCalendarButton", std::string("pick ") + picked, "tap Done", "wait-for " + shown + " 10", "png",
         "tap 160,300", "wait 1", "tap #ANRShrinkButton", "wait-for Tgt Px 10",
         "tap Tgt Px", "wait-for #kxat.screen.AnalystRecommendations 10", "wait-for " + shown + " 10", "wait 2", "png",
         "tap 200,174", "wait-for #kxat.screen.AnalystCoverage 10", "wait-for 12 Months 10", "png",
         "tap 100,317", "wait-for #kxat.screen.RecommendationHistory 10", "wait-for Last Price 10", "wait 2", "png", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 6u) << said;
}

// On the pad the People search's "Add To Home" offers the People widget in the standard popover;
// saving it puts the widget ("People", "Contacts") on the home screen.
TEST(KxaProgramTest, PadAddsThePeopleWidgetToHome) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap People", "wait-for Add To Home 20", "tap Add To Home",
                             "wait-for Add Contacts to Home 10", "tap Save to Home Widgets", "wait-for Saved to Home Widgets 10",
                             "png", "tap 100,500", "tap Menu", "wait-for #kxat.screen.LauncherMenu", "tap Home", "wait-for #kxat.screen.Home 20",
                             "wait-for Contacts 20", "png", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 2u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-people-add-to-home-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    std::filesystem::copy_file(pictures[1].substr(5), testing_support::testOutputFolder() / "kxa-people-widget-on-home-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[1];
}

// The pad's quote column from the launcher's search: the quote line, the chart panel, the
// description; "Find Securities" opens the search over it with the recent securities.
TEST(KxaProgramTest, PadOpensTheQuoteColumnAndItsSecuritySearch) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
                             "wait-for #kxat.screen.Quote 20", "wait-for Composite 20", "wait-for Maximize",
                             "wait-for Show Security Details", "png", "tap Find Securities", "wait-for RECENT SECURITIES",
                             "png", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.FindSecurities"), std::string::npos) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 2u) << said;
}

// The pad's industry research end to end: "Ormelin" in the launcher opens the dashboard beside the
// latest analysis; a sector, an industry and a module lead to a grid and its filter; a "QJ" link
// typed into the launcher's search opens that module with the master column rebuilt; an
// industry-research story opens in News as its chapter.
TEST(KxaProgramTest, PadReachesAnIndustryGridFromTheLauncher) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"rotate landscape", "wait-for #kxat.screen.LauncherMenu", "tap Ormelin", "wait-for QJ Dashboard 20",
                             "wait-for All Dashboards - Latest Analysis 20", "tap Consumer Discretionary", "wait-for Autos, Europe",
                             "tap Autos, Europe", "wait-for Returns 20", "tap Returns", "wait-for Filter 20", "wait 3", "png", "tap Filter",
                             "wait-for Number of Periods", "png", "tap Apply", "tap Menu", "wait-for #kxat.screen.LauncherMenu",
                             "tap #Search text", "wait 1", "type QJ AUTON RTN", "return", "wait-for Autos, North America - Returns 20",
                             // An industry-research story opens in News as its chapter, exhibit by exhibit.
                             "tap Menu", "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type NSN NEWSDEMO0104",
                             "return", "wait-for Exhibit 1 of 3 20",
                             // A finger drawn across the page turns to the next exhibit.
                             "drag 900,300 100,300 1.5", "wait-for Exhibit 2 of 3 10", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad-qj", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.QJDashboard"), std::string::npos) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 2u) << said;
}

// The demo user whose market data starts locked: an industry grid shows the lock in its place.
TEST(KxaProgramTest, PadLockedUserSeesTheIndustryGridLocked) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"rotate landscape", "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type QJ AUTOE RTN",
                             "return", "wait-for Autos, Europe - Returns 20", "wait-for MARKET DATA LOCKED 20", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad-qj-locked", input, {"--idiom", "pad"}, status, "LOCKED");
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
}

// The pad's Terminal end to end: the launcher's icon (the password of the sign-in is still in
// memory, so no password prompt), any six-digit V-Fob code, the demo desktop from the host beside the gateway (typing reaches it),
// the hardware keyboard and Shift, and the bar's "App Home" back to the home screen.
TEST(KxaProgramTest, PadTerminalLogsInShowsTheDesktopAndGoesHome) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap Terminal", "wait-for #terminalLogin.code 20",
                             "type 123456", "return",
                             "wait-for #terminal.desktop 20", "type DES", "return", "wait 1",
                             // The host's named windows (one renamed) reach the session's tables.
                             "type WINDOWS", "return", "wait 1"})
        input.emplace_back(line);
    input.push_back("png " + (testing_support::testOutputFolder() / "kxa-terminal-session-pad.png").string());
    for (const char* line : {// A keyboard docked and taken away again, and a shifted function key.
                             "keyboard dock", "wait 1", "keyboard onscreen", "wait 1", "shift on", "tap F5", "shift off",
                             "tap App Home",
                             "wait-for #kxat.screen.Home 20", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_NE(said.find("screen: kxat.screen.TerminalSession"), std::string::npos) << said;
}

// The demo user WEBTERM's terminal goes through the web form: the gateway login hands over to the
// site's page (with the password of the sign-in), whose desktop link starts the session; its bar's
// "App Home" asks first.
TEST(KxaProgramTest, PadTerminalOfTheWebFormUserStartsFromTheSitesPage) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap Terminal", "wait-for #kxat.screen.TerminalWebLogin 20",
                             "wait 1", "tap Kestrolan Desktop", "wait-for #terminal.desktop 20",
                             // A slow press and drag, and a swipe up (the wheel), on the desktop.
                             "drag 200,300 400,350 5", "swipe up #terminal.desktop", "wait 1",
                             "tap App Home", "wait-for Return to the App Home? 10", "tap Yes", "wait-for #kxat.screen.Home 20", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad-webterm", input,
                                         {"--idiom", "pad", "--terminal-config", gateway.terminalConfig.string()}, status, "WEBTERM");
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_NE(said.find("screen: kxat.screen.TerminalSession"), std::string::npos) << said;
}

// "PIB" opens the equity's quote with the report screen over it: the demo topics, Generate, the
// confirmation, and back to the quote.
TEST(KxaProgramTest, PhoneReportCommandAsksForTheReportAfterTheConfirmation) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1",
                                          "type ABC US Equity PIB", "return", "wait-for TOPICS 20", "wait-for 3 of 4 selected",
                                          "png", "tap Generate", "wait-for Generating Report", "tap Ok",
                                          "wait-for Composite 20", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
}

// An exception thrown from a block on the main queue (the developer's "CRASH unhandledException"
// raises one a second later) is recorded by the crash guard, said in one line, and ends kxa
// through the orderly stop: the session's threads end and the status is the program's own.
TEST(KxaProgramTest, AnUncaughtExceptionIsRecordedSaidAndEndsThroughTheOrderlyStop) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "exception",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1",
                                          "type CRASH unhandledException 1", "return", "wait 30", "echo not stopped"},
                                         {"--developer"}, status);
    EXPECT_EQ(status, 70) << said;
    EXPECT_EQ(linesStartingWith(said, {"kxa: stopped", "kxa: the stop", "kxa: leaving"}),
              std::vector<std::string>{"kxa: stopped by an uncaught exception (NSException F2CrashSegue)"})
        << said;
    EXPECT_EQ(said.find("not stopped"), std::string::npos) << said;
    const std::string record =
        testing_support::readTextFile(folder.path() / "home-exception" / "Library" / "Caches" / "crashed_app.f2");
    EXPECT_NE(record.find("<string>NSException</string>"), std::string::npos) << record;
    EXPECT_NE(record.find("<string>F2CrashSegue</string>"), std::string::npos) << record;
}

// The launcher's "Securities" opens the last viewed security's quote over the security search.
TEST(KxaProgramTest, PhoneLaunchersSecuritiesOpensTheLastViewedQuote) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Securities",
                                          "wait-for #kxat.screen.Quote 20",
                                          // The security search lies under the quote.
                                          "back", "wait-for RECENT SECURITIES", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// The launcher's "ZQ" opens the chat: signed out, the sign-in area; its "Sign In" signs in and the
// landing screen with "Clear Alerts", "Sign Out" and the list of chats follows; a confirmed sign-out leaves the chat
// for the launcher.
TEST(KxaProgramTest, PhoneLaunchersZQSignsInToTheChatAndOut) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap ZQ", "wait-for You are signed out of ZQ. 20",
                                          "tap Sign In", "wait-for Clear Alerts 30", "wait-for Rates Desk 30", "tap Contacts",  // the contact picker
                                          "wait-for 0 selected (max 100 people) 10", "tap Cancel", "wait-for Rates Desk 10", "tap Sign Out", "wait-for Sign out of ZQ 10",
                                          "tap Sign out of ZQ", "wait-for #kxat.screen.LauncherMenu 30", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// A "ZQ" room command typed in the launcher's search opens the room: its entry bar takes a text and
// Send files it in the room's transcript.
TEST(KxaProgramTest, PhoneOpensAChatRoomFromTheLaunchersSearch) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap ZQ", "wait-for You are signed out of ZQ. 20",
                                          "tap Sign In", "wait-for Rates Desk 30", "tap Menu", "wait-for #kxat.screen.LauncherMenu 10",
                                          "tap #Search text", "wait 1", "type ZQ /RM PCHAT-RATES /FLAGS MP", "return",
                                          "wait-for Enter Message 20", "wait 2", "png", "tap Enter Message", "type Hello desk", "png", "tap Send",
                                          "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    // The sent text is in the room's page as soon as Send is tapped.
    EXPECT_NE(said.find("line \"Hello desk\""), std::string::npos) << said;
    // While typing, the room ends at the keyboard (the picture leaves the keyboard's place empty).
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 2u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-chat-room-open-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    std::filesystem::copy_file(pictures[1].substr(5), testing_support::testOutputFolder() / "kxa-chat-room-typing-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// A new chat from the chat screen's New Chat: a user id typed in "To:" becomes a token when the
// message entry is tapped, "Loading..." until the directory names the user (the mail directory's
// demo calls 1001 Anna Berg); Send hands the line to the open chat with Ann, as there is one.
TEST(KxaProgramTest, PhoneStartsANewChatFromTheToField) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap ZQ", "wait-for You are signed out of ZQ. 20",
                                          "tap Sign In", "wait-for Rates Desk 30", "tap New Chat", "wait-for To: 20", "type >1001",
                                          "tap Enter Message", "wait-for Anna Berg 20", "png", "type Hello Ann", "tap Send",
                                          "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("title = \"Ann Lee\""), std::string::npos) << said;
    EXPECT_NE(said.find("line \"Hello Ann\""), std::string::npos) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-new-chat-to-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// A new chat with someone the user has no open chat with: Send asks the gateway for the room
// ("Starting chat..." meanwhile); Cara joins at once, her name titles it and the page says so.
TEST(KxaProgramTest, PhoneNewChatIsCreatedByTheGateway) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap ZQ", "wait-for You are signed out of ZQ. 20",
                                          "tap Sign In", "wait-for Rates Desk 30", "tap New Chat", "wait-for To: 20", "type >1003",
                                          "tap Enter Message", "type Hello Cara", "tap Send", "wait-for #kxat.screen.CaraDiaz 30",
                                          "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("line \"Hello Cara\""), std::string::npos) << said;
    EXPECT_NE(said.find("Cara Diaz has been invited to this chat"), std::string::npos) << said;
}

// The chat's settings screen is reached from the Settings app.
TEST(KxaProgramTest, PhoneSettingsOpensTheChatSettings) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", kPhoneLauncherNextPage, "tap Settings", "wait-for #kxat.screen.Settings 10",
                                          "tap ZQ", "wait-for New Persistent Chat Message Sound 10", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// A story's attachments on the phone: "NSN" opens the demo story with files, its Attachments item
// the list; a tap downloads the PDF from the document server beside the gateway, the next opens
// it in the document viewer.
TEST(KxaProgramTest, PhoneStoryAttachmentsDownloadAndOpen) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type NSN NEWSDEMO0105", "return",
         "wait-for #kxat.screen.NewsStory 20", "tap Attachments", "wait-for #kxat.screen.NewsAttachments 10",
         "tap Quarterly results (PDF)", "wait 3", "png", "tap Quarterly results (PDF)",
         "wait-for DOC-DEMO-REPORT.pdf 20", "back", "wait-for #kxat.screen.NewsAttachments 10", "tap Close",
         "wait-for #kxat.screen.NewsStory 10", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.NewsAttachments"), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.Quarterlyresults(PDF)"), std::string::npos) << said;  // the document viewer
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    // The list with the downloaded file, for a person to look at.
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-story-attachments-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// Flight schedules on the phone: the launcher's "DUZ" command opens the results of the flight
// service, which shares application 12345 with the directory and the download sessions in the
// gateway program; a flight opens with its leg details.
TEST(KxaProgramTest, PhoneDuzCommandFindsFlights) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type DUZ FROM NEW YORK TO LONDON WITH ZA", "return",
         "wait-for #kxat.screen.Results 20", "wait-for Example Air 20", "tap 0 stops", "wait-for Call Example Air 20", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.FlightDetail"), std::string::npos) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// The restaurant guide's NEARBY on the phone: with the device at Times Square the map shows the
// restaurants around it and the list under it the nearest first, with its distance.
TEST(KxaProgramTest, PhoneZivuNearbyShowsTheRestaurantsAroundThePosition) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "location 40.7580,-73.9855", "tap #Search text", "wait 1", "type ZIVU", "return",
         "wait-for NEARBY 20", "tap NEARBY", "wait-for 0.04 mi 20", "wait-for Locate", "png", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-zivu-nearby-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// The phone's News Search: the launcher's "NSE" opens the browse tree with the news search's bar
// focused; typed words show suggestions and the Search key the results; Filter refines them.
TEST(KxaProgramTest, PhoneNewsSearchIsTypedAndRefined) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type NSE", "return", "wait-for Ticker List 20",
         "type oil", "wait-for TOPICS 20", "return", "wait-for Demo Markets Close Higher as Rates Hold 20", "png", "tap Filter",
         "wait-for Major Only 10", "tap Major Only", "tap Apply", "wait-for Demo Markets Close Higher as Rates Hold 20", "tap Cancel",
         "wait-for Most Read 10", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.Filter"), std::string::npos) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-news-search-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// On the pad a story's bar carries its items: the attachments button sums the files up ("Download
// files (3)"), a tap downloads them all and the panel above the story shows the PDF and, greyed,
// the file of a type that cannot be shown; the one that failed is left to retry.
TEST(KxaProgramTest, PadStoryBarDownloadsTheAttachments) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::vector<std::string> input = kPadFirstRun;
    for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type NSN NEWSDEMO0105", "return",
                             "wait-for #kxat.screen.NewsStory 20", "wait-for Download files (3) 10", "wait-for Bookmark",
                             "tap Download files (3)", "wait-for Quarterly results (PDF) 20", "wait-for Unsupported file 20",
                             "wait-for Retry file (1) 20", "png", "quit"})
        input.emplace_back(line);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-story-attachments-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// News through the launcher's search, a tapped headline and a news URL: a topic list, its story
// (back returns to the list), the topic of a URL, a story by id and the first-take list.
TEST(KxaProgramTest, PhoneReachesNewsListsAndStoriesByCommandsTapsAndURLs) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type NI OIL", "return",
         "wait-for Demo Oil Prices Slip on Supply 20", "tap Demo Oil Prices Slip on Supply", "wait-for #kxat.screen.NewsStory 20", "back",
         "wait-for Demo Oil Prices Slip on Supply 10", "url kxg://news/topics/oil_prices", "wait-for #kxat.screen.NIOILPRICES 10",
         "tap Menu", "tap #Search text", "wait 1", "type NSN NEWSDEMO0003", "return", "wait-for #kxat.screen.NewsStory 20", "tap Menu",
         "tap #Search text", "wait 1", "type FIRST", "return", "wait-for Demo Chipmaker Beats Estimates 20", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screen: kxat.screen.NewsStory"), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.Velotake"), std::string::npos) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// The launcher's "Message" opens mail at the inbox (the account and folder lists beneath it); the
// Settings app lists "MSGY" for DEMO, and its "Message" opens the mail settings, whose font row
// shows the font screen.
TEST(KxaProgramTest, PhoneLaunchersMessageOpensTheInboxAndTheMailSettings) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Message", "wait-for Compose 20", "screen",
                                          "back", "wait-for MAILBOXES 10", "back", "wait-for Accounts 10",
                                          "tap Menu", "wait-for #kxat.screen.LauncherMenu 10", kPhoneLauncherNextPage, "tap Settings",
                                          "wait-for #kxat.screen.Settings 10", "wait-for MSGY 10", "tap Message", "wait-for Body Font Size 10",
                                          "tap Body Font Size", "wait-for PREVIEW 10", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("title = \"Inbox ("), std::string::npos) << said;
}

// Mail commands typed in the launcher's search open their lists: "MSG4" the sent mail, "DRAF" the
// drafts, "MSGS" a search of the user's mail.
TEST(KxaProgramTest, PhoneMailCommandsFromTheLaunchersSearch) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type MSG4", "return",
                                          "wait-for Compose 20", "screen", "tap Menu", "wait-for #kxat.screen.LauncherMenu 10",
                                          "tap #Search text", "wait 1", "type DRAF", "return", "wait 2", "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("title = \"Sent"), std::string::npos) << said;
    EXPECT_NE(said.find("title = \"Drafts"), std::string::npos) << said;
}

// The launcher's "Alerts" opens the categories over the demo alerts (covered by "Initializing..."
// while the store loads); Market lists them and a tapped row opens its market detail with the quote
// row.
TEST(KxaProgramTest, PhoneOpensAMarketAlertDetailFromTheAlertsApp) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Alerts", "wait-for All Alerts 20",
                                          "wait-for Starred 10",
                                          // The categories stay covered while the store loads.
                                          "wait 10", "tap Market", "wait-for Breakout watch 30", "tap Breakout watch",
                                          "wait-for Details 20", "wait-for View Quote & Related News 10", "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.MarketAlert"), std::string::npos) << said;
}

// The economic road: the economic alert with the surprise opens the release screen (the details
// and the history chart over the demo history, 355, and the ticker's latest headlines).
TEST(KxaProgramTest, PhoneShowsTheReleaseOfAnEconomicAlert) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Alerts", "wait-for All Alerts 20",
                                          "wait-for Starred 10", "wait 10", "tap Economic",
                                          "wait-for (1 Std Dev = 25K) 30", "tap (1 Std Dev = 25K)", "wait-for Details 20",
                                          "wait-for 1.2 Std Devs 20", "wait-for NFP TCH Index 20",
                                          "wait-for Payrolls Beat Forecasts as Hiring Picks Up 20", "wait 3", "png", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 1u) << said;
}

// The launcher's road: a "/ECO" argument typed in the search (Base64, case-sensitive) opens the
// release, its history and its headlines: pushed on the phone, a sheet on the pad.
TEST(KxaProgramTest, ALaunchersSearchOpensATypedRelease) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string release =
        "eyJlY29FdmVudCI6eyJldmVudCI6IkNoYW5nZSBpbiBOb25mYXJtIFBheXJvbGxzIiwiY291bnRyeUNvZGUiOiJVUyIsInRpY2tlciI6Ik5GUCBUQ0ggSW5kZXgi"
        "LCJlbmREYXRlVGltZSI6IjIwMjUtMTItMDVUMTM6MzA6MDBaIiwib2JzZXJ2YXRpb25QZXJpb2QiOiJOb3YiLCJzdXJ2ZXkiOiIxODVLIiwiYWN0dWFsIjoiMjEw"
        "SyIsInByaW9yIjoiMTc1SyIsInJldmlzZWQiOiIxODBLIiwicmVsZXZhbmNlU2NvcmUiOiI5Ny41In19";
    const std::vector<std::string> typed{"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type /ECO " + release,
                                         "return", "wait-for NFP TCH Index 20", "wait-for 210K 20",
                                         "wait-for Payrolls Beat Forecasts as Hiring Picks Up 20", "wait 3", "png", "quit"};
    std::string said = runSignedIn(gateway, folder.path(), "phone", typed, {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 1u) << said;

    // The pad opens it as a sheet with "Done" over the release app's stack.
    auto input = kPadFirstRun;
    input.insert(input.end(), typed.begin(), typed.end());
    input.insert(input.end() - 2, "wait-for Done 10");
    said = runSignedIn(gateway, folder.path(), "pad", input, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_NE(said.find("screen: kxat.screen.ECONative"), std::string::npos) << said;
    EXPECT_EQ(linesStartingWith(said, {"png: "}).size(), 1u) << said;
}

// The push road: the Market bell opens "Market Notifications"; switching pushes on and choosing the
// demo rule makes the gateway move the price 15 s later: the Market row counts the new alert, its
// list opens at the alerts already seen with "1 new alert", which scrolls up to the new one.
TEST(KxaProgramTest, PhoneMarketPushRulesBringThePriceMoveAlert) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Alerts", "wait-for All Alerts 20", "wait 10",
                                          "tap #alerts.bell.market", "wait-for Market Notifications 10",
                                          "wait-for ABC US Equity / Last Price >= 101.00 20", "tap #alerts.push.enable",
                                          "tap ABC US Equity / Last Price >= 101.00", "wait 2",
                                          "tap Done", "wait-for Market (1) 60", "tap Market (1)",
                                          // The list opens at the alerts already seen, the new one above them.
                                          "wait-for 1 new alert 20", "tap 1 new alert",
                                          "wait-for ABC US Equity Last Price 101.20 crossed above 101.00 20",
                                          // The alert opened, and its quote: the price moved to the alert's.
                                          "tap ABC US Equity Last Price 101.20 crossed above 101.00",
                                          "wait-for View Quote & Related News 20", "wait 2", "png", "tap View Quote & Related News",
                                          "wait-for #kxat.screen.Quote 20", "wait 3", "png", "echo ---", "screen", "echo ---", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    const auto begin = said.find("echo: ---");
    const auto end = said.find("echo: ---", begin + 1);
    ASSERT_NE(end, std::string::npos) << said;
    const std::string quote = said.substr(begin, end - begin);
    // The day's high reached the alert's price, and the last price trades about it (the series
    // stood at 100.40 before the alert, and trades no more than half a percent about the moved
    // price); the day opened at the trading day before's close, which may have been higher.
    const auto figureAfter = [&](const std::string& label) {
        const auto at = quote.find("text = \"" + label + "\"");
        if (at == std::string::npos) return -1.0;
        const auto value = quote.find("text = \"", at + 1);
        return value == std::string::npos ? -1.0 : std::atof(quote.c_str() + value + 8);
    };
    const double open = figureAfter("Open"), high = figureAfter("High");
    ASSERT_GT(open, 0) << quote;
    EXPECT_GE(high, 101.20) << quote;
    EXPECT_GE(high, open) << quote;
    EXPECT_LE(high, std::max(open, 101.20 * 1.0051)) << quote;
    // The quote line's first price ("101.05": digits, a point, two digits) is the last price.
    std::string last;
    const auto line = quote.find("<F2QuoteLineDataValueView");
    ASSERT_NE(line, std::string::npos) << quote;
    for (auto at = quote.find("text = \"", line); at != std::string::npos && last.empty(); at = quote.find("text = \"", at + 1)) {
        const std::string text = quote.substr(at + 8, quote.find('"', at + 8) - (at + 8));
        const auto point = text.find('.');
        if (point != std::string::npos && point > 0 && point + 3 == text.size() &&
            text.find_first_not_of("0123456789.") == std::string::npos)
            last = text;
    }
    ASSERT_FALSE(last.empty()) << quote;
    EXPECT_NEAR(std::stod(last), 101.20, 101.20 * 0.0051) << last;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 2u) << said;
    std::error_code error;
    for (std::size_t i = 0; i < 2; ++i) {
        std::filesystem::copy_file(pictures[i].substr(5),
                                   testing_support::testOutputFolder() / (i == 0 ? "kxa-price-alert-detail-phone.png" : "kxa-price-alert-quote-phone.png"),
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << pictures[i];
    }
}

// The quote of a security a person meets in the demo's alerts shows its company news: the phone's
// NEWS section and the pad's news panel list its headlines.
TEST(KxaProgramTest, TheQuoteOfAnAlertedSecurityShowsItsNewsOnBothIdioms) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        std::vector<std::string> input = pad ? kPadFirstRun : std::vector<std::string>{};
        for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type ABC US Equity Q", "return",
                                 "wait-for #kxat.screen.Quote 20", "wait-for ABC Raises Full-Year Outlook 20",
                                 "wait-for Analysts React to ABC's New Outlook 10", "wait 2", "png", "quit"})
            input.emplace_back(line);
        int status = -1;
        const std::vector<std::string> extra = pad ? std::vector<std::string>{"--idiom", "pad"} : std::vector<std::string>{};
        const std::string said = runSignedIn(gateway, folder.path(), pad ? "pad" : "phone", input, extra, status);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
        EXPECT_EQ(said.find("The requested headlines could not be downloaded"), std::string::npos) << said;
        const auto pictures = linesStartingWith(said, {"png: "});
        ASSERT_EQ(pictures.size(), 1u) << said;
        std::error_code error;
        std::filesystem::copy_file(pictures[0].substr(5),
                                   testing_support::testOutputFolder() / (pad ? "kxa-quote-news-pad.png" : "kxa-quote-news-phone.png"),
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << pictures[0];
    }
}

// A push of an alert, tapped while the launcher shows: the alerts app opens the alert's detail, a
// spinner until the alert service answers, then the market detail. The device has seen this
// version's "What's New" already: whether that page's answer comes before or after the tap is the
// gateway's timing, and a tap closes what is presented over the stack it leaves.
TEST(KxaProgramTest, PhoneTappedAlertPushOpensItsDetail) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    {
        const auto preferences = folder.path() / "home-phone" / "Library" / "Preferences";
        std::filesystem::create_directories(preferences);
        platform::UserDefaults defaults(preferences / "defaults.plist");
        defaults.set("VersionInfo.obtainedWhatsNewForTransportVersion",
                     static_cast<std::int64_t>(TarvoTransportDeviceInfo::transportVersion()));
        defaults.synchronize();
    }
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "notification {\"aps\":{\"alert\":\"ABC US Equity\"},\"command\":\"KLRT /ID ALRT.0:ALRT-0001\"}",
         "wait-for View Quote & Related News 30", "quit"},
        {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.MarketAlert"), std::string::npos) << said;
}

// Mail from the compose screen reaches the gateway and comes back: "MSGE" with the user's own
// address typed in the launcher's search opens the compose screen addressed to it (the first
// compose asks about device contacts), a subject, "Send". The message arrives in the inbox (one
// more than the 22 unread) and opens in the reader with its recipient by name; it is still there
// after leaving the app and coming back; "MSG4" lists it in the sent mail.
TEST(KxaProgramTest, PhoneComposedMailArrivesInSent) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type MSGE demo@example.test",
                                          "return", "wait-for #kxat.screen.Compose 10", "wait-for Don't Allow 10", "tap OK",
                                          "tap Subject", "type Desk lunch moved", "tap Send", "wait-for #kxat.screen.LauncherMenu 10",
                                          "tap Message", "wait-for #kxat.screen.Inbox(23) 30", "wait-for Desk lunch moved 20",
                                          "tap Desk lunch moved", "wait-for Demo User 20", "echo ---", "screen", "echo ---", "back",
                                          "wait 1", "tap Menu", "wait-for #kxat.screen.LauncherMenu 10", "tap Message",
                                          "wait-for Desk lunch moved 20", "tap Menu", "tap #Search text", "wait 1", "type MSG4", "return",
                                          "wait-for #kxat.screen.Sent 20", "wait-for Desk lunch moved 20", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.Sent"), std::string::npos) << said;
    const auto begin = said.find("echo: ---");
    const auto end = said.find("echo: ---", begin + 1);
    ASSERT_NE(end, std::string::npos) << said;
    const std::string reader = said.substr(begin, end - begin);
    EXPECT_NE(reader.find("text = \"To:\""), std::string::npos) << reader;
    EXPECT_NE(reader.find("text = \"Demo User\""), std::string::npos) << reader;
    EXPECT_EQ(reader.find("Unknown"), std::string::npos) << reader;
}

// The inbox's search: typed words list the device's matches, and the keyboard's search button
// goes on on the server.
TEST(KxaProgramTest, PhoneSearchesTheInbox) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Message", "wait-for #kxat.screen.Inbox(22) 20",
                                          "tap #Search text", "type merger", "wait-for Merger arbitrage 13 10", "screen",
                                          "return", "wait 2", "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_EQ(said.find("Rates outlook"), std::string::npos) << said;
}

// The pad's first home keeps the inbox as its banner: the message-list widget with the demo inbox.
TEST(KxaProgramTest, PadHomeBannerIsTheInboxWidget) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "pad",
                                         {"wait-for #kxat.screen.Home", "wait-for Continue", "tap Continue", "wait-for Done", "tap Done",
                                          "wait-for #F2EducationPopoverView", "tap 5,1019", "wait-for #kxat.widget.MessageList 10",
                                          "wait 3", "screen", "quit"},
                                         {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("text = \"Inbox\""), std::string::npos) << said;
    EXPECT_NE(said.find("reuseIdentifier = F2MessageHeaderListWidgetCell"), std::string::npos) << said;
}

// A story's message button opens the mail app's compose screen with the story's subject.
TEST(KxaProgramTest, PhoneStorySentByMailOpensCompose) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type NSN NEWSDEMO0101",
                                          "return", "wait-for #kxat.screen.NewsStory 20", "wait-for Message 10", "tap Message",
                                          "wait-for #kxat.screen.Compose 10", "wait-for Don't Allow 10", "tap OK",
                                          "wait-for (KZN) Copper Rallies as Mines Halt Output 10", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
}

// Mail settings' "Always Copy" opens the copy screen over the server's settings; leaving it sends
// them back and the settings page stays usable.
TEST(KxaProgramTest, PhoneMailSettingsOpenTheCopyScreens) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", kPhoneLauncherNextPage, "tap Settings", "wait-for #kxat.screen.Settings 10",
                                          "wait-for MSGY 10", "tap Message", "wait-for When Out Copy 10", "tap When Out Copy",
                                          "wait-for Include Internet Messages 10", "screen", "back", "wait-for Always Copy 10", "wait 2",
                                          "tap Always Copy", "wait-for RECIPIENT 10", "screen", "back", "wait 2",
                                          "wait-for Body Font Size 15", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_NE(said.find("screen: kxat.screen.WhenOutCopy"), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.AlwaysCopy"), std::string::npos) << said;
}

// A web app end to end: the launcher's "Web Demo" opens its menu page, the menu pushes the
// services page, whose links save a value in the package's store, fetch it back and ask the
// gateway's echo service; the page shows each answer.
TEST(KxaProgramTest, PhoneWebDemoSavesFetchesAndAsksTheGateway) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "tap Web Demo", "wait-for #kxat.screen.WebDemo 20",
                                          "tap Services", "wait-for #kxat.screen.WebDemoServices 20", "tap Save a value",
                                          "tap Fetch the value", "tap Ask the echo service", "wait 2", "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_NE(said.find("screen: kxat.screen.WebDemoServices"), std::string::npos) << said;
    EXPECT_NE(said.find("line \"Fetch the value Saved by the web "), std::string::npos) << said;
    EXPECT_NE(said.find("line \"Ask the echo service reply {\"echo\":"), std::string::npos) << said;
}

// The web apps inside other features and the page's native choosers: "PROS" typed in the
// launcher's search opens the prospect page in the People app; the demo's native-screens page
// (opened with "WEB" and its file) asks for a frequency and shows the answer, then opens the mail
// compose it describes.
TEST(KxaProgramTest, PhoneProspectPageAndAPageChooser) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    std::string said = runSignedIn(gateway, folder.path(), "phone",
                                   {"wait-for #kxat.screen.LauncherMenu", "wait 2", "tap #Search text", "wait 1", "type PROS C 12 7",
                                    "return", "wait-for #kxat.screen.Prospect 20", "wait 2", "screen", "quit"},
                                   {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    EXPECT_EQ(said.find("Not available in this build"), std::string::npos) << said;
    EXPECT_NE(said.find("line \"Command line: PROS C 12 7\""), std::string::npos) << said;

    // A first sign-in of its own, so that it ends in the launcher again.
    testing_support::TempDir second;
    said = runSignedIn(gateway, second.path(), "phone",
                       {"wait-for #kxat.screen.LauncherMenu", "wait 2", "tap #Search text", "wait 1",
                        "type WEB packagename:61707074 filename:6e61746976652e68746d6c", "return",
                        "wait-for #kxat.screen.NativeScreens 20", "tap Pick a frequency", "wait 1", "tap Done", "wait 1", "screen",
                        "echo ---", "tap Write to the desk", "wait 3", "screen", "quit"},
                       {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto compose = said.find("echo: ---");
    ASSERT_NE(compose, std::string::npos) << said;
    EXPECT_NE(said.substr(0, compose).find(R"(line "Pick a frequency ok "; line "{"cause":"selected_item","selected_i"; line "ndex":1}")"),
              std::string::npos)
        << said;
    // The page's mail: the compose screen addressed and filled in as the page asked.
    EXPECT_NE(said.find("desk@example.com", compose), std::string::npos) << said.substr(compose);
    EXPECT_NE(said.find("From the web demo", compose), std::string::npos) << said.substr(compose);
}

// On the pad the home's "Customize" → "Add New" lists the web apps' widgets; the economic
// releases' widget goes on the home screen with its page.
TEST(KxaProgramTest, PadAddsTheEconomicReleasesWebWidget) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    auto steps = kPadFirstRun;
    steps.pop_back();
    steps.pop_back();
    for (const char* step : {"tap Customize", "wait 1", "wait-for #F2EducationPopoverView", "tap 5,1019", "wait 1", "tap Add New", "wait 1", "tap Economic Releases", "wait 1", "screen", "echo ---",
                             "tap ECO: Releases this week", "wait 3", "screen", "png", "quit"})
        steps.push_back(step);
    const std::string said = runSignedIn(gateway, folder.path(), "pad", steps, {"--idiom", "pad"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    const auto added = said.find("echo: ---");
    ASSERT_NE(added, std::string::npos) << said;
    EXPECT_NE(said.find("08:30 Nonfarm Payrolls", added), std::string::npos) << said.substr(added);
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-web-widget-home-pad.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// "RING" with a number typed in the launcher's search opens the call screen through the People
// app; "Place Call" goes through the office phone system to "Connected".
TEST(KxaProgramTest, PhoneRingCommandPlacesACall) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = -1;
    const std::string said = runSignedIn(gateway, folder.path(), "phone",
                                         {"wait-for #kxat.screen.LauncherMenu", "wait 2", "tap #Search text", "wait 1",
                                          "type RING 0044 20 7946 0000", "return", "wait-for Place Call 20", "wait 1",
                                          "tap Place Call", "wait-for Connected 20", "screen", "quit"},
                                         {}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("text = \"Connected\""), std::string::npos) << said;
    EXPECT_NE(said.find("text = \"End Call\""), std::string::npos) << said;
}

// The help-desk firm's user opens a ticket from the launcher's search, adds a note and sees it
// after the reload.
TEST(KxaProgramTest, StaffOpensATicketAndAddsANote) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    const auto inputFile = folder.path() / "staff.in";
    {
        std::ofstream file(inputFile);
        for (const char* line : {"wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type DUVO 1234567", "return",
                                 "wait-for #kxat.screen.DUVO1234567 20", "wait-for Refresh 20", "wait 3", "screen", "echo ---",
                                 "tap Add Note", "wait-for Cancel 10", "type Fixed by the desk", "tap Add",
                                 "wait-for #kxat.screen.DUVO1234567 20", "wait 5", "screen", "quit"})
            file << line << "\n";
    }
    const auto output = folder.path() / "staff.out";
    double seconds = 0;
    const int status = runKxa({"--home", (folder.path() / "home-staff").string(), "--gateway", "localhost:" + std::to_string(gateway.port),
                               "--user", "STAFF", "--ca-file", gateway.caFile.string()},
                              {"KXA_PASSWORD=staff"}, output, 120, seconds, inputFile);
    const std::string said = testing_support::readTextFile(output);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    const auto mark = said.find("---");
    ASSERT_NE(mark, std::string::npos) << said;
    // The ticket's page, then the page reloaded at its newest note.
    EXPECT_NE(said.substr(0, mark).find("line \"Quote screen freezes after \""), std::string::npos) << said;
    EXPECT_NE(said.substr(mark).find("line \"Fixed by the desk\""), std::string::npos) << said.substr(mark);
}

// A photo of the device's library uploaded from the File app's Upload: the sheet, the library's
// rows, the upload over the secure channel, its registration in "My Files" and the toast.
TEST(KxaProgramTest, PhoneFileAppUploadsALibraryPhotoIntoMyFiles) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path(), true);
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "photo",
        {"wait-for #kxat.screen.LauncherMenu", "tap File", "wait-for My Files 20", "tap Upload", "wait-for Photos 10", "tap Photos",
         "wait-for IMG_0002.JPG 10", "tap IMG_0002.JPG", "wait-for File uploaded to File Manager 40", "png", "quit"},
        {"--upload-config", gateway.uploadConfig.string(), "--seed-photos", "3"}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-file-photo-uploaded-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

// The File app end to end: the launcher's "File" lists the store's folders; a file another
// application opens in kxa is offered for upload, goes over the secure upload channel, is
// registered in "My Files" with a toast; the folder opens.
TEST(KxaProgramTest, PhoneFileAppUploadsAFileOpenedFromAnotherApplication) {
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path(), true);
    const auto report = folder.path() / "elsewhere" / "zz-report.pdf";
    std::filesystem::create_directories(report.parent_path());
    std::ofstream(report) << "%PDF-1.4\n% a report from another application\n";
    int status = -1;
    const std::string said = runSignedIn(
        gateway, folder.path(), "phone",
        {"wait-for #kxat.screen.LauncherMenu", "tap File", "wait-for My Files 20", "url file://" + report.string(),
         "wait-for Upload or Compose? 10", "tap Upload", "wait-for File uploaded to File Manager 30", "png", "tap My Files",
         "wait-for Reports 20", "quit"},
        {"--upload-config", gateway.uploadConfig.string()}, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.find("error: "), std::string::npos) << said;
    EXPECT_NE(said.find("screen: kxat.screen.File"), std::string::npos) << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    ASSERT_EQ(pictures.size(), 1u) << said;
    std::error_code error;
    std::filesystem::copy_file(pictures[0].substr(5), testing_support::testOutputFolder() / "kxa-file-uploaded-phone.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << pictures[0];
}

namespace {

// One app reached as a person reaches it, on one idiom: from the launcher or its command to its
// first screen and one interaction, with a picture of each step that says "png".
struct AppTour {
    const char* name;  // also the pictures' names: kxa-tour-<name>-<n>.png
    const char* idiom;
    const char* user;
    std::vector<std::string> steps;  // after the launcher shows (and the pad's first run)
    std::vector<std::string> shows;  // texts the output must hold
    std::vector<std::string> lacks;  // texts it must not
    bool media = false;              // the media server beside the gateway (the TV stream)
};

void PrintTo(const AppTour& tour, std::ostream* out) { *out << tour.name; }

constexpr const char* kPadScroll = "drag 500,600 500,100 3";

// A CPI release as "/ECO" carries it; the demo gateway holds no history and no news for its ticker.
const std::string kCpiRelease =
    "eyJlY29FdmVudCI6eyJldmVudCI6IkNQSSIsImNvdW50cnlDb2RlIjoiVVMiLCJ0aWNrZXIiOiJDUEkgWU9ZIEluZGV4IiwiZW5kRGF0ZVRpbWUiOiIyMDI1LTEyLTEwVDEzOjMwOjAwWiIsIm9ic2VydmF0aW9uUGVyaW9kIjoiTm92Iiwic3VydmV5IjoiMi45JSIsImFjdHVhbCI6IjMuMCUiLCJwcmlvciI6IjMuMSUiLCJyZXZpc2VkIjoiMy4wJSJ9fQ==";

const std::vector<AppTour>& appTours() {
    static const std::vector<AppTour> tours{
        // The File app: the "Device" segment brings the device's three groups in place of the
        // store's folders.
        {"file-device-phone", "phone", "DEMO",
         {"tap File", "wait-for My Files 20", "tap Device", "wait-for News and Research 10", "wait-for Message Attachments", "png"},
         {"screen: kxat.screen.File"}, {}},
        {"file-device-pad", "pad", "DEMO",
         {"tap File", "wait-for My Files 20", "tap Device", "wait-for News and Research 10", "wait-for Message Attachments", "png"},
         {"screen: kxat.screen.File"}, {}},
        // The service desk's approval command of the help-desk firm's user.
        {"sdsk-approval-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type SDSK APPR 45", "return", "wait-for #kxat.screen.APPR45 20", "wait 2", "png"},
         {"screen: kxat.screen.APPR45"}, {}},
        {"sdsk-approval-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type SDSK APPR 45", "return", "wait-for #kxat.screen.APPR45 20", "wait 2", "png"},
         {"screen: kxat.screen.APPR45"}, {}},
        // A contact card's "SEE MORE" pushes the whole list of peers.
        {"card-peers-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type KXDP 1100", "return", "wait-for CONTACT DETAILS 20", "wait 2", "swipe up", "wait 1",
          "swipe up", "wait 1", "png", "tap SEE MORE", "wait-for #kxat.screen.Peers 10", "png"},
         {"screen: kxat.screen.Peers"}, {}},
        {"card-peers-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type KXDP 1100", "return", "wait-for CONTACT DETAILS 20", "wait 2", "swipe up", "wait 1", "png",
          "tap SEE MORE", "wait-for #kxat.screen.Peers 10", "png", "screen"},
         {"id = \"kxat.screen.Peers\""}, {}},
        // An executive of the quote's management opens a card that names the person.
        {"management-card-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", kScrollPageUp, kScrollPageUp,
          kScrollPageUp, "wait 2", "tap Tap anywhere to dismiss", kScrollPageUp, kScrollPageUp, "wait-for Ada Brightwater 10",
          "tap Ada Brightwater", "wait-for CHIEF EXECUTIVE OFFICER 20", "png"},
         {"screen: kxat.screen.AdaBrightwater"}, {}},
        {"management-card-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", "wait 2", kPadScroll, "wait 1",
          "wait-for MANAGEMENT 10", "tap MANAGEMENT", "wait-for #kxat.screen.Management 20", "wait-for CHIEF EXECUTIVE OFFICER 20", "tap Marcus Ellery",
          "wait-for CHIEF FINANCIAL OFFICER 20", "png"},
         {"screen: kxat.screen.Management"}, {}},
        // Back from the management screen of "see more", an executive of the quote still opens the card.
        {"management-see-more-card-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", kScrollPageUp, kScrollPageUp,
          kScrollPageUp, "wait 2", "tap Tap anywhere to dismiss", kScrollPageUp, kScrollPageUp, "wait-for Ada Brightwater 10",
          "tap MANAGEMENT", "wait-for #kxat.screen.Management 20", "wait-for Chief Financial Officer 20", "back",
          "wait-for Ada Brightwater 10", "tap Ada Brightwater", "wait-for CHIEF EXECUTIVE OFFICER 20", "png"},
         {"screen: kxat.screen.AdaBrightwater"}, {}},
        {"management-see-more-card-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", "wait 2", kPadScroll, "wait 1",
          "wait-for MANAGEMENT 10", "tap MANAGEMENT", "wait-for #kxat.screen.Management 20", "wait-for Chief Financial Officer 20",
          "tap ABC US Equity", "wait-for #kxat.screen.Quote 20", "wait-for Marcus Ellery 10", "tap Marcus Ellery",
          "wait-for CHIEF FINANCIAL OFFICER 20", "png"},
         {"screen: kxat.screen.MarcusEllery"}, {}},
        // A range picked in the full chart stays once the quote is back: the quote opened again
        // from the recent securities charts that range.
        {"quote-chart-range-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", "wait 2", "tap 160,250",
          "wait-for 5d 10", "tap 5d", "wait 3", "tap 160,300", "wait 1", "tap Done", "wait 4", "png", "back",
          "wait-for RECENT SECURITIES 10", "tap ABC US Equity", "wait-for Composite 20", "wait 2", "tap 160,250", "wait-for 5d 10",
          "screen"},
         {"text = \"5d\"; selected = YES"}, {}},
        // The pad quote held landscape: the analyst recommendations panel fits the column.
        {"quote-recommendations-pad", "pad", "DEMO",
         {"rotate landscape", "wait 1", "tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", "wait 2",
          kPadScroll, "wait 1", kPadScroll, "wait 1", kPadScroll, "wait-for ANALYST RECOMMENDATIONS 20", "wait 3", "png", "screen"},
         {"text = \"ANALYST RECOMMENDATIONS\""}, {"<F2WidgetHeader: frame = (0 0; 1024 30)>"}},
        // Ormelin: an industry's module list, and a module from it.
        {"ormelin-module-pad", "pad", "DEMO",
         {"rotate landscape", "wait 1", "tap #Search text", "wait 1", "type QJ AUTOG", "return", "wait-for Autos, Global 20",
          "wait-for Returns 20", "tap Returns", "wait-for Filter 20", "wait 2", "png"},
         {"screen: kxat.screen.Autos,Global"}, {}},
        // "RING" with a number that is not in the international form opens the People settings.
        {"ring-settings-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type RING 2125550199", "return", "wait-for #kxat.screen.PeopleSettings 20", "wait 1", "png"},
         {"screen: kxat.screen.PeopleSettings"}, {}},
        // Held landscape, the pad's list stays pinned beside World CDS: its movers item shows in the
        // toolbar under the list and turns the movers on.
        {"markets-world-cds-pad",
         "pad", "DEMO",
         {"rotate landscape", "wait 1", "tap Markets", "wait-for All Markets 20", "wait-for World CDS 20", "tap World CDS",
          "wait-for Americas 20", "wait-for Show Movers 10", "wait 2", "png", "tap Show Movers", "wait-for Hide Movers 10", "wait 2", "png"},
         {}, {}},
        // An analyst's coverage from the quote's recommendations keeps the analyst's name as title.
        {"analysts-coverage-phone",
         "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for #kxat.screen.Quote 20", "wait-for Composite 20",
          "drag 160,400 160,280 3", "drag 160,400 160,280 3", "drag 160,400 160,280 3", "wait 2", "tap Tap anywhere to dismiss",
          "drag 160,400 160,280 3", "drag 160,400 160,280 3", "drag 160,400 160,280 3", "drag 160,400 160,280 3",
          "drag 160,400 160,280 3", "wait-for Tgt Px 20", "tap Tgt Px", "wait-for #kxat.screen.AnalystRecommendations 10",
          "wait 3", "png", "tap 200,174", "wait-for #kxat.screen.AnalystCoverage 10",
          "wait-for 12 Months 10", "wait 2", "png"},
         {"screen: kxat.screen.AnalystCoverage"}, {}},
        // A restaurant by its command opens at its top, its name and the votes in view.
        {"zivu-restaurant-phone",
         "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ZIVU REST# 1001", "return", "wait-for Blue Table 20", "wait-for DON'T GO 10", "wait 3", "png",
          "swipe up", "wait 1", "png"},
         {"screen: F2ZivuRestaurantViewController"}, {}},
        // The pad's file app: the folders in the list column beside the app's empty detail place; a
        // folder opens in the list column, one of its files in the detail place.
        {"files-folders-pad",
         "pad", "DEMO",
         {"tap File", "wait-for My Files 20", "wait 2", "png", "tap My Files", "wait-for Quarterly Review 1.pdf 20", "wait 2", "png",
          "tap Quarterly Review 1.pdf", "wait 6", "png"},
         {}, {}},
        // The phone's portfolios: the list, then one portfolio's grid.
        {"portfolios-growth-phone",
         "phone", "DEMO",
         {"tap Portfolios", "wait-for Growth 20", "wait 1", "png", "tap Growth", "wait-for View 20", "wait-for Benchmark 20", "wait 3", "png"},
         {}, {}},
        // The pad's portfolios open on the first portfolio's grid (the list is held behind "All
        // Portfolios"); its heat map is one tap away.
        {"portfolios-heatmap-pad",
         "pad", "DEMO",
         {"tap Portfolios", "wait-for Benchmarks 20", "wait-for ABC CORP 20", "wait 2", "png", "tap Heatmap", "wait 3", "png"},
         {}, {}},
        // The pad's events of a monitor's list, newest first in years, then one event's details.
        {"events-monitor-pad",
         "pad", "DEMO",
         {"rotate landscape", "wait 1", "tap Monitors", "wait-for Global 2000 20", "tap Global 2000", "wait-for Events 20", "wait 3", "png",
          "tap Events", "wait 4", "png"},
         {}, {}},
        // Flights from New York to London; a non-stop flight's legs, each time in its own airport's zone.
        {"flights-results-phone",
         "phone", "DEMO",
         {"tap #Search text", "wait 1", "type DUZ FROM NEW YORK TO LONDON WITH ZA", "return", "wait-for #kxat.screen.Results 20",
          "wait-for Example Air 20", "png", "tap 0 stops", "wait-for Call Example Air 20", "png"},
         {"screen: kxat.screen.FlightDetail"}, {}},
        // The firm's own user: ZI21 turned to the week, its total line inside the screen's margins.
        {"zi21-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type ZI21", "return", "wait-for #kxat.screen.ZI21 20", "tap Week", "wait 3", "png", "screen"},
         {"screen: kxat.screen.ZI21", "text = \"Total: "}, {}},
        // Link Support, then an address typed in the launcher opens compose to it as typed.
        {"links-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type /LINKS", "return", "wait-for #kxat.screen.LinkSupport 20", "png", "tap Menu",
          "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type Someone@Example.com", "return",
          "wait-for #kxat.screen.Compose 20", "png", "screen"},
         {"screen: kxat.screen.LinkSupport", "text = \"Someone@Example.com\""}, {}},
        // The firm's own user: ZI21 turned to the week, its total line inside the screen's margins.
        {"zi21-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type ZI21", "return", "wait-for #kxat.screen.ZI21 20", "tap Week", "wait 3", "png", "screen"},
         {"screen: kxat.screen.ZI21", "text = \"Total: "}, {}},
        // Link Support, then an address typed in the launcher opens compose to it as typed.
        {"links-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type /LINKS", "return", "wait-for #kxat.screen.LinkSupport 20", "png", "tap Menu",
          "wait-for #kxat.screen.LauncherMenu", "tap #Search text", "wait 1", "type Someone@Example.com", "return",
          "wait-for #kxat.screen.Compose 20", "png", "screen"},
         {"screen: kxat.screen.LinkSupport", "text = \"Someone@Example.com\""}, {}},
        // Link Support's braced functions run: "{PCPN}" (its place on each idiom's page) opens the
        // privacy notice.
        {"links-pcpn-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type /LINKS", "return", "wait-for #kxat.screen.LinkSupport 20", "png", "tap 150,494",
          "wait-for #kxat.screen.PrivacyNotice 20", "wait 1", "png"},
         {"screen: kxat.screen.PrivacyNotice"}, {}},
        // An address in the text is a "MSGE <address>" link: the mail command opens compose to it.
        {"links-mail-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type /LINKS", "return", "wait-for #kxat.screen.LinkSupport 20", "tap 150,388",
          "wait-for #kxat.screen.Compose 20", "png", "screen"},
         {"screen: kxat.screen.Compose", "text = \"helpdesk@kestrolan.example.com\""}, {}},
        {"links-pcpn-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type /LINKS", "return", "wait-for #kxat.screen.LinkSupport 20", "png", "tap 160,352",
          "wait-for #kxat.screen.PrivacyNotice 20", "wait 1", "png"},
         {"screen: kxat.screen.PrivacyNotice"}, {}},
        // The restaurant guide near where the device is: the nearby list, then its map.
        {"zivu-nearby-phone", "phone", "DEMO",
         {"location 40.7580,-73.9855", "wait 1", "tap #Search text", "wait 1", "type ZIVU", "return", "wait-for NEARBY 20", "tap NEARBY",
          "wait-for Locate 20", "wait 2", "png", "screen"},
         {}, {}},
        // A RING call to a number in the international form: the call screen, then the call placed.
        {"ring-call-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type RING 0044 20 7946 0000", "return", "wait-for Place Call 20", "tap Place Call",
          "wait-for Connected 20", "wait 2", "png", "screen"},
         {}, {}},
        // The firm's own user: a DUVO ticket, then its note page.
        {"duvo-note-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type DUVO 1234567", "return", "wait-for Refresh 20", "tap Add Note", "wait-for Cancel 20",
          "wait 2", "png", "screen"},
         {}, {}},
        // A web app's native screens, then one of its pickers.
        {"web-native-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type WEB packagename:61707074 filename:6e61746976652e68746d6c", "return",
          "wait-for #kxat.screen.NativeScreens 20", "tap Pick a frequency", "wait-for Done 20", "wait 2", "png", "screen"},
         {}, {}},
        // The firm's own user: a DUVO ticket, then its note page.
        {"duvo-note-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type DUVO 1234567", "return", "wait-for Refresh 20", "tap Add Note", "wait-for Cancel 20",
          "wait 2", "png", "screen"},
         {}, {}},
        // A web app's native screens, then one of its pickers.
        {"web-native-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type WEB packagename:61707074 filename:6e61746976652e68746d6c", "return",
          "wait-for #kxat.screen.NativeScreens 20", "tap Pick a frequency", "wait-for Done 20", "wait 2", "png", "screen"},
         {}, {}},
        // Markets: a list of the launcher's Markets app, then one market.
        {"markets-indices-phone", "phone", "DEMO",
         {"tap Markets", "wait-for World Equity Indices 20", "tap World Equity Indices", "wait-for #kxat.screen.WEI 20", "wait 2", "png",
          "screen"},
         {}, {}},
        {"markets-currencies-pad", "pad", "DEMO",
         {"rotate landscape", "tap Markets", "wait-for World Currency Rates 20", "tap World Currency Rates", "wait-for MAJORS 20",
          "wait 2", "png", "screen"},
         {}, {}},
        // The demo web app from the launcher: its menu page, then the services page it pushes.
        {"web-demo-services-phone", "phone", "DEMO",
         {"tap Web Demo", "wait-for #kxat.screen.WebDemo 20", "wait 2", "png", "tap Services", "wait-for #kxat.screen.WebDemoServices 20",
          "wait 2", "png"},
         {"screen: kxat.screen.WebDemoServices"}, {}},
        {"web-demo-services-pad", "pad", "DEMO",
         {"tap Web Demo", "wait-for #kxat.screen.WebDemo 20", "wait 2", "png", "tap Services", "wait-for #kxat.screen.WebDemoServices 20",
          "wait 2", "png", "screen"},
         {"text = \"Web Demo Services\""}, {}},
        // The firm's own user: the staff web app opens locked; the password unlocks its page.
        {"staff-demo-unlock-phone", "phone", "STAFF",
         {"tap Staff Demo", "wait-for FUNCTION LOCKED 20", "wait 1", "png", "tap (Tap to Unlock)", "wait-for Unlock Function 10",
          "tap Password", "type staff", "tap OK", "wait-for #kxat.screen.StaffDemo 20", "wait 3", "png", "screen"},
         {"screen: kxat.screen.LoginUnlockMarketData"}, {"text = \"FUNCTION LOCKED\""}},
        {"staff-demo-unlock-pad", "pad", "STAFF",
         {"tap Staff Demo", "wait-for FUNCTION LOCKED 20", "wait 1", "png", "tap (Tap to Unlock)", "wait-for Unlock Function 10",
          "tap Password", "type staff", "tap OK", "wait-for #kxat.screen.StaffDemo 20", "wait 3", "png", "screen"},
         {"screen: kxat.screen.LoginUnlockMarketData"}, {}},
        // WCDS, the monitor-service component typed as a command: the Americas' corporates, then its
        // sovereigns' segment.
        {"wcds-sovereigns-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type WCDS", "return", "wait-for #MonSvGridToggle 20", "wait 3", "png",
          "tap Sovereigns", "wait 3", "png"},
         {"screen: kxat.screen.Americas"}, {}},
        {"wcds-sovereigns-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type WCDS", "return", "wait-for #MonSvGridToggle 20", "wait 3", "png",
          "tap Sovereigns", "wait 3", "png"},
         {"screen: kxat.screen.AllMarkets", "text = \"Americas\""}, {}},
        // The index market map by its command: the phone drills into a sector (a back button to the
        // index), the pad turns from the sector tree to the heat map.
        {"imap-sector-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ABC Index IMAP", "return", "wait-for ENERGY 20", "wait 2", "png", "tap ENERGY",
          "wait-for Back 10", "wait 2", "png"},
         {"screen: kxat.screen.ABCIndex"}, {}},
        {"imap-heatmap-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type ABC Index IMAP", "return", "wait-for ENERGY 20", "wait 2", "png", "tap Heatmap", "wait 3",
          "png"},
         {"screen: kxat.screen.ABCIndex"}, {}},
        // The pad's research list from the launcher, then one report opened in the story viewer.
        {"research-report-pad", "pad", "DEMO",
         {"tap Research", "wait-for Harbour Research 20", "wait 2", "png", "tap ABC Motors: capital markets day takeaways",
          "wait-for #kxat.screen.NewsStory 20", "wait 3", "png", "screen"},
         {"screen: kxat.screen.Research", "line \"ABC Motors: capital markets day takeaways\"", "line \"By A. Demo, Harbour Research\""},
         {}},
        // The phone has no research app; a report's story by its command is the same page.
        {"research-story-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type NSN RSCHDEMO0002", "return", "wait-for #kxat.screen.NewsStory 20", "wait 3", "png",
          "screen"},
         {"line \"ABC Motors: capital markets \"; line \"day takeaways\"", "line \"By A. Demo, Harbour Research\""}, {}},
        // Info from the launcher, then its legal text.
        {"info-legal-phone", "phone", "DEMO",
         {kPhoneLauncherNextPage, "wait 1", "tap Info", "wait-for What's New 10", "wait 1", "png", "tap Legal Information",
          "wait-for #kxat.screen.Legal 10", "wait 2", "png"},
         {"screen: kxat.screen.Info"}, {}},
        {"info-legal-pad", "pad", "DEMO",
         {"tap Info", "wait-for What's New 10", "wait 1", "png", "tap Legal Information", "wait-for #kxat.screen.Legal 10", "wait 2", "png"},
         {"screen: kxat.screen.Info"}, {}},
        // TV from the launcher plays the stream of the media server (no error shown); held landscape it
        // fills the screen without its bars.
        {"tv-landscape-phone", "phone", "DEMO",
         {"tap TV", "wait-for #kxat.screen.KestrolanTV 20", "wait 3", "png", "rotate landscape", "wait 2", "png", "screen"},
         {"hidden = YES; userInteractionEnabled = NO; id = \"TV Error\"", "hidden = YES; text = \"Kestrolan TV\""}, {}, true},
        {"tv-landscape-pad", "pad", "DEMO",
         {"tap TV", "wait-for #kxat.screen.KestrolanTV 20", "wait 3", "png", "rotate landscape", "wait 2", "png", "screen"},
         {"hidden = YES; userInteractionEnabled = NO; id = \"TV Error\"", "frame = (0 0; 1024 724); id = \"kxat.screen.KestrolanTV\""}, {},
         true},
        // The phone's Radio hands over to the radio app outside: the tap opens no screen of ours.
        {"radio-phone", "phone", "DEMO", {"wait 1", "png", "tap Radio", "wait 2", "screen"}, {"label = \"Radio\""}, {}},
        // The firm's own user: TRIP signs in to the travel site (its page greets the user), Done
        // closes it.
        {"trip-done-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type TRIP", "return", "wait-for #kxat.screen.TRIP<GO> 20", "wait 3", "png", "tap Done",
          "wait-for #kxat.screen.LauncherMenu 10", "wait 1", "png"},
         {}, {}},
        {"trip-done-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type TRIP", "return", "wait-for #kxat.screen.TRIP<GO> 20", "wait 3", "png", "tap Done",
          "wait-for #kxat.screen.Home 10", "wait 1", "png"},
         {}, {}},
        // The privacy notice by its command, over the screen it was asked from; Done goes back there.
        {"privacy-notice-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type PCPN", "return", "wait-for #kxat.screen.PrivacyNotice 20", "wait 2", "png", "tap Done",
          "wait-for #kxat.screen.LauncherMenu 10", "wait 1", "png"},
         {}, {}},
        {"privacy-notice-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type PCPN", "return", "wait-for #kxat.screen.PrivacyNotice 20", "wait 2", "png", "tap Done",
          "wait-for #kxat.screen.Home 10", "wait 1", "png"},
         {}, {}},
        // The firm's own user: a service-desk ticket by its command, then its approval.
        {"sdsk-ticket-phone", "phone", "STAFF",
         {"tap #Search text", "wait 1", "type SDSK 12345", "return", "wait-for #kxat.screen.SDSK12345 20", "wait-for Add Note 20", "wait 2",
          "png", "tap APPR", "wait-for Approve All 20", "wait 2", "png"},
         {"screen: kxat.screen.APPR"}, {}},
        {"sdsk-ticket-pad", "pad", "STAFF",
         {"tap #Search text", "wait 1", "type SDSK 12345", "return", "wait-for #kxat.screen.SDSK12345 20", "wait-for Add Note 20", "wait 2",
          "png", "tap APPR", "wait-for Approve All 20", "wait 2", "png"},
         {"screen: kxat.screen.APPR"}, {}},
        // Company filings on the quote: a filing with a redline offers both; the redline opens.
        {"filings-redline-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", kScrollPageUp, kScrollPageUp,
          kScrollPageUp, "wait 2", "tap Tap anywhere to dismiss", kScrollPageUp, kScrollPageUp, "wait-for 8-K 10", "wait 1", "png",
          "tap 8-K", "wait-for View Redline 10", "tap View Redline", "wait-for Share 20", "wait 3", "png", "screen"},
         {"screen: kxat.screen.8-K(Redline)", "text = \"CR_ABC0002.pdf\""}, {"Download failed", "cannot be viewed"}},
        // The pad quote's analyst recommendations panel maximised to the full consensus chart.
        {"anr-chart-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", "wait 2", "drag 700,600 700,400 2",
          "wait 1", "drag 400,440 400,140 3", "wait-for #ANRMaximizeButton 20", "wait 3", "png", "tap #ANRMaximizeButton",
          "wait-for #kxat.screen.ANRConsensusChart 10", "wait 3", "png"},
         {"screen: kxat.screen.ANRConsensusChart"}, {}},
        // The pad's column is dragged from its panels' headers, then from the events' cards (a row
        // that scrolls sideways) down to its end and the filings; the redline opens in the preview.
        {"filings-redline-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for Composite 20", "wait 2", "drag 700,600 700,400 2",
          "wait 1", "drag 400,440 400,140 3", "wait 1", "drag 400,380 400,80 3", "wait-for COMPANY FILINGS 10", "wait 2", "png",
          "screen", "tap 8-K", "wait-for View Redline 10", "wait 1", "png", "tap View Redline", "wait 5", "png", "screen"},
         {"contentOffset = {0, 839.5}; contentSize = {768, 1605.5}", "screen: kxat.screen.8-K(Redline)", "text = \"CR_ABC0002.pdf\""},
         {"Download failed", "cannot be viewed"}},
        // --- The economic release without history (CPI) and the File app's upload sheet. ---
        // "/ECO" of a CPI release: its empty chart's axis labels whole, the news box below its
        // header; then its calendar button (the release has passed: the question comes first).
        {"eco-cpi-phone", "phone", "DEMO",
         {"tap #Search text", "wait 1", "type /ECO " + kCpiRelease, "return", "wait-for HISTORICAL CHART 20", "wait 4", "png",
          "swipe up", "wait 2", "png", "tap Add to Calendar", "wait-for This event has passed. 10", "png", "screen"},
         {"text = \"CPI YOY Index\"", "text = \"This event has passed.\""}, {}},
        {"eco-cpi-pad", "pad", "DEMO",
         {"tap #Search text", "wait 1", "type /ECO " + kCpiRelease, "return", "wait-for HISTORICAL CHART 20", "wait 4", "png",
          "tap Add to Calendar", "wait-for This event has passed. 10", "png", "screen"},
         {"text = \"CPI YOY Index\"", "text = \"This event has passed.\""}, {}},
        // The File app's Upload: the sheet's title inside the popover's border on the pad, then
        // its photos.
        {"file-upload-sheet-phone", "phone", "DEMO",
         {"tap File", "wait-for My Files 20", "wait 2", "tap Upload", "wait-for Upload to File Manager 10", "wait 1", "png", "screen",
          "tap Photos", "wait-for Cancel 10", "wait 1", "png", "screen"},
         {"text = \"Upload to File Manager\""}, {}},
        {"file-upload-sheet-pad", "pad", "DEMO",
         {"tap File", "wait-for My Files 20", "wait 2", "tap Upload", "wait-for Upload to File Manager 10", "wait 1", "png", "screen",
          "tap Photos", "wait 2", "png", "screen"},
         {"text = \"Upload to File Manager\""}, {}},
    };
    return tours;
}

class KxaAppTourTest : public ::testing::TestWithParam<AppTour> {};

TEST_P(KxaAppTourTest, ReachesTheAppAndUsesIt) {
    const auto& tour = GetParam();
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path(), false, tour.media);
    const bool pad = std::string(tour.idiom) == "pad";
    std::vector<std::string> input = pad ? kPadFirstRun : std::vector<std::string>{};
    input.emplace_back("wait-for #kxat.screen.LauncherMenu");
    if (!pad) input.emplace_back("wait 2");
    input.insert(input.end(), tour.steps.begin(), tour.steps.end());
    input.emplace_back("quit");
    const auto inputFile = folder.path() / "tour.in";
    {
        std::ofstream file(inputFile);
        for (const auto& line : input) file << line << "\n";
    }
    const std::string user = tour.user;
    const auto output = folder.path() / "tour.out";
    double seconds = 0;
    std::vector<std::string> arguments{"--home", (folder.path() / "home").string(), "--gateway", "localhost:" + std::to_string(gateway.port),
                                       "--user", user, "--ca-file", gateway.caFile.string(), "--idiom", tour.idiom};
    if (tour.media) arguments.insert(arguments.end(), {"--news-config", gateway.newsConfig.string()});
    const int status = runKxa(arguments, {user == "STAFF" ? "KXA_PASSWORD=staff" : "KXA_PASSWORD=demo"}, output, 150, seconds, inputFile);
    const std::string said = testing_support::readTextFile(output);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(linesStartingWith(said, {"error: "}), std::vector<std::string>{}) << said;
    for (const auto& text : tour.shows) EXPECT_NE(said.find(text), std::string::npos) << text << "\n" << said;
    for (const auto& text : tour.lacks) EXPECT_EQ(said.find(text), std::string::npos) << text << "\n" << said;
    const auto pictures = linesStartingWith(said, {"png: "});
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(std::count(tour.steps.begin(), tour.steps.end(), "png"))) << said;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::error_code error;
        std::filesystem::copy_file(pictures[i].substr(5),
                                   testing_support::testOutputFolder() /
                                       ("kxa-tour-" + std::string(tour.name) + "-" + std::to_string(i + 1) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << pictures[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Apps, KxaAppTourTest, ::testing::ValuesIn(appTours()), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
