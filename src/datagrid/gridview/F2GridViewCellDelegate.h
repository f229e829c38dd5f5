/*
 * Carries touches from a grid cell to whoever manages it: F2GridViewCell holds its delegate
 * weakly, and each call names the touched cell, so one delegate can serve many cells. All four
 * phases are pure virtual, so an implementer has to handle a cancelled touch as well as one that
 * ends normally.
 */
#pragma once

#include "platform/ui/Touch.h"

namespace platform::ui {
class Event;
}
class F2GridViewCell;

// Receives every touch phase of a grid cell (the grid does).
class F2GridViewCellDelegate {
public:
    virtual ~F2GridViewCellDelegate() = default;
    virtual void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                              F2GridViewCell& cell) = 0;
    virtual void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                              F2GridViewCell& cell) = 0;
    virtual void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                              F2GridViewCell& cell) = 0;
    virtual void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                                  F2GridViewCell& cell) = 0;
};
