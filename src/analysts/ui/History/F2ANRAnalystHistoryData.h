#pragma once

#include <string>

// The names the rating history shows above its grid.
struct F2ANRAnalystHistoryData {
    std::string analyst;
    std::string firm;
    std::string company;
};
