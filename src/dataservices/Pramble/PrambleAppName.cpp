/*
 * Takes a plain number, so values outside the enum can arrive; they fall to the empty text.
 */
#include "src/dataservices/Pramble/PrambleAppName.h"

std::string PrambleAppName::stringFromAppName(unsigned appName) {
    switch (appName) {
        case NewsSearch: return "NSE";
        case ResearchHeadlines: return "RSE";
        case PortfolioBenchmarks: return "MOBILE-PRT";
        case Monitors: return "5336";
        default: return "";
    }
}
