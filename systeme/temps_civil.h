#pragma once
// The machine's calendar: a second split into date and time of day, in UTC or in the machine's
// time zone (summer time included).
#include <cstdint>
#include <ctime>

// The broken-down time of the second `secondes` (std::tm's fields as std::strftime reads them).
std::tm temps_decompose(std::time_t secondes, bool utc) noexcept;

// Seconds the machine's zone is ahead of UTC (negative behind) at the second `secondes`.
int32_t avance_sur_utc_s(std::time_t secondes) noexcept;
