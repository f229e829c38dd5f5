/*
 * Copies the adapter's name into the row's text label at the moment an adapter is set.
 */
#include "src/files/ui/ViewControllers/Views/F2FileFolderCell.h"

#include "platform/ui/Label.h"
#include "src/files/F2FileFolderAdapter.h"

std::shared_ptr<F2FileFolderCell> F2FileFolderCell::create(const std::string& reuseIdentifier) {
    return make<F2FileFolderCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

void F2FileFolderCell::setAdapter(const std::shared_ptr<F2FileFolderAdapter>& adapter) {
    // Setting the adapter already held does nothing; null empties the text.
    if (adapter == m_adapter) return;
    m_adapter = adapter;
    textLabel()->setText(adapter ? adapter->name().value_or("") : "");
}
