#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/diagnostics/metrics/F2MetricsEvents.h"

class F2AutoCompleteRow;
class F2Command;
class F2UserContext;


// What the phone's search screen and the tablet's panel share beyond their layouts: the field's
// text as searched, a picked row turned into a command (carrying the row), the metric events of a
// pick or a typed command, and the parse check against the user's command system.
class F2AutoCompleteScreenActions {
public:
    F2AutoCompleteScreenActions() = delete;

    // The metadata key under which a command carries its row (in the row's stored form).
    static constexpr const char* kAutoCompleteRowKey = "autoCompleteRow";
    // The heading of a typed command run as a function.
    static constexpr const char* kFunctionsHeading = "FUNCTIONS";

    // The text without spaces and tabs at both ends.
    static std::string sanitizedSearchText(const std::string& text);
    // A command of the row's command line with {"autoCompleteRow": the row}, made by the user's
    // command system (by the command class without one); none for a line without tokens. A typed
    // command also carries the text as typed (F2CommandTypedText) for arguments whose case counts.
    static std::shared_ptr<F2Command> commandForRow(const F2UserContext* userContext, const F2AutoCompleteRow& row,
                                                    const std::optional<std::string>& typedText = std::nullopt);
    // The row a command made by commandForRow carries; none for other commands.
    static std::shared_ptr<F2AutoCompleteRow> rowOfCommand(const F2Command& command);
    // The upper-cased typed text as a "FUNCTIONS" row whose keyword and run line are that text.
    static std::shared_ptr<F2AutoCompleteRow> functionRowForText(const std::string& upperCasedText);
    static std::string upperCased(const std::string& text);
    // Whether the user's command system can parse a command made of the line.
    static bool commandLineCanBeParsed(const F2UserContext* userContext, const std::string& commandLine);
    // "AUTOCOMP_SELECT_ROW", then "AUTOCOMP_SELECT_SECURITY" for a "SECURITIES" row, else
    // "AUTOCOMP_SELECT_FUNCTION", each with the row's command line.
    static void logRowSelected(const F2UserContext* userContext, const F2AutoCompleteRow& row);
    // "AUTOCOMP_RUN_CMD" with the typed text.
    static void logCommandRun(const F2UserContext* userContext, const std::string& upperCasedText);
};
