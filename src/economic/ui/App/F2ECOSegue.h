#pragma once

#include <memory>

class F2Segue;
struct F2ECOEventDetailModel;

// Opens the release screen (with its calendar button) in whatever app stack is current: a
// centred sheet with "Done" on the pad (which first closes an open calendar popover), pushed on
// the phone.
class F2ECOSegue {
public:
    static constexpr int kSheetStyle = 3;
    static std::shared_ptr<F2Segue> ecoDetailWithModel(const std::shared_ptr<F2ECOEventDetailModel>& model);
};
