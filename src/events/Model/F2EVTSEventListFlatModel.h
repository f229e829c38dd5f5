#pragma once

#include <memory>

#include "src/events/Model/F2EVTSEventListModelBase.h"

// The widget's model: one untitled section with every event in list order (one empty section
// for an empty or missing list). It offers no scroll target.
class F2EVTSEventListFlatModel : public F2EVTSEventListModelBase {
public:
    static std::shared_ptr<F2EVTSEventListFlatModel> initWithEventList(std::shared_ptr<F2EVTSEventListProtocol> list);
    explicit F2EVTSEventListFlatModel(std::shared_ptr<F2EVTSEventListProtocol> list);
};
