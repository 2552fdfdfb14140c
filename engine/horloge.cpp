#include "horloge.h"

#include <ctime>

std::string heure_locale_systeme() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    // Fixed 24-hour form: the split needs two digits at positions 1-2, 4-5 and 7-8.
    char texte[16];
    const size_t n = std::strftime(texte, sizeof texte, "%H:%M:%S", &local);
    return std::string(texte, n);
}

Horloge_precise horloge_precise(Horloge horloge) {
    return [horloge = std::move(horloge)] { return Instant_horloge{horloge(), 0}; };
}

namespace {

Instant_horloge instant_systeme(bool utc) {
    std::timespec maintenant{};
    std::timespec_get(&maintenant, TIME_UTC);
    std::tm t{};
    if (utc) {
        gmtime_r(&maintenant.tv_sec, &t);
    } else {
        localtime_r(&maintenant.tv_sec, &t);
    }
    char texte[16];
    const size_t n = std::strftime(texte, sizeof texte, "%H:%M:%S", &t);
    return {std::string(texte, n), static_cast<int32_t>(maintenant.tv_nsec / 1000000)};
}

} // namespace

Instant_horloge instant_local_systeme() {
    return instant_systeme(false);
}

Instant_horloge instant_utc_systeme() {
    return instant_systeme(true);
}
