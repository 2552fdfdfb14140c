#include "lecteur_gpx.h"

#include "langue_texte.h"
#include "refus_itineraire.h"

#include <QDateTime>

bool Lecteur_gpx::lire_point(std::vector<Point_itineraire>& points) {
    const qint64 ligne = xml_.lineNumber();
    const QXmlStreamAttributes attributs = xml_.attributes();
    Point_itineraire p;
    for (const char* nom : {"lat", "lon"}) {
        if (!attributs.hasAttribute(QLatin1String(nom)))
            return refuser(ligne,
                           texte_fr_en("point sans attribut %1", "point without a %1 attribute").arg(nom));
        const auto v = nombre_fini(attributs.value(QLatin1String(nom)));
        if (!v) {
            return refuser(ligne,
                           texte_fr_en("attribut %1 illisible : \"%2\"", "%1 attribute does not read: \"%2\"")
                               .arg(nom, attributs.value(QLatin1String(nom))));
        }
        (nom[1] == 'a' ? p.lat : p.lon) = *v;
    }
    if (const auto hors = hors_du_globe(p.lat, p.lon))
        return refuser(ligne, *hors);
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("ele")) {
            const qint64 ligne_ele = xml_.lineNumber();
            const auto alt = nombre_fini(xml_.readElementText());
            if (!alt)
                return refuser(ligne_ele, texte_fr_en("<ele> illisible", "<ele> does not read"));
            if (const auto haute = altitude_refusee(*alt))
                return refuser(ligne_ele, *haute);
            p.alt = alt;
        } else if (xml_.name() == QLatin1String("time") && demande_.temps_exiges) {
            const qint64 ligne_temps = xml_.lineNumber();
            const QString texte = xml_.readElementText().trimmed();
            const QDateTime t = QDateTime::fromString(texte, Qt::ISODateWithMs);
            if (!t.isValid())
                return refuser(
                    ligne_temps,
                    texte_fr_en("<time> illisible : \"%1\"", "<time> does not read: \"%1\"").arg(texte));
            p.temps = static_cast<double>(t.toMSecsSinceEpoch()) / 1000;
        } else {
            sauter();
        }
    }
    if (demande_.temps_exiges) {
        if (!p.temps)
            return refuser(ligne, texte_fr_en("point sans <time>", "point without <time>"));
        if (!points.empty() && !(*p.temps > *points.back().temps)) {
            return refuser(ligne, texte_fr_en("<time> pas après celui du point précédent",
                                              "<time> not after the one of the point before"));
        }
    }
    points.push_back(p);
    return true;
}

bool Lecteur_gpx::lire_partie(std::vector<Point_itineraire>& points, QString& nom_partie, bool garder) {
    const bool route = xml_.name() == QLatin1String("rte");
    while (xml_.readNextStartElement()) {
        const QStringView nom = xml_.name();
        if (nom == QLatin1String("name") && garder) {
            nom_partie = xml_.readElementText().trimmed();
        } else if (garder && route && nom == QLatin1String("rtept")) {
            if (!lire_point(points))
                return false;
        } else if (garder && route && !repere_.isEmpty() && nom == repere_) {
            if (!au_repere(&points, u"rtept"))
                return false;
        } else if (garder && !route && nom == QLatin1String("trkseg")) {
            while (xml_.readNextStartElement()) {
                if (xml_.name() == QLatin1String("trkpt")) {
                    if (!lire_point(points))
                        return false;
                } else if (!repere_.isEmpty() && xml_.name() == repere_) {
                    if (!au_repere(&points, u"trkpt"))
                        return false;
                } else {
                    sauter();
                }
            }
        } else {
            sauter();
        }
    }
    return true;
}

void Lecteur_gpx::sauter() {
    if (repere_.isEmpty()) {
        xml_.skipCurrentElement();
        return;
    }
    // skipCurrentElement(), looking at each element on the way.
    int profondeur = 1;
    bool vu = xml_.name() == repere_;
    while (profondeur > 0 && xml_.readNext() != QXmlStreamReader::Invalid) {
        if (xml_.isStartElement()) {
            ++profondeur;
            vu = vu || xml_.name() == repere_;
        } else if (xml_.isEndElement()) {
            --profondeur;
        }
    }
    if (vu && !au_repere(nullptr, {}))
        xml_.raiseError(erreur_);
}

bool Lecteur_gpx::au_repere(std::vector<Point_itineraire>* points, QStringView nom_point) {
    const bool deja = repere_vu_;
    repere_vu_ = true;
    if (deja || !au_repere_(points, nom_point))
        return refuser(xml_.lineNumber(), QStringLiteral("mark"));
    if (points)
        xml_.skipCurrentElement(); // its end
    return true;
}

bool Lecteur_gpx::lire_suite(std::vector<Point_itineraire>& points, QString& nom_point, int& segments) {
    if (!xml_.readNextStartElement())
        return false;
    while (xml_.readNextStartElement()) {
        if (xml_.name() != QLatin1String("trkseg"))
            return false;
        ++segments;
        while (xml_.readNextStartElement()) {
            if (nom_point.isEmpty())
                nom_point = xml_.name().toString();
            if ((xml_.name() != QLatin1String("trkpt") && xml_.name() != QLatin1String("rtept")) ||
                xml_.name() != nom_point || !lire_point(points))
                return false;
        }
    }
    return !xml_.hasError();
}

Lecture_itineraire Lecteur_gpx::lire() {
    const auto echec = [this] { return Lecture_itineraire{std::nullopt, erreur_}; };
    const auto erreur_xml = [this] {
        refuser(xml_.lineNumber(), texte_fr_en("XML illisible : %1", "not XML: %1").arg(xml_.errorString()));
    };
    if (!xml_.readNextStartElement()) {
        erreur_xml();
        return echec();
    }
    if (xml_.name() != QLatin1String("gpx")) {
        refuser(
            xml_.lineNumber(),
            texte_fr_en("XML qui n'est pas du GPX (<%1>)", "XML that is not GPX (<%1>)").arg(xml_.name()));
        return echec();
    }
    struct Partie {
        std::vector<Point_itineraire> points;
        QString nom;
    };
    std::optional<Partie> route, trace, demandee;
    Partie points_de_passage;
    int rang = 0;
    while (xml_.readNextStartElement()) {
        const QStringView nom = xml_.name();
        if (nom == QLatin1String("rte") || nom == QLatin1String("trk")) {
            ++rang;
            std::optional<Partie>& cible =
                demande_.partie > 0 ? demandee : (nom == QLatin1String("rte") ? route : trace);
            const bool garder = demande_.partie > 0 ? rang == demande_.partie : !cible;
            Partie partie;
            if (!lire_partie(partie.points, partie.nom, garder))
                return echec();
            if (garder && (demande_.partie > 0 || !partie.points.empty()))
                cible = std::move(partie);
        } else if (nom == QLatin1String("wpt") && demande_.partie == 0) {
            if (!lire_point(points_de_passage.points))
                return echec();
        } else {
            sauter();
        }
    }
    if (xml_.hasError()) {
        erreur_xml();
        return echec();
    }
    if (demande_.partie > 0 && !demandee) {
        refuser(0, texte_fr_en("pas de route ni de trace n° %1 (%2 en tout)",
                               "no route or track number %1 (%2 in all)")
                       .arg(demande_.partie)
                       .arg(rang));
        return echec();
    }
    Partie choisie = demandee ? std::move(*demandee)
                     : route  ? std::move(*route)
                     : trace  ? std::move(*trace)
                              : std::move(points_de_passage);
    if (choisie.points.empty()) {
        refuser(0, texte_fr_en("aucun point", "no point"));
        return echec();
    }
    return {Itineraire_lu{std::move(choisie.points), choisie.nom}, {}};
}
