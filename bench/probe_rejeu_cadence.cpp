// Pace probe, run by hand: `Project1 --headless --replay` of a 60-second log (an RMC and a GGA a
// second, one gap of 2.5 s) to standard output at each speed-up given (1 and 10 by default).
// Prints, for each, how late each epoch's first byte came against the instant the log's times
// and the first epoch give (median, p99, max) and the whole run's length against the log's.
// Usage: probe_rejeu_cadence [speed-up...]
#include "somme_test.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The log's time of each epoch, in ms from the first.
QByteArray journal(std::vector<int64_t>& instants) {
    QByteArray j;
    for (int i = 0; i <= 59; ++i) {
        const int64_t ms = i < 30 ? i * 1000 : i * 1000 + 1500;
        if (ms > 60'000)
            break;
        instants.push_back(ms);
        const QByteArray h = "12" + QByteArray::number(ms / 60'000).rightJustified(2, '0') +
                             QByteArray::number(ms / 1000 % 60).rightJustified(2, '0') + '.' +
                             QByteArray::number(ms % 1000 / 10).rightJustified(2, '0');
        j += avec_somme("$GPRMC," + h + ",A,4528.2066,N,00205.7045,E,5.0,90.0,311226,,,A") + "\r\n";
        j += avec_somme("$GPGGA," + h + ",4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,") + "\r\n";
    }
    return j;
}

double rang(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList facteurs = app.arguments().mid(1);
    if (facteurs.isEmpty())
        facteurs = {"1", "10"};
    QTemporaryDir dossier;
    std::vector<int64_t> instants;
    QFile f(dossier.filePath("journal.nmea"));
    if (!f.open(QIODevice::WriteOnly) || f.write(journal(instants)) < 0)
        return 1;
    f.close();
    QFile::link(dossier.filePath("absent"), dossier.filePath("COM1"));
    for (const QString& facteur : facteurs) {
        QProcess p;
        p.setWorkingDirectory(dossier.path());
        p.start(PROJECT1,
                {"--headless", "--no-ini", "--replay=journal.nmea", "--stdout", "--speedup=" + facteur});
        if (!p.waitForStarted())
            return 1;
        QElapsedTimer chrono;
        std::vector<double> arrivees; // ms, each RMC's first byte
        QByteArray tampon;
        while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
            p.waitForReadyRead(1);
            const QByteArray lu = p.readAllStandardOutput();
            if (lu.isEmpty())
                continue;
            const double t = chrono.isValid() ? static_cast<double>(chrono.nsecsElapsed()) / 1e6 : 0;
            if (!chrono.isValid())
                chrono.start();
            for (qsizetype i = 0; (i = lu.indexOf("$GPRMC", i)) >= 0; i += 6)
                arrivees.push_back(t);
        }
        const double k = facteur.toDouble();
        std::vector<double> retards;
        for (size_t i = 0; i < arrivees.size() && i < instants.size(); ++i)
            retards.push_back(arrivees[i] - static_cast<double>(instants[i]) / k);
        std::printf(
            "speed-up %s: %zu epochs, late by median %.2f ms, p99 %.2f ms, max %.2f ms; run %.1f ms for "
            "%.1f ms of log / %s\n",
            qPrintable(facteur), arrivees.size(), rang(retards, 0.5), rang(retards, 0.99), rang(retards, 1.0),
            arrivees.empty() ? 0 : arrivees.back(), static_cast<double>(instants.back()),
            qPrintable(facteur));
    }
    return 0;
}
