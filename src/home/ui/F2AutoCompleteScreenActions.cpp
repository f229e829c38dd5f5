/*
 * Turns picked rows and typed text into commands, and reports both to the metrics. The functions
 * keep no state: each gets what it needs as arguments, and those that take a user context accept a
 * null one. commandForRow and rowOfCommand are a pair, the first storing the row in the command's
 * metadata and the second restoring it from there.
 */
#include "src/home/ui/F2AutoCompleteScreenActions.h"

#include "platform/foundation/Value.h"
#include "platform/text/Strings.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"

namespace {

// Without a user context or metrics the event is dropped silently.
void logEvent(const F2UserContext* userContext, const char* event, const std::string& text) {
    if (!userContext) return;
    if (const auto& metrics = userContext->metrics()) metrics->logEventWithString(event, text);
}

}  // namespace

std::string F2AutoCompleteScreenActions::sanitizedSearchText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Text made only of blanks, or empty text, ends here. Otherwise "  AB C " gives first 2 and
    // last 5, so 4 characters are kept, "AB C", with the inner space intact.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::shared_ptr<F2Command> F2AutoCompleteScreenActions::commandForRow(const F2UserContext* userContext,
                                                                      const F2AutoCompleteRow& row,
                                                                      const std::optional<std::string>& typedText) {
    // The row goes in before the typed text, whose helper receives the whole dictionary and
    // returns it extended.
    auto metadata = platform::Value::dictionary({{kAutoCompleteRowKey, row.toValue()}});
    if (typedText) metadata = F2CommandTypedText::metadataWithTypedText(std::move(metadata), *typedText);
    if (userContext && userContext->commandSystem()) {
        return userContext->commandSystem()->commandWithString(row.commandLine(), std::move(metadata));
    }
    return F2Command::commandWithString(row.commandLine(), std::move(metadata));
}

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteScreenActions::rowOfCommand(const F2Command& command) {
    const auto* stored = command.metadata().find(kAutoCompleteRowKey);
    // The form is checked before the row is rebuilt, so a command with something else under this
    // key yields none.
    if (!stored || !F2AutoCompleteRow::isStoredRow(*stored)) return nullptr;
    return F2AutoCompleteRow::createFromValue(*stored);
}

std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteScreenActions::functionRowForText(const std::string& upperCasedText) {
    // Fields other than these three keep the defaults of AutoCompleteRow. The caller upper-cases
    // the text; it is not done here.
    AutoCompleteRow row;
    row.heading = kFunctionsHeading;
    row.keyword = upperCasedText;
    row.runCmd = upperCasedText;
    return F2AutoCompleteRow::create(row);
}

std::string F2AutoCompleteScreenActions::upperCased(const std::string& text) { return platform::text::toUpper(text); }

bool F2AutoCompleteScreenActions::commandLineCanBeParsed(const F2UserContext* userContext,
                                                         const std::string& commandLine) {
    if (!userContext || !userContext->commandSystem()) return false;
    const auto& commands = userContext->commandSystem();
    // This command serves only the check: it carries no row and is not run here. A line that
    // yields no command counts as not parseable.
    auto command = commands->commandWithString(commandLine);
    return command && commands->canParseCommand(command);
}

void F2AutoCompleteScreenActions::logRowSelected(const F2UserContext* userContext, const F2AutoCompleteRow& row) {
    // One pick logs two events, and reading the line once gives both the same text.
    const std::string line = row.commandLine();
    logEvent(userContext, kF2MetricsEventAutoCompleteSelectRow, line);
    const bool security = row.sectionHeading() == F2AutoCompleteRow::securitiesSectionHeading();
    logEvent(userContext,
             security ? kF2MetricsEventAutoCompleteSelectSecurity : kF2MetricsEventAutoCompleteSelectFunction, line);
}

void F2AutoCompleteScreenActions::logCommandRun(const F2UserContext* userContext, const std::string& upperCasedText) {
    logEvent(userContext, kF2MetricsEventAutoCompleteRunCommand, upperCasedText);
}
