/*
 * Keeps a process-wide list of styling rules and finds the one that fits a given object best. The
 * setters turn a property, plus any state, position or metrics, into a string key and store a
 * value under it for one class and an optional list of containers. The typed resolve functions go
 * through one general lookup, which filters by key, class and containers, then ranks what is left.
 * Container matching walks up the superviews from the view passed in and also uses extra names
 * attached to single views.
 */
#include "platform/ui/Appearance.h"


#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/foundation/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// Class name, containers and property together identify a rule; set() keeps at most one rule for
// each such combination.
struct AppearanceRule {
    std::string className;
    std::vector<std::string> containers;
    std::string property;
    AppearanceValue value;
    // Taken from the registry's counter at each set(), so a higher number means set more recently.
    std::uint64_t order = 0;
};

struct AppearanceRegistry {
    std::vector<AppearanceRule> rules;
    std::uint64_t nextOrder = 1;
};

AppearanceRegistry& appearanceRegistry() {
    static AppearanceRegistry registry;
    return registry;
}

// Where a view keeps the container names added to it.
const char appearanceContainerNamesKey = 0;

// The names each container level answers to, innermost first.
std::vector<std::vector<std::string>> appearanceContainerLevels(const View* container) {
    // Level 0 is the container itself, followed by its superviews. A null container gives no
    // levels, so a rule that names containers cannot match it.
    std::vector<std::vector<std::string>> levels;
    std::shared_ptr<const View> keep;
    for (const View* view = container; view;) {
        std::vector<std::string> names = view->classChain();
        for (auto& name : Appearance::containerNames(*view)) names.push_back(std::move(name));
        // The delegate's classes join the same level as its view, so a rule can name either one,
        // but the two together count as one container.
        if (auto owner = view->viewDelegate()) {
            for (auto& name : owner->classChain()) names.push_back(std::move(name));
        }
        levels.push_back(std::move(names));
        // `keep` owns the superview while the raw pointer is used in the next turn of the loop.
        keep = view->superview();
        view = keep.get();
    }
    return levels;
}

// The wanted names must appear in order from the inside out, though levels between them may be
// skipped. With levels A, B, C, the list {A, C} matches: A takes level 0, B is passed over and C
// takes level 2. {C, A} fails, because nothing is left above C.
bool appearanceContainersMatch(const std::vector<std::string>& wanted,
                               const std::vector<std::vector<std::string>>& levels) {
    std::size_t level = 0;
    for (const auto& name : wanted) {
        bool found = false;
        for (; level < levels.size(); ++level) {
            const auto& names = levels[level];
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                found = true;
                // A matched level is used up, so two wanted names need two different levels even
                // when one view answers to both.
                ++level;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

// Without qualifiers the key is the bare property; with {2, 0} the property "p" becomes "p[2,0]".
// Lookups compare whole keys, so a reader must pass the same qualifiers in the same order as the
// setter.
std::string Appearance::key(std::string_view property, std::initializer_list<int> qualifiers) {
    std::string key(property);
    if (qualifiers.size() == 0) return key;
    key += '[';
    bool first = true;
    for (int q : qualifiers) {
        if (!first) key += ',';
        key += std::to_string(q);
        first = false;
    }
    key += ']';
    return key;
}

Appearance::Appearance(std::string className, std::vector<std::string> containers)
    : className_(std::move(className)), containers_(std::move(containers)) {}

Appearance Appearance::forClass(std::string className) { return Appearance(std::move(className), {}); }

Appearance Appearance::whenContainedIn(std::string className, std::vector<std::string> containers) {
    return Appearance(std::move(className), std::move(containers));
}

void Appearance::set(const std::string& property, AppearanceValue value) {
    auto& registry = appearanceRegistry();
    for (auto& rule : registry.rules) {
        // Containers are compared as an ordered list, so {A, B} and {B, A} are separate rules.
        if (rule.className == className_ && rule.containers == containers_ && rule.property == property) {
            rule.value = std::move(value);
            // Setting a rule again makes it the newest. If rules X and Y have orders 1 and 2,
            // setting X again gives it 3, and it then wins a tie against Y.
            rule.order = registry.nextOrder++;
            return;
        }
    }
    registry.rules.push_back({className_, containers_, property, std::move(value), registry.nextOrder++});
}

// Reads back exactly what was set for this class and these containers; base classes and rules with
// other containers are not consulted, unlike in resolve().
std::optional<AppearanceValue> Appearance::get(const std::string& property) const {
    for (const auto& rule : appearanceRegistry().rules) {
        if (rule.className == className_ && rule.containers == containers_ && rule.property == property) return rule.value;
    }
    return std::nullopt;
}

Appearance& Appearance::setTintColor(Color color) {
    set(kTintColor, color);
    return *this;
}

Appearance& Appearance::setBarTintColor(Color color) {
    set(kBarTintColor, color);
    return *this;
}

// Stored as a 64-bit integer, the type resolveInteger() looks for; resolveDouble() accepts it too.
Appearance& Appearance::setBarStyle(BarStyle style) {
    set(kBarStyle, static_cast<std::int64_t>(style));
    return *this;
}

Appearance& Appearance::setTranslucent(bool translucent) {
    set(kTranslucent, translucent);
    return *this;
}

Appearance& Appearance::setTitleTextAttributes(TextAttributes attributes) {
    set(kTitleTextAttributes, std::move(attributes));
    return *this;
}

// The state is part of the key, so this value lives beside the one set without a state, and
// neither stands in for the other during a lookup.
Appearance& Appearance::setTitleTextAttributes(TextAttributes attributes, BarItemState state) {
    set(key(kTitleTextAttributes, {static_cast<int>(state)}), std::move(attributes));
    return *this;
}

Appearance& Appearance::setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics) {
    set(key(kBackgroundImage, {static_cast<int>(metrics)}), std::move(image));
    return *this;
}

Appearance& Appearance::setBackgroundImage(std::shared_ptr<Image> image, BarPosition position, BarMetrics metrics) {
    set(key(kBackgroundImage, {static_cast<int>(position), static_cast<int>(metrics)}), std::move(image));
    return *this;
}

Appearance& Appearance::setBackgroundImage(std::shared_ptr<Image> image, BarItemState state, BarMetrics metrics) {
    set(key(kBackgroundImage, {static_cast<int>(state), static_cast<int>(metrics)}), std::move(image));
    return *this;
}

Appearance& Appearance::setBackButtonBackgroundImage(std::shared_ptr<Image> image, BarItemState state,
                                                     BarMetrics metrics) {
    set(key(kBackButtonBackgroundImage, {static_cast<int>(state), static_cast<int>(metrics)}), std::move(image));
    return *this;
}

Appearance& Appearance::setShadowImage(std::shared_ptr<Image> image) {
    set(kShadowImage, std::move(image));
    return *this;
}

Appearance& Appearance::setTitleVerticalPositionAdjustment(double adjustment, BarMetrics metrics) {
    set(key(kTitleVerticalPositionAdjustment, {static_cast<int>(metrics)}), adjustment);
    return *this;
}

// A rule must match the whole key and name a class in the target's chain. A base-class rule with
// one container, scoring (1, -2, 5), beats a rule for the exact class with none, scoring (0, 0,
// 9), because the container count is compared first.
std::optional<AppearanceValue> Appearance::resolve(const Object& target, const View* container,
                                                   std::string_view property) {
    const auto& rules = appearanceRegistry().rules;
    if (rules.empty()) return std::nullopt;
    std::vector<std::string> chain = target.classChain();
    // Filled only when a rule with containers has passed the property and class tests, then
    // reused, so other lookups avoid the walk up the views.
    std::optional<std::vector<std::vector<std::string>>> levels;
    const AppearanceRule* best = nullptr;
    std::tuple<std::size_t, long, std::uint64_t> bestScore{0, 0, 0};
    for (const auto& rule : rules) {
        if (rule.property != property) continue;
        auto it = std::find(chain.begin(), chain.end(), rule.className);
        if (it == chain.end()) continue;
        if (!rule.containers.empty()) {
            if (!levels) levels = appearanceContainerLevels(container);
            if (!appearanceContainersMatch(rule.containers, *levels)) continue;
        }
        // More containers first, then the more derived class (a smaller index), then the later.
        std::tuple<std::size_t, long, std::uint64_t> score{rule.containers.size(), -static_cast<long>(it - chain.begin()),
                                                          rule.order};
        // The first match must be taken whatever its score: a base-class rule without containers,
        // such as (0, -1, 4), is below the starting (0, 0, 0). Orders are unique, so two rules
        // cannot tie.
        if (!best || score > bestScore) {
            best = &rule;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    return best->value;
}

// A winning rule that holds another type gives the same empty result as no rule; the next best
// rule is not tried. The other typed lookups do likewise.
std::optional<Color> Appearance::resolveColor(const Object& target, const View* container, std::string_view property) {
    auto value = resolve(target, container, property);
    if (!value) return std::nullopt;
    if (auto color = std::get_if<Color>(&*value)) return *color;
    return std::nullopt;
}

// An empty optional means no usable rule, while an optional holding a null pointer means a rule
// set a null image. Callers need to test the two separately.
std::optional<std::shared_ptr<Image>> Appearance::resolveImage(const Object& target, const View* container,
                                                               std::string_view property) {
    auto value = resolve(target, container, property);
    if (!value) return std::nullopt;
    if (auto image = std::get_if<std::shared_ptr<Image>>(&*value)) return *image;
    return std::nullopt;
}

std::optional<TextAttributes> Appearance::resolveTextAttributes(const Object& target, const View* container,
                                                                std::string_view property) {
    auto value = resolve(target, container, property);
    if (!value) return std::nullopt;
    if (auto attributes = std::get_if<TextAttributes>(&*value)) return *attributes;
    return std::nullopt;
}

std::optional<double> Appearance::resolveDouble(const Object& target, const View* container, std::string_view property) {
    auto value = resolve(target, container, property);
    if (!value) return std::nullopt;
    if (auto d = std::get_if<double>(&*value)) return *d;
    // Integers are widened so that a whole number set as an integer still resolves; a bool is not
    // converted.
    if (auto i = std::get_if<std::int64_t>(&*value)) return static_cast<double>(*i);
    return std::nullopt;
}

// A stored double is not accepted, so no fraction is cut off silently.
std::optional<std::int64_t> Appearance::resolveInteger(const Object& target, const View* container,
                                                       std::string_view property) {
    auto value = resolve(target, container, property);
    if (!value) return std::nullopt;
    if (auto i = std::get_if<std::int64_t>(&*value)) return *i;
    return std::nullopt;
}

std::optional<bool> Appearance::resolveBool(const Object& target, const View* container, std::string_view property) {
    auto value = resolve(target, container, property);
    if (!value) return std::nullopt;
    if (auto b = std::get_if<bool>(&*value)) return *b;
    return std::nullopt;
}

// Builds a new list and swaps it in instead of editing the stored one; a name already present is
// not added twice. The cast relies on this key holding nothing but a vector of strings.
void Appearance::addContainerName(View& view, std::string name) {
    auto names = std::static_pointer_cast<std::vector<std::string>>(view.associated(&appearanceContainerNamesKey));
    auto updated = std::make_shared<std::vector<std::string>>(names ? *names : std::vector<std::string>{});
    if (std::find(updated->begin(), updated->end(), name) == updated->end()) updated->push_back(std::move(name));
    view.setAssociated(&appearanceContainerNamesKey, updated);
}

std::vector<std::string> Appearance::containerNames(const View& view) {
    auto names = std::static_pointer_cast<std::vector<std::string>>(view.associated(&appearanceContainerNamesKey));
    return names ? *names : std::vector<std::string>{};
}

// Names attached to views by addContainerName() stay, since they live on the views and not in the
// registry.
void Appearance::resetForTesting() {
    auto& registry = appearanceRegistry();
    registry.rules.clear();
    registry.nextOrder = 1;
}

}  // namespace platform::ui
