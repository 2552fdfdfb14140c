#include "genres_sorties.h"

#include "emetteur_udp.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QHostAddress>

namespace {

// What a field names in brackets: the address of "[::1]" is "::1".
QString sans_crochets(QString texte) {
    texte = texte.trimmed();
    if (texte.startsWith('[') && texte.endsWith(']')) {
        texte = texte.mid(1, texte.size() - 2);
    }
    return texte;
}

std::optional<quint16> lire_port(const QString& texte) {
    const auto p = lire_ecoute_tcp(texte.trimmed());
    return p ? std::optional<quint16>(p->port) : std::nullopt;
}

const Texte_fr_en legende_port{"Port :", "Port:"};

// The port field of a network output: the setting keeps its port when the text does not read.
template <quint16 Reglages_sorties::*port> Champ_sortie champ_port(const Texte_fr_en& refus) {
    return {"port",
            legende_port,
            5,
            [](const Reglages_sorties& r) { return QString::number(r.*port); },
            [](const QString& texte, Reglages_sorties& r) {
                const auto lu = lire_port(texte);
                r.*port = lu.value_or(r.*port);
                return lu.has_value();
            },
            refus};
}

Genre_sortie pty() {
    return {"pty",
            {"Port série virtuel", "Virtual serial port"},
            {{"chemin",
              {"Lien :", "Link:"},
              0,
              [](const Reglages_sorties& r) { return r.chemin_pty; },
              [](const QString& texte, Reglages_sorties& r) {
                  const QString chemin = texte.trimmed();
                  if (chemin.isEmpty() || chemin.contains(QChar(0))) {
                      return false;
                  }
                  r.chemin_pty = chemin;
                  return true;
              },
              {"Lien du port série virtuel vide : indiquez le chemin à créer (gps-virtuel).",
               "Virtual serial port link empty: give the path to create (gps-virtuel)."}}},
            {"", ""},
            [](const Reglages_sorties& r) { return r.pty; },
            [](Reglages_sorties& r, bool oui) { r.pty = oui; },
            [](const Reglages_sorties& a, const Reglages_sorties& b) { return a.chemin_pty == b.chemin_pty; },
            [](const Reglages_sorties& r) -> std::unique_ptr<Puits> {
                return std::make_unique<Puits_pty>(r.chemin_pty);
            }};
}

Genre_sortie tcp() {
    return {"tcp",
            {"Serveur TCP", "TCP server"},
            {{"adresse",
              {"Adresse d'écoute :", "Listening address:"},
              0,
              [](const Reglages_sorties& r) { return r.adresse_tcp; },
              [](const QString& texte, Reglages_sorties& r) {
                  const auto ecoute = lire_ecoute_tcp(ecrire_adresse_port(sans_crochets(texte), 1));
                  if (ecoute) {
                      r.adresse_tcp = ecoute->adresse;
                  }
                  return ecoute.has_value();
              },
              {"Adresse d'écoute TCP refusée : « %1 », attendu une adresse IP "
               "(127.0.0.1, ou 0.0.0.0 pour tout le réseau).",
               "TCP listening address refused: \"%1\", expected an IP address "
               "(127.0.0.1, or 0.0.0.0 for the whole network)."}},
             champ_port<&Reglages_sorties::port_tcp>(
                 {"Port TCP refusé : « %1 », attendu un nombre de 1 à 65535.",
                  "TCP port refused: \"%1\", expected a number from 1 to 65535."})},
            {"127.0.0.1 : cette machine seulement. 0.0.0.0 expose le flux à tout le réseau.",
             "127.0.0.1: this machine only. 0.0.0.0 exposes the stream to the whole network."},
            [](const Reglages_sorties& r) { return r.tcp; },
            [](Reglages_sorties& r, bool oui) { r.tcp = oui; },
            [](const Reglages_sorties& a, const Reglages_sorties& b) {
                return a.adresse_tcp == b.adresse_tcp && a.port_tcp == b.port_tcp;
            },
            [](const Reglages_sorties& r) -> std::unique_ptr<Puits> {
                return std::make_unique<Serveur_tcp>(QHostAddress(r.adresse_tcp), r.port_tcp);
            }};
}

Genre_sortie udp() {
    return {"udp",
            {"Émetteur UDP", "UDP sender"},
            {{"hote",
              {"Destination :", "Destination:"},
              0,
              [](const Reglages_sorties& r) { return r.hote_udp; },
              [](const QString& texte, Reglages_sorties& r) {
                  const auto destination = lire_destination_udp(ecrire_adresse_port(sans_crochets(texte), 1));
                  if (destination) {
                      r.hote_udp = destination->adresse;
                  }
                  return destination.has_value();
              },
              {"Destination UDP refusée : « %1 », attendu une adresse IP ou un nom d'hôte.",
               "UDP destination refused: \"%1\", expected an IP address or a host name."}},
             champ_port<&Reglages_sorties::port_udp>(
                 {"Port UDP refusé : « %1 », attendu un nombre de 1 à 65535.",
                  "UDP port refused: \"%1\", expected a number from 1 to 65535."})},
            {"Une adresse de diffusion ou de multidiffusion est acceptée.",
             "A broadcast or multicast address is accepted."},
            [](const Reglages_sorties& r) { return r.udp; },
            [](Reglages_sorties& r, bool oui) { r.udp = oui; },
            [](const Reglages_sorties& a, const Reglages_sorties& b) {
                return a.hote_udp == b.hote_udp && a.port_udp == b.port_udp && a.blocs_udp == b.blocs_udp;
            },
            [](const Reglages_sorties& r) -> std::unique_ptr<Puits> {
                auto emetteur = std::make_unique<Emetteur_udp>(r.hote_udp, r.port_udp);
                emetteur->regler_blocs(r.blocs_udp);
                return emetteur;
            }};
}

} // namespace

const std::vector<Genre_sortie>& genres_sorties() {
    static const std::vector<Genre_sortie> genres{pty(), tcp(), udp()};
    return genres;
}
