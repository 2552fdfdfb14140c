#include "console.h"

#include <QFile>

#include <sys/sysmacros.h>

namespace {

constexpr unsigned int majeur_tty = 5; // 5:0 /dev/tty, 5:1 /dev/console, 5:2 /dev/ptmx
constexpr unsigned int mineur_ptmx = 2;
constexpr unsigned int majeur_vt = 4; // 4:0..63 virtual terminals; 4:64 on are serial ports
constexpr unsigned int terminaux_virtuels = 64;
constexpr qint64 taille_max_liste = 64 * 1024;

bool listee(dev_t numero, const QString& liste) {
    QFile f(liste);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QList<QByteArray> lignes = f.read(taille_max_liste).split('\n');
    for (const QByteArray& ligne : lignes) {
        const QList<QByteArray> mots = ligne.simplified().split(' ');
        const QList<QByteArray> numeros = mots.last().split(':');
        if (numeros.size() != 2) {
            continue;
        }
        bool ok_majeur = false, ok_mineur = false;
        const unsigned int ma = numeros[0].toUInt(&ok_majeur);
        const unsigned int mi = numeros[1].toUInt(&ok_mineur);
        if (ok_majeur && ok_mineur && ma == major(numero) && mi == minor(numero)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool est_console(dev_t numero, const QString& liste) {
    const unsigned int ma = major(numero);
    const unsigned int mi = minor(numero);
    if ((ma == majeur_tty && mi <= 1) || (ma == majeur_vt && mi < terminaux_virtuels)) {
        return true;
    }
    return listee(numero, liste);
}

bool est_multiplexeur_pty(dev_t numero, const QString& chemin) {
    return (major(numero) == majeur_tty && minor(numero) == mineur_ptmx) ||
           chemin == QLatin1String("/dev/ptmx") || chemin == QLatin1String("/dev/pts/ptmx");
}
