#include "execution_headless.h"

#include "arret_signal.h"
#include "echeancier.h"
#include "erreurs_session.h"
#include "face_headless.h"
#include "fichier_ini.h"
#include "gabarits_config.h"
#include "groupe_sorties.h"
#include "langue_texte.h"
#include "ligne_commande.h"
#include "ouverture_journal.h"
#include "prereglages.h"
#include "puits_flux.h"
#include "puits_serie.h"
#include "rejeu_session.h"
#include "scenario.h"
#include "session.h"
#include "table_options.h"
#include "texte_rejeu.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace {

void vers_stderr(const QString& ligne) {
    const QByteArray octets = (ligne + '\n').toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), stderr);
    std::fflush(stderr);
}

QString avertissement(const QString& texte) {
    return texte_fr_en("Avertissement : ", "Warning: ") + texte;
}

// Our texts that already say they are an error keep their own first word.
QString erreur(const QString& texte) {
    if (texte.startsWith(QLatin1String("Erreur")) || texte.startsWith(QLatin1String("Error")))
        return texte;
    return texte_fr_en("Erreur : ", "Error: ") + texte;
}

// The three sentences of the window's check boxes, as the command line set them.
Options_sortie avec_les_cases(Options_sortie o, const Prereglages& p) {
    o.trames.GGA = p.gga.value_or(true);
    o.trames.VTG = p.vtg.value_or(true);
    o.trames.RMC = p.rmc.value_or(true);
    return o;
}

} // namespace

Execution_headless::Execution_headless(Reglages reglages, Dependances d)
    : reglages_(std::move(reglages)), diagnostic_(std::move(d.diagnostic)),
      chemin_cfg_(std::move(d.chemin_cfg)), minuterie_rejeu_(std::move(d.minuterie_rejeu)),
      vues_(std::move(d.vues)) {
    face_ = std::make_unique<Face_headless>(
        reglages_.champs.sequence.value_or(1), [this](const QString& texte) { erreur_tick(texte); },
        [this] { fin_tick(); },
        // The status bar's line texts, as they change.
        [this](const QString& texte, bool en_defaut) {
            const QString ligne = session_->puits_serie().nom() + QStringLiteral(" : ") + texte;
            ecrire(en_defaut ? avertissement(ligne) : ligne);
        });
    face_->sur_debit([this](const QString& texte) {
        if (!texte.isEmpty())
            ecrire(avertissement(texte));
    });
    if (vues_.rafale)
        face_->sur_rafale([this](const std::vector<std::string>& lignes) {
            vues_.rafale(lignes);
            if (vues_.vraie && session_->position_vraie())
                vues_.vraie(*session_->position_vraie());
        });
    // The run goes on without its log, and ends with the failure's code.
    face_->sur_journal(
        [this](const QString& texte, bool en_echec) { ecrire(en_echec ? erreur(texte) : texte); });
    face_->sur_itineraire(
        [this](const QString& texte, bool en_echec) { ecrire(en_echec ? avertissement(texte) : texte); });
    const std::string journal = reglages_.chemin_journal.isEmpty()
                                    ? std::move(d.chemin_journal)
                                    : QFile::encodeName(reglages_.chemin_journal).toStdString();
    session_ = std::make_unique<Session>(*face_, std::move(d.horloge), std::move(d.minuterie), journal);
    // What the window saved, as the window reads it; never written from here.
    const Lecture_ini ini = reglages_.sans_ini ? Lecture_ini{} : Fichier_ini(d.chemin_ini).lire();
    note_ini_ = ini.note;
    sorties_ini_ = ini.sorties;
    session_->definir_options(avec_les_cases(options_de_la_seance(ini.options, reglages_), reglages_.champs));
    session_->definir_surcharge_port({reglages_.port, reglages_.vitesse_port});
    if (d.temps_ms)
        session_->definir_temps(std::move(d.temps_ms));
    if (!reglages_.chronologie.empty()) {
        std::vector<int64_t> instants;
        for (const Echeance_scenario& e : reglages_.chronologie)
            instants.push_back(e.ms);
        session_->definir_chronologie(
            std::move(instants), [this](size_t i) { return appliquer_echeance(reglages_.chronologie[i]); });
    }
    if (reglages_.sans_fenetre.sortie_standard) {
        auto sortie = std::make_unique<Puits_flux>(d.fd_sortie);
        sortie_ = sortie.get();
        session_->ajouter_puits(std::move(sortie));
    }
}

Execution_headless::~Execution_headless() = default;

void Execution_headless::ecrire(const QString& ligne) const {
    if (diagnostic_)
        diagnostic_(ligne);
    else
        vers_stderr(ligne);
}

int Execution_headless::executer() {
    // Refused input: its one line, before anything is opened or sent.
    if (const auto code = ouvrir_itineraire())
        return *code;
    Arret_signal signaux([this] { arreter(code_fin_normale); });
    if (sortie_)
        sortie_->interrompre_par(Arret_signal::reveil());
    if (const auto code = demarrer()) {
        // A refused log is said in its one line: nothing was opened.
        if (*code != code_rejeu_refuse)
            terminer();
        return *code;
    }
    QEventLoop boucle;
    boucle_ = &boucle;
    if (const auto duree = reglages_.sans_fenetre.duree_ms) {
        const Options_sortie& o = session_->options();
        periode_ms_ = o.cadence > 0
                          ? periode_ms(o.cadence)
                          : std::clamp<int32_t>(reglages_.champs.sequence.value_or(1), 0, 59) * 1000;
        // A replay goes at the log's pace: the duration alone ends it.
        if (periode_ms_ > 0 && !rejeu_)
            rafales_duree_ = static_cast<uint64_t>(*duree / periode_ms_);
        QTimer::singleShot(std::chrono::milliseconds(*duree), &boucle, [this] { fin_de_duree(); });
    }
    if (!code_)
        boucle.exec();
    boucle_ = nullptr;
    terminer();
    if (session_->journal().a_echoue())
        code_ = std::max(code_.value_or(code_echec), code_echec);
    return code_.value_or(code_fin_normale);
}

std::optional<int> Execution_headless::demarrer() {
    if (!note_ini_.isEmpty())
        ecrire(avertissement(note_ini_));
    for (const Gabarit& g : session_->options().gabarits) {
        if (const QString a = avertissement_gabarit(g); !a.isEmpty())
            ecrire(avertissement(a));
    }
    if (const auto code = ouvrir_rejeu())
        return code;
    if (const auto e = capturer_erreur([this] {
            session_->remettre_compteur();
            session_->fin_demarrage(reglages_.champs.sequence.value_or(1));
        })) {
        ecrire(erreur(*e));
        return code_echec;
    }
    ouvrir_sorties();
    if (const auto code = valider())
        return code;
    // Only once the run really starts: a refused one leaves the last run's log as it was. The
    // schedule waits for the event loop, so no tick comes before the header.
    if (const auto e = capturer_erreur([this] { session_->creer_journal(); })) {
        ecrire(erreur(QString::fromStdString(session_->journal().chemin()) + QStringLiteral(" : ") + *e));
        return code_echec;
    }
    lancer_rejeu();
    return std::nullopt;
}

std::optional<int> Execution_headless::ouvrir_rejeu() {
    if (reglages_.rejeu.isEmpty())
        return std::nullopt;
    const Options_sortie& o = session_->options();
    Reglage_rejeu r;
    r.acceleration_milliemes = o.rejeu.acceleration_milliemes;
    r.ecart_max_ms = o.rejeu.ecart_max_ms;
    r.boucle = o.rejeu.boucle;
    r.restamper = o.rejeu.restamper;
    r.depuis_ms = reglages_.rejeu_depuis_ms;
    // Without times, one epoch a second, or at the rate asked.
    r.pas_sans_heure_ms = o.cadence > 0 ? 1000 / o.cadence : 1000;
    Rejeu_ouvert ouvert =
        ::ouvrir_rejeu(QFile::encodeName(reglages_.rejeu).toStdString(), r, session_->journal().chemin());
    if (ouvert.refus != Refus_journal::aucun) {
        ecrire(erreur(texte_refus_rejeu(ouvert.refus, reglages_.rejeu)));
        return code_rejeu_refuse;
    }
    journal_rejeu_ = std::move(ouvert.rejeu);
    return std::nullopt;
}

void Execution_headless::lancer_rejeu() {
    if (!journal_rejeu_)
        return;
    rejeu_ =
        std::make_unique<Rejeu_session>(*session_, std::move(journal_rejeu_), std::move(minuterie_rejeu_));
    rejeu_->sur_fin([this] {
        const bool vide = rejeu_->journal().trames_lues() == 0;
        arreter(vide || rejeu_->journal().lecture_en_echec() ? code_echec : code_fin_normale);
    });
    rejeu_->demarrer();
}

std::optional<int> Execution_headless::ouvrir_itineraire() {
    // Refused input ends the run before any sentence, as a refused command line does.
    const Options_itineraire& o = session_->options().itineraire;
    if (!o.fichier.empty()) {
        if (const auto refus = session_->charger_itineraire(o)) {
            ecrire(erreur(*refus));
            return code_refus;
        }
        if (vues_.route)
            vues_.route(session_->points_itineraire());
    }
    if (!reglages_.enregistrement_gpx.isEmpty()) {
        if (const auto refus = session_->enregistrer_gpx(reglages_.enregistrement_gpx)) {
            ecrire(erreur(*refus));
            return code_refus;
        }
    }
    return std::nullopt;
}

void Execution_headless::ouvrir_sorties() {
    // The virtual port, TCP and UDP of simu_gps.ini and the command line; one that fails is a warning.
    for (const QString& texte : session_->sorties().appliquer(reglages_.sorties.sur(sorties_ini_)))
        ecrire(avertissement(texte));
    for (const auto& puits : session_->autres_puits()) {
        if (puits.get() == &session_->sorties())
            continue;
        if (!puits->ouvert() && !puits->ouvrir())
            ecrire(avertissement(puits->nom() + QStringLiteral(" : ") + puits->derniere_erreur()));
    }
    if (sortie_)
        QObject::connect(sortie_, &Puits_flux::coupure, sortie_, [this] {
            // A reader that went away ends the run as a signal would; any other failure is one.
            if (sortie_->coupe()) {
                arreter(code_fin_normale);
            } else {
                ecrire(erreur(sortie_->derniere_erreur()));
                arreter(code_echec);
            }
        });
}

std::optional<int> Execution_headless::valider() {
    Interface_etape_port ui;
    ui.avertir = [this](const QString& texte) { ecrire(avertissement(texte)); };
    QString statut;
    ui.statut = [&statut](const QString& texte) { statut = texte; };
    // The window's fields as they are after start-up, with the presets over them.
    Parametres_init init;
    appliquer_prereglages(reglages_.champs, init, vivants_);
    if (const auto e = capturer_erreur([&] { session_->valider(init, vivants_, ui, chemin_cfg_); })) {
        ecrire(erreur(*e));
        return code_echec;
    }
    Puits_serie& serie = session_->puits_serie();
    if (serie.ouvert())
        noms_sorties_ << serie.nom();
    for (const auto& puits : session_->autres_puits()) {
        if (puits.get() == &session_->sorties()) {
            for (const Puits* p : session_->sorties().presents())
                if (p->ouvert())
                    noms_sorties_ << p->nom();
        } else if (puits->ouvert()) {
            noms_sorties_ << puits->nom();
        }
    }
    if (!serie.ouvert()) {
        const QString texte = serie.nom() + QStringLiteral(" : ") + statut;
        // Without any output the run would send nothing anywhere.
        if (noms_sorties_.isEmpty()) {
            ecrire(erreur(texte));
            return code_echec;
        }
        ecrire(avertissement(texte));
    }
    return std::nullopt;
}

uint64_t Execution_headless::rafales_dues() const {
    return session_->compteurs().ticks + session_->compteurs().rafales_retenues;
}

void Execution_headless::fin_de_duree() {
    duree_ecoulee_ = true;
    if (!rafales_duree_ || rafales_dues() >= *rafales_duree_) {
        arreter(code_fin_normale);
        return;
    }
    // The last burst is late (a loaded machine, the delay fault): it still goes, but no other.
    const int32_t attente = periode_ms_ / 2 + std::max(0, session_->options().defauts.retard_ms);
    QTimer::singleShot(std::chrono::milliseconds(attente), boucle_, [this] { arreter(code_fin_normale); });
}

void Execution_headless::fin_tick() {
    if (rafales_duree_ && rafales_dues() >= *rafales_duree_) {
        session_->minuterie().arreter();
        session_->calendrier().arreter();
        if (duree_ecoulee_)
            arreter(code_fin_normale);
    }
    const uint64_t n = session_->compteurs().ticks;
    if (rejeu_ && reglages_.sans_fenetre.bavard)
        ecrire(texte_fr_en("époque %1  %2  %3 trame(s)", "epoch %1  %2  %3 sentence(s)")
                   .arg(rejeu_->numero_courant() + 1)
                   .arg(texte_heure_rejeu(rejeu_->heure_courante_ms()))
                   .arg(rejeu_->dernieres_lignes().size()));
    else if (reglages_.sans_fenetre.bavard)
        ecrire(texte_fr_en("séquence %1  %2  %3  %4  %5 m", "sequence %1  %2  %3  %4  %5 m")
                   .arg(n)
                   .arg(face_->label(Affichage::Heure_Courante), face_->label(Affichage::Lat_courante),
                        face_->label(Affichage::Long_courante), face_->label(Affichage::Altitude_Courante)));
    if (reglages_.sans_fenetre.ticks && n >= *reglages_.sans_fenetre.ticks)
        arreter(code_fin_normale);
}

bool Execution_headless::appliquer_echeance(const Echeance_scenario& e) {
    const Effet_echeance effet = effet_echeance(e, session_->options(), session_->sorties().reglages());
    if (effet.champs) {
        Parametres_init init;
        appliquer_prereglages(effet.changes.champs, init, vivants_);
        session_->Lectures_variables(vivants_);
    }
    if (effet.options)
        session_->definir_options(effet.changes.options);
    if (effet.sorties) {
        // One that fails is a warning, as at start-up.
        for (const QString& texte : session_->sorties().appliquer(*effet.sorties))
            ecrire(avertissement(texte));
    }
    if (effet.pause_rejeu && rejeu_) {
        if (*effet.pause_rejeu)
            rejeu_->mettre_en_pause();
        else
            rejeu_->reprendre();
    }
    if (e.arret)
        arreter(code_fin_normale);
    return !e.arret;
}

void Execution_headless::erreur_tick(const QString& texte) {
    ecrire(erreur(texte));
    arreter(code_echec);
}

void Execution_headless::arreter(int code) {
    code_ = std::max(code_.value_or(code), code);
    // No tick after this one; a timed event already queued is dropped too.
    session_->minuterie().arreter();
    session_->calendrier().arreter();
    if (rejeu_)
        rejeu_->arreter();
    if (boucle_)
        boucle_->exit(*code_);
}

void Execution_headless::terminer() {
    session_->minuterie().arreter();
    session_->calendrier().arreter();
    session_->puits_serie().fermer();
    if (rejeu_)
        rejeu_->arreter();
    for (const auto& puits : session_->autres_puits())
        puits->fermer();
    if (rejeu_)
        ecrire(texte_fin_rejeu(reglages_.rejeu, rejeu_->journal().trames_lues(),
                               rejeu_->journal().lignes_ignorees()));
    ecrire_images();
    ecrire(bilan());
}

void Execution_headless::ecrire_images() {
    const Sans_fenetre& s = reglages_.sans_fenetre;
    if (s.image_carte.isEmpty() && s.image_ciel.isEmpty())
        return;
    if (!vues_.actives()) {
        ecrire(erreur(texte_fr_en("images non disponibles dans ce programme",
                                  "pictures not available in this program")));
        code_ = std::max(code_.value_or(code_echec), code_echec);
        return;
    }
    const QStringList echecs = vues_.fin();
    for (const QString& e : echecs)
        ecrire(erreur(e));
    if (!echecs.isEmpty())
        code_ = std::max(code_.value_or(code_echec), code_echec);
}

QString Execution_headless::bilan() const {
    const Compteurs_session& c = session_->compteurs();
    QString sorties = noms_sorties_.isEmpty() ? texte_fr_en("aucune sortie", "no output")
                                              : texte_fr_en("%1 sortie%2 (%3)", "%1 output%2 (%3)")
                                                    .arg(noms_sorties_.size())
                                                    .arg(noms_sorties_.size() > 1 ? "s" : "")
                                                    .arg(noms_sorties_.join(QStringLiteral(", ")));
    return texte_fr_en("Bilan : %1 séquence%2, %3 trame%4, %5 octets, %6",
                       "Summary: %1 sequence%2, %3 sentence%4, %5 bytes, %6")
        .arg(c.ticks)
        .arg(c.ticks > 1 ? "s" : "")
        .arg(c.trames)
        .arg(c.trames > 1 ? "s" : "")
        .arg(c.octets)
        .arg(sorties);
}
