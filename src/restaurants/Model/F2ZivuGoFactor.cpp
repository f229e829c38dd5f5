/*
 * Translates verdict numbers into display texts and into wire texts and back; the two numberings
 * differ, since maybe is 2 here but "0" on the wire.
 */
#include "src/restaurants/Model/F2ZivuGoFactor.h"

std::string F2ZivuReviewGoFactorString(int goFactor) {
    switch (goFactor) {
        case 0: return "Not Yet Rated";
        case 1: return "Go";
        case 2: return "Maybe";
        case 3: return "Don't Go";
        default: return "Not Rated";
    }
}

std::string F2ZivuRequestStringFromGoFactor(int goFactor) {
    switch (goFactor) {
        case 1: return "1";
        case 2: return "0";
        case 3: return "-1";
        // Not rated goes out as "-99", which F2ZivuGoFactorFromRequestString turns back into 0.
        default: return "-99";
    }
}

int F2ZivuGoFactorFromRequestString(const std::optional<std::string>& text) {
    if (!text) return 0;
    if (*text == "1") return 1;
    if (*text == "0") return 2;
    if (*text == "-1") return 3;
    return 0;
}
