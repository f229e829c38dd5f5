/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryViewModel.h"

F2NewsHeadlineListSummaryViewModel::~F2NewsHeadlineListSummaryViewModel() = default;
