// A long GPX file read by several readers at once. The file is cut just before some "<trkpt" or
// "<rtept"; the runs between the cuts (a track's may cross from one <trkseg> to the next) are
// read each by a reader of its own, and the main reader reads the rest with an empty element of
// a random name, the mark, where the runs were. The mark met where points are read tells that
// the first cut is between elements there (not in a comment, CDATA or a value), and each run
// read whole as elements tells the same of the next cut; the runs' points go in at the mark.
// Anything else (the mark not met, a run that does not read, times out of order across a cut)
// and the file is read again by one reader from its start, which gives the same points or the
// refusal with its line.
#include "lecture_gpx_tranches.h"

#include "lecteur_gpx.h"
#include "morceaux_fichier.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>
#include <thread>

namespace {

// Smaller files are read by one reader.
constexpr qint64 taille_min_tranches = 8LL * 1024 * 1024;
// How far after a place a cut is looked for.
constexpr qint64 fenetre_coupe = 64 * 1024;

bool fin_de_nom(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The first "<trkpt" or "<rtept" at or after `depuis`, or -1.
qint64 coupe_apres(QFile& fichier, qint64 depuis) {
    if (!fichier.seek(depuis))
        return -1;
    const QByteArray octets = fichier.read(fenetre_coupe);
    for (qsizetype i = octets.indexOf('<'); i >= 0 && i + 6 < octets.size(); i = octets.indexOf('<', i + 1)) {
        const QByteArrayView nom(octets.constData() + i + 1, 5);
        if ((nom == "trkpt" || nom == "rtept") && fin_de_nom(octets[i + 6]))
            return depuis + i;
    }
    return -1;
}

// The runs are read as UTF-8, without the XML declaration: the file must be UTF-8 too.
bool en_utf8(QFile& fichier) {
    const QByteArray debut = fichier.peek(1024);
    const qsizetype fin =
        debut.startsWith("<?xml") || debut.startsWith("\xEF\xBB\xBF<?xml") ? debut.indexOf("?>") : 0;
    if (fin < 0)
        return false;
    const QByteArray declaration = debut.left(fin);
    const qsizetype encodage = declaration.indexOf("encoding");
    if (encodage < 0)
        return true;
    const QByteArray egal = declaration.mid(encodage + 8).trimmed();
    if (!egal.startsWith('='))
        return false;
    const QByteArray valeur = egal.mid(1).trimmed(); // "UTF-8" or 'UTF-8'
    return valeur.size() >= 7 && (valeur[0] == '"' || valeur[0] == '\'') && valeur[6] == valeur[0] &&
           valeur.mid(1, 5).toUpper() == "UTF-8";
}

struct Suite {
    std::vector<Point_itineraire> points;
    QString nom_point;
    int segments = 0;
    bool lue = false;
};

void lire_suite(const QString& chemin, qint64 debut, qint64 fin, const Demande_itineraire& demande,
                Suite& suite) {
    Morceaux_fichier morceaux(chemin, {{"<s><trkseg>", 0, 0}, {{}, debut, fin}, {"</trkseg></s>", 0, 0}});
    if (!morceaux.open(QIODevice::ReadOnly))
        return;
    try {
        suite.lue =
            Lecteur_gpx(morceaux, chemin, demande).lire_suite(suite.points, suite.nom_point, suite.segments);
    } catch (const std::bad_alloc&) {
        suite = {}; // given up: read again by one reader
    }
}

} // namespace

std::optional<Lecture_itineraire> lire_gpx_en_tranches(const QString& chemin, qint64 taille,
                                                       const Demande_itineraire& demande) {
    const unsigned fils = std::min(8u, std::thread::hardware_concurrency());
    if (taille < taille_min_tranches || fils < 2)
        return std::nullopt;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly) || !en_utf8(fichier))
        return std::nullopt;
    // A run for each thread but the main reader's, and a short end for the main reader.
    std::vector<qint64> coupes;
    for (unsigned i = 1; i <= fils; ++i) {
        const qint64 place = i < fils ? taille * i / fils : taille - taille / (8 * fils);
        const qint64 coupe = coupe_apres(fichier, place);
        if (coupe > 0 && (coupes.empty() || coupe > coupes.back()))
            coupes.push_back(coupe);
    }
    fichier.close();
    if (coupes.size() < 2)
        return std::nullopt;

    std::vector<Suite> suites(coupes.size() - 1);
    std::vector<std::thread> lecteurs;
    lecteurs.reserve(suites.size());
    try {
        for (std::size_t i = 0; i < suites.size(); ++i)
            lecteurs.emplace_back(lire_suite, chemin, coupes[i], coupes[i + 1], demande, std::ref(suites[i]));
    } catch (const std::system_error&) {
    }
    const bool lues = lecteurs.size() == suites.size();
    const auto attendre = [&lecteurs] {
        for (std::thread& t : lecteurs) {
            if (t.joinable())
                t.join();
        }
    };

    const QString repere =
        QStringLiteral("m%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    Morceaux_fichier morceaux(chemin, {{{}, 0, coupes.front()},
                                       {QStringLiteral("<%1/>").arg(repere).toUtf8(), 0, 0},
                                       {{}, coupes.back(), taille}});
    if (!morceaux.open(QIODevice::ReadOnly)) {
        attendre();
        return std::nullopt;
    }
    Lecteur_gpx lecteur(morceaux, chemin, demande);
    lecteur.guetter(repere, [&](std::vector<Point_itineraire>* points, QStringView nom_point) {
        attendre();
        if (!lues)
            return false;
        // A run across the end of a <trkseg> is whole XML only where the mark is in a <trkseg>.
        const bool dans_segment = points && nom_point == QLatin1String("trkpt");
        for (const Suite& s : suites) {
            if (!s.lue || s.nom_point != suites.front().nom_point || (s.segments > 1 && !dans_segment))
                return false;
        }
        if (!points || nom_point != suites.front().nom_point)
            return true; // skipped, as the points would have been
        for (Suite& s : suites) {
            if (demande.temps_exiges && !points->empty() && !s.points.empty() &&
                !(*s.points.front().temps > *points->back().temps))
                return false;
            points->insert(points->end(), s.points.begin(), s.points.end());
            s.points = {};
        }
        return true;
    });
    Lecture_itineraire lu = lecteur.lire();
    attendre();
    if (!lu.itineraire || !lecteur.repere_vu())
        return std::nullopt;
    return lu;
}
