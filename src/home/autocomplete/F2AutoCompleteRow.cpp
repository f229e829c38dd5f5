/*
 * Builds autocomplete rows from a reply, a security or a stored value, and turns them back into a
 * stored value. The factories share one path: fill the fields, let selfHealing unify the heading,
 * then let updateHash fix the identity that isEqual compares. That order matters because the
 * heading is part of the hash. toValue and createFromValue form a pair and must use the same
 * member names and types.
 */
#include "src/home/autocomplete/F2AutoCompleteRow.h"

#include <cstdio>
#include <limits>

#include "platform/foundation/Date.h"
#include "src/foundation/Utility/Security.h"
#include "src/home/autocomplete/AutoCompleteRow.h"

namespace {

// Folds just the ASCII letters a to z, independent of the locale; other bytes must match exactly.
bool equalsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    // Both texts must end together: "SECUR" against "SECURITY" leaves the loop without a mismatch
    // but fails here.
    return i == a.size() && b[i] == '\0';
}

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
std::uint64_t fnv1a(const std::string& text) {
    // The standard FNV-1a offset basis, also the result for an empty text; the multiplier below is
    // the matching prime. Changing either changes the hash of every row.
    std::uint64_t hash = 14695981039346656037ULL;
    // Read as unsigned: where char is signed, a byte such as 0xC3 would widen to a negative number
    // and flip the upper bits of the hash too.
    for (unsigned char c : text) {
        hash ^= c;
        // Unsigned overflow wraps modulo 2^64, which the algorithm relies on.
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A missing member and one that is not a text both read as empty, so a partly damaged row still
// loads.
std::string text(const platform::Value& stored, const char* key) {
    const platform::Value* member = stored.find(key);
    return member && member->isString() ? *member->string() : std::string();
}

}  // namespace

F2AutoCompleteRow::F2AutoCompleteRow(const Passkey&) {}

F2AutoCompleteRow::~F2AutoCompleteRow() = default;

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteRow::create(const AutoCompleteRow& row) {
    auto made = std::make_shared<F2AutoCompleteRow>(Passkey());
    made->sectionHeading_ = row.heading;
    made->keyword_ = row.keyword;
    made->userDescription_ = row.description;
    made->country_ = row.country;
    made->type_ = row.type;
    made->industry_ = row.industry;
    made->runLine_ = row.runCmd;
    // Before the hash, so that a reply row headed "Security" equals a row made by
    // createWithSecurity with the same keyword and description.
    made->selfHealing();
    made->updateHash();
    return made;
}

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteRow::create(const std::shared_ptr<AutoCompleteRow>& row) {
    // A null pointer yields a row with empty fields, never a null result.
    return create(row ? *row : AutoCompleteRow());
}

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteRow::createWithSecurity(const Security& security,
                                                                          const std::string& securityName) {
    auto made = std::make_shared<F2AutoCompleteRow>(Passkey());
    made->sectionHeading_ = kSecuritiesSectionHeading;
    made->userDescription_ = securityName;
    // Keyword and command line are the same text here, so running the row runs the security's
    // parsekeyable. type_ stays empty.
    made->keyword_ = security.parsekeyable();
    made->runLine_ = security.parsekeyable();
    made->industry_ = security.industry().value_or(std::string());
    made->country_ = security.country().value_or(std::string());
    made->selfHealing();
    made->updateHash();
    return made;
}

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteRow::createFromValue(const platform::Value& stored) {
    auto made = std::make_shared<F2AutoCompleteRow>(Passkey());
    made->sectionHeading_ = text(stored, "sectionHeading");
    made->keyword_ = text(stored, "keyword");
    made->userDescription_ = text(stored, "userDescription");
    made->country_ = text(stored, "country");
    made->type_ = text(stored, "type");
    made->industry_ = text(stored, "industry");
    made->runLine_ = text(stored, "runLine");
    if (const platform::Value* count = stored.find("runCount"); count && count->isNumber()) {
        const double value = count->doubleValue();
        // Clamped before narrowing to 32 bits: -3 becomes 0, 7 stays 7 and 5000000000 becomes
        // 4294967295. A plain cast would wrap the last one to a small count.
        made->runCount_ = value <= 0 ? 0
                          : value >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())
                              ? std::numeric_limits<std::uint32_t>::max()
                              : static_cast<std::uint32_t>(count->intValue());
    }
    // Without a readable time the stamp stays 0, which the recent searches sort behind every row
    // with a later time.
    if (const platform::Value* last = stored.find("lastRun"); last && last->isNumber()) {
        made->lastRunTimeStamp_ = last->doubleValue();
    }
    made->selfHealing();
    // The hash is not stored but computed again from the loaded texts.
    made->updateHash();
    return made;
}

bool F2AutoCompleteRow::isStoredRow(const platform::Value& value) {
    if (!value.isDictionary()) return false;
    const platform::Value* heading = value.find("sectionHeading");
    const platform::Value* keyword = value.find("keyword");
    // Just these two members are required; createFromValue has a default for each of the others.
    // Their texts may be empty.
    return heading && heading->isString() && keyword && keyword->isString();
}

platform::Value F2AutoCompleteRow::toValue() const {
    // These names are the storage format: renaming one makes createFromValue read that member of
    // existing rows as empty or 0. The 32-bit run count always fits the signed 64-bit integer.
    return platform::Value::dictionary({{"sectionHeading", sectionHeading_},
                                        {"keyword", keyword_},
                                        {"userDescription", userDescription_},
                                        {"country", country_},
                                        {"type", type_},
                                        {"industry", industry_},
                                        {"runLine", runLine_},
                                        {"runCount", static_cast<std::int64_t>(runCount_)},
                                        {"lastRun", lastRunTimeStamp_}});
}

void F2AutoCompleteRow::selfHealing() {
    // "SECURITIES" itself does not match, so healing an already healed row changes nothing.
    if (equalsIgnoringCase(sectionHeading_, "SECURITY")) sectionHeading_ = kSecuritiesSectionHeading;
}

// Country, type, industry, command line and run data take no part, so running a row does not
// change its identity.
void F2AutoCompleteRow::updateHash() { hash_ = fnv1a(sectionHeading_ + keyword_ + userDescription_); }

std::string F2AutoCompleteRow::commandLine() const { return runLine_.empty() ? keyword_ : runLine_; }

void F2AutoCompleteRow::updateLastRun() {
    lastRunTimeStamp_ = platform::Date::now().secondsSince1970;
    // Stops at the maximum instead of wrapping to 0.
    if (runCount_ < std::numeric_limits<std::uint32_t>::max()) ++runCount_;
}

std::string F2AutoCompleteRow::description() const {
    return Object::description() + " { heading: " + sectionHeading_ + " | keyword: " + keyword_ +
           " | desc: " + userDescription_ + " | country: " + country_ + " | type: " + type_ +
           " | industry: " + industry_ + " | runline: " + runLine_ + "}";
}
