// The system clock's split into date and time of day, checked against the standard library's
// own calendar (std::chrono) for the same second, in UTC and in the machine's zone.
#include "horloge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace std::chrono;

struct Civil {
    std::string heure;
    int jour, mois, annee;
};

// The time of day and the date of the second `s` shifted by `avance_s`, by std::chrono alone.
Civil civil_de(sys_seconds s, int32_t avance_s) {
    const sys_seconds decale = s + seconds(avance_s);
    const sys_days jour = floor<days>(decale);
    const year_month_day date(jour);
    const hh_mm_ss<seconds> heure(decale - jour);
    char texte[16];
    std::snprintf(texte, sizeof texte, "%02d:%02d:%02d", static_cast<int>(heure.hours().count()),
                  static_cast<int>(heure.minutes().count()), static_cast<int>(heure.seconds().count()));
    return {texte, static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(static_cast<unsigned>(date.month())), static_cast<int>(date.year())};
}

// Reads the clock until the second stays the same around the reading.
template <class Lecture> sys_seconds lire_stable(Lecture lire) {
    for (;;) {
        const auto avant = floor<seconds>(system_clock::now());
        lire();
        if (floor<seconds>(system_clock::now()) == avant)
            return avant;
    }
}

} // namespace

TEST(HorlogeSysteme, UtcAndLocalReadingsAgreeWithTheCalendarAndTheOffset) {
    for (const bool utc : {true, false}) {
        SCOPED_TRACE(utc ? "utc" : "local");
        Lecture_horloge l;
        int32_t avance = 0;
        const sys_seconds s = lire_stable([&] {
            l = lire_horloge_systeme(utc);
            avance = utc ? 0 : -ecart_utc_local_s();
        });
        const Civil attendu = civil_de(s, avance);
        EXPECT_EQ(l.heure, attendu.heure);
        EXPECT_EQ(l.date.jour, attendu.jour);
        EXPECT_EQ(l.date.mois, attendu.mois);
        EXPECT_EQ(l.date.annee, attendu.annee);
    }
}

TEST(HorlogeSysteme, PreciseReadingGivesTheMillisecondsOfTheSameSecond) {
    Lecture_precise l;
    const sys_seconds s = lire_stable([&] { l = lire_instant_systeme(true); });
    EXPECT_EQ(l.instant.texte, civil_de(s, 0).heure);
    EXPECT_GE(l.instant.millisecondes, 0);
    EXPECT_LE(l.instant.millisecondes, 999);
}
