#include "horloge.h"

#include "temps_civil.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

// The time of day and the date of the second `secondes`, local or UTC.
Lecture_horloge lecture_de(std::time_t secondes, bool utc) {
    const std::tm t = temps_decompose(secondes, utc);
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

Lecture_horloge lire_horloge_systeme(bool utc) {
    return lecture_de(std::time(nullptr), utc);
}

std::string heure_locale_systeme() {
    return lire_horloge_systeme(false).heure;
}

std::string heure_utc_systeme() {
    return lire_horloge_systeme(true).heure;
}

int32_t ecart_utc_local_s() {
    return -avance_sur_utc_s(std::time(nullptr));
}

std::string texte_date_trame(const Date_jour& d) {
    return deux_chiffres(d.jour) + deux_chiffres(d.mois) + deux_chiffres(d.annee < 0 ? 0 : d.annee);
}

Horloge_precise horloge_precise(Horloge horloge) {
    return [horloge = std::move(horloge)] { return Instant_horloge{horloge(), 0}; };
}

// The precise clock (the real-time clock, as timespec_get reads it): time() lags the real second
// by up to a scheduler tick.
Lecture_precise lire_instant_systeme(bool utc) {
    using namespace std::chrono;
    const auto depuis_1970 = system_clock::now().time_since_epoch();
    const auto secondes = duration_cast<seconds>(depuis_1970);
    Lecture_horloge l = lecture_de(static_cast<std::time_t>(secondes.count()), utc);
    const auto millisecondes = duration_cast<milliseconds>(depuis_1970 - secondes).count();
    return {{std::move(l.heure), static_cast<int32_t>(millisecondes)}, l.date};
}

Lecture_precise lire_instant_a(int64_t us_depuis_1970, bool utc) {
    // Floor division: an instant before 1970 keeps its milliseconds within the second.
    const int64_t ms = us_depuis_1970 >= 0 ? us_depuis_1970 / 1000 : -((-us_depuis_1970 + 999) / 1000);
    const int64_t secondes = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    Lecture_horloge l = lecture_de(static_cast<std::time_t>(secondes), utc);
    return {{std::move(l.heure), static_cast<int32_t>(ms - secondes * 1000)}, l.date};
}

Instant_horloge instant_local_systeme() {
    return lire_instant_systeme(false).instant;
}

Instant_horloge instant_utc_systeme() {
    return lire_instant_systeme(true).instant;
}
