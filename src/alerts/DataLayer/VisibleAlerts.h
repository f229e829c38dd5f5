#pragma once

#include <functional>
#include <list>
#include <string>
#include <unordered_set>

#include "src/alerts/DataLayer/Alert.h"

namespace DurirUzidido::DataLayer {

// The store's alerts: entries never move, so iterators stay valid until an entry is erased.
using AlertList = std::list<Alert>;
using AlertIterator = AlertList::const_iterator;

// Hashes an entry by its alert id; two elements are equal when they are the same entry.
struct AlertRefHash {
    std::size_t operator()(const AlertIterator& it) const { return std::hash<std::string>()(it->GetAlertId()); }
};

using VisibleAlerts = std::unordered_set<AlertIterator, AlertRefHash>;

}  // namespace DurirUzidido::DataLayer
