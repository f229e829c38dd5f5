#include "src/flights/Model/F2FlightLeg.h"

#include <stdexcept>

namespace {

std::string text(const platform::Value& object, const char* key) {
    const platform::Value* value = object.find(key);
    if (!value || value->isNull()) return {};
    if (const std::string* s = value->string()) return *s;
    return value->stringValue();
}

std::int64_t integer(const platform::Value& object, const char* key) {
    const platform::Value* value = object.find(key);
    return value ? value->intValue(0) : 0;
}

std::optional<std::string> cityOf(const std::optional<std::string>& location) {
    if (!location) return std::nullopt;
    return location->substr(0, location->find(','));
}

}  // namespace

std::pair<std::string, std::optional<std::string>> F2FlightLeg::splitPlace(const std::string& place) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : place) {
        if (c == '(' || c == ')') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    std::optional<std::string> location;
    if (pieces.size() > 1) location = pieces[1];
    return {pieces[0], location};
}

std::shared_ptr<F2FlightLeg> F2FlightLeg::initWithSummary(const platform::Value& leg) {
    auto l = std::make_shared<F2FlightLeg>();
    if (!leg.isDictionary()) return l;
    std::tie(l->from, l->fromLocation) = splitPlace(text(leg, "depPrt"));
    std::tie(l->to, l->toLocation) = splitPlace(text(leg, "arrPrt"));
    l->fromCode = text(leg, "depAptCd");
    l->toCode = text(leg, "arrAptCd");
    l->departTime = F2FlightTime::initWithTimeString(text(leg, "depTime"));
    l->arriveTime = F2FlightTime::initWithTimeString(text(leg, "arrTime"));
    l->layoverTime = F2FlightTime::initWithTimeString(text(leg, "lvrTm"));
    l->duration = integer(leg, "dur");
    l->stops = integer(leg, "stp");
    l->flightNumber = integer(leg, "flNo");
    l->airlineCode = text(leg, "alnCd");
    l->planeDescription = text(leg, "plnDscr");
    l->planeCode = text(leg, "plnCd");
    l->airlineName = text(leg, "alnNm");
    if (l->airlineName.empty()) {
        if (l->planeCode == "TRN") l->airlineName = "Train";
        else if (!l->airlineCode.empty()) l->airlineName = l->airlineCode;
        else l->airlineName = "Unknown Airline";
    }
    l->startDate = text(leg, "stDt");
    l->endDate = text(leg, "endDt");
    if (const platform::Value* days = leg.find("days"); days && days->isDictionary()) {
        static const char* const keys[] = {"su", "mo", "tu", "we", "th", "fr", "sa"};
        for (std::size_t i = 0; i < 7; ++i) {
            const platform::Value* day = days->find(keys[i]);
            l->m_days[i] = day && day->boolValue(false);
        }
    }
    if (const platform::Value* classes = leg.find("svcCd"); classes && classes->isArray()) {
        std::vector<std::string> codes;
        for (const auto& code : classes->asArray()) codes.push_back(code.string() ? *code.string() : code.stringValue());
        l->serviceClasses = std::move(codes);
    }
    return l;
}

bool F2FlightLeg::fliesOn(std::size_t day) const {
    if (day > 6) throw std::out_of_range("Out of bounds");
    return m_days[day];
}

std::optional<std::string> F2FlightLeg::fromCity() const { return cityOf(fromLocation); }
std::optional<std::string> F2FlightLeg::toCity() const { return cityOf(toLocation); }
