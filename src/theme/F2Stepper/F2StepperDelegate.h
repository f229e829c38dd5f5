#pragma once

class F2Stepper;

// Told which part of a stepper was tapped; each operation is optional.
class F2StepperDelegate {
public:
    virtual ~F2StepperDelegate() = default;
    virtual void didTapLeft(F2Stepper& stepper) { (void)stepper; }
    virtual void didTapRight(F2Stepper& stepper) { (void)stepper; }
    virtual void didTapCenter(F2Stepper& stepper) { (void)stepper; }
};
