/*
 * Two parallel tables, both indexed by the enum's number, give a type its mnemonic and its request
 * text, and a mapper built once from the first table turns a mnemonic back into its type. A new
 * type needs an entry at the same position in both tables, or the types after it would read a
 * neighbour's text.
 */
#include "src/news/news/NewsArticleType.h"

#include "src/foundation/kxcpplib/HelperFunctions.h"

namespace F2::News {

namespace {

const helpers::EnumMapper<const std::string, NewsArticleType>& mapper() {
    static const helpers::EnumMapper<const std::string, NewsArticleType> map(NewsArticleTypeMnemonics().data(), LAST);
    return map;
}

}  // namespace

const std::vector<std::string>& NewsArticleTypeMnemonics() {
    static const std::vector<std::string> mnemonics{
        "",    "TOP", "CN", "NSE", "RSE", "RES", "READ", "FIRS", "FTWD", "BKMK", "RECENT", "MIS", "MNI", "BRC", "ICN",
        "CNE", "NI",  "TNI", "NH", "ERH", "TCNI", "STNI", "MCN", "NL", "NLDA", "NPH", "NPHD", "RELATED", ""};
    return mnemonics;
}

// Not reversible: "RSE" stands at both 4 and 5, so types are looked up through the mnemonics.
const std::vector<std::string>& NewsArticleTypeRequestStrings() {
    static const std::vector<std::string> texts{
        "",    "TOP", "CN", "NSE", "RSE", "RSE", "MOST_READ", "FIRS", "FTWD", "BKMK", "RECENT", "MIS", "MNI", "BRC", "ICN",
        "CNE", "NI",  "TNI", "NH", "ERH", "TCNI", "STNI", "MCN", "NL", "NLDA", "NPH", "NPHD", "RELATED", ""};
    return texts;
}

NewsArticleType newsArticleTypeForMnemonic(const std::string& mnemonic) {
    // The empty text stands at 0 and at 28; the mapper keeps the later one.
    return mapper().get(mnemonic, NONE);
}

bool isNewsArticleTypeMnemonic(const std::string& mnemonic) { return mapper().contains(mnemonic); }

}  // namespace F2::News
