#include "src/alerts/DataLayer/Alert.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"
#include "src/alerts/Server/Parsing/NotificationIdentifier.h"

namespace DurirUzidido::DataLayer {

std::atomic<std::uint64_t> Alert::m_guidGenerator{1};
const std::string Alert::m_emptyText;

namespace {

// Days from 1970-01-01 to the given day (month 1 to 12; a day past the month's end counts on into
// the next, as timegm takes it).
long daysFromCivil(long year, long month, long day) {
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<long>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// Digits at text[at] and text[at + 1] ... text[at + count - 1], as a number; false when one is not a digit.
bool readDigits(const std::string& text, std::size_t at, std::size_t count, int& out) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Year, month, day, "T", hour, minute, second, as UTC; the fraction and zone are not read.
bool readTimestamp(const std::string& text, long& out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Every stored alert's time has the one form "YYYY-MM-DDTHH:MM:SS": read straight from its
    // places (a tenth of the scanner's cost); any other form goes through the scanner as before.
    if (text.size() >= 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
        text[16] == ':' && readDigits(text, 0, 4, year) && readDigits(text, 5, 2, month) &&
        readDigits(text, 8, 2, day) && readDigits(text, 11, 2, hour) && readDigits(text, 14, 2, minute) &&
        readDigits(text, 17, 2, second) && month >= 1 && month <= 12) {
        out = ((daysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
        return true;
    }
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.", &year, &month, &day, &hour, &minute, &second) != 6) {
        return false;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    out = static_cast<long>(timegm(&tm));
    return true;
}

// "<prefix><part>-<letter>", kept to the 127 bytes that the ids have always been cut to; the part
// is read up to its first NUL byte, as a C string. Joined without a format string: a tenth of
// the cost of snprintf.
std::string formatId(std::string_view prefix, std::string_view part, char letter) {
    constexpr std::size_t kMaximum = 127;
    std::string id;
    id.reserve(prefix.size() + part.size() + 2);
    id.append(prefix).append(part).push_back('-');
    id.push_back(letter);
    if (id.size() > kMaximum) id.resize(kMaximum);
    return id;
}

}  // namespace

Alert::Alert(const std::string& tarvoQId, const AppQueue& queue, const std::string& enrichment)
    : m_appQueue(queue), m_tarvoQId(tarvoQId), m_guid(m_guidGenerator.fetch_add(1)) {
    Json::Value json;
    if (!Utils::ParseJson(enrichment, json)) {
        throw std::runtime_error("Invalid Alert enrichement data (cannot parse json)");
    }
    m_enrichment.fromJson(json);
    if (!readTimestamp(m_enrichment.getTimestamp(), m_time)) {
        throw std::runtime_error("Invalid alert time field (timestamp)");
    }
    for (const auto& flag : m_enrichment.getFlags()) {
        if (flag == "INTERACTED") m_interacted = true;
        if (flag == "STARRED") m_starred = true;
    }
    const char letter = queue.filterDial == 0 ? 'P' : 'S';
    switch (queue.appId) {
        case 2: {
            ACECOMeta::EcoTarvontfyMetadata meta;
            if (!ParseMetadata(meta)) throw std::runtime_error("Invalid Alert enrichement data (cannot parse eco metadata)");
            m_alertId = formatId("ECO:",
                                 std::to_string(static_cast<long long>(meta.getAlertType())) + "-" +
                                     std::to_string(static_cast<long long>(meta.getScheduleId())),
                                 letter);
            break;
        }
        case 1: {
            ACNLRTMeta::MetaDataJson meta;
            if (!ParseMetadata(meta)) throw std::runtime_error("Invalid Alert enrichement data (cannot parse nlrt metadata)");
            m_alertId = formatId("NLRT:", meta.getSuid().c_str(), letter);
            m_clusterId = meta.getClusterId();
            break;
        }
        case 0: {
            ACALRTMeta::AlrtMetadata meta;
            if (!ParseMetadata(meta)) throw std::runtime_error("Invalid Alert enrichement data (cannot parse alrt metadata)");
            if (meta.getAlcfAlertIdHex().isNull()) {
                throw std::runtime_error("Invalid Alert enrichement data (cannot parse alrt metadata, null AlcfAlertIdHex)");
            }
            m_alertId = formatId("ALRT:", meta.getAlcfAlertIdHex().get().c_str(), letter);
            break;
        }
        default:
            throw std::runtime_error("Invalid Alert type!");
    }
}

Alert::Alert() : m_appQueue{3, 6}, m_guid(std::numeric_limits<std::uint64_t>::max()) {}

const Alert& Alert::InvalidAlert() {
    static const Alert* const invalid = new Alert();
    return *invalid;
}

const std::string& Alert::GetText() const {
    const auto& text = m_enrichment.getDisplayText();
    return text.isNull() ? m_emptyText : text.get();
}

bool Alert::GetNotificationIdentifier(ACMobAlCatHttp::NotificationIdentifier& out) const {
    switch (GetAppId()) {
        case 0: {
            ACALRTMeta::AlrtMetadata meta;
            if (!ParseMetadata(meta) || meta.getAlcfAlertIdHex().isNull()) return false;
            ACMobAlCatHttp::AlrtNotificationIdentifier id;
            id.setAlcfAlertIdHex(meta.getAlcfAlertIdHex().get());
            out.setAlrtId(id);
            return true;
        }
        case 1: {
            ACNLRTMeta::MetaDataJson meta;
            if (!ParseMetadata(meta)) return false;
            ACMobAlCatHttp::NlrtNotificationIdentifier id;
            id.setSuid(meta.getSuid());
            out.setNlrtId(id);
            return true;
        }
        case 2: {
            ACECOMeta::EcoTarvontfyMetadata meta;
            if (!ParseMetadata(meta)) return false;
            ACMobAlCatHttp::EcoNotificationIdentifier id;
            id.setAlertType(meta.getAlertType());
            id.setScheduleId(meta.getScheduleId());
            out.setEcoId(id);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace DurirUzidido::DataLayer
