#include "ligne_headless.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

QString refus(const QString& nom, const QString& valeur, const QString& attendu) {
    return QString::fromUtf8("option --%1 : « %2 » refusé, attendu %3").arg(nom, valeur, attendu);
}

struct Entier {
    const char* nom;
    int64_t min, max;
    const char* attendu;
};

std::optional<int64_t> entier(const QString& v, int64_t min, int64_t max) {
    static const QRegularExpression forme(QStringLiteral("^-?[0-9]{1,12}$"));
    if (!forme.match(v).hasMatch())
        return std::nullopt;
    const int64_t n = v.toLongLong();
    if (n < min || n > max)
        return std::nullopt;
    return n;
}

// Seconds with up to three decimals, as milliseconds.
std::optional<int64_t> duree_ms(const QString& v) {
    static const QRegularExpression forme(QStringLiteral("^([0-9]{1,7})(?:\\.([0-9]{1,3}))?$"));
    const QRegularExpressionMatch m = forme.match(v);
    if (!m.hasMatch())
        return std::nullopt;
    const int64_t ms = m.captured(1).toLongLong() * 1000 + m.captured(2).leftJustified(3, '0').toLongLong();
    // A single timer reaches at most about 24 days.
    if (ms < 1 || ms > 2'000'000'000)
        return std::nullopt;
    return ms;
}

} // namespace

bool demande_headless(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--headless"))
            return true;
    }
    return false;
}

Resultat_headless analyser_ligne_headless(const QStringList& arguments) {
    QCommandLineParser p;
    const auto option = [&p](const char* nom, const char* valeur = nullptr) {
        QCommandLineOption o(QString::fromLatin1(nom));
        if (valeur)
            o.setValueName(QString::fromLatin1(valeur));
        p.addOption(o);
    };
    option("headless");
    option("ticks", "N");
    option("duration", "S");
    option("stdout");
    option("verbose");
    option("sequence", "s");
    option("speed", "km/h");
    option("climb", "m/s");
    option("alt", "m");
    option("heading", "deg");
    option("port", "1..4");
    option("baud", "4800|9600");

    Resultat_headless r;
    if (!p.parse(arguments)) {
        const QStringList inconnues = p.unknownOptionNames();
        r.refus = inconnues.isEmpty()
                      ? p.errorText()
                      : QString::fromUtf8("option inconnue : --%1 (voir --help)").arg(inconnues.first());
        return r;
    }
    if (!p.positionalArguments().isEmpty()) {
        r.refus = QString::fromUtf8("argument inattendu : « %1 » (voir --help)")
                      .arg(p.positionalArguments().first());
        return r;
    }
    Reglages_headless g;
    const Entier entiers[] = {
        {"ticks", 1, 999'999'999'999, "un nombre de séquences de 1 à 999999999999"},
        {"sequence", 0, 59, "répétition des trames en secondes, 0 à 59"},
        {"speed", 0, 999, "vitesse horizontale en km/h, 0 à 999"},
        {"climb", -10, 50, "vitesse verticale en m/s, -10 à 50"},
        {"alt", 0, 90000, "altitude initiale en mètres, 0 à 90000"},
        {"heading", 0, 359, "route en degrés, 0 à 359"},
        {"port", 1, 4, "un numéro de port de 1 à 4"},
        {"baud", 4800, 9600, "4800 ou 9600"},
    };
    for (const Entier& e : entiers) {
        const QString nom = QString::fromLatin1(e.nom);
        if (!p.isSet(nom))
            continue;
        const QString v = p.value(nom);
        const std::optional<int64_t> n = entier(v, e.min, e.max);
        if (!n || (nom == QLatin1String("baud") && *n != 4800 && *n != 9600)) {
            r.refus = refus(nom, v, QString::fromUtf8(e.attendu));
            return r;
        }
        const auto i = static_cast<int32_t>(*n);
        if (nom == QLatin1String("ticks"))
            g.ticks = static_cast<uint64_t>(*n);
        else if (nom == QLatin1String("sequence"))
            g.sequence = i;
        else if (nom == QLatin1String("speed"))
            g.vivants.V_Horizontale = i;
        else if (nom == QLatin1String("climb"))
            g.vivants.V_Verticale = i;
        else if (nom == QLatin1String("alt"))
            g.init.Altitude_init = i;
        else if (nom == QLatin1String("heading"))
            g.vivants.Route = i;
        else if (nom == QLatin1String("port"))
            g.port = i;
        else
            g.vitesse_port = i;
    }
    if (p.isSet("duration")) {
        g.duree_ms = duree_ms(p.value("duration"));
        if (!g.duree_ms) {
            r.refus =
                refus("duration", p.value("duration"),
                      QString::fromUtf8("une durée en secondes, 0.001 à 2000000, trois décimales au plus"));
            return r;
        }
    }
    g.sortie_standard = p.isSet("stdout");
    g.bavard = p.isSet("verbose");
    r.reglages = g;
    return r;
}
