#pragma once

class TCnsClockInfo;
class TConsApi;

// A clock port's constraints in the constraint API's port table, filed under
// the record's name (the port key).

// The clock's fields from the port's records (attribute names in any case,
// a later record winning); a port without records gets the global clock and
// delays. FALSE without port table or name.
bool ReadClock(TConsApi& api, TCnsClockInfo& record);
// The six clock fields into the port's records: a field without value marks
// its record deleted, a value revives or adds it. FALSE without port table or
// name.
bool WriteClock(TConsApi& api, const TCnsClockInfo& record);
