/*
 * Answers text requests for a restaurant guide from a generated table, with reviews added at run
 * time kept beside it. answer() parses and records a body, copies the function's script, then
 * plays the scripted failure or hands the body to a builder that appends length-counted pairs to a
 * reply. The table is built once and not changed afterwards, so it is read without a lock.
 * Requests, scripts and added reviews share restaurantMutex_, which is not recursive: answer()
 * releases it before a builder locks it again. A review with text added by function 8 raises the
 * count in later search and details replies.
 */
#include "testing/gateway/restaurants/RestaurantServices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace testgateway {

namespace {

// A city's restaurants take the ids firstId to firstId + count - 1. firstId / 1000 also picks the
// city's row in kZivuStreets (2001 gives row 1), so a new city needs the next thousand and a
// street row of its own.
struct ZivuDemoCity {
    const char* name;
    const char* state;  // "" outside countries with states
    const char* country;
    double latitude;
    double longitude;
    int firstId;
    int count;
    const char* phoneCountry;
    const char* phoneArea;
};

const ZivuDemoCity kZivuCities[] = {
    {"New York", "NY", "US", 40.7580, -73.9855, 1001, 45, "1", "212"},
    {"London", "", "GB", 51.5074, -0.1278, 2001, 12, "44", "20"},
    {"Paris", "", "FR", 48.8566, 2.3522, 3001, 8, "33", "1"},
};

// Code and name. Row 0 is the search's "no filter" value and is offered in the list items, but no
// restaurant is given it.
const char* const kZivuCuisines[][2] = {{"0", "All"},      {"1", "American"}, {"2", "Italian"},  {"3", "French"},
                                        {"4", "Japanese"}, {"5", "Chinese"},  {"6", "Indian"},   {"7", "Mexican"},
                                        {"8", "Steakhouse"}};
// Code and label in order of price; the codes themselves are not in that order, so "5" is the
// cheapest.
const char* const kZivuExpenses[][2] = {{"5", "$"}, {"1", "$$"}, {"2", "$$$"}, {"3", "$$$$"}, {"4", "$$$$$"}};
// The lengths of the word, factor, reviewer and review text arrays are written out as the divisors
// in zivuMakeRestaurants() and peerReviews(); change an array and its divisor together.
const char* const kZivuFirstWords[] = {"Golden", "Blue",   "Little", "Old",    "Corner", "Harbour", "Green", "Silver", "Red",
                                       "Grand",  "Quiet",  "Olive",  "Copper", "Market", "Garden"};
const char* const kZivuSecondWords[] = {"Table", "Kitchen", "Bistro", "Grill", "Oven", "Spoon", "Plate", "Lantern", "Fork"};
const char* const kZivuStreets[][8] = {
    {"Broadway", "Park Avenue", "Madison Avenue", "West 44th Street", "Lexington Avenue", "Seventh Avenue", "East 52nd Street",
     "Bleecker Street"},
    {"Strand", "Fleet Street", "Charlotte Street", "Dean Street", "Marylebone Lane", "Borough High Street", "Old Compton Street",
     "Exmouth Market"},
    {"Rue de Rivoli", "Rue Saint-Honore", "Boulevard Saint-Germain", "Rue Oberkampf", "Rue des Martyrs", "Avenue de l'Opera",
     "Rue de Bretagne", "Quai de Valmy"}};
const char* const kZivuGoFactors[] = {"0.8", "0.2", "-0.6", "-99", "0.5", "1", "-0.2"};
const char* const kZivuReviewers[] = {"A. Walker", "J. Chen", "M. Rossi", "S. Patel", "L. Martin", "K. Brown"};
const char* const kZivuReviewTexts[] = {"Lovely room, quick service and a very good wine list.",
                                        "Solid food, but the wait at lunch was long.",
                                        "Fine for a client dinner; book ahead.",
                                        "Noisy at night, the desserts make up for it.",
                                        "Would come back for the fish alone."};
// The critics' reviews link these stories of the news demo.
const char* const kZivuLyreStories[] = {"NEWSDEMO0101", "NEWSDEMO0102", "NEWSDEMO0103"};

// One generated restaurant, with the strings as they go into a reply. The codes, the views and the
// three flags are not sent: the search filters and sorts by them.
struct ZivuDemoRestaurant {
    std::string restId, name, address, city, state, country, zip, cuisineCode, cuisine, expenseCode, expense, goFactor;
    std::string phoneCountry, phoneArea, phoneNumber, website, email, hours;
    double latitude = 0, longitude = 0;
    int views = 0;
    int peerReviews = 0;
    int lyreReviews = 0;
    bool vip = false, privateDining = false, delivery = false;
};

// Derives each value from the index in the city alone, so every run yields the same table and
// tests can rely on an id's details. Restaurant 1001 (index 0) is "Blue Table" at "10 Broadway".
std::vector<ZivuDemoRestaurant> zivuMakeRestaurants() {
    std::vector<ZivuDemoRestaurant> all;
    for (const auto& city : kZivuCities) {
        for (int i = 0; i < city.count; ++i) {
            ZivuDemoRestaurant r;
            const int n = city.firstId + i;
            r.restId = std::to_string(n);
            // Stepping by 7 through 15 first words and by 1 through 9 second words repeats a pair
            // only after 45 restaurants, so names are unique within New York's 45 and within the
            // smaller cities.
            r.name = std::string(kZivuFirstWords[(i * 7 + city.firstId / 1000) % 15]) + " " + kZivuSecondWords[i % 9];
            r.address = std::to_string(10 + i * 17) + " " + kZivuStreets[(city.firstId / 1000) - 1][i % 8];
            r.city = city.name;
            r.state = city.state;
            r.country = city.country;
            r.zip = city.country == std::string("US") ? std::to_string(10001 + i % 30) : "";
            // Starts at 1 to skip the "All" row.
            const int cuisine = 1 + (i % 8);
            r.cuisineCode = kZivuCuisines[cuisine][0];
            r.cuisine = kZivuCuisines[cuisine][1];
            r.expenseCode = kZivuExpenses[i % 5][0];
            r.expense = kZivuExpenses[i % 5][1];
            r.goFactor = kZivuGoFactors[i % 7];
            r.phoneCountry = city.phoneCountry;
            r.phoneArea = city.phoneArea;
            // Padded to two digits, so index 7 gives "555-0107"; the form holds for up to 100
            // restaurants in a city.
            r.phoneNumber = "555-01" + std::string(i < 10 ? "0" : "") + std::to_string(i % 100);
            // The name's letters and digits in lower case, for the site and mail address: "Blue
            // Table" becomes "bluetable".
            std::string slug;
            for (char c : r.name) {
                if (std::isalnum(static_cast<unsigned char>(c))) slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // Some sites come with their scheme, some without.
            r.website = (i % 3 == 0 ? "https://" : "") + std::string("www.") + slug + ".example";
            r.email = "Table@" + slug + ".example";
            r.hours = i % 4 == 0 ? "Open 24 hours" : "Mon-Sat 11:30-23:00";
            // A spiral around the centre: the first restaurants are the nearest.
            const double angle = i * 2.39996;
            // In degrees, growing by about 31 metres a restaurant. The factor 1.3 on the longitude
            // makes up for the shorter degrees of longitude at New York's latitude, so the spiral
            // stays nearly round there.
            const double radius = 0.0006 + 0.00028 * i;
            r.latitude = city.latitude + radius * std::sin(angle);
            r.longitude = city.longitude + radius * std::cos(angle) * 1.3;
            // Between 40 and 1000 and distinct within a city, as 37 and 97 share no factor: 1000,
            // 630, 260, 860 and so on. Restaurants of equal index in different cities tie.
            r.views = 1000 - ((i * 37) % 97) * 10;
            // Restaurant 1001 has a list long enough to page through; the others have 0 to 5
            // reviews, so empty lists occur too.
            r.peerReviews = n == 1001 ? 25 : (i % 6);
            r.lyreReviews = i % 3 == 0 ? 1 : 0;
            r.vip = i % 5 == 0;
            r.privateDining = i % 4 == 1;
            r.delivery = i % 3 == 2;
            all.push_back(std::move(r));
        }
    }
    return all;
}

const std::vector<ZivuDemoRestaurant>& zivuRestaurants() {
    // Built on first use, once even when threads race for it. As it is never destroyed, the
    // pointers zivuFind() and the search hand out stay valid until the process ends.
    static const auto* const all = new std::vector<ZivuDemoRestaurant>(zivuMakeRestaurants());  // never destroyed
    return *all;
}

// Compares ids as text, so "01001" finds nothing. Null for an unknown or empty id.
const ZivuDemoRestaurant* zivuFind(const std::string& restId) {
    for (const auto& r : zivuRestaurants()) {
        if (r.restId == restId) return &r;
    }
    return nullptr;
}

std::string zivuUpper(std::string text) {
    // The cast matters: toupper() is undefined for negative values, which a plain char above 127
    // can have.
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Zero for a missing, unreadable or out-of-range number. from_chars() ignores the locale, so the
// decimal sign is a point everywhere, and text after the number is ignored.
double zivuNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    double value = 0;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// Zero when missing or not a number; a value too large is clamped to the range of long, which the
// paging loops tolerate because they also stop at the list's end.
long zivuInteger(const std::optional<std::string>& text) { return text ? std::strtol(text->c_str(), nullptr, 10) : 0; }

// Great-circle distance by the haversine formula on a sphere of 6371 km radius, from degrees to
// metres; one degree of latitude comes to about 111 km.
double zivuMetres(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRad = 3.14159265358979323846 / 180;
    const double dLat = (lat2 - lat1) * kRad;
    const double dLon = (lon2 - lon1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 6371000.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// Builds a successful reply: the text starts with the code "0", and each pair adds to it, as in
// "0|RestId|4|1001".
class ZivuReply {
public:
    ZivuReply& pair(const std::string& key, const std::string& value) {
        // The length counts bytes, not characters, and lets a value contain '|' itself. An empty
        // value is still sent, with length 0.
        text_ += "|" + key + "|" + std::to_string(value.size()) + "|" + value;
        return *this;
    }
    std::string text() const { return text_; }

private:
    std::string text_ = "0";
};

// An error's text has no length before it, unlike a pair's value, and runs to the end of the
// reply.
std::string zivuError(int code, const std::string& text) { return std::to_string(code) + "|" + text; }

// The added reviews that count in a restaurant's "Reviews": those with a text, which are also the
// ones its peer list holds (a vote alone is neither), so that the count and the list agree.
template <class Added>
int zivuListedCount(const Added& added) {
    // Each entry is a user with the review; an empty text marks a vote alone.
    return static_cast<int>(std::count_if(added.begin(), added.end(), [](const auto& entry) { return !entry.second.text.empty(); }));
}

// Appends one restaurant's block. Nothing else divides the restaurants in a reply, so RestId comes
// first in each block and shows where the next begins. extraReviews are the users' listed reviews
// on top of the generated ones.
void zivuRestaurantPairs(ZivuReply& reply, const ZivuDemoRestaurant& r, int extraReviews) {
    reply.pair("RestId", r.restId)
        .pair("Name", r.name)
        .pair("Address", r.address)
        .pair("City", r.city)
        .pair("State", r.state)
        .pair("Country", r.country)
        .pair("Zip", r.zip)
        .pair("Cuisine", r.cuisine)
        .pair("Expense", r.expense)
        .pair("GoFactor", r.goFactor)
        .pair("FoodRating", "0.5")
        .pair("ServiceRating", "0.5")
        .pair("Reviews", std::to_string(r.peerReviews + extraReviews))
        .pair("Latitude", std::to_string(r.latitude))
        .pair("Longitude", std::to_string(r.longitude))
        .pair("PhoneCntry", r.phoneCountry)
        .pair("PhoneArea", r.phoneArea)
        .pair("PhoneNumber", r.phoneNumber)
        .pair("FaxNumber", "")
        .pair("WebSite", r.website)
        .pair("Email", r.email)
        .pair("OpenHours", r.hours)
        .pair("RspHash", "h" + r.restId);
}

}  // namespace

// The first field wins when a key is repeated. A field sent with an empty value yields an empty
// string, not none, which matters to the callers that test only for presence.
std::optional<std::string> RestaurantServices::Body::field(const std::string& key) const {
    for (const auto& [k, v] : fields) {
        if (k == key) return v;
    }
    return std::nullopt;
}

// Walks the body by its lengths, so a value may contain '|'. In "3|RestId|4|1001" the key ends at
// offset 8 and the length at 10, and the 4 bytes from 11 are the value. An id alone with its bar,
// "4|", is a valid body without fields.
std::optional<RestaurantServices::Body> RestaurantServices::parseBody(const std::string& body) {
    Body out;
    const std::size_t bar = body.find('|');
    if (bar == std::string::npos || bar == 0) return std::nullopt;
    const auto id = std::from_chars(body.data(), body.data() + bar, out.functionId);
    // The number must fill the whole space before the bar, so "3x|" is refused; the lengths below
    // are held to the same rule.
    if (id.ec != std::errc() || id.ptr != body.data() + bar) return std::nullopt;
    std::size_t at = bar + 1;
    while (at < body.size()) {
        const std::size_t keyEnd = body.find('|', at);
        if (keyEnd == std::string::npos) return std::nullopt;
        const std::size_t lengthEnd = body.find('|', keyEnd + 1);
        if (lengthEnd == std::string::npos) return std::nullopt;
        std::size_t length = 0;
        const auto parsed = std::from_chars(body.data() + keyEnd + 1, body.data() + lengthEnd, length);
        // The length is compared with the bytes left, not added to the offset first, so a huge
        // length cannot overflow past the check.
        if (parsed.ec != std::errc() || parsed.ptr != body.data() + lengthEnd || length > body.size() - lengthEnd - 1)
            return std::nullopt;
        out.fields.emplace_back(body.substr(at, keyEnd - at), body.substr(lengthEnd + 1, length));
        at = lengthEnd + 1 + length;
        if (at < body.size()) {
            // A value must be followed by a bar or the end of the body; a length that stops short
            // of its value is caught here unless a bar happens to stand there. One bar at the very
            // end is accepted.
            if (body[at] != '|') return std::nullopt;
            ++at;
        }
    }
    return out;
}

namespace {

// Each word of the entry begins a word of the text (case ignored).
bool zivuMatches(const std::string& entry, const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, so it needs no handling after the loop; the entry below
    // gets one for the same reason.
    for (char c : zivuUpper(text) + " ") {
        if (c == ' ' || c == ',') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    std::string part;
    bool any = false;
    for (char c : zivuUpper(entry) + " ") {
        if (c != ' ') {
            part += c;
            continue;
        }
        if (part.empty()) continue;
        any = true;
        bool found = false;
        for (const auto& w : words) found |= w.rfind(part, 0) == 0;
        if (!found) return false;
        part.clear();
    }
    return any;
}

}  // namespace

// Touches only the constant tables, so it needs no instance and no lock, and it is not recorded or
// scripted. A known context without matches gives "0|", which differs from the none of an unknown
// context.
std::optional<std::string> RestaurantServices::answerAutoComplete(const std::string& context, const std::string& entry) {
    ZivuReply reply;
    if (context == "ZIVU_RESTAURANTS") {
        for (const auto& r : zivuRestaurants()) {
            if (!zivuMatches(entry, r.name)) continue;
            reply.pair("FH", "RESTAURANTS").pair("FK", r.name).pair("FD", r.address + ", " + r.city).pair("FR", "ZR" + r.restId);
        }
        return reply.text() + "|";
    }
    if (context == "ZIVU_CITIES") {
        for (const auto& city : kZivuCities) {
            if (!zivuMatches(entry, city.name)) continue;
            // The state goes in only where the city has one, so no stray comma precedes the
            // country.
            const std::string where = *city.state ? std::string(city.state) + "," + city.country : std::string(city.country);
            reply.pair("FH", "CITIES").pair("FK", city.name).pair("FD", where);
        }
        return reply.text() + "|";
    }
    return std::nullopt;
}

// make_shared needs a public constructor; the Passkey it asks for has a private one open to this
// class, which leaves create() and install() as the ways to an instance.
RestaurantServices::RestaurantServices(const Passkey&) {}

std::shared_ptr<RestaurantServices> RestaurantServices::create() { return std::make_shared<RestaurantServices>(Passkey()); }

// The returned object is the one the handler is given, so a test can script it and read its
// requests while the gateway runs. No answer is passed on as none, whereas an empty text still
// becomes a Reply.
std::shared_ptr<RestaurantServices> RestaurantServices::install(TestGateway& gateway) {
    auto services = create();
    gateway.setServiceHandler(kApplicationId, services,
                              [](RestaurantServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  auto text = self.answer(request.bodyText(), session.user);
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    return services;
}

void RestaurantServices::setMode(int functionId, Mode mode, int errorCode, std::string errorText) {
    std::lock_guard lock(restaurantMutex_);
    // Replaces the function's earlier script and stays until the next call. The code and text are
    // read only in Error mode, and a function id that has no answer of its own can be scripted
    // too.
    scripts_[functionId] = {mode, errorCode, std::move(errorText)};
}

std::vector<std::string> RestaurantServices::requests() const {
    // Returns a copy, so the caller can go through it while further requests arrive.
    std::lock_guard lock(restaurantMutex_);
    return requests_;
}

// The script is copied inside the short locked block, so a setMode() during the answer does not
// affect it and the builders can lock the mutex themselves.
std::optional<std::string> RestaurantServices::answer(const std::string& text, const std::string& user) {
    const auto body = parseBody(text);
    Script script;
    {
        std::lock_guard lock(restaurantMutex_);
        // Recorded before the check, so malformed bodies show up in requests() as well.
        requests_.push_back(text);
        if (body) {
            const auto found = scripts_.find(body->functionId);
            if (found != scripts_.end()) script = found->second;
        }
    }
    // A malformed body has no function id to look a script up by, so it gets this error whatever
    // is scripted.
    if (!body) return zivuError(1, "Bad request");
    switch (script.mode) {
        // Silence is no reply at all; Empty, next, is a reply without any bytes.
        case Mode::Silent: return std::nullopt;
        case Mode::Empty: return std::string();
        case Mode::Error: return zivuError(script.errorCode, script.errorText);
        case Mode::Json: return std::string(R"({"error":"unexpected"})");
        // Answer and the two count modes go on to the real answer. The count modes change only the
        // Total of functions 1 and 2; other functions answer as usual.
        default: break;
    }
    switch (body->functionId) {
        case 1: return answerSearch(*body, script.mode);
        case 2: return answerReviews(*body, user, script.mode);
        case 3: return answerDetails(*body);
        case 4: {
            ZivuReply reply;
            static const char* const sorts[][2] = {{"1", "Name"}, {"9", "Distance"}, {"2", "Most Viewed"}, {"5", "Go Factor"}};
            static const char* const states[][2] = {{"NY", "New York"}, {"NJ", "New Jersey"}, {"CA", "California"}};
            static const char* const countries[][2] = {{"US", "United States"}, {"GB", "United Kingdom"}, {"FR", "France"}};
            for (const auto& item : sorts) reply.pair("SortNum", item[0]).pair("SortName", item[1]);
            for (const auto& item : states) reply.pair("StateAbb", item[0]).pair("StateName", item[1]);
            for (const auto& item : countries) reply.pair("CountryAbb", item[0]).pair("CountryName", item[1]);
            for (const auto& cuisine : kZivuCuisines) reply.pair("CuisineNum", cuisine[0]).pair("CuisineName", cuisine[1]);
            return reply.text();
        }
        case 5: return ZivuReply().pair("CityName", "New York").pair("State", "NY").pair("Country", "US").text();
        case 8: return answerAddReview(*body, user);
        case 9:
            // Two places one after the other, each starting at LocName. The second has no
            // StateAbbr or Zip pair, so a reader meets absent keys and not just empty values.
            return ZivuReply()
                .pair("LocName", "Office").pair("Street", "731 Lexington Avenue").pair("City", "New York").pair("StateAbbr", "NY")
                .pair("Country", "US").pair("Zip", "10022").pair("Latitude", "40.761900").pair("Longitude", "-73.968000")
                .pair("LocName", "Home").pair("Street", "1 Main Street").pair("City", "London").pair("Country", "GB")
                .pair("Latitude", "51.507400").pair("Longitude", "-0.127800")
                .text();
        case 10: {
            ZivuReply reply;
            reply.pair("Total", "2");
            // The result of zivuFind() is dereferenced at once, so both ids must stay in the
            // table.
            for (const char* id : {"1001", "2001"}) zivuRestaurantPairs(reply, *zivuFind(id), 0);
            return reply.text();
        }
        default: return zivuError(2, "Unknown function");
    }
}

// Filters the table, sorts the hits and writes one page of them. The name matches anywhere in a
// restaurant's name and the city must match whole, both ignoring case; an absent criterion filters
// nothing.
std::string RestaurantServices::answerSearch(const Body& body, Mode mode) const {
    const std::string name = zivuUpper(body.field("Name").value_or(""));
    const std::string city = zivuUpper(body.field("City").value_or(""));
    const std::string country = zivuUpper(body.field("Country").value_or(""));
    const std::string cuisine = body.field("Cuisine").value_or("0");
    const std::string expense = body.field("expense").value_or("0");
    // Distance counts only when both coordinates are given. Otherwise every hit has distance 0 and
    // no radius applies.
    const bool near = body.field("latitude") && body.field("longitude");
    const double lat = zivuNumber(body.field("latitude"));
    const double lon = zivuNumber(body.field("longitude"));
    const double miles = zivuNumber(body.field("radius"));
    // The radius comes in miles and is compared in metres. Missing, zero or negative means a
    // quarter mile, about 402 m, which around New York's centre takes in 1001 to 1011.
    const double radius = (miles > 0 ? miles : 0.25) * 1609.344;
    std::vector<std::pair<const ZivuDemoRestaurant*, double>> hits;
    for (const auto& r : zivuRestaurants()) {
        if (!name.empty() && zivuUpper(r.name).find(name) == std::string::npos) continue;
        if (!city.empty() && zivuUpper(r.city) != city) continue;
        if (!country.empty() && r.country != country) continue;
        if (cuisine != "0" && r.cuisineCode != cuisine) continue;
        if (expense != "0" && r.expenseCode != expense) continue;
        // The flags below work by their presence; their value is not read.
        if (body.field("VipOnly") && !r.vip) continue;
        if (body.field("LyreOnly") && r.lyreReviews == 0) continue;
        if (body.field("privFlag") && !r.privateDining) continue;
        if (body.field("deliverFlag") && !r.delivery) continue;
        const double distance = near ? zivuMetres(lat, lon, r.latitude, r.longitude) : 0;
        if (near && distance > radius) continue;
        hits.emplace_back(&r, distance);
    }
    const std::string sort = body.field("SortBy").value_or("2");
    // Stable, so ties keep the table's order: by views, with no filter, 1001, 2001 and 3001 all
    // have 1000 and come in that order. Codes other than "9" and "2" sort by name.
    std::stable_sort(hits.begin(), hits.end(), [&sort](const auto& a, const auto& b) {
        if (sort == "9") return a.second < b.second;
        if (sort == "2") return a.first->views > b.first->views;
        return a.first->name < b.first->name;
    });
    // Positions count from 1 and both ends are included. Start 41 and End 60 on 45 hits give the
    // last five, while Total still says 45. Without End, one restaurant is sent.
    const long start = std::max(1L, zivuInteger(body.field("Start")));
    const long end = std::max(start, zivuInteger(body.field("End")));
    ZivuReply reply;
    std::string total = std::to_string(hits.size());
    // Only the announced total is falsified; the restaurants that follow are the real page.
    if (mode == Mode::HugeCounts) total = "999999999";
    if (mode == Mode::NegativeCounts) total = "-5";
    reply.pair("Total", total);
    std::map<std::string, int> extra;
    {
        std::lock_guard lock(restaurantMutex_);
        // The counts are taken in one go under the lock, and the reply is written without it. A
        // restaurant without added reviews gets 0 from the map below.
        for (const auto& [id, reviews] : added_) extra[id] = zivuListedCount(reviews);
    }
    for (long i = start; i <= end && i <= static_cast<long>(hits.size()); ++i) {
        const auto& r = *hits[static_cast<std::size_t>(i - 1)].first;
        zivuRestaurantPairs(reply, r, extra[r.restId]);
    }
    return reply.text();
}

// The generated reviews of a restaurant, the same on each call; empty for an unknown id. Added
// reviews are not included.
std::vector<RestaurantServices::Review> RestaurantServices::peerReviews(const std::string& restId) const {
    std::vector<Review> out;
    const auto* r = zivuFind(restId);
    if (!r) return out;
    // Review ids are the restaurant's id times 100 plus a position, so 1001 has 100101 to 100125.
    // The critic's review takes 99, and added ones start at 900001, clear of both.
    const int base = std::atoi(restId.c_str()) * 100;
    for (int i = 0; i < r->peerReviews; ++i) {
        Review review;
        review.uuid = base + i + 1;
        review.reviewer = kZivuReviewers[i % 6];
        review.text = kZivuReviewTexts[i % 5];
        // Days run from 01 to 28 and are padded to keep the date at eight digits: index 8 gives
        // "20261209", index 9 "20261210".
        review.date = "202612" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
        review.busGoBack = i % 3 == 0 ? "1" : "0";
        review.perGoBack = i % 4 == 0 ? "-1" : "1";
        review.perDate = i % 2 == 0 ? "1" : "-99";
        out.push_back(std::move(review));
    }
    return out;
}

// Picks one of three lists, then pages it as the search does. myReviewsFlag goes first, whatever
// reviewFlag says; a reviewFlag other than "1", or none, gives the users' reviews.
std::string RestaurantServices::answerReviews(const Body& body, const std::string& user, Mode mode) const {
    const std::string restId = body.field("RestId").value_or("");
    const auto* r = zivuFind(restId);
    if (!r) return zivuError(3, "Unknown restaurant");
    std::vector<Review> reviews;
    if (body.field("myReviewsFlag")) {
        std::lock_guard lock(restaurantMutex_);
        const auto found = added_.find(restId);
        if (found != added_.end()) {
            // Entries are appended, so going backwards finds the user's latest one. A vote without
            // text counts here, unlike in the peer list.
            for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
                if (it->first == user) {
                    reviews.push_back(it->second);
                    break;
                }
            }
        }
    } else if (body.field("reviewFlag") == std::optional<std::string>("1")) {
        for (int i = 0; i < r->lyreReviews; ++i) {
            Review review;
            review.uuid = std::atoi(restId.c_str()) * 100 + 99;
            review.reviewer = "Kestrolan LYRE";
            // The critics' restaurants are three ids apart, so those of one city share a remainder
            // and a story: New York's ids leave 2, which gives the third.
            const char* story = kZivuLyreStories[std::atoi(restId.c_str()) % 3];
            review.text = "Our critic's verdict on " + r->name + ": confident cooking and fair prices. Full review: {NSN " + story + "}";
            // The story is linked inside the text; an empty storyId keeps the StoryId pair out of
            // the reply.
            review.storyId = "";
            review.date = "20261201";
            review.busGoBack = "1";
            review.perGoBack = "1";
            review.perDate = "0";
            reviews.push_back(std::move(review));
        }
    } else {
        {
            std::lock_guard lock(restaurantMutex_);
            const auto found = added_.find(restId);
            if (found != added_.end()) {
                // Added reviews come newest first, ahead of the generated ones. Skipping the votes
                // without text keeps Total equal to the restaurant's Reviews: one written review
                // makes both 26 for 1001.
                for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
                    if (!it->second.text.empty()) reviews.push_back(it->second);
                }
            }
        }
        for (auto& review : peerReviews(restId)) reviews.push_back(std::move(review));
    }
    const long start = std::max(1L, zivuInteger(body.field("Start")));
    const long end = std::max(start, zivuInteger(body.field("End")));
    ZivuReply reply;
    std::string total = std::to_string(reviews.size());
    if (mode == Mode::HugeCounts) total = "999999999";
    if (mode == Mode::NegativeCounts) total = "-5";
    reply.pair("Total", total);
    for (long i = start; i <= end && i <= static_cast<long>(reviews.size()); ++i) {
        const auto& review = reviews[static_cast<std::size_t>(i - 1)];
        reply.pair("Uuid", std::to_string(review.uuid))
            .pair("Index", std::to_string(i))
            .pair("Reviewer", review.reviewer)
            .pair("ReviewText", review.text)
            .pair("ReviewDate", review.date)
            .pair("BusGoBack", review.busGoBack)
            .pair("PerGoBack", review.perGoBack)
            .pair("PerDate", review.perDate);
        if (!review.storyId.empty()) reply.pair("StoryId", review.storyId);
    }
    return reply.text();
}

// Sends a single restaurant block with no Total before it. A missing RestId is treated like an
// unknown one and gets error 3.
std::string RestaurantServices::answerDetails(const Body& body) const {
    const auto* r = zivuFind(body.field("RestId").value_or(""));
    if (!r) return zivuError(3, "Unknown restaurant");
    int extra = 0;
    {
        std::lock_guard lock(restaurantMutex_);
        const auto found = added_.find(r->restId);
        if (found != added_.end()) extra = zivuListedCount(found->second);
    }
    ZivuReply reply;
    zivuRestaurantPairs(reply, *r, extra);
    return reply.text();
}

// Stores a vote, a review or both as a new entry; earlier ones by the same user stay. The
// restaurant is checked first, so added_ has no entries for unknown ids.
std::string RestaurantServices::answerAddReview(const Body& body, const std::string& user) {
    const std::string restId = body.field("RestId").value_or("");
    if (!zivuFind(restId)) return zivuError(3, "Unknown restaurant");
    Review review;
    review.reviewer = user.empty() ? "You" : user;
    review.text = body.field("Review").value_or("");
    // A fixed date keeps replies repeatable; it is later than the dates of the generated reviews.
    review.date = "20261228";
    // An answer missing from the request is stored as "-99".
    review.busGoBack = body.field("BusGoBack").value_or("-99");
    review.perGoBack = body.field("PerGoBack").value_or("-99");
    review.perDate = body.field("PerDate").value_or("-99");
    // Held over both the numbering and the append, so that ids rise in the order of the entries
    // even when users write at once.
    std::lock_guard lock(restaurantMutex_);
    review.uuid = ++nextUuid_;
    // The user is stored as given, even when empty and shown as "You", because myReviewsFlag
    // compares with this value and not with the reviewer's name.
    added_[restId].emplace_back(user, std::move(review));
    return ZivuReply().pair("Confirmation", "Thank you. Your review has been received.").text();
}

}  // namespace testgateway
