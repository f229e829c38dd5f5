#pragma once

class QuoteSecurityModel;

// The observers of a QuoteSecurityModel. An observer is a platform object that also derives from
// this interface (the model keeps it in a weak list). Every call comes on the main thread; the
// optional ones do nothing unless overridden.
class QuoteSecurityModelObserver {
public:
    virtual ~QuoteSecurityModelObserver() = default;
    // After a quote-view reply or an out-of-session reply without error was applied.
    virtual void observedObjectDidChange(QuoteSecurityModel& model) = 0;
    // After a quote-view reply with at least one table was applied (time in seconds since 1970).
    virtual void modelDataLoadCompleted(bool complete, double timestamp) {
        (void)complete;
        (void)timestamp;
    }
    // The quote view failed; the data provider's failure type.
    virtual void modelDataLoadFailedWithFailType(int type) { (void)type; }
    // After every quote-line reply, valid or not; whether it had a date, and that date.
    virtual void quoteLineDataLoadCompleted(bool hasDate, double timestamp) {
        (void)hasDate;
        (void)timestamp;
    }
    // No quote-line reply; the type is always 1.
    virtual void quoteLineDataLoadFailedWithFailType(int type) { (void)type; }
};
