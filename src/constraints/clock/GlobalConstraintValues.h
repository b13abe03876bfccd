#pragma once

class TCnsClockInfo;
class TGlobalConOptions;

// The design's clock and path delays between the Global page's options and
// the record the constraint API reads and writes.

// The record from the options: a period that is no number is 0 (no clock),
// a delay that is none or no number is unconstrained; the delays are custom
// when the user gave them one by one.
void StoreGlobalOptions(const TGlobalConOptions& options, TCnsClockInfo& record);
// The options from the record: what is unconstrained shows empty (not marked
// as changed), the choice follows the custom flag, and frequency and period
// are made to agree.
void LoadGlobalOptions(const TCnsClockInfo& record, TGlobalConOptions& options);
