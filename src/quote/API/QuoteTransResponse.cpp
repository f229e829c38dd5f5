/*
 * Turns the key and value pairs of the reply into display texts on the QuoteResponse. The getKey
 * and getValue overrides take one pair off the tokenizer, and processPairImp then picks the slot:
 * a plain copy through a table of member pointers, or a conversion for the few keys that need one.
 * Converted numbers are read by QuoteText and written by quoteNumber, for market capitalisations
 * inside a format from the strings table that is checked first.
 */
#include "src/quote/API/QuoteTransResponse.h"

#include <cstdio>
#include <map>

#include "platform/text/Locale.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/quote/API/QuoteResponse.h"
#include "src/quote/API/QuoteText.h"

namespace {

using Slot = std::string QuoteResponse::*;

// Holds the fields that are copied as they came. It is looked up before the converting branches,
// so a key added here no longer reaches its branch in processPairImp.
const std::map<std::string, Slot, std::less<>>& quotePlainSlots() {
    // Never destroyed: a reply still being read on a transport thread while the program exits
    // must not find the table gone.
    static const auto* const slots = new std::map<std::string, Slot, std::less<>>{
        {"DS192", &QuoteResponse::DS192}, {"PR005", &QuoteResponse::PR005}, {"PR051", &QuoteResponse::PR051},
        {"PR006", &QuoteResponse::PR006}, {"PR007", &QuoteResponse::PR007}, {"PR008", &QuoteResponse::PR008},
        {"PR013", &QuoteResponse::PR013}, {"HS001", &QuoteResponse::HS001}, {"HS002", &QuoteResponse::HS002},
        {"PR024", &QuoteResponse::PR024}, {"RR900", &QuoteResponse::RR900}, {"PR947", &QuoteResponse::PR947},
        {"PR948", &QuoteResponse::PR948}, {"PR949", &QuoteResponse::PR949}, {"PR288", &QuoteResponse::PR288},
        {"PR122", &QuoteResponse::PR122}, {"PX025", &QuoteResponse::PX025}, {"PX030", &QuoteResponse::PX030},
        {"PR128", &QuoteResponse::PR128}, {"PR123", &QuoteResponse::PR123}, {"PX026", &QuoteResponse::PX026},
        {"PX029", &QuoteResponse::PX029}, {"PR129", &QuoteResponse::PR129}, {"PX184", &QuoteResponse::PX184},
        {"ID059", &QuoteResponse::ID059},
    };
    return *slots;
}

// One "%.2f" or "%+.2f" conversion of `value`, with the user's decimal separator.
std::string quoteNumber(const char* conversion, double value) {
    char text[64];
    std::snprintf(text, sizeof text, conversion, value);
    std::string number = text;
    const std::size_t point = number.find('.');
    if (point != std::string::npos) number.replace(point, 1, platform::text::Locale::current().decimalSeparator());
    return number;
}

// A strings-table format (quoteSafeFormat's: one "%.2f", "%%" for a percent sign) with the number
// written by quoteNumber. Only the number is localised: a point in the text around it stays.
std::string quoteFormat(const std::string& format, double value) {
    std::string out;
    // A '%' that starts neither form would be dropped without a trace; quoteSafeFormat lets no
    // such format through.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
        } else if (format.compare(i, 2, "%%") == 0) {
            out += '%';
            ++i;
        } else if (format.compare(i, 4, "%.2f") == 0) {
            out += quoteNumber("%.2f", value);
            i += 3;
        }
    }
    return out;
}

// The strings table's format for `key` when it is one a number can safely be written with: one
// "%.2f" and no other conversion. A table entry is data, never trusted as a format.
std::string quoteSafeFormat(const std::string& key) {
    // The translator is told which range the key writes.
    const char* range = key == "%.2fT" ? "market capitalisation in trillions"
                        : key == "%.2fB" ? "market capitalisation in billions"
                                         : "market capitalisation in millions";
    const std::string localized = KXCustomLocalizedStringWithTable(key, {}, range);
    // "%.2f Mio" is accepted. "%d", two "%.2f" or a lone '%' at the end fall back to the key,
    // which is a valid format itself.
    int conversions = 0;
    for (std::size_t i = 0; i < localized.size(); ++i) {
        if (localized[i] != '%') continue;
        // "%%" is stepped over as a pair, or its second '%' would be taken for the start of a
        // conversion.
        if (i + 1 < localized.size() && localized[i + 1] == '%') {
            ++i;
            continue;
        }
        if (localized.compare(i, 4, "%.2f") != 0) return key;
        ++conversions;
        i += 3;
    }
    return conversions == 1 ? localized : key;
}

}  // namespace

QuoteTransResponse::QuoteTransResponse(QuoteResponse& response) : response_(response) {}

QuoteTransResponse::~QuoteTransResponse() = default;

// Both "F|PR005|12.5" and "PR005|12.5" give the key PR005 and leave 12.5 as the next token. The
// first token is taken unchecked, so one must remain when this is called; only the one after "F"
// is tested.
std::string QuoteTransResponse::getKey(ByteArrayTokenizer& reader) {
    std::string key = *reader.nextString();
    if (key == "F") {
        if (!reader.hasMoreTokens()) throw BackendErrorException(-1, "No value for key 'F'");
        key = *reader.nextString();
    }
    return key;
}

std::string QuoteTransResponse::getValue(ByteArrayTokenizer& reader, const std::string&) { return *reader.nextString(); }

std::string QuoteTransResponse::marketCapText(double millions) {
    if (millions == 0) return {};
    const double cap = millions * 1e6;
    // Each unit starts at ten of itself, so smaller amounts stay in the unit below: 12000000
    // million gives "12.00T", 2500000 gives "2500.00B", 9000 gives "9000.00M". Negative amounts
    // fall through to millions.
    if (cap >= 1e13) return quoteFormat(quoteSafeFormat("%.2fT"), cap / 1e12);
    if (cap >= 1e10) return quoteFormat(quoteSafeFormat("%.2fB"), cap / 1e9);
    return quoteFormat(quoteSafeFormat("%.2fM"), cap / 1e6);
}

bool QuoteTransResponse::processPairImp(const std::string& key, const std::string& rawValue) {
    const std::string value = SafeDisplayText::isValidUtf8(rawValue) ? rawValue : std::string();
    // The commas go first because leadingNumber stops at one: "1,234.5" would otherwise read as 1.
    const auto number = [&] { return QuoteText::leadingNumber(QuoteText::removingAll(value, ",")); };
    if (auto slot = quotePlainSlots().find(key); slot != quotePlainSlots().end()) {
        // An empty or non-UTF-8 value overwrites the slot with an empty text, so for a repeated
        // key the last value stands.
        response_.*(slot->second) = value;
    } else if (key == "DS318") {
        response_.DS318 = QuoteText::collapseDoubleSpaces(value);
    } else if (key == "PR052") {
        // Text without a number reads as 0 and is still written, here as "+0.00" and for PR070 as
        // "0.00" with a point as separator. RR902 differs: its slot is left alone.
        response_.PR052 = quoteNumber("%+.2f", number());
    } else if (key == "RT012" || key == "PR070") {
        response_.PR070 = quoteNumber("%.2f", number());
    } else if (key == "RR902") {
        if (std::string cap = marketCapText(number()); !cap.empty()) response_.RR902 = std::move(cap);
    } else if (key == "PR287") {
        if (value == "PRE") response_.tradingPeriodCode = QuoteResponse::PeriodPre;
        else if (value == "POST") response_.tradingPeriodCode = QuoteResponse::PeriodPost;
        else if (value == "CLOS") response_.tradingPeriodCode = QuoteResponse::PeriodClosed;
        else if (value == "TRAD") response_.tradingPeriodCode = QuoteResponse::PeriodTrading;
        else response_.tradingPeriodCode = QuoteResponse::PeriodNone;
    }
    // Reached for unknown keys too, such as the requested HS003 and HS004, which have no slot.
    return true;
}
