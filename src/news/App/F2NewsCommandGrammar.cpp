// The news command grammar (F2::News::ParsingBlackBox) and the page-symbol map (F2NewsCategories),
// declared with the article list ids' slots they fill.

#include <cstddef>

#include "src/foundation/Utility/CommandParserUtils.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"
#include "src/news/news/NewsArticleType.h"
#include "src/news/news/NewsRangeTypes.h"

namespace F2::News {

namespace {

// These texts serve twice: as prefixes matched in the typed words and, colon included, as the keys
// of the resulting criteria. SUBJECT:, DATE: and RANGE: are keys alone and are not among the
// search prefixes, so changing a text here changes what readers of the criteria must look up.
constexpr const char* kKeywords = "KEYWORDS:";
constexpr const char* kSqrlOpen = ":(";
constexpr const char* kSqrl = "SQRL:";
constexpr const char* kTail = "TAIL:";
constexpr const char* kCompany = "COMPANY:";
constexpr const char* kTopic = "TOPIC:";
constexpr const char* kSubject = "SUBJECT:";
constexpr const char* kDate = "DATE:";
constexpr const char* kRange = "RANGE:";

// The search rule's prefixes, in the order they are tried.
const std::vector<std::string>& searchPrefixes() {
    // No entry is the beginning of another, so a word matches at most one. A new entry that
    // extends an existing one would have to stand before it, because the first match wins.
    static const std::vector<std::string> prefixes = {
        kKeywords, kSqrlOpen, kSqrl,  kTail,        kCompany,  "TOPIC:",   "STNI:",    "WIRE:",     "FROM:",
        "TO:",     "MAJOR:",  "RELEVANCE:", "SORT:", "TICKERLIST:", "PERSON:", "REGION:", "RSCHTYPE:", "PAGEMIN:"};
    return prefixes;
}

// The request string of a most-read range word, or none.
const std::string* rangeForTail(const std::string& word) {
    const auto& mapper = NewsRangeTypes::getRangeTailCommandMapper();
    const auto it = mapper.find(word);
    if (it == mapper.end()) return nullptr;
    // The mapped value doubles as the index into the request strings, so both tables must keep the
    // same order.
    return &NewsRangeTypes::getNewsRangeTailRequestStrings()[static_cast<std::size_t>(it->second)];
}

// These types use the prefix grammar; the others are read by position from the end of the command.
bool isSearchType(int type) { return type == NSE || type == RSE || type == RES || type == BRC; }

// Every type but bookmarks and missed takes a trailing date.
bool acceptsTrailingDate(int type) { return type != BKMK && type != MIS; }

std::string joined(std::vector<std::string>::const_iterator begin, std::vector<std::string>::const_iterator end) {
    std::string text;
    for (auto it = begin; it != end; ++it) {
        if (!text.empty()) text += ' ';
        text += *it;
    }
    return text;
}

}  // namespace

// The result is a change in depth and may be negative: "(A" gives 1, "B))" gives -2.
int ParsingBlackBox::braceDiff(const std::string& text) {
    int diff = 0;
    for (char c : text) {
        if (c == '(') ++diff;
        if (c == ')') --diff;
    }
    return diff;
}

void ParsingBlackBox::stripBrace(std::string& text) {
    // Takes off one outer pair, so "((A))" becomes "(A)". The size test keeps front() and back()
    // away from an empty string.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
}

void ParsingBlackBox::addToQueryElement(std::vector<std::string>* values, const std::string& element, std::string text) {
    if (!values) return;
    stripBrace(text);
    if (element == kCompany) {
        const auto ticker = SecurityTicker::parseTicker(text);
        // An unreadable ticker is dropped without an error; the company key that the search parser
        // has already created then stays with no value from this text.
        if (!ticker.isValid()) return;
        values->push_back(ticker.display());
        return;
    }
    values->push_back(std::move(text));
}

// Files words under the element opened by the latest prefix. For NSE, the tokens NSE, OIL,
// COMPANY:XYZ, US start under TAIL: and gather "OIL"; the prefix files that and opens COMPANY:,
// which gathers "XYZ US" until the end, where it is parsed as a ticker.
ParsingBlackBox::Criteria ParsingBlackBox::canParseWithoutPrefixNewsSearch(int newsType, const std::string&,
                                                                          const std::vector<std::string>& tokens) {
    Criteria query;
    std::string element = (newsType == RSE || newsType == RES) ? kKeywords : kTail;
    // Creates the default key with an empty list, so it is present even when the command has no
    // words for it.
    query[element];
    int depth = 0;
    std::string gathered;
    const auto gather = [&gathered](const std::string& word) {
        if (word.empty()) return;
        if (!gathered.empty()) gathered += ' ';
        gathered += word;
    };
    // Starts at 1 because token 0 is the command word.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& word = tokens[i];
        // Inside an open query bracket, prefixes are plain text: ":(TOPIC:A" and "TOPIC:B)" end up
        // as the one value "TOPIC:A TOPIC:B" under SQRL:. Depth can rise above zero just through
        // the ":(" form, so brackets after other prefixes do not suspend the prefix search.
        if (depth >= 1) {
            depth += braceDiff(word);
            gather(word);
            continue;
        }
        const std::string* prefix = nullptr;
        for (const auto& candidate : searchPrefixes()) {
            if (word.compare(0, candidate.size(), candidate) == 0) {
                prefix = &candidate;
                break;
            }
        }
        if (!prefix) {
            gather(word);
            continue;
        }
        std::string rest;
        std::string next;
        if (*prefix == kSqrlOpen) {
            // Drops the colon but keeps the bracket, so that it is counted in the depth; ":(A)"
            // balances at once and the next word is checked for a prefix again.
            rest = word.substr(1);
            next = kSqrl;
            depth += braceDiff(rest);
        } else {
            rest = word.substr(prefix->size());
            // A typed TOPIC: is stored as SUBJECT:, the key that the topic lists use as well.
            next = *prefix == kTopic ? kSubject : *prefix;
        }
        query[next];  // present even when it stays empty
        // Must run before `element` changes, or the words gathered so far would land under the new
        // prefix. A repeated prefix adds a further value: TOPIC:A TOPIC:B leaves A and B under
        // SUBJECT:.
        if (!gathered.empty()) addToQueryElement(&query[element], element, gathered);
        gathered.clear();
        element = next;
        // An empty rest is ignored, so a prefix standing alone takes the words after it.
        gather(rest);
    }
    // Nothing follows to file the last element, so it is done here, also when a bracket was never
    // closed.
    if (!gathered.empty()) addToQueryElement(&query[element], element, gathered);
    return query;
}

// For the other types, narrows the window [begin, end) from the back: date first, then range, then
// whatever is left. For MNI, a command followed by A, B, a range word and a date gives DATE:,
// RANGE: and "A B" under SUBJECT:; for READ the same words go under TAIL:.
ParsingBlackBox::Criteria ParsingBlackBox::canParseWithoutPrefix(int newsType, const std::string& text,
                                                                 const std::vector<std::string>& tokens) const {
    if (isSearchType(newsType)) return canParseWithoutPrefixNewsSearch(newsType, text, tokens);
    Criteria query;
    // Skips the command word, and leaves begin equal to end for an empty token list.
    auto begin = tokens.empty() ? tokens.end() : tokens.begin() + 1;
    auto end = tokens.end();
    // 1. A trailing date.
    if (acceptsTrailingDate(newsType) && tokens.size() >= 2) {
        if (CommandParserUtils::parseMmDdYy(tokens.back()).kind != CommandDate::DateInvalid) {
            // Parsing serves only as a test here; the date is passed on as typed.
            query[kDate] = {tokens.back()};
            --end;
        }
    }
    // 2. The most-read range.
    if (newsType == READ || newsType == MNI || newsType == MCN) {
        // Looks at the last word still in the window, so a range word is found directly before the
        // date or at the very end.
        const std::string* range = begin != end ? rangeForTail(*(end - 1)) : nullptr;
        if (range) --end;
        // Without a range word the eight-hour one is filed, so these three types always carry
        // RANGE:.
        query[kRange] = {range ? *range : NewsRangeTypes::getNewsRangeTailRequestStrings()[NewsRangeTypes::EIGHT_HOURS]};
    }
    // 3-4. The remaining words: the subject of a topic list, else the tail.
    if (begin != end) query[(newsType == MNI || newsType == NI) ? kSubject : kTail] = {joined(begin, end)};
    // 5. A topic list needs its topic.
    if ((newsType == MNI || newsType == NI || newsType == MCN) && (text == "NI" || text == "MNI"))
        throw CommandException("Invalid News Command. Please supply a tail to the News command");
    return query;
}

}  // namespace F2::News

// Each row runs from the typed mnemonic to the page symbol, and the direction matters because one
// text can occur on both sides: TTOP leads to the symbol TECH, while the mnemonic TECH leads to
// TSHW. Mnemonics have to be unique, as the lookup map holds one symbol for each.
const std::vector<std::pair<std::string, std::string>>& F2NewsCategories::rows() {
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"TOPW", "WW"},   {"FRON", "GEN"},  {"TOPD", "STK"},   {"TOPU", "US"},   {"ELEC", "ELEC"}, {"WWEB", "WEB"},
        {"TOPL", "LAT"},  {"TOPE", "EUR"},  {"TGUL", "GULF"},  {"TNOR", "NORD"}, {"EEUT", "EEU"},  {"IBER", "IBER"},
        {"TOPA", "ASIA"}, {"NTOP", "NAS"},  {"ATOP", "SAS"},   {"AFTO", "AFR"},  {"TOPC", "CA"},   {"TOPF", "FR"},
        {"TOPG", "GE"},   {"ITAT", "IT"},   {"TOPS", "SW"},    {"TOPB", "UK"},   {"NET", "NL"},    {"ESPA", "ESP"},
        {"POR", "PT"},    {"TRKY", "TR"},   {"PLN", "PL"},     {"GRCE", "GR"},   {"TRU", "RUS"},   {"ISR", "IS"},
        {"SOA", "ZA"},    {"TOPZ", "AU"},   {"TIND", "IN"},    {"TOPY", "JN"},   {"TOPN", "CH"},   {"TKOR", "KR"},
        {"TIDN", "ID"},   {"SGPT", "SG"},   {"THAI", "TH"},    {"TBRA", "BZ"},   {"ARG", "AR"},    {"MEX", "MX"},
        {"TSCT", "SCT"},  {"VN", "VN"},     {"MA", "MA"},      {"CMKT", "CM"},   {"CTOP", "CMD"},  {"TOPI", "FX"},
        {"EMTO", "EM"},   {"ETOP", "NRG"},  {"TFUN", "FUND"},  {"METT", "MET"},  {"TOPM", "MUN"},  {"TOPR", "REL"},
        {"OTOP", "OTOP"}, {"PTOP", "PTOP"}, {"TGAS", "TGAS"},  {"TLOA", "LOAN"}, {"YTOP", "AGR"},  {"RTOP", "CON"},
        {"FTOP", "FIN"},  {"HTOP", "HEA"},  {"TINS", "INS"},   {"MED", "MED"},   {"SHPT", "SHIP"}, {"TTOP", "TECH"},
        {"TRNT", "TRN"},  {"DTOP", "DEAL"}, {"TECO", "ECO"},   {"GREE", "ENV"},  {"GTOP", "GOV"},  {"TLAW", "LAW"},
        {"OBIT", "OBIT"}, {"CALI", "CAL"},  {"TEX", "TX"},     {"DAL", "DA"},    {"HOU", "HS"},    {"TBOS", "BOS"},
        {"CHTO", "CHI"},  {"HOKO", "HK"},   {"LON", "LN"},     {"LATO", "LA"},   {"MUMB", "MB"},   {"TNYC", "NYC"},
        {"TPAR", "PA"},   {"SFTO", "SF"},   {"TSPA", "SAP"},   {"SHAN", "SH"},   {"TTOK", "TY"},   {"WDC", "DC"},
        {"USPO", "SPNA"}, {"ISPO", "SPWW"}, {"CHAM", "CHAM"},  {"GOLF", "GOLF"}, {"TENN", "TENN"}, {"HOOP", "HOOP"},
        {"WCUP", "WCUP"}, {"OLY", "OLY"},   {"BASE", "BASE"},  {"NCAA", "NCAA"}, {"PUCK", "PUCK"}, {"NFLP", "NFLP"},
        {"TOPJ", "JK"},   {"JMKT", "JM"},   {"JOMK", "JI"},    {"SCHI", "CS"},   {"TCHI", "CT"},   {"CHWB", "CWEB"},
        {"TDTL", "DE"},   {"PTTP", "BR"},   {"TOPK", "KO"},
        // Branded sections, publications, columns and event pages of the service.
        {"KXBW", "KXBW"}, {"KXMK", "KXMK"}, {"KXPO", "KXPO"},  {"KXVW", "KXVW"}, {"KXBR", "KXBR"}, {"KXGA", "KXGA"},
        {"KXWK", "KXWK"}, {"KXMG", "KXMG"}, {"KXLW", "KXLW"},  {"KXPF", "KXPF"}, {"KXWE", "KXWE"}, {"COLM", "COLM"},
        {"OPED", "OPED"}, {"EDTL", "EDTL"}, {"QTOP", "QJ"},    {"DAVT", "DAVT"}, {"ERNS", "ERNS"}, {"IPOT", "IPO"},
        {"CBNK", "CBNK"}, {"ELEX", "ELEX"}, {"TSUM", "SUMT"},  {"OILT", "OIL"},  {"TECH", "TSHW"}};
    return rows;
}

std::optional<std::string> F2NewsCategories::newsCategoriesMapFromCommandToSymbol(const std::string& mnemonic) const {
    // Built from the rows on the first call and reused afterwards. The match is exact and
    // case-sensitive, so "topw" finds nothing where "TOPW" gives "WW".
    static const std::map<std::string, std::string> map(rows().begin(), rows().end());
    const auto it = map.find(mnemonic);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
