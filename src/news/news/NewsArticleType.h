#pragma once

#include <string>
#include <vector>

namespace F2::News {

// The news mnemonics, numbered as stored in article list ids and sent in requests.
enum NewsArticleType : int {
    NONE = 0,
    TOP = 1,
    CN = 2,
    NSE = 3,
    RSE = 4,
    RES = 5,
    READ = 6,
    FIRS = 7,
    FTWD = 8,
    BKMK = 9,
    RECENT = 10,
    MIS = 11,
    MNI = 12,
    BRC = 13,
    ICN = 14,
    CNE = 15,
    NI = 16,
    TNI = 17,
    NH = 18,
    ERH = 19,
    TCNI = 20,
    STNI = 21,
    MCN = 22,
    NL = 23,
    NLDA = 24,
    NPH = 25,
    NPHD = 26,
    RELATED = 27,
    LAST = 28,
};

// The mnemonic of each type (29 texts; the empty text at 0 and at 28).
const std::vector<std::string>& NewsArticleTypeMnemonics();
// The text sent to the server for each type: RES sends "RSE", READ sends "MOST_READ".
const std::vector<std::string>& NewsArticleTypeRequestStrings();
// The type of a mnemonic (exact text). A text outside the table gives NONE: an unknown command
// reaching a list id or a request names no list, rather than failing.
NewsArticleType newsArticleTypeForMnemonic(const std::string& mnemonic);
// Whether the text is a mnemonic of the table (the empty text is, as 28).
bool isNewsArticleTypeMnemonic(const std::string& mnemonic);

}  // namespace F2::News
