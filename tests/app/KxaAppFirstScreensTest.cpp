// Apps reached as a person reaches them: kxa signed in at the test gateway program, each app opened
// from the launcher or by its command on the phone or the pad, brought to its first screen and
// used for one step; the pictures of both go to the test output.

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "testing/support/TempDir.h"
#include "testing/support/TestOutput.h"
#include "tests/app/GatewayProcess.h"

namespace app_first_screens {

// The pad's first run: the welcome, the "What's New" page and the home's hint.
const std::vector<std::string> kPadFirstRunSteps{"wait-for #kxat.screen.Home", "wait-for Continue", "tap Continue",
                                                 "wait-for Done",              "tap Done",          "wait-for #F2EducationPopoverView",
                                                 "tap 5,1019"};

struct AppTour {
    const char* name;   // the case's name and the pictures' prefix
    const char* idiom;  // "phone" or "pad"
    std::vector<std::string> steps;  // after the launcher showed; each "png" is one picture
    std::vector<std::string> said;   // texts the run must print (screen ids, "screen" trees)
    std::vector<std::string> unsaid = {};  // texts it must not print
};

std::ostream& operator<<(std::ostream& out, const AppTour& tour) { return out << tour.name; }

// kxa as DEMO at `gateway` on `idiom` with `steps` on its standard input; what it printed, and its
// exit status in `status` (-1 when it outlived its bound).
std::string driveKxa(const GatewayProcess& gateway, const std::filesystem::path& folder, const AppTour& tour, int& status) {
    const auto input = folder / "input.txt";
    {
        std::ofstream file(input);
        if (std::string(tour.idiom) == "pad")
            for (const auto& line : kPadFirstRunSteps) file << line << "\n";
        file << "wait-for #kxat.screen.LauncherMenu\n";
        for (const auto& line : tour.steps) file << line << "\n";
        file << "quit\n";
    }
    std::vector<std::string> argv{KXA_PROGRAM, "--home", (folder / "home").string(), "--gateway",
                                  "localhost:" + std::to_string(gateway.port), "--user", "DEMO", "--ca-file", gateway.caFile.string()};
    if (std::string(tour.idiom) == "pad") argv.insert(argv.end(), {"--idiom", "pad"});
    const auto output = folder / "kxa.out";
    const pid_t pid = spawnProgram(std::move(argv), {"KXA_PASSWORD=demo"}, input, output);
    status = -2;
    if (pid < 0) return {};
    int waited = 0;
    const bool ended = platform::RunLoop::main().runUntil([&] { return ::waitpid(pid, &waited, WNOHANG) == pid; }, 150);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &waited, 0);
        status = -1;
    } else {
        status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
    }
    return testing_support::readTextFile(output);
}

std::vector<std::string> picturesIn(const std::string& said) {
    std::vector<std::string> pictures;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("png: ", 0) == 0) pictures.push_back(line.substr(5));
    return pictures;
}

std::vector<std::string> errorsIn(const std::string& said) {
    std::vector<std::string> errors;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    return errors;
}

class KxaAppFirstScreensTest : public ::testing::TestWithParam<AppTour> {};

TEST_P(KxaAppFirstScreensTest, ReachesItsFirstScreenAndTakesOneStep) {
    const AppTour& tour = GetParam();
    testing_support::TempDir folder;
    GatewayProcess gateway(folder.path());
    int status = 0;
    const std::string said = driveKxa(gateway, folder.path(), tour, status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(errorsIn(said), std::vector<std::string>{}) << said;
    for (const auto& text : tour.said) EXPECT_NE(said.find(text), std::string::npos) << text << "\n" << said;
    for (const auto& text : tour.unsaid) EXPECT_EQ(said.find(text), std::string::npos) << text << "\n" << said;
    const auto pictures = picturesIn(said);
    const auto wanted = std::count(tour.steps.begin(), tour.steps.end(), std::string("png"));
    ASSERT_EQ(static_cast<long>(pictures.size()), wanted) << said;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::error_code error;
        const std::string name = std::string("kxa-") + tour.name + "-" + std::to_string(i + 1) + ".png";
        std::filesystem::copy_file(pictures[i], testing_support::testOutputFolder() / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << pictures[i];
    }
}

const AppTour kTours[] = {
    {"flights-results-phone",
     "phone",
     {"tap #Search text", "wait 1", "type DUZ FROM NEW YORK TO LONDON WITH ZA", "return", "wait-for #kxat.screen.Results 20",
      "wait-for Example Air 20", "png", "tap 0 stops", "wait-for Call Example Air 20", "png"},
     {"screen: kxat.screen.FlightDetail"}},
};

INSTANTIATE_TEST_SUITE_P(Apps, KxaAppFirstScreensTest, ::testing::ValuesIn(kTours),
                         [](const ::testing::TestParamInfo<AppTour>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace app_first_screens
