/*
 * Keeps the ordered sections of a table model and passes each change on to the table view showing
 * it, if there is one. Adding and removing follow the same path: check the indexes, change the
 * list, then animate the change or reload the view. The list is changed first, so a view that asks
 * for counts during the update sees the new state. The table must be owned by a `shared_ptr`, as
 * added sections get a link back to it.
 */
#include "src/tables/F2Table/F2Table.h"

#include <algorithm>

#include "platform/ui/TableView.h"
#include "src/tables/F2Table/F2TableSection.h"

std::shared_ptr<F2Table> F2Table::tableWithTitle(std::optional<std::string> title) { return std::make_shared<F2Table>(std::move(title)); }

// The orientations are only a starting value, taken from the device at construction; the field is
// public and can be changed afterwards.
F2Table::F2Table(std::optional<std::string> title)
    : F2TableNode(std::move(title)),
      supportedInterfaceOrientations(platform::Device::current().idiom() == platform::Device::Idiom::Pad
                                         ? platform::InterfaceOrientationMask::All
                                         : platform::InterfaceOrientationMask::Portrait) {}

std::shared_ptr<F2TableSection> F2Table::sectionAtIndex(std::size_t index) const {
    return index < sections_.size() ? sections_[index] : nullptr;
}

std::shared_ptr<F2TableSection> F2Table::addSection(const std::shared_ptr<F2TableSection>& section, bool animated) {
    return addSection(section, sections_.size(), animated);
}

std::shared_ptr<F2TableSection> F2Table::addSection(const std::shared_ptr<F2TableSection>& section, std::size_t index, bool animated) {
    if (!section) return nullptr;
    // The clamped index is also the one given to the view: adding at 9 to a table of three
    // sections inserts at 3 and reports 3.
    index = std::min(index, sections_.size());
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(index), section);
    section->setParentTable(shared_from_this());
    if (auto view = tableView()) {
        if (animated) {
            view->insertSections({index}, platform::ui::TableViewRowAnimation::Automatic);
        } else {
            view->reloadData();
        }
    }
    return section;
}

const F2Table::Sections& F2Table::addSections(const Sections& sections, const std::vector<std::size_t>& indexes, bool animated) {
    // Rejected input leaves the table unchanged, yet the return value is the caller's own list
    // either way. Strictly ascending indexes below the final count keep each insertion within the
    // list as it grows. For A, B plus X, Y at 0 and 3, X gives X, A, B and then Y lands at the
    // end.
    if (sections.size() != indexes.size() || !std::is_sorted(indexes.begin(), indexes.end()) ||
        std::adjacent_find(indexes.begin(), indexes.end()) != indexes.end() ||
        (!indexes.empty() && indexes.back() >= sections_.size() + sections.size())) {
        return sections;
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(indexes[i]), sections[i]);
    }
    for (const auto& section : sections) {
        if (section) section->setParentTable(shared_from_this());
    }
    if (auto view = tableView()) {
        if (animated) {
            view->insertSections(indexes, platform::ui::TableViewRowAnimation::Automatic);
        } else {
            view->reloadData();
        }
    }
    return sections;
}

void F2Table::removeSection(const std::shared_ptr<F2TableSection>& section, bool animated) {
    // Finds the section by pointer, so an equal-looking but different section is not removed.
    auto it = std::find(sections_.begin(), sections_.end(), section);
    if (it == sections_.end()) return;
    removeSectionAtIndex(static_cast<std::size_t>(it - sections_.begin()), animated);
}

void F2Table::removeSectionAtIndex(std::size_t index, bool animated) {
    if (index >= sections_.size()) return;
    removeSectionsInIndexSet({index}, animated);
}

void F2Table::removeSectionsInIndexSet(const std::vector<std::size_t>& indexes, bool animated) {
    std::vector<std::size_t> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // One index out of range cancels the whole removal; after sorting, checking the largest is
    // enough.
    if (!sorted.empty() && sorted.back() >= sections_.size()) return;
    // Erasing from the back keeps the smaller indexes valid. Removing 0 and 2 from A, B, C, D
    // takes C and then A; from the front, the second step would hit D.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(*it));
    if (auto view = tableView()) {
        if (animated) {
            view->deleteSections(sorted, platform::ui::TableViewRowAnimation::Automatic);
        } else {
            view->reloadData();
        }
    }
}
