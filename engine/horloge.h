#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Gives the local time of day as text; injected so that tests pin it.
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
