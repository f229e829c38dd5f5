/*
 * Models a restaurant built from a service record, or from just an id and a name, and supplies the
 * texts and position of its map annotation. Replies pass through the pair readers into
 * restaurantWithDictionary, which converts texts to ratings, counts and coordinates. Numbers that
 * are missing read as 0, whereas missing texts stay absent and appear as "(null)" in the subtitle
 * and description.
 */
#include "src/restaurants/Model/F2ZivuRestaurant.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::optional<std::string> lowered(std::optional<std::string> text) {
    // tolower is undefined for negative values other than EOF, so the lambda takes each byte as
    // unsigned char.
    if (text) std::transform(text->begin(), text->end(), text->begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Two absent texts do not count as the same.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a && b && *a == *b; }

}  // namespace

std::shared_ptr<F2ZivuRestaurant> F2ZivuRestaurant::restaurantWithDictionary(const F2ZivuRecord& record) {
    using F2ZivuPairs::field;
    auto r = std::make_shared<F2ZivuRestaurant>();
    r->name = field(record, "Name");
    r->address = field(record, "Address");
    r->city = field(record, "City");
    r->country = field(record, "Country");
    r->cuisine = field(record, "Cuisine");
    r->email = lowered(field(record, "Email"));
    r->expense = field(record, "Expense");
    r->fax = field(record, "FaxNumber");
    r->foodRating = static_cast<float>(F2ZivuPairs::real(field(record, "FoodRating")));
    r->goRating = static_cast<float>(F2ZivuPairs::real(field(record, "GoFactor")));
    r->openHours = field(record, "OpenHours");
    r->phoneArea = field(record, "PhoneArea");
    r->setPhoneCntry(field(record, "PhoneCntry"));
    r->phoneNumber = field(record, "PhoneNumber");
    r->restId = field(record, "RestId");
    r->reviews = countFromText(F2ZivuPairs::integer(field(record, "Reviews")));
    r->rspHash = field(record, "RspHash");
    r->serviceRating = static_cast<float>(F2ZivuPairs::real(field(record, "ServiceRating")));
    r->state = field(record, "State");
    r->website = lowered(field(record, "WebSite"));
    r->zip = field(record, "Zip");
    r->coordinate_.latitude = F2ZivuPairs::real(field(record, "Latitude"));
    r->coordinate_.longitude = F2ZivuPairs::real(field(record, "Longitude"));
    r->lyreReviews = 0;
    return r;
}

std::shared_ptr<F2ZivuRestaurant> F2ZivuRestaurant::restaurantFromPairs(const F2Pair::Array& pairs) {
    return restaurantWithDictionary(F2ZivuPairs::singleRecord(pairs));
}

F2ZivuRestaurant::Array F2ZivuRestaurant::restaurantsFromPairs(const F2Pair::Array& pairs) {
    Array result;
    for (const auto& record : F2ZivuPairs::records(pairs, "RestId")) result.push_back(restaurantWithDictionary(record));
    return result;
}

std::shared_ptr<F2ZivuRestaurant> F2ZivuRestaurant::restaurantWithId(std::optional<std::string> restId, std::optional<std::string> name) {
    auto r = std::make_shared<F2ZivuRestaurant>();
    // The other members keep their defaults, so the coordinate stays at 0, 0 until a caller fills
    // it.
    r->restId = std::move(restId);
    r->name = std::move(name);
    return r;
}

void F2ZivuRestaurant::setPhoneCntry(std::optional<std::string> code) {
    // "49" becomes "+49", "+49" is kept, an empty code becomes "+", and an absent one stays
    // absent.
    if (code && (code->empty() || (*code)[0] != '+')) code = "+" + *code;
    m_phoneCntry = std::move(code);
}

int F2ZivuRestaurant::goFactor() const {
    const float g = goRating;
    // The inner limits are compared in double, where 0.33f lies just above 0.33 and gives 1, and
    // -0.33f lies just below -0.33 and gives 3. A goRating of 0, which is also what a missing
    // field leaves, gives 2.
    const double wide = g;
    // A rating can be NaN, because from_chars reads the text "nan" as a number.
    if (std::isnan(g)) return 0;
    if (g >= -1.0f && wide <= -0.33) return 3;
    if (wide > -0.33 && wide <= 0.33) return 2;
    if (wide > 0.33 && g <= 1.0f) return 1;
    return 0;
}

platform::location::Location F2ZivuRestaurant::location() const {
    platform::location::Location l;
    l.latitude = coordinate_.latitude;
    l.longitude = coordinate_.longitude;
    return l;
}

std::optional<std::string> F2ZivuRestaurant::subtitle() const {
    return cuisine.value_or("(null)") + " - " + expense.value_or("(null)");
}

std::int32_t F2ZivuRestaurant::countFromText(long long value) {
    // integer has already held a record's value to 32 bits, so there only the lower bound acts:
    // "-5" gives 0. Clamping before the cast keeps a larger value from another caller from
    // wrapping.
    return static_cast<std::int32_t>(std::clamp<long long>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string F2ZivuRestaurant::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<F2ZivuRestaurant id=" + restId.value_or("(null)") + " name=\"" + name.value_or("(null)") + "\" " + address + ">";
}

bool F2ZivuRestaurant::isEqual(const F2ZivuRestaurant& other) const {
    // Differing ids do not settle the matter: the four texts are then compared, and each must be
    // present on both sides.
    if (restId && other.restId && *restId == *other.restId) return true;
    return sameText(name, other.name) && sameText(address, other.address) && sameText(city, other.city) &&
           sameText(country, other.country);
}
