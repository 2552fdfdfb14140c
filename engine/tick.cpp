#include "tick.h"

#include "cadence.h"
#include "ciel_tick.h"
#include "defauts.h"
#include "format.h"
#include "mouvement.h"
#include "table_trames.h"
#include "valeurs_rafale.h"
#include "variation.h"

void reponse_au_QLN(Etat_simulation& etat, std::string& trame_courante, const Horloge& horloge,
                    Sortie_tick& sortie) {
    // The clock by reference: no copy of it at every tick.
    const Horloge_precise precise = [&horloge] { return Instant_horloge{horloge(), 0}; };
    reponse_au_QLN(etat, trame_courante, precise, sortie, Options_sortie{});
}

void reponse_au_QLN(Etat_simulation& etat, std::string& trame_courante, const Horloge_precise& horloge,
                    Sortie_tick& sortie, const Options_sortie& options, const Source_date& date,
                    const Source_fuseau& fuseau) {
    // Counter; wraps instead of overflowing after 2^31 ticks.
    etat.nb_trames_emises = static_cast<int32_t>(static_cast<uint32_t>(etat.nb_trames_emises) + 1u);
    sortie.afficher(Affichage::nb_trames_emises, std::to_string(etat.nb_trames_emises));

    // Time step. A text that cannot be split stops the tick here, with the previous
    // capture moved to Heure_precedente_s and the current one unchanged.
    const Instant_horloge instant = horloge();
    etat.Heure_courante_txt = instant.texte;
    etat.Heure_precedente_s = etat.Heure_courante_s;
    etat.Heure_courante_s = Decoupage_heure(etat, etat.Heure_courante_txt);
    etat.Delta_t = pas_de_temps(etat.Heure_precedente_s, etat.Heure_courante_s);
    noter_capture_ms(etat, instant.millisecondes);
    sortie.afficher(Affichage::Heure_Courante,
                    etat.Heure_courante_txt + " (" + std::to_string(etat.Heure_courante_s) + "s)");

    // With a rate on, the motion follows the milliseconds elapsed, not the whole seconds.
    const bool cadence = options.cadence > 0;
    const Textes_mouvement textes = avancer_mouvement(etat, options.mouvement, cadence);
    sortie.afficher(Affichage::Altitude_Courante, textes.Label_Altitude_Courante);
    sortie.afficher(Affichage::alt_pieds, textes.Label_alt_pieds);
    sortie.afficher(Affichage::distance, textes.Label_distance);

    Champs_tick champs;
    champs.latitude = champs_latitude(etat.Lat_courante);
    sortie.afficher(Affichage::Lat_c_T, champs.latitude.label_decimal);
    sortie.afficher(Affichage::Lat_courante, champs.latitude.label_dms);
    champs.longitude = champs_longitude(etat.Long_courante);
    sortie.afficher(Affichage::Long_c_T, champs.longitude.label_decimal);
    sortie.afficher(Affichage::Long_courante, champs.longitude.label_dms);

    champs.autres = champs_trame(etat);
    appliquer_variation(champs.autres, etat, options);
    if (options.date_du_jour)
        champs.autres.Date_trame =
            texte_date_trame(date ? date() : lire_horloge_systeme(options.heure_utc).date);
    if (cadence) {
        champs.autres.Champ_heure = champ_heure_centiemes(etat);
    }
    auto decalage_local_s = [&fuseau, &options] {
        return fuseau ? fuseau() : options.heure_utc ? 0 : -ecart_utc_local_s();
    };
    Champs_gnss gnss;
    const Options_ciel& ciel = options.ciel;
    // Every burst keeps its true and emitted position: the track recorded and the templates read
    // what was sent.
    const Position_geo vraie{static_cast<double>(etat.Lat_courante), static_cast<double>(etat.Long_courante),
                             static_cast<double>(etat.Altitude_courante)};
    bruiter_position(etat.ciel, champs, ciel, vraie, etat.Delta_t_ms / 1000.0);
    if (ciel.orbites) {
        const bool minuit = etat.Delta_t_ms > 0 && etat.Heure_courante_ms < etat.Heure_precedente_ms;
        const double t = instant_rafale(etat.ciel, champs.autres.Date_trame, etat.Heure_courante_ms / 1000.0,
                                        decalage_local_s(), minuit);
        gnss = champs_gnss_orbites(etat.ciel, champs, ciel, vraie, t);
    }
    if (ciel_demande(options.trames) && !ciel.orbites) {
        gnss = champs_gnss(champs.autres, ciel_synthetique(etat.Nb_sat, etat.Heure_courante_ms / 1000.0));
    }
    const bool sans_fix = options.defauts.fix_perdu;
    if (sans_fix) {
        perdre_fix(champs, gnss);
    }

    const Somme_controle somme = options.somme;
    const Contexte_trames contexte{champs,
                                   gnss,
                                   somme,
                                   options.talker,
                                   decalage_local_s,
                                   options.version,
                                   annonce_statut(etat.statut_annonce, champs.autres.Qualite_trame != "0"),
                                   ciel.bruit_m};
    // Each sentence is handed over before the next one is composed; a failed hand-over ends the
    // tick. `touchee`: the fix-lost fault changed its fields.
    auto emettre = [&](std::string trame, bool touchee) {
        ++etat.rang_trame;
        const Trame_injectee t =
            injecter(trame, etat.rang_trame, options.defauts, somme, sans_fix && touchee);
        if (t.defauts.empty()) {
            trame_courante = std::move(trame);
            sortie.emettre(trame_courante);
            return;
        }
        trame_courante = t.envoyee ? t.octets : trame;
        sortie.emettre_defaut(t.octets, t.envoyee, ligne_marquee(trame, t));
    };

    sortie.limiter_panneau();
    for (const Type_trame& type : table_trames()) {
        // Read at the sentence's turn: a change made while the one before went out counts.
        if (!(options.trames.*type.choisie)) {
            continue;
        }
        for (std::string& trame : type.composer(contexte)) {
            emettre(std::move(trame), type.sans_fix_vide);
        }
    }
    if (!options.gabarits.empty()) {
        const Valeurs_rafale valeurs =
            valeurs_rafale(etat, champs, etat.nb_trames_emises, ciel_courant(etat).emise);
        for (const Gabarit& g : options.gabarits) {
            emettre(composer_gabarit(g, valeurs, somme), true);
        }
    }
}

void changer_base_horaire(Etat_simulation& etat, int32_t ecart_s) {
    const int64_t s = (int64_t{etat.Heure_courante_s} + ecart_s) % secondes_par_jour;
    etat.Heure_courante_s = static_cast<int32_t>(s < 0 ? s + secondes_par_jour : s);
}
