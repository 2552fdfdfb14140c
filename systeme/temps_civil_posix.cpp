#include "temps_civil.h"

#include <time.h>

std::tm temps_decompose(std::time_t secondes, bool utc) noexcept {
    std::tm t{};
    if (utc)
        gmtime_r(&secondes, &t);
    else
        localtime_r(&secondes, &t);
    return t;
}

int32_t avance_sur_utc_s(std::time_t secondes) noexcept {
    std::tm local{};
    localtime_r(&secondes, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}
