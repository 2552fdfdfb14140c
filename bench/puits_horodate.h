#pragma once
// What the probes of the schedule stamp: each GGA as the session hands it on, on the real-time
// clock, right after the serial port wrote it.
#include "puits.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

inline int64_t maintenant_us() {
    std::timespec t{};
    std::timespec_get(&t, TIME_UTC);
    return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}

class Puits_horodate : public Puits {
public:
    QString nom() const override { return QStringLiteral("sonde"); }
    bool ouvrir() override { return true; }
    void fermer() override {}
    bool ouvert() const override { return true; }
    bool envoyer(const QByteArray& trame) override {
        if (trame.startsWith("$GPGGA"))
            envoyees.push_back({maintenant_us(), trame.toStdString()});
        return true;
    }
    QString etat() const override { return {}; }
    QString derniere_erreur() const override { return {}; }

    std::vector<std::pair<int64_t, std::string>> envoyees;
};
