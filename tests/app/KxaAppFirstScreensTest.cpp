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
                                                 "tap 5,1019", "tap Menu"};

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
    // Held landscape, the pad's list stays pinned beside World CDS: its movers item shows in the
    // toolbar under the list and turns the movers on.
    {"markets-world-cds-pad",
     "pad",
     {"rotate landscape", "wait 1", "tap Markets", "wait-for All Markets 20", "wait-for World CDS 20", "tap World CDS",
      "wait-for Americas 20", "wait-for Show Movers 10", "wait 2", "png", "tap Show Movers", "wait-for Hide Movers 10", "wait 2", "png"},
     {}},
    // An analyst's coverage from the quote's recommendations keeps the analyst's name as title.
    {"analysts-coverage-phone",
     "phone",
     {"tap #Search text", "wait 1", "type ABC US Equity Q", "return", "wait-for #kxat.screen.Quote 20", "wait-for Composite 20",
      "drag 160,400 160,280 3", "drag 160,400 160,280 3", "drag 160,400 160,280 3", "wait 2", "tap Tap anywhere to dismiss",
      "drag 160,400 160,280 3", "drag 160,400 160,280 3", "drag 160,400 160,280 3", "drag 160,400 160,280 3",
      "drag 160,400 160,280 3", "wait-for Tgt Px 20", "tap Tgt Px", "wait-for #kxat.screen.AnalystRecommendations 10",
      "wait 3", "png", "tap 200,174", "wait-for #kxat.screen.AnalystCoverage 10",
      "wait-for 12 Months 10", "wait 2", "png"},
     {"screen: kxat.screen.AnalystCoverage"}},
    // A restaurant by its command opens at its top, its name and the votes in view.
    {"zivu-restaurant-phone",
     "phone",
     {"tap #Search text", "wait 1", "type ZIVU REST# 1001", "return", "wait-for Blue Table 20", "wait-for DON'T GO 10", "wait 3", "png",
      "swipe up", "wait 1", "png"},
     {"screen: F2ZivuRestaurantViewController"}},
    // The pad's file app: the folders in the list column beside the app's empty detail place; a
    // folder opens in the list column, one of its files in the detail place.
    {"files-folders-pad",
     "pad",
     {"tap File", "wait-for My Files 20", "wait 2", "png", "tap My Files", "wait-for Quarterly Review 1.pdf 20", "wait 2", "png",
      "tap Quarterly Review 1.pdf", "wait 6", "png"},
     {}},
    // The phone's portfolios: the list, then one portfolio's grid.
    {"portfolios-growth-phone",
     "phone",
     {"tap Portfolios", "wait-for Growth 20", "wait 1", "png", "tap Growth", "wait-for View 20", "wait-for Benchmark 20", "wait 3", "png"},
     {}},
    // The pad's events of a monitor's list, newest first in years, then one event's details.
    {"events-monitor-pad",
     "pad",
     {"rotate landscape", "wait 1", "tap Monitors", "wait-for Global 2000 20", "tap Global 2000", "wait-for Events 20", "wait 3", "png",
      "tap Events", "wait 4", "png"},
     {}},
    // Flights from New York to London; a non-stop flight's legs, each time in its own airport's zone.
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
