#include "options_sorties.h"

#include "table_options.h"

#include <QSettings>

QStringList completer_options_sorties(QStringList arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString& a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        if (!a.startsWith(QLatin1String("--")))
            continue;
        const Option* o = trouver_option(a.mid(2));
        if (o && o->valeur_facultative)
            a += '=' + o->defaut;
    }
    return arguments;
}

Reglages_sorties Sorties_demandees::sur(Reglages_sorties base) const {
    if (pty) {
        base.pty = true;
        base.chemin_pty = *pty;
    }
    if (tcp) {
        base.tcp = true;
        base.adresse_tcp = tcp->adresse;
        base.port_tcp = tcp->port;
    }
    if (udp) {
        base.udp = true;
        base.hote_udp = udp->adresse;
        base.port_udp = udp->port;
    }
    if (blocs_udp)
        base.blocs_udp = *blocs_udp;
    return base;
}

bool lire_option_sortie(const QString& nom, const QString& valeur, Sorties_demandees& d) {
    if (nom == QLatin1String("pty")) {
        if (valeur.isEmpty() || valeur.contains(QChar(0)))
            return false;
        d.pty = valeur;
        return true;
    }
    if (nom == QLatin1String("tcp")) {
        d.tcp = lire_ecoute_tcp(valeur);
        return d.tcp.has_value();
    }
    if (nom == QLatin1String("udp")) {
        d.udp = lire_destination_udp(valeur);
        return d.udp.has_value();
    }
    if (nom == QLatin1String("udp-tag-blocks")) {
        d.blocs_udp = lire_blocs_udp(valeur);
        return d.blocs_udp.has_value();
    }
    return false;
}

QStringList lire_sorties_ini(const QSettings& ini, Reglages_sorties& r) {
    QStringList refusees;
    for (const Option& o : table_options())
        lire_cle_sortie(o, ini, r, refusees);
    return refusees;
}

void lire_cle_sortie(const Option& o, const QSettings& ini, Reglages_sorties& r, QStringList& refusees) {
    if (!o.poser_sorties || !ini.contains(o.cle_ini()))
        return;
    const QString v = ini.value(o.cle_ini()).toString();
    if (!poser_sortie(o, r, v))
        refusees << o.cle_ini() + '=' + v;
}

void ecrire_sorties_ini(QSettings& ini, const Reglages_sorties& r) {
    for (const Option& o : table_options()) {
        if (o.texte_sorties)
            ini.setValue(o.cle_ini(), o.texte_sorties(r));
    }
}
