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

// The reading for a given instant: what the clock reads then, to the millisecond (truncated),
// with the date of that instant; 2004-09-15 14:05:10.123456 UTC and a last millisecond of a year.
TEST(HorlogeSysteme, ReadingForAnInstantIsTheClocksAtThatInstant) {
    struct Cas {
        int64_t us;
        const char* heure;
        int32_t ms;
        Date_jour date;
    };
    for (const Cas& c : {Cas{1095257110123456, "14:05:10", 123, {15, 9, 2004}},
                         Cas{1104537599999999, "23:59:59", 999, {31, 12, 2004}}}) {
        SCOPED_TRACE(c.us);
        const Lecture_precise l = lire_instant_a(c.us, true);
        EXPECT_EQ(l.instant.texte, c.heure);
        EXPECT_EQ(l.instant.millisecondes, c.ms);
        EXPECT_EQ(l.date.jour, c.date.jour);
        EXPECT_EQ(l.date.mois, c.date.mois);
        EXPECT_EQ(l.date.annee, c.date.annee);
    }
}
