#include "horloge.h"

#include <ctime>

namespace {

Lecture_horloge lire(bool utc) {
    const std::time_t maintenant = std::time(nullptr);
    std::tm t{};
    if (utc)
        gmtime_r(&maintenant, &t);
    else
        localtime_r(&maintenant, &t);
    // Fixed 24-hour form: the split needs two digits at positions 1-2, 4-5 and 7-8.
    char texte[16];
    const size_t n = std::strftime(texte, sizeof texte, "%H:%M:%S", &t);
    return {std::string(texte, n), {t.tm_mday, t.tm_mon + 1, t.tm_year + 1900}};
}

std::string deux_chiffres(int v) {
    v %= 100;
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

} // namespace

std::string heure_locale_systeme() {
    return lire(false).heure;
}

std::string heure_utc_systeme() {
    return lire(true).heure;
}

Lecture_horloge lire_horloge_systeme(bool utc) {
    return lire(utc);
}

int32_t ecart_utc_local_s() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    return static_cast<int32_t>(-local.tm_gmtoff);
}

std::string texte_date_trame(const Date_jour& d) {
    return deux_chiffres(d.jour) + deux_chiffres(d.mois) + deux_chiffres(d.annee < 0 ? 0 : d.annee);
}

Horloge_precise horloge_precise(Horloge horloge) {
    return [horloge = std::move(horloge)] { return Instant_horloge{horloge(), 0}; };
}

namespace {

// The precise clock: time() lags the real second by up to a scheduler tick.
Lecture_precise instant_systeme(bool utc) {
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
    return {{std::string(texte, n), static_cast<int32_t>(maintenant.tv_nsec / 1000000)},
            {t.tm_mday, t.tm_mon + 1, t.tm_year + 1900}};
}

} // namespace

Instant_horloge instant_local_systeme() {
    return instant_systeme(false).instant;
}

Instant_horloge instant_utc_systeme() {
    return instant_systeme(true).instant;
}

Lecture_precise lire_instant_systeme(bool utc) {
    return instant_systeme(utc);
}
