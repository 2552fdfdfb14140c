// A tick with the output options: checksum, the clock it is given (UTC), today's date.
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>

namespace {

struct Seance {
    Etat_simulation etat;
    Horloge_fixe h;
    Date_jour aujourdhui{31, 12, 2026};
    int lectures_date = 0;
    Sortie_factice sortie;
    std::string trame;
    Options_sortie options;

    Seance() { Valider_position(etat, Parametres_init{}, Parametres_vivants{}, h.horloge()); }
    void tick(const std::string& heure) {
        h.texte = heure;
        reponse_au_QLN(etat, trame, horloge_precise(h.horloge()), sortie, options, [this] {
            ++lectures_date;
            return aujourdhui;
        });
    }
};

TEST(OptionsTick, ParDefautRienNeChange) {
    Seance s;
    s.tick("14:05:10");
    EXPECT_EQ(s.sortie.emises.back(),
              "$GPRMC,140510.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS");
    EXPECT_EQ(s.lectures_date, 0);
}

TEST(OptionsTick, SommeEtDateDuJourQuiChangeAMinuit) {
    Seance s;
    s.options.somme = Somme_controle::NMEA;
    s.options.date_du_jour = true;
    s.tick("23:59:59");
    EXPECT_EQ(s.sortie.emises[2], "$GPRMC,235959.00,A,4528.2066,N,00205.7045,E,0.00,0.0,311226,-1.6,E,A*23");
    s.aujourdhui = {1, 1, 2027};
    s.tick("00:00:00");
    EXPECT_EQ(s.etat.Delta_t, 1);
    EXPECT_EQ(s.sortie.emises[5], "$GPRMC,000000.00,A,4528.2066,N,00205.7045,E,0.00,0.0,010127,-1.6,E,A*22");
    EXPECT_EQ(s.sortie.emises[3].substr(s.sortie.emises[3].size() - 3), "*67");
    // The day/month/year fields are not touched, and the date is read once per tick.
    EXPECT_EQ(s.etat.Day_txt + s.etat.Month_txt + s.etat.Year_txt, "150904");
    EXPECT_EQ(s.lectures_date, 2);
}

TEST(OptionsTick, ChangementDeBaseHoraireNeFaitPasDeSaut) {
    Seance s;
    s.tick("14:05:10");
    // Local at UTC+2 becomes UTC: 14:05:10 local is 12:05:10 UTC; the next capture is 12:05:11.
    changer_base_horaire(s.etat, -7200);
    s.tick("12:05:11");
    EXPECT_EQ(s.etat.Delta_t, 1);
    // Across midnight either way.
    s.etat.Heure_courante_s = 3600;
    changer_base_horaire(s.etat, -7200);
    EXPECT_EQ(s.etat.Heure_courante_s, 86400 - 3600);
    changer_base_horaire(s.etat, 7200);
    EXPECT_EQ(s.etat.Heure_courante_s, 3600);
}

TEST(OptionsTick, TexteDateTrame) {
    EXPECT_EQ(texte_date_trame({5, 9, 2004}), "050904");
    EXPECT_EQ(texte_date_trame({31, 12, 2099}), "311299");
    EXPECT_EQ(texte_date_trame({1, 1, 2000}), "010100");
}

} // namespace
