// The model's readings of texts, sounds, rules and themes, without a preference store.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/notificationsettings/F2ServiceNotificationsSound.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"
#include "src/notificationsettings/F2SoundCatalogue.h"
#include "tests/notificationsettings/NotificationFolderListSupport.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using Sound = F2ServiceNotificationsSound;

// All five collaborators are null, so the model has no preference store to load from or listen to.
// Each call builds a fresh model; the user defaults, the application object and the sound
// catalogue are still shared by the whole process, so a test that changes those has to keep later
// tests in mind.
std::shared_ptr<Model> bareModel() { return Model::initWithTarvoPrefManager(nullptr, nullptr, nullptr, nullptr, nullptr); }

// The two readings are independent: "true" is a set flag but the number 0. For a flag, blanks, a
// sign and zeros in front are passed over and the next character decides, so " +07" is true
// through its 7, "  00t" through its t, and "0" or a lone "+" has nothing left and is false. A
// number takes the leading digits only, so "12ab" is 12.
TEST(NotificationSettingsText, FlagsAndNumbers) {
    struct Case {
        const char* text;
        bool flag;
        std::int64_t number;
    } cases[] = {{"true", true, 0},  {"YES", true, 0},   {" +07", true, 7}, {"0", false, 0}, {"no", false, 0},
                 {"-3", true, -3},   {"  00t", true, 0}, {"", false, 0},    {"12ab", true, 12}, {"+", false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Model::flagFromText(c.text), c.flag) << c.text;
        EXPECT_EQ(Model::numberFromText(c.text), c.number) << c.text;
    }
}

// Absent is not the same as zero for every setting: flags and masks read as off, the delivery
// options read as 1, and sounds read as null rather than as a silent sound.
TEST(NotificationSettingsDefaults, WithoutAStoreLoadingGivesTheAbsentValues) {
    const auto model = bareModel();
    EXPECT_FALSE(model->showBadgeOnAppIcon());
    EXPECT_FALSE(model->enableMSGNotifications());
    EXPECT_FALSE(model->enableZQNotifications());
    EXPECT_EQ(model->badgeCountFunctions(), 0u);
    EXPECT_EQ(model->transientNotificationTypes(), 0u);
    EXPECT_EQ(model->deliveryOptionMSG(), 1);
    EXPECT_EQ(model->deliveryOptionZQ(), 1);
    for (std::uint32_t f = 0; f <= 4; ++f) EXPECT_EQ(model->soundForFeature(f), nullptr);
    // The core type counts as enabled although nothing has been switched on, unlike mail and chat,
    // whose own switches are both off here.
    EXPECT_TRUE(model->enabledForApp(F2ServiceNotificationsAppTypeCore));
    model->setEnableMSGNotifications(true);
    model->setEnableZQNotifications(true);
    // Both switches are on now, yet the combined value 6 answers false: enabledForApp does not
    // join the answers of several apps. userDescriptionForApp below does accept the same 6 and
    // names the pair.
    EXPECT_FALSE(model->enabledForApp(6));
    // Without compliance preferences the maximum level is 1: option 2 is refused and not stored.
    model->setDeliveryOptionForApp(2, F2ServiceNotificationsAppTypeMSG);
    EXPECT_EQ(model->deliveryOptionMSG(), 1);
    EXPECT_EQ(Model::userDescriptionForApp(6).value_or(""), "MSG & ZQ");
    EXPECT_FALSE(Model::userDescriptionForApp(9).has_value());
    EXPECT_EQ(Model::userDescriptionForFeature(3).value_or(""), "New PChat Message");
    EXPECT_FALSE(Model::userDescriptionForFeature(5).has_value());
}

// Covers the rules of one sound value: how the selected priority picks the file, the summary and
// the JSON, and which parts take part in equality, hashing and archiving.
TEST(NotificationSettingsSound, ValueRules) {
    auto sound = Sound::kestrolanSoundWithPriorityFileNameMap({{2, "a_normal.caf"}, {8, "a_high.caf"}}, "Alpha", 3);
    ASSERT_TRUE(sound);
    // The mask holds the two keys of the map plus bit 1, which is there without a file: 2 + 8 + 1
    // = 11. Bit 1 is also the priority the silent sound keeps further down.
    EXPECT_EQ(sound->supportedPriorities(), 11);
    EXPECT_EQ(sound->type(), 0u);  // priority none: silent
    EXPECT_EQ(sound->summaryName(), "No sound");
    sound->setSelectedPriority(8);
    EXPECT_EQ(sound->summaryName(), "Alpha - High");
    EXPECT_EQ(sound->fileName().value_or(""), "a_high.caf");
    // The map has no file for priority 4, so fileName is empty and the JSON carries no "file" key.
    // The result "{}" is a stored silence, different from having no text at all.
    sound->setSelectedPriority(4);
    EXPECT_FALSE(sound->fileName().has_value());
    EXPECT_EQ(Model::JSONFromSound(sound).value_or(""), "{}");
    // One instance is handed to every caller, so it must not take on a caller's priority: setting
    // 8 leaves it at 1. Were the 8 kept, every holder of the silent sound would see it.
    const auto silent = Sound::sharedSilentSound();
    silent->setSelectedPriority(8);
    EXPECT_EQ(silent->selectedPriority(), 1);
    EXPECT_EQ(Sound::sharedSilentSound(), silent);
    // Equality ignores the priority; two missing names differ.
    auto copy = sound->copy();
    copy->setSelectedPriority(2);
    EXPECT_TRUE(copy->isEqual(*sound));
    // The copy is at priority 2 and the original at 4, yet they are equal, so their hashes have to
    // agree as well; a hash that mixed in the priority would break lookups in hashed containers.
    EXPECT_EQ(copy->hash(), sound->hash());
    EXPECT_FALSE(Sound::kestrolanSoundWithPriorityFileNameMap({}, std::nullopt, 0)->isEqual(
        *Sound::kestrolanSoundWithPriorityFileNameMap({}, std::nullopt, 0)));
    // One forbidden character in a file name makes the factory refuse the whole sound and return
    // null, so callers must check the result before using it.
    for (const char* bad : {"a/b.caf", "a:b", "x{y}", "q?.caf", "100%"})
        EXPECT_EQ(Sound::kestrolanSoundWithPriorityFileNameMap({{2, bad}}, "Bad", 0), nullptr) << bad;
    const auto archived = Sound::initWithCoder(copy->encodeWithCoder());
    ASSERT_TRUE(archived);
    EXPECT_TRUE(archived->isEqual(*copy));
    // Checked separately because isEqual ignores the priority: an archive that lost it would still
    // pass the line above.
    EXPECT_EQ(archived->selectedPriority(), 2);
}

TEST(NotificationSettingsSound, CatalogueAndJsonBothWays) {
    // The catalogue leaves out an entry with a forbidden file name.
    const auto plist = platform::Value::dictionary(
        {{"Features", platform::Value::dictionary({{"ZQSignOff", platform::Value::array({
                                                         platform::Value::dictionary({{"Theme", 1},
                                                                                      {"Priorities", platform::Value::dictionary({{"Normal", "ok.caf"}})}}),
                                                         platform::Value::dictionary({{"DisplayName", "Bad"},
                                                                                      {"Priorities", platform::Value::dictionary({{"High", "b/ad.caf"}})}}),
                                                     })}})},
         {"ThemeNames", platform::Value::array({platform::Value::dictionary({{"Theme", 1.0}, {"ThemeName", "Classic"}})})}});
    const auto catalogue = F2SoundCatalogue::catalogueFromPropertyList(plist);
    ASSERT_EQ(catalogue.at("ZQSignOff").size(), 1u);
    // The entry has no DisplayName, so its name comes from ThemeNames through its theme number.
    // The theme is written 1 in the entry and 1.0 in the name table, and the two still match.
    EXPECT_EQ(catalogue.at("ZQSignOff")[0]->displayName().value_or(""), "Classic");
    EXPECT_TRUE(F2SoundCatalogue::catalogueFromPropertyList(platform::Value::dictionary({{"Features", platform::Value::dictionary()}})).empty());

    // The bundle's catalogue: three loudness variants, two themes across the chat events.
    EXPECT_EQ(Model::supportedPrioritiesForFeature(0), 15);
    // The sounds of event 1 carry theme tags and those of feature 0 do not, so themes concern the
    // chat events and leave the mail sound alone.
    EXPECT_TRUE(Model::featureContainsThemeTags(1));
    EXPECT_FALSE(Model::featureContainsThemeTags(0));
    // Two outcomes must stay apart. "{}" gives a real sound that is silent, and so does a text
    // with "default" true, even when it also names a known file. An unknown file, a file that is
    // not a string, or text that does not parse gives null, meaning no sound.
    struct Case {
        const char* json;
        const char* back;  // JSONFromSound of the result; nullptr: no sound
    } cases[] = {{R"({"file":"zq_request_soft_high.caf"})", R"({"file":"zq_request_soft_high.caf"})"},
                 {R"({"default":true,"file":"zq_request_soft_high.caf"})", "{}"},
                 {"{}", "{}"},
                 {R"({"file":"unknown.caf"})", nullptr},
                 {"not json", nullptr},
                 {R"({"file":7})", nullptr}};
    for (const auto& c : cases) {
        const auto sound = Model::soundFromJSON(std::string(c.json));
        if (!c.back) {
            EXPECT_EQ(sound, nullptr) << c.json;
            continue;
        }
        ASSERT_TRUE(sound) << c.json;
        EXPECT_EQ(Model::JSONFromSound(sound).value_or("<none>"), c.back) << c.json;
    }
    // No sound gives no text, not "{}". A caller that stores the result can therefore tell a key
    // to be removed from a silence to be written.
    EXPECT_FALSE(Model::JSONFromSound(nullptr).has_value());
    const auto high = Model::soundFromJSON(std::string(R"({"file":"zq_request_soft_high.caf"})"));
    EXPECT_EQ(high->summaryName(), "Soft - High");
    // A copy: finding another variant of the same entry leaves the read sound as it was.
    Model::findSoundWithFileName("zq_request_soft_normal.caf");
    EXPECT_EQ(high->selectedPriority(), 8);
}

TEST(NotificationSettingsRules, UnitsAndTheirEdgeCases) {
    // One model serves all the rows and the loops after them, so what a row leaves behind must be
    // cleared before the next.
    const auto model = bareModel();
    // The third row shows the limits of user ids. "0", the empty id and "x7" yield no usable id
    // and 2147483648 is one past the signed 32-bit range, so all four are dropped; "12x" counts as
    // 12, and with the address that makes 2 permitted senders.
    struct Case {
        const char* rules;
        // The feature decides which units are understood and where they go: 0 fills the mail
        // lists, 2 the chat senders, 3 the selected rooms. The room unit in the row for feature 2
        // is therefore skipped while its senders are kept.
        std::uint32_t feature;
        // Folders, rooms and replies count only under "allow": a blocked tag, a blocked room or a
        // blocked "MSG:REPLIES" leaves no trace. An "allow" that is a plain string instead of an
        // array is ignored, and entries that are not strings are skipped one by one, so the fourth
        // row still gets its one blocked address.
        std::size_t permitted, blocked, folders, pchats;
        bool replies;
    } cases[] = {
        {R"({"allow":["MSG:TAG:T200","MSG:REPLIES"]})", 0, 0, 0, 1, 0, true},
        {R"({"block":["MSG:REPLIES","MSG:TAG:T1"]})", 0, 0, 0, 0, 0, false},
        {R"({"allow":["SENDER:UUID:0","SENDER:UUID:12x","SENDER:UUID:2147483648","SENDER:UUID:","SENDER:UUID:x7","SENDER:ADDRESS:a@b.example"]})",
         0, 2, 0, 0, 0, false},
        {R"({"allow":"MSG:REPLIES","block":[7,"SENDER:ADDRESS:c@d.example",null]})", 0, 0, 1, 0, 0, false},
        {R"({"allow":["ZQ:ROOMID:r1","SENDER:ADDRESS:e@f.example"],"block":["SENDER:ADDRESS:g@h.example"]})", 2, 1, 1, 0, 0, false},
        {R"({"allow":["ZQ:ROOMID:r1","ZQ:ROOMID:r2"],"block":["ZQ:ROOMID:r3"]})", 3, 0, 0, 0, 2, false},
        {"[not json", 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The accessors return the model's own containers, so clearing them here changes the
        // model. Each row then counts only what its own rules added.
        model->permittedMSGSenders().clear();
        model->blockedMSGSenders().clear();
        model->permittedZQSenders().clear();
        model->blockedZQSenders().clear();
        model->selectedMSGFolders().clear();
        model->selectedPChats().clear();
        model->setEnableReplyNotifications(false);
        model->handleFilterStringForApp(c.rules, c.feature);
        // Only feature 2 is read from the chat lists. The room row is checked against the mail
        // lists, which its rules must leave empty.
        const bool chat = c.feature == 2;
        EXPECT_EQ((chat ? model->permittedZQSenders() : model->permittedMSGSenders()).size(), c.permitted) << c.rules;
        EXPECT_EQ((chat ? model->blockedZQSenders() : model->blockedMSGSenders()).size(), c.blocked) << c.rules;
        EXPECT_EQ(model->selectedMSGFolders().size(), c.folders) << c.rules;
        EXPECT_EQ(model->selectedPChats().size(), c.pchats) << c.rules;
        EXPECT_EQ(model->enableReplyNotifications(), c.replies) << c.rules;
    }
    // The room switch is on after the rules for feature 3, and the unparsable mail rules in the
    // last row have not turned it off.
    EXPECT_TRUE(model->enablePChatNotifications());
    // A user id is the unit's leading number: trailing text is not part of it.
    for (const auto& [unit, uuid] : {std::pair{"SENDER:UUID:12x", 12u}, {"SENDER:UUID:345 ", 345u}, {"SENDER:UUID:2147483647", 2147483647u}}) {
        model->permittedMSGSenders().clear();
        // Wraps the unit as the single entry of an "allow" array. 2147483647 is the highest id
        // accepted, directly below the one refused in the table.
        model->handleFilterStringForApp(std::string(R"({"allow":[")") + unit + "\"]}", 0);
        ASSERT_EQ(model->permittedMSGSenders().size(), 1u) << unit;
        EXPECT_EQ(static_cast<std::uint32_t>(model->permittedMSGSenders().front()->uuid()), uuid) << unit;
    }
    // Units of senders: the user id wins over the alias; a person with nothing is dropped.
    const Model::Persons persons{KXAMessagePerson::personWithUUID(1001, "Anna"), KXAMessagePerson::personWithEmail("x@y.example", "X"),
                                 KXAMessagePerson::personWithFonId(5, "Nobody")};
    // The third person has neither a user id nor an address, so three persons give two units, in
    // the order of the list.
    EXPECT_EQ(Model::filterUnitsForSenders(persons), (std::vector<std::string>{"SENDER:UUID:1001", "SENDER:ADDRESS:x@y.example"}));
}

// A tag in the rules does not say whether it is a folder or a category; only the folder list can
// tell. Until it does, the id stands in both sets, and each update removes it from the set it does
// not belong to.
TEST(NotificationSettingsRules, TheFolderAndCategorySplitFollowsTheFolderList) {
    const auto model = bareModel();
    notification_test::FolderListFixture folders;
    // Set before the rules are read. The list knows only the inbox at this point, so T1, C1 and X
    // all start out as unknown.
    model->setMessageFolderList(folders.list);
    model->handleFilterStringForApp(R"({"allow":["MSG:TAG:T1","MSG:TAG:C1","MSG:TAG:X"]})", 0);
    EXPECT_EQ(model->selectedMSGFolders(), (std::set<std::string>{"C1", "T1", "X"}));
    // add() posts the folder, pumps the main run loop and processes the list's updates, so the
    // model has reacted by the time it returns. T1 arrives with category 0, a folder, and leaves
    // the categories.
    folders.add("T1", "Clients", 0, 1);
    EXPECT_EQ(model->selectedMSGCategories(), (std::set<std::string>{"C1", "X"}));
    folders.add("C1", "Urgent", 1, 2);
    EXPECT_EQ(model->selectedMSGFolders(), (std::set<std::string>{"T1", "X"}));
    // X never turned up in the list, so it is still in both sets, while T1 and C1 have each
    // settled in one.
    EXPECT_EQ(model->selectedMSGCategories(), (std::set<std::string>{"C1", "X"}));
    // Another list's updates are not the model's.
    notification_test::FolderListFixture other;
    // The model is made to hear the second list as well, which has the same owner, so only the
    // identity of the list can tell the two apart. T9 is put among the categories by hand; had the
    // model acted on this update, T9 would have been removed as T1 was.
    other.list->addObserver(model);
    model->selectedMSGCategories().insert("T9");
    other.add("T9", "Elsewhere", 0, 1);
    EXPECT_EQ(model->selectedMSGCategories().count("T9"), 1u);
}

// Records the app types of every update notice in order, so a test can check the number of notices
// as well as their values.
class ObserverEar : public F2SettingsServiceNotificationSettingsModelObserver {
public:
    void notificationsModelDidUpdateForAppTypes(Model* model, std::uint32_t appTypes) override {
        heard.push_back(appTypes);
        lastModel = model;
    }
    std::vector<std::uint32_t> heard;
    // Not owned and only compared with a model the test still holds.
    Model* lastModel = nullptr;
};

TEST(NotificationSettingsRules, APlaceholderPersonNamedLaterTellsTheObservers) {
    const auto model = bareModel();
    const auto ear = std::make_shared<ObserverEar>();
    model->addObserver(ear);
    // The rules carry only a user id, so the model makes a person with a placeholder name. Nothing
    // is heard for this; the notices expected below come from the answers alone.
    model->handleFilterStringForApp(R"({"allow":["SENDER:UUID:1001"]})", 0);
    model->handleFilterStringForApp(R"({"block":["SENDER:UUID:1002"]})", 2);
    ASSERT_EQ(model->permittedMSGSenders().size(), 1u);
    ASSERT_EQ(model->blockedZQSenders().size(), 1u);
    EXPECT_EQ(model->permittedMSGSenders()[0]->name(), "Loading...");
    // The look-up's answer names the person; the callback tells 3 for mail, 5 for chat.
    for (const auto& person : {model->permittedMSGSenders()[0], model->blockedZQSenders()[0]}) {
        // The answer is built by hand with the person's own id and given straight to the person,
        // so no directory is needed.
        auto found = std::make_shared<std::vector<MSG::cPersonage>>();
        MSG::cPersonage p;
        p.uuid = person->uuid();
        p.name = "Anna Berg";
        found->push_back(p);
        person->handleLookupResponse(found);
    }
    // One notice for each answer, in the order answered. The run loop is not pumped in between, so
    // the notice is given within handleLookupResponse.
    EXPECT_EQ(ear->heard, (std::vector<std::uint32_t>{3, 5}));
    EXPECT_EQ(ear->lastModel, model.get());
    // The list still holds the same person object, so the new name shows without reading the rules
    // again.
    EXPECT_EQ(model->permittedMSGSenders()[0]->name(), "Anna Berg");
}

// Writes both kinds of theme notice into one list as kind, app and tag, so their order is checked
// too and an unexpected notice of either kind fails the comparison.
class ThemeEars : public F2SettingsServiceNotificationSettingsModelObserver {
public:
    void notificationsModelWillBreakSoundThemeSyncForApp(Model&, std::uint32_t app, std::int32_t tag) override {
        heard.push_back("break:" + std::to_string(app) + ":" + std::to_string(tag));
    }
    void notificationsModelWillCreateSoundThemeSyncForApp(Model&, std::uint32_t app, std::int32_t tag) override {
        heard.push_back("create:" + std::to_string(app) + ":" + std::to_string(tag));
    }
    std::vector<std::string> heard;
};

// Finds the event's catalogue sound with the given theme tag and returns it at the wanted
// priority, or null when the event has no sound of that theme.
Sound::Ptr themed(std::uint32_t feature, std::int32_t tag, std::int32_t priority = 2) {
    const auto sounds = Model::soundsAvailableForFeature(feature).value_or(std::vector<Sound::Ptr>{});
    for (const auto& s : sounds) {
        if (s->themeTag() != tag) continue;
        // The priority is set on a copy, so the sound handed out by soundsAvailableForFeature
        // keeps its own.
        auto c = s->copy();
        c->setSelectedPriority(priority);
        return c;
    }
    return nullptr;
}

TEST(NotificationSettingsSound, ThemesBreakCreateAndApply) {
    const auto model = bareModel();
    const auto ears = std::make_shared<ThemeEars>();
    model->addObserver(ears);
    // Only events that are switched on and have a sound count towards a common theme. Events 2 and
    // 3 are off and so do not stand in the way of events 1 and 4 agreeing.
    model->setEnabledForFeature(true, 1);
    model->setEnabledForFeature(true, 4);
    model->setSoundForFeature(themed(1, 2), 1);
    EXPECT_EQ(model->commonThemeTagForApp(4), F2ServiceNotificationsThemeTagNotFound);  // one counted event
    model->setSoundForFeature(themed(4, 2), 4);
    EXPECT_EQ(model->commonThemeTagForApp(4), 2);
    // Exactly one notice: the first sound had nothing to agree with, and the second made the
    // events share theme 2.
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"create:4:2"}));
    // Event 2 switched on with a theme-1 sound breaks the shared theme 2.
    ears->heard.clear();
    model->setEnabledForFeature(true, 2);
    model->setSoundForFeature(themed(2, 1, 4), 2);
    // The tag told is that of the sound being set, 1, not that of the shared theme 2 it breaks.
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"break:4:1"}));
    EXPECT_EQ(model->commonThemeTagForApp(4), F2ServiceNotificationsThemeTagNotFound);
    // Applying theme 1 moves every chat event, each keeping its own loudness, as copies.
    model->setSoundTheme(1, 4);
    EXPECT_EQ(model->commonThemeTagForApp(4), 1);
    EXPECT_EQ(model->soundForFeature(1)->selectedPriority(), 2);
    EXPECT_EQ(model->soundForFeature(2)->selectedPriority(), 4);
    // Event 3 was never switched on, yet the theme reaches it. With no earlier loudness to keep it
    // stays at priority 0, which is why it is stored as silence.
    EXPECT_EQ(model->soundForFeature(3)->selectedPriority(), 0);  // had no sound
    EXPECT_EQ(Model::JSONFromSound(model->soundForFeature(3)).value_or(""), "{}");
    // Selects the high variant in the catalogue. Event 1 must still read 2 afterwards, which holds
    // only if the model does not share that entry.
    Model::findSoundWithFileName("zq_request_classic_high.caf");
    EXPECT_EQ(model->soundForFeature(1)->selectedPriority(), 2);
    // Theme 0 is no theme: no event's sound changes and nobody hears of anything.
    std::vector<Sound::Ptr> before;
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) before.push_back(model->soundForFeature(f));
    // Emptied here, and the sound callback installed only now, so that nothing from applying theme
    // 1 is counted against theme 0.
    ears->heard.clear();
    int played = 0;
    model->setSoundDidChange([&](F2ServiceNotificationsFeature) { ++played; });
    model->setSoundTheme(0, 4);
    // Compares the pointers, so replacing a sound by an equal copy would fail as well.
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) EXPECT_EQ(model->soundForFeature(f), before[f - 1]) << f;
    EXPECT_TRUE(ears->heard.empty());
    EXPECT_EQ(played, 0);
}

TEST(NotificationSettingsSound, ChatSoundSettersOnlyStore) {
    const auto model = bareModel();
    const auto ears = std::make_shared<ThemeEars>();
    model->addObserver(ears);
    // All four events are switched on so that each counts towards the common theme and any one of
    // them could break it.
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) model->setEnabledForFeature(true, f);
    model->setSoundTheme(2, 4);
    ASSERT_EQ(model->commonThemeTagForApp(4), 2);
    ears->heard.clear();
    std::vector<F2ServiceNotificationsFeature> played;
    model->setSoundDidChange([&](F2ServiceNotificationsFeature f) { played.push_back(f); });
    // Each setter stores its own event's field, even a sound that breaks the shared theme, silently.
    const struct {
        std::uint32_t feature;
        void (Model::*set)(Model::Sound);
    } setters[] = {{1, &Model::setZQChatRequestSound},
                   {2, &Model::setZQTransientMessageSound},
                   {3, &Model::setZQPersistentMessageSound},
                   {4, &Model::setZQLogoffWarningSound}};
    for (const auto& s : setters) {
        // Theme 1 differs from the theme 2 just applied, so the first setter already splits the
        // events. Through setSoundForFeature such a change would be told to the observers.
        const auto sound = themed(s.feature, 1, 4);
        ASSERT_TRUE(sound) << s.feature;
        // Taken anew for each setter, because the earlier ones have already changed their own
        // events.
        std::vector<Sound::Ptr> others;
        for (const std::uint32_t f : {1u, 2u, 3u, 4u}) others.push_back(model->soundForFeature(f));
        (model.get()->*s.set)(sound);
        for (const std::uint32_t f : {1u, 2u, 3u, 4u}) {
            EXPECT_EQ(model->soundForFeature(f), f == s.feature ? sound : others[f - 1]) << s.feature << " set, " << f << " read";
        }
    }
    // After the fourth setter all events have theme 1, so the common theme is worked out from the
    // stored sounds even though no notice was given on the way.
    EXPECT_EQ(model->commonThemeTagForApp(4), 1);
    EXPECT_TRUE(ears->heard.empty());
    EXPECT_TRUE(played.empty());
}

TEST(NotificationSettingsControls, OverridesAnswerForThePreferences) {
    // These defaults belong to the process, so the keys set here are removed again further down;
    // left in place, they would change the answers in later tests.
    auto& defaults = platform::UserDefaults::standard();
    const auto model = bareModel();
    EXPECT_FALSE(model->serverCoreBadgeCountsMSGEnabled());
    EXPECT_FALSE(model->serverMSGReplyNotificationsEnabled());
    EXPECT_EQ(model->serverMSGDeliveryOptionMaxLevel(), 1);
    defaults.set("iosSettingsNotificationsUI-EnableOverrides2", true);
    defaults.set("iosSettingsNotificationsUI-EnableBadgeCountsZQ2", true);
    defaults.set("iosSettingsNotificationsUI-EnableMSGReplyNotifications2", true);
    // With the override switch on, each control answers from its own key, and a key that is not
    // set means off. Only the chat badge and the mail replies have been given one.
    EXPECT_FALSE(model->serverCoreBadgeCountsMSGEnabled());
    EXPECT_TRUE(model->serverCoreBadgeCountsZQEnabled());
    EXPECT_FALSE(model->serverCoreBadgeCountsActivityEnabled());
    EXPECT_TRUE(model->serverMSGReplyNotificationsEnabled());
    for (const char* key : {"iosSettingsNotificationsUI-EnableOverrides2", "iosSettingsNotificationsUI-EnableBadgeCountsZQ2",
                            "iosSettingsNotificationsUI-EnableMSGReplyNotifications2"})
        defaults.remove(key);
    // Asked once the overrides are gone, so the answer does not rest on them. The features run
    // from 0 to 4, and 5 lies outside.
    EXPECT_TRUE(model->serverFeatureEnabled(4));
    EXPECT_FALSE(model->serverFeatureEnabled(5));
}

TEST(NotificationSettingsSound, SoundsEnabledFollowsTheDevice) {
    auto& app = platform::Application::shared();
    // The same model is asked before and after the registration changes, so soundsEnabled has to
    // read the application's current types at each call and not keep an answer from loading.
    const auto model = bareModel();
    app.registerForRemoteNotificationTypes(platform::Application::RemoteNotificationTypeAlert);
    EXPECT_FALSE(model->soundsEnabled());
    app.registerForRemoteNotificationTypes(platform::Application::RemoteNotificationTypeAlert |
                                           platform::Application::RemoteNotificationTypeSound);
    EXPECT_TRUE(model->soundsEnabled());
}

}  // namespace
