#include "temps_civil.h"

#include <time.h>

std::tm temps_decompose(std::time_t secondes, bool utc) noexcept {
    std::tm t{};
    if (utc)
        gmtime_s(&t, &secondes);
    else
        localtime_s(&t, &secondes);
    return t;
}

// The local broken-down time read back as if it were UTC: its distance to the instant is the
// zone's offset at that instant, summer time included.
int32_t avance_sur_utc_s(std::time_t secondes) noexcept {
    std::tm local{};
    if (localtime_s(&local, &secondes) != 0)
        return 0;
    const std::time_t comme_utc = _mkgmtime(&local);
    if (comme_utc == static_cast<std::time_t>(-1))
        return 0;
    return static_cast<int32_t>(comme_utc - secondes);
}
