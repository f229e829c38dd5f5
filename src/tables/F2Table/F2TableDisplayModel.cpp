/*
 * Keeps an ordered list of section records and answers position queries with tags. Sections are
 * added before their rows, because a row is filed under a section tag that must already exist.
 * Every query by position goes through one bounds check, so a position out of range gives a
 * fallback value.
 */
#include "src/tables/F2Table/F2TableDisplayModel.h"

// The pointer goes into `sections_`, so a later `addSection` that grows the vector can invalidate
// it.
const F2TableDisplayModelRecord* F2TableDisplayModel::getSection(Tag sectionTag) const {
    F2TableDisplayModelRecord probe;
    probe.tag = sectionTag;
    for (const auto& record : sections_) {
        if (record.isEqual(probe)) return &record;
    }
    return nullptr;
}

void F2TableDisplayModel::addSection(Tag tag, std::optional<std::string> title) {
    // A repeated tag is ignored: the first title, position and rows stay.
    if (getSection(tag)) return;
    F2TableDisplayModelRecord record;
    record.name = std::move(title);
    record.tag = tag;
    sections_.push_back(std::move(record));
}

void F2TableDisplayModel::addRow(Tag rowTag, Tag sectionTag) {
    // A row for an unknown section is dropped silently. The cast is allowed because this method is
    // not const and `sections_` is its own data.
    if (auto* record = const_cast<F2TableDisplayModelRecord*>(getSection(sectionTag))) record->addItem(rowTag);
}

const F2TableDisplayModelRecord* F2TableDisplayModel::at(std::int64_t position) const {
    // Positions compare as unsigned: a negative one is out of range.
    auto index = static_cast<std::uint64_t>(position);
    // With two sections, -1 becomes the largest 64-bit value and fails the same test as 2.
    return index < sections_.size() ? &sections_[index] : nullptr;
}

std::size_t F2TableDisplayModel::numberOfRowsInSectionAtIndex(std::int64_t position) const {
    const auto* record = at(position);
    return record ? record->count() : 0;
}

F2TableDisplayModel::Tag F2TableDisplayModel::sectionAtSectionIndex(std::int64_t position) const {
    const auto* record = at(position);
    return record && record->tag ? *record->tag : kNotFound;
}

F2TableDisplayModel::Tag F2TableDisplayModel::rowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    const auto* record = at(static_cast<std::int64_t>(indexPath.section()));
    if (!record) return kNotFound;
    // A bad section and a bad row both give `kNotFound`, so that value cannot serve as a real row
    // tag.
    return record->itemAtIndex(indexPath.row()).value_or(kNotFound);
}

std::optional<std::string> F2TableDisplayModel::titleForSectionAtIndex(std::int64_t position) const {
    const auto* record = at(position);
    return record ? record->name : std::optional<std::string>(std::string());
}
