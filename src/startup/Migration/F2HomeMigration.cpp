/*
 * Rebuilds a home configuration from stored summaries, each a command, a title and a selection
 * code. The database is tried first, and the JSON preference only when it yields no records. Both
 * routes feed parseHomeSummaryWithCommand, which sorts the resulting widgets into two member
 * lists, and end in createWidgetConfigurationData, which packs those lists. The lists are never
 * emptied, so an instance serves one migration; a second run on it would add to the first one's
 * widgets.
 */
#include "src/startup/Migration/F2HomeMigration.h"

#include <exception>

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/startup/Migration/KXADatabase.h"

namespace {

// Resumes after the inserted text, so a replacement that contains the pattern is not matched
// again: escaping a"b finds the quote at 1, writes two characters and goes on at 3. The pattern
// must not be empty, since it would match at every position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A summary that is no dictionary, or lacks the key, gives an empty string, so one malformed entry
// does not stop the others.
std::string memberText(const platform::Value& summary, const char* key) {
    const auto* value = summary.isDictionary() ? summary.find(key) : nullptr;
    return value ? value->stringValue() : std::string();
}

}  // namespace

std::shared_ptr<F2HomeMigration> F2HomeMigration::create(std::shared_ptr<F2UserContext> userContext, F2MigrationSlots slots) {
    return std::make_shared<F2HomeMigration>(std::move(userContext), std::move(slots));
}

F2HomeMigration::F2HomeMigration(std::shared_ptr<F2UserContext> userContext, F2MigrationSlots slots)
    : m_commandManager(std::make_shared<F2WidgetMigrationCommandManager>()),
      m_userContext(std::move(userContext)),
      m_slots(std::move(slots)) {
    // Reads the member, because the parameter has been moved from. An empty maker is passed over,
    // as calling an empty std::function throws.
    for (const auto* maker : m_slots.parserMakers()) {
        if (*maker) m_commandManager->registerParser((*maker)(m_userContext));
    }
}

F2HomeMigration::~F2HomeMigration() = default;

std::shared_ptr<F2WidgetConfigurationData> F2HomeMigration::migrateHomeConfiguration() {
    // Null here means there were no records at all. Records whose commands all fail to parse still
    // give a configuration, and the preference is then not read.
    if (auto configuration = migrateHomeFromDatabase()) return configuration;
    return migrateHomeFromTarvoPrefs();
}

std::shared_ptr<F2WidgetConfigurationData> F2HomeMigration::migrateHomeFromDatabase() {
    KXASummaryRecord::Collection records;
    try {
        KXADatabase::createInstance()->fetchAllSelectedSummaries(KXADatabase::H, records);
    } catch (const std::exception& e) {
        // An unreadable old database is nothing to migrate.
        KXLOG_ERROR(KXConsoleCategory::DASHBOARD, "Cannot read the summaries database: %s", e.what());
        // Drops rows read before the failure, so a partial list is not migrated and the preference
        // gets its turn.
        records.clear();
    }
    if (records.empty()) {
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Empty database, nothing to migrate.");
        return nullptr;
    }
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Migrating summaries from database: ");
    for (const auto& record : records) {
        parseHomeSummaryWithCommand(record->command(), record->userTitle(), KXASummaryRecord::name(record->selection()));
    }
    return createWidgetConfigurationData();
}

std::shared_ptr<F2WidgetConfigurationData> F2HomeMigration::migrateHomeFromTarvoPrefs() {
    std::optional<std::string> text;
    if (m_userContext && m_userContext->tarvoPrefManager()) {
        text = m_userContext->tarvoPrefManager()->valueForPrefKey(
            KXATarvoPrefPreferenceKeyPair::keyWithKey(kF2KeyValueStoreOldHomeWidgetConfigurationKey, false));
    }
    return migrateHomeFromJson(text);
}

std::shared_ptr<F2WidgetConfigurationData> F2HomeMigration::migrateHomeFromJson(const std::optional<std::string>& text) {
    std::optional<platform::Value> root;
    if (text) {
        // Text that parses to a dictionary is used as it stands; the title repair runs only when
        // that fails.
        root = platform::JsonSerialization::tryParse(*text);
        if (!root || !root->isDictionary()) {
            const auto repaired = fixInvalidJson(text);
            root = repaired ? platform::JsonSerialization::tryParse(*repaired) : std::nullopt;
        }
    }
    const platform::Value* summaries = root && root->isDictionary() ? root->find("summaries") : nullptr;
    if (!summaries || !summaries->isArray() || summaries->asArray().empty()) {
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Empty TarvoPrefs, nothing to migrate.");
        return nullptr;
    }
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Migrating summaries from TarvoPrefs: ");
    for (const auto& summary : summaries->asArray()) {
        // A missing "sT" arrives empty and matches neither list, so that summary adds no widget.
        parseHomeSummaryWithCommand(memberText(summary, "c"), memberText(summary, "uT"), memberText(summary, "sT"));
    }
    return createWidgetConfigurationData();
}

// Takes each title from the marker to the next quote followed by a comma. In "uT":"My "big" list",
// the value is My "big" list, which becomes My \"big\" list. Without a terminator the scan stops
// and the remaining text is kept.
std::optional<std::string> F2HomeMigration::fixInvalidJson(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    static const std::string kMarker = "\"uT\":\"";
    static const std::string kTerminator = "\",";
    std::string fixed = *text;
    try {
        std::size_t from = 0;
        while (true) {
            const auto marker = fixed.find(kMarker, from);
            if (marker == std::string::npos) break;
            const auto valueStart = marker + kMarker.size();
            const auto terminator = fixed.find(kTerminator, valueStart);
            if (terminator == std::string::npos) break;
            std::string value = fixed.substr(valueStart, terminator - valueStart);
            // Unescapes first, so that quotes already escaped do not gain a second backslash: a\"b
            // becomes a"b, then a\"b again.
            replaceAll(value, "\\\"", "\"");
            replaceAll(value, "\"", "\\\"");
            fixed.replace(valueStart, terminator - valueStart, value);
            // Uses the rewritten length, since escaping can lengthen the value and the next search
            // must start past it.
            from = valueStart + value.size();
        }
    } catch (const std::exception&) {
        // Titles repaired before the exception stay repaired in the returned text.
        KXLOG_ERROR(KXConsoleCategory::DASHBOARD, "Failed to fix json string!");
    }
    return fixed;
}

void F2HomeMigration::parseHomeSummaryWithCommand(const std::string& command, const std::string& userTitle,
                                                  const std::string& selectionType) {
    // The inbox becomes the banner instead.
    if (command == "MSG") return;
    // Stays null without a user context or command system, and the summary then ends below as a
    // failed one.
    std::shared_ptr<F2Command> parsed;
    if (m_userContext && m_userContext->commandSystem()) parsed = m_userContext->commandSystem()->commandWithString(command);
    std::shared_ptr<F2WidgetData> data;
    if (parsed) data = m_commandManager->widgetDataForCommand(parsed, F2WidgetMigrationContext::contextWithUserTitle(userTitle));
    if (!data) {
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Failed: %@", command);
        return;
    }
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Success: %@", command);
    // Of the two sources only the JSON can bring "NS", as the database query selects just "S" and
    // "SA". Other codes, such as "LS", put the widget in neither list.
    if (selectionType == "NS") {
        m_previousWidgetsData.push_back(F2WidgetPrototype::prototypeWithData(data, userTitle, std::nullopt));
    } else if (selectionType == "S" || selectionType == "SA") {
        m_onScreenWidgetsData.push_back(data);
    }
}

// Must follow the last parse call, as it hands over what those calls gathered.
std::shared_ptr<F2WidgetConfigurationData> F2HomeMigration::createWidgetConfigurationData() {
    auto configuration = F2WidgetConfigurationData::create();
    configuration->setWidgetsData(m_onScreenWidgetsData);
    configuration->widgetsHistory()->setPreviousWidgets(m_previousWidgetsData);
    if (m_slots.widgetDataForInbox && m_userContext) configuration->setBannerWidget(m_slots.widgetDataForInbox(*m_userContext));
    return configuration;
}
