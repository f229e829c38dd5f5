/*
 * Turns People commands into segues. canParseCommand and segueForCommand both go through
 * segueForCommandLandingMode, so whether a command is taken and what it opens cannot disagree
 * while the rights stay the same. That method reads the rights from the People app, splits the
 * tokens and picks a branch by mnemonic; the branches build a card, a search, a prospect page, a
 * call or the settings. A null segue means the command is not taken, while a search is the
 * fallback where the words may still be useful.
 */
#include "src/people/ui/App/F2PeopleParser.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/app/Device.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/Model/F2PeopleJsonReads.h"
#include "src/people/ui/App/F2PeopleApp.h"
#include "src/people/ui/App/F2PeopleSegue.h"
#include "src/settings/screens/App/F2SettingsAppViewController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

namespace {

// These values choose the segment of the search screen and, on the pad, of the contact card; card
// passes 0 on other devices.
constexpr int kSegmentSpdl = 1;
constexpr int kSegmentFon = 2;
constexpr int kSegmentBio = 3;
constexpr int kSegmentPros = 4;

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::string upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string join(const std::vector<std::string>& words, std::size_t from, const char* separator) {
    std::string out;
    // Starting at or past the end gives an empty string. The words a, b, c from 1 with a space
    // give "b c".
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) out += separator;
        out += words[i];
    }
    return out;
}

std::shared_ptr<F2Segue> search(const std::string& text, int segment) {
    return F2ContactSelectionViewController::launchSegueForSearchString(text, segment);
}

// The card of a person; the soft card in landing mode 1 where the command allows it.
std::shared_ptr<F2Segue> card(const std::shared_ptr<KXAMessagePerson>& person, int padSegment, bool soft) {
    // Null tells the caller that no card can be shown; SPDL and FON then go on to a search, KXDP
    // gives up.
    if (!person || !person->personage()) return nullptr;
    if (soft) return F2ContactInfoViewController::softContactInfoWithPersonage(*person->personage());
    return F2ContactInfoViewController::contactInfoWithPersonage(*person->personage(), isPad() ? padSegment : 0, true);
}

// A whole number of the command in [min, max], else none: an id from a command never wraps.
std::optional<std::int64_t> number(const std::string& text, std::int64_t min, std::int64_t max) {
    return F2PeopleJsonReads::decimal(text, min, max);
}

}  // namespace

F2PeopleParser::F2PeopleParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {"SPDL", "FON", "KXDP", "BIO", "PROS", "PROS3", "RING"}) {}

bool F2PeopleParser::canParseCommand(const F2Command& command) {
    // Parsing is cheap and has no side effects: a command is taken exactly when it gives a segue.
    auto copy = std::make_shared<F2Command>(command);
    return segueForCommandLandingMode(copy, kLandingModeNormal) != nullptr;
}

std::shared_ptr<F2Segue> F2PeopleParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return segueForCommandLandingMode(command, kLandingModeNormal);
}

std::string F2PeopleParser::ringNumber(const std::vector<std::string>& words) {
    auto text = join(words, 0, "-");
    // The words are joined first: "0044", "20", "7946" become "0044-20-7946" and then
    // "+44-20-7946".
    if (text.starts_with("00")) text = "+" + text.substr(2);
    return text;
}

std::string F2PeopleParser::kxdpName(const platform::Value& metadata) {
    const auto* row = metadata.isDictionary() ? metadata.find("autoCompleteRow") : nullptr;
    const auto* description = row && row->isDictionary() ? row->find("userDescription") : nullptr;
    if (!description || !description->isString()) return {};
    const auto& text = *description->string();
    // "Name (Desk)" gives "Name " with its trailing space. Without a bracket find returns npos and
    // substr takes the whole text.
    return text.substr(0, text.find('('));
}

std::shared_ptr<F2Segue> F2PeopleParser::segueForPros3Command(const std::string& letter,
                                                              const std::vector<std::string>& tail) const {
    if (tail.size() == 2) {
        // Both numbers must lie in 1 to 4294967295, so the casts below lose nothing. The words
        // "12" and "7" open a page; "12" and "0" become a search for "12 0".
        const auto prospect = number(tail[0], 1, std::numeric_limits<std::uint32_t>::max());
        const auto contact = number(tail[1], 1, std::numeric_limits<std::uint32_t>::max());
        if (prospect && contact)
            return F2PeopleSegue::segueForProsCommand(letter, static_cast<std::uint32_t>(*prospect),
                                                      static_cast<std::uint32_t>(*contact));
    }
    return search(join(tail, 0, " "), kSegmentPros);
}

std::shared_ptr<F2Segue> F2PeopleParser::segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                                    std::uint32_t landingMode) {
    if (!command || !command->hasAnyMnemonic(supportedMnemonics())) return nullptr;
    const auto context = userContext();
    // Looked up for each command, so a right granted or withdrawn since the last one counts at
    // once. Without a context or People app the three rights are false.
    const auto app = context ? std::dynamic_pointer_cast<F2PeopleApp>(context->appWithName(kF2AppNamePeople)) : nullptr;
    const bool fon = app && app->isPrivilegedForFON();
    const bool pros = app && app->isPrivilegedForPROS();
    const bool ringFwd = app && app->isPrivilegedForRingFwd();
    const bool soft = landingMode == kLandingModeSoft;
    const auto& tokens = command->tokens();
    // The test keeps begin() + 1 from stepping past the end when there are no tokens; the tail is
    // then empty.
    const std::vector<std::string> tail(tokens.size() > 1 ? tokens.begin() + 1 : tokens.end(), tokens.end());
    const auto tailText = join(tail, 0, " ");

    if (command->hasMnemonic("SPDL")) {
        // Just one word can name a speed-dial person. More words, or a person without a card, lead
        // to the search.
        if (tokens.size() == 2 && context)
            if (const auto person = KXAMessagePerson::personWithSpdl(tokens[1], context->messageManager()))
                if (auto segue = card(person, kSegmentSpdl, false)) return segue;
        return search(tailText, kSegmentSpdl);
    }
    if (command->hasMnemonic("FON")) {
        if (!fon) return nullptr;
        // A form that names no person (an id out of range included) is a search like any other.
        if (tokens.size() == 3 && tokens[1] == "NAMEID") {
            // This id is a signed 32-bit value, so its limit is 2147483647: "FON NAMEID
            // 3000000000" ends as a search for "NAMEID 3000000000". The UUID form below allows the
            // full unsigned range.
            if (const auto id = number(tokens[2], 1, std::numeric_limits<std::int32_t>::max()))
                if (auto segue = card(KXAMessagePerson::personWithFonId(static_cast<std::int32_t>(*id), ""), kSegmentFon, false)) return segue;
        } else if (tokens.size() == 3 && tokens[1] == "UUID") {
            if (const auto id = number(tokens[2], 1, std::numeric_limits<std::uint32_t>::max()))
                if (auto segue = card(KXAMessagePerson::personWithUUID(MSG::UUID(static_cast<std::uint32_t>(*id)), ""), kSegmentFon, soft))
                    return segue;
        }
        return search(tailText, kSegmentFon);
    }
    if (command->hasMnemonic("KXDP")) {
        // This command has no search to fall back on: a wrong word count or an id outside the
        // range gives null.
        if (tokens.size() != 2) return nullptr;
        const auto id = number(tokens[1], 1, std::numeric_limits<std::uint32_t>::max());
        if (!id) return nullptr;
        return card(KXAMessagePerson::personWithPeopleId(static_cast<std::uint32_t>(*id), kxdpName(command->metadata())),
                    kSegmentBio, soft);
    }
    if (command->hasMnemonic("BIO")) return search(tailText, kSegmentBio);
    // Catches PROS and PROS3 in either case, and from here on there is at least one token.
    if (upper(tokens.empty() ? std::string() : tokens[0]).starts_with("PROS")) {
        if (!pros) return nullptr;
        if (tokens.size() == 1) return search("", kSegmentPros);
        // The mnemonic itself supplies the letter, so "PROS3 12 7" opens the same page as "PROS 3
        // 12 7", where the letter is cut from the tail.
        if (command->hasMnemonic("PROS3")) return segueForPros3Command("3", tail);
        const auto& letter = tokens[1];
        // The word after PROS must be exactly one of these characters; other words give null and
        // not a search.
        if (letter.size() != 1 || std::string("3CcNn").find(letter[0]) == std::string::npos) return nullptr;
        return segueForPros3Command(letter, std::vector<std::string>(tail.begin() + 1, tail.end()));
    }
    if (command->hasMnemonic("RING")) {
        if (!ringFwd) return nullptr;
        // No number, or one the handler does not accept for RING, leads to the settings screen
        // below.
        if (tokens.size() >= 2) {
            const auto numberText = ringNumber(tail);
            if (F2PhoneNumberHandler::phoneNumberCompatableWithRing(numberText))
                return F2PhoneNumberHandler::segueForPhoneNumber(numberText);
        }
        return F2SettingsAppViewController::segueWithItem(nullptr, std::string(kF2AppNamePeople));
    }
    return nullptr;
}
