#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Gives the time of day as text; injected so that tests pin it.
using Horloge = std::function<std::string()>;

// The machine's local time of day as "HH:mm:ss", 24-hour.
std::string heure_locale_systeme();

// One reading of the clock: the time of day as text, as Horloge gives it, and the milliseconds
// of that second.
struct Instant_horloge {
    std::string texte;
    int32_t millisecondes = 0; // 0 .. 999
};

// A clock read to the millisecond, for the rates above one fix a second.
using Horloge_precise = std::function<Instant_horloge()>;

// The whole-second clock as a precise one, always at millisecond 0.
Horloge_precise horloge_precise(Horloge horloge);

// The machine's local time of day with its milliseconds (the text read from the same instant).
Instant_horloge instant_local_systeme();

// The same in UTC.
Instant_horloge instant_utc_systeme();

// The UTC time of day as "HH:mm:ss".
std::string heure_utc_systeme();

// A calendar date, year with its century.
struct Date_jour {
    int jour = 1, mois = 1, annee = 2000;
};
// Gives today's date; injected so that tests pin it.
using Source_date = std::function<Date_jour()>;

// One reading of the system clock: the time text and the date of that same instant, so a
// tick at midnight never pairs one day's time with the other day's date.
struct Lecture_horloge {
    std::string heure;
    Date_jour date;
};
Lecture_horloge lire_horloge_systeme(bool utc);

// Seconds to add to a local time of day to get the UTC one, at this instant.
int32_t ecart_utc_local_s();

// Seconds the time of day in use is ahead of UTC (negative behind), for ZDA's zone fields;
// injected so that tests pin the zone.
using Source_fuseau = std::function<int32_t()>;

// The system clock to the millisecond with the date of that same instant, for the rates and the
// second-locked schedule.
struct Lecture_precise {
    Instant_horloge instant;
    Date_jour date;
};
Lecture_precise lire_instant_systeme(bool utc);
// The same reading for an instant given in microseconds since 1970 on that clock: what the clock
// will read then, for a burst composed before its slot.
Lecture_precise lire_instant_a(int64_t us_depuis_1970, bool utc);

// "ddmmyy" of the date field.
std::string texte_date_trame(const Date_jour& d);
