#pragma once
// GPX 1.0 and 1.1, read as a stream: elements are known by their local name whatever their
// namespace; comments, extensions and unknown elements are skipped.
//
// A long file is read by several readers at once (lecture_gpx_tranches.cpp): the main one sees
// the file with a run of points taken out and an empty element, the mark, in its place; it hands
// over where it meets the mark, and readers of the run read its points on their own.
#include "lecture_itineraire.h"
#include "refus_itineraire.h"

#include <QXmlStreamReader>

#include <functional>

class Lecteur_gpx {
public:
    Lecteur_gpx(QIODevice& fichier, const QString& chemin, const Demande_itineraire& demande)
        : xml_(&fichier), chemin_(chemin), demande_(demande) {}

    Lecture_itineraire lire();

    // The run taken out: called where the mark is met, with the points of the route or track
    // being read and the name of its points' element, or with nothing when the mark is in what
    // is skipped. Returns false to give up.
    using Au_repere = std::function<bool(std::vector<Point_itineraire>* points, QStringView nom_point)>;
    void guetter(const QString& repere, Au_repere au_repere) {
        repere_ = repere;
        au_repere_ = std::move(au_repere);
    }
    bool repere_vu() const { return repere_vu_; }

    // A run of points, wrapped in an element of its own and a <trkseg>: every element in it is
    // a point, all of the same name (given back in `nom_point`), or the end of a <trkseg> and
    // the start of the next (`segments` counts them).
    bool lire_suite(std::vector<Point_itineraire>& points, QString& nom_point, int& segments);

private:
    // One point, its element open: lat and lon, then <ele> and <time> among its children.
    bool lire_point(std::vector<Point_itineraire>& points);
    // A <rte> or <trk>, open: its points (of every <trkseg>, in order) and its name.
    bool lire_partie(std::vector<Point_itineraire>& points, QString& nom, bool garder);
    // Skips the element open, noting the mark in it.
    void sauter();
    bool au_repere(std::vector<Point_itineraire>* points, QStringView nom_point);
    bool refuser(qint64 ligne, const QString& texte) {
        if (erreur_.isEmpty())
            erreur_ = refus_itineraire(chemin_, ligne, texte);
        return false;
    }

    QXmlStreamReader xml_;
    QString chemin_;
    Demande_itineraire demande_;
    QString erreur_;
    QString repere_;
    Au_repere au_repere_;
    bool repere_vu_ = false;
};
