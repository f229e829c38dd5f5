#pragma once

// A fresh device home with the older summaries database, a user context without services and
// widget-migration parsers that recognise a few mnemonics.

#include <memory>
#include <string>
#include <vector>

#include "src/startup/Migration/F2MigrationSlots.h"
#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"
#include "tests/datacore/DataCoreTestSupport.h"

class F2UserContext;

namespace migration_test {

// Recognises commands of its mnemonics: widget data of its app, keyed by the mnemonic, with the
// summary's title as property "title".
class MnemonicParser : public F2WidgetMigrationCommandParser {
public:
    MnemonicParser(std::shared_ptr<F2UserContext> context, std::string app, std::vector<std::string> mnemonics)
        : F2WidgetMigrationCommandParser(std::move(context)), app_(std::move(app)), mnemonics_(std::move(mnemonics)) {}
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;

private:
    std::string app_;
    std::vector<std::string> mnemonics_;
};

// Quotes ("DES", "Q") and markets ("WEI") are recognised, and "TOP" by the headline parser; the
// inbox banner is the "MessageList" widget of the mail app.
F2MigrationSlots makeMigrationSlots();

class MigrationTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A row of the summaries table.
    void addSummary(int type, const std::string& command, const std::string& title, int selected, int canDelete,
                    int sortOrder);

    std::shared_ptr<F2UserContext> context_;
};

}  // namespace migration_test
