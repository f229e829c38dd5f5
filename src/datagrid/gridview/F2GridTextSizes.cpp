#include "src/datagrid/gridview/F2GridTextSizes.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

#include "src/datagrid/gridview/F2GridUI.h"

namespace {

constexpr std::string_view kNumberSigns = ".,+-%:/() ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNumberCharacter(char c) { return isDigit(c) || kNumberSigns.find(c) != std::string_view::npos; }

enum class Verdict : std::uint8_t { Unknown, Alike, Different };

// What was found of one font: whether its ten digits measure alike, and for each character of
// the number set whether every digit measures alike beside it, on either side.
struct FontShapes {
    Verdict digits = Verdict::Unknown;
    std::array<Verdict, 128> besideDigits{};
};

std::mutex fontShapesMutex;  // guards fontShapes()

// Per font, for the whole process: the checks cost a few hundred measures per font.
std::map<std::string, FontShapes>& fontShapes() {
    static std::map<std::string, FontShapes> shapes;
    return shapes;
}

platform::ui::Size measured(const platform::ui::Font& font, const std::string& text) {
    return F2GridUI::sizeWithFont(font, text);
}

Verdict digitsVerdict(const platform::ui::Font& font) {
    const auto zero = measured(font, "0");
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (!(measured(font, std::string(1, digit)) == zero)) return Verdict::Different;
    }
    return Verdict::Alike;
}

// Every digit beside `c` measures as "0" beside it: the font spaces no digit apart from `c`.
Verdict besideDigitsVerdict(const platform::ui::Font& font, char c) {
    const std::string other(1, c);
    const auto before = measured(font, "0" + other);
    const auto after = measured(font, other + "0");
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string d(1, digit);
        if (!(measured(font, d + other) == before) || !(measured(font, other + d) == after)) return Verdict::Different;
    }
    return Verdict::Alike;
}

}  // namespace

F2GridTextSizes::F2GridTextSizes(platform::ui::Font font) : font_(std::move(font)) {}

bool F2GridTextSizes::remembersByShape(std::string_view text) {
    const auto alike = static_cast<std::uint8_t>(Verdict::Alike);
    if (digits_ != 0 && digits_ != alike) return false;
    bool anyDigit = false;
    bool known = digits_ != 0;
    for (const char c : text) {
        if (!isNumberCharacter(c)) return false;
        anyDigit = anyDigit || isDigit(c);
        known = known && besideDigits_[static_cast<unsigned char>(c)] != 0;
    }
    if (!anyDigit) return false;  // nothing to read as "0": remembered as it is
    if (!known) {
        const std::lock_guard lock(fontShapesMutex);
        auto& shapes = fontShapes()[font_.description()];
        if (shapes.digits == Verdict::Unknown) shapes.digits = digitsVerdict(font_);
        digits_ = static_cast<std::uint8_t>(shapes.digits);
        if (digits_ != alike) return false;
        for (const char c : text) {
            auto& verdict = shapes.besideDigits[static_cast<unsigned char>(c)];
            if (verdict == Verdict::Unknown) verdict = besideDigitsVerdict(font_, c);
            besideDigits_[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(verdict);
        }
    }
    for (const char c : text) {
        if (besideDigits_[static_cast<unsigned char>(c)] != alike) return false;
    }
    return true;
}

platform::ui::Size F2GridTextSizes::sizeOf(std::string_view text) {
    if (text.size() > kLongestRemembered) return measure(text);
    key_.assign(text);
    if (remembersByShape(text)) {
        for (char& c : key_) {
            if (isDigit(c)) c = '0';
        }
    }
    if (const auto hit = sizes_.find(key_); hit != sizes_.end()) return hit->second;
    const auto size = measure(text);
    if (sizes_.size() >= kCapacity) sizes_.clear();
    sizes_.emplace(key_, size);
    return size;
}

bool F2GridTextSizes::measuresAlike(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // One pass while the font's verdicts on the characters are known (a live grid's figures):
    // the shapes compared and the characters checked together.
    const auto alike = static_cast<std::uint8_t>(Verdict::Alike);
    bool anyDigit = false;
    bool known = digits_ == alike;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i], y = b[i];
        const bool digit = isDigit(y);
        if (x != y && !(digit && isDigit(x))) return false;
        anyDigit = anyDigit || digit;
        const auto c = static_cast<unsigned char>(y);
        known = known && c < besideDigits_.size() && besideDigits_[c] == alike;
    }
    if (known) return anyDigit;
    return remembersByShape(b);
}

platform::ui::Size F2GridTextSizes::measure(std::string_view text) {
    ++measured_;
    return measured(font_, std::string(text));
}
