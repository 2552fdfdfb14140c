// The motion seam: a source of its own in place of the dead reckoning, and every sentence field
// reading what it did, whatever the operator asks.
#include "mouvement.h"
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>

namespace {

// Always at 12°30' N, 45°15' W, 321 m, course 123.40 at 100 km/h, climbing 3 m/s; counts its
// steps and keeps the last request it got.
class Source_fixe : public Source_mouvement {
public:
    std::unique_ptr<Source_mouvement> copie() const override { return std::make_unique<Source_fixe>(*this); }
    Mouvement_realise demarrer(const Demande_mouvement& demande, const Mouvement_realise&) override {
        demande_vue = demande;
        pas_faits = 0;
        return point();
    }
    Mouvement_realise pas(const Demande_mouvement& demande, const Duree_pas&,
                          const Mouvement_realise&) override {
        demande_vue = demande;
        ++pas_faits;
        return point();
    }
    static Mouvement_realise point() {
        Mouvement_realise m;
        m.Lat_courante = 12.5L;
        m.Long_courante = -45.25L;
        m.Altitude_courante = 321;
        m.Distance = 7000;
        m.Route_fond = 123;
        m.Route_10_fond = 40;
        m.V_fond = 100;
        m.V_montee = 3;
        return m;
    }
    Demande_mouvement demande_vue;
    int pas_faits = 0;
};

const Source_fixe& source_de(const Etat_simulation& etat) {
    return dynamic_cast<const Source_fixe&>(*etat.source_mouvement.get());
}

} // namespace

TEST(SourceMouvement, EveryFieldReadsWhatTheSourceDid) {
    for (const Mouvement modele : {Mouvement::plat, Mouvement::ellipsoide}) {
        Etat_simulation etat;
        etat.source_mouvement.remplacer(std::make_unique<Source_fixe>());
        Parametres_vivants vivants;
        vivants.V_Horizontale = 42;
        vivants.Route = 270;
        Horloge_fixe h;
        Valider_position(etat, Parametres_init{}, vivants, h.horloge());
        EXPECT_EQ(source_de(etat).demande_vue.V_Horizontale, 42);

        // A keystroke changes what is asked; the source gets it at its next step.
        vivants.V_Horizontale = 55;
        vivants.Route = 10;
        Lectures_variables(etat, vivants);
        EXPECT_EQ(static_cast<long double>(etat.Lat_courante), 12.5L) << "a keystroke moves nothing";

        Options_sortie options;
        options.mouvement = modele;
        options.somme = Somme_controle::NMEA;
        options.trames = {true, true, true, true};
        Sortie_factice sortie;
        std::string trame;
        h.texte = "14:05:10";
        const Horloge_precise horloge = [&h] { return Instant_horloge{h.texte, 0}; };
        reponse_au_QLN(etat, trame, horloge, sortie, options);

        const Source_fixe& source = source_de(etat);
        EXPECT_EQ(source.pas_faits, 1) << "the motion option leaves a source of its own in place";
        EXPECT_EQ(source.demande_vue.V_Horizontale, 55);
        EXPECT_EQ(source.demande_vue.Route, 10);
        EXPECT_EQ(sortie.labels[Affichage::Lat_c_T], "+12.5000000");
        EXPECT_EQ(sortie.labels[Affichage::Long_c_T], "-045.2500000");
        EXPECT_EQ(sortie.labels[Affichage::Altitude_Courante], "321.0");
        EXPECT_EQ(sortie.labels[Affichage::distance], "    7000");
        ASSERT_EQ(sortie.emises.size(), 8u);
        EXPECT_EQ(sortie.emises[0].substr(0, 58),
                  "$GPGGA,140510.00,1230.0000,N,04515.0000,W,1,04,5.2,321.0,M");
        EXPECT_EQ(sortie.emises[4].substr(0, 38), "$GPVTG,123.40,T,123.40,M,54.00,N,100.0");
        EXPECT_EQ(sortie.emises[5].substr(0, 64),
                  "$GPRMC,140510.00,A,1230.0000,N,04515.0000,W,54.00,123.40,150904,");
        EXPECT_EQ(sortie.emises[6].substr(0, 35), "$GPGLL,1230.0000,N,04515.0000,W,140");
    }
}

// A copy of the state has its own source: stepping one leaves the other as it was.
TEST(SourceMouvement, ACopyOfTheStateHasItsOwnSource) {
    Etat_simulation etat;
    etat.source_mouvement.remplacer(std::make_unique<Source_fixe>());
    Etat_simulation copie = etat;
    avancer_mouvement(copie);
    EXPECT_EQ(source_de(copie).pas_faits, 1);
    EXPECT_EQ(source_de(etat).pas_faits, 0);
}
