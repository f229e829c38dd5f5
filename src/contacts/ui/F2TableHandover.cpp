/*
 * Finds out whether a table still serves a given pair of data source and delegate. The two lookups
 * see through an F2TableView's proxies, and watch repeats them whenever either property changes.
 */
#include "src/contacts/ui/F2TableHandover.h"

#include "platform/ui/TableView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewDataSourceProxy.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"

namespace F2TableHandover {

std::shared_ptr<platform::ui::TableViewDataSource> servedDataSource(platform::ui::TableView& table) {
    // An F2TableView without a proxy counts as serving nothing; the table's plain property is not
    // used as a substitute.
    if (auto* f2 = dynamic_cast<F2TableView*>(&table)) return f2->f2DataSource() ? f2->f2DataSource()->dataSource() : nullptr;
    return table.dataSource();
}

std::shared_ptr<platform::ui::TableViewDelegate> servedDelegate(platform::ui::TableView& table) {
    if (auto* f2 = dynamic_cast<F2TableView*>(&table)) return f2->f2Delegate() ? f2->f2Delegate()->delegate() : nullptr;
    return table.delegate();
}

std::pair<platform::KeyValueObservation, platform::KeyValueObservation> watch(platform::ui::TableView& table,
                                                                            const platform::ui::TableViewDataSource* source,
                                                                            const platform::ui::TableViewDelegate* delegate,
                                                                            std::function<void()> lost) {
    const std::weak_ptr<platform::Object> weakTable = table.shared_from_this();
    // The table is held weakly, so watching does not keep it alive. The source and delegate
    // pointers are only compared, not dereferenced. Since each change is checked anew, replacing
    // both properties can call lost twice.
    auto check = [weakTable, source, delegate, lost](const platform::KeyValueChange&) {
        const auto t = std::dynamic_pointer_cast<platform::ui::TableView>(weakTable.lock());
        if (!t) return;
        if (servedDataSource(*t).get() != source || servedDelegate(*t).get() != delegate) lost();
    };
    return {table.keyValueObservable().observe("delegate", check), table.keyValueObservable().observe("dataSource", check)};
}

}  // namespace F2TableHandover
