#include "morceaux_fichier.h"

#include <algorithm>
#include <cstring>

Morceaux_fichier::Morceaux_fichier(const QString& chemin, std::vector<Morceau> morceaux)
    : fichier_(chemin), morceaux_(std::move(morceaux)) {
    for (const Morceau& m : morceaux_)
        taille_ += m.fin > 0 ? m.fin - m.debut : m.octets.size();
}

bool Morceaux_fichier::open(OpenMode mode) {
    if ((mode & WriteOnly) || !fichier_.open(QIODevice::ReadOnly))
        return false;
    courant_ = 0;
    dans_courant_ = 0;
    return QIODevice::open(ReadOnly | Unbuffered);
}

void Morceaux_fichier::close() {
    fichier_.close();
    QIODevice::close();
}

qint64 Morceaux_fichier::readData(char* data, qint64 max) {
    qint64 lus = 0;
    while (lus < max && courant_ < morceaux_.size()) {
        const Morceau& m = morceaux_[courant_];
        const qint64 longueur = m.fin > 0 ? m.fin - m.debut : m.octets.size();
        const qint64 n = std::min(max - lus, longueur - dans_courant_);
        if (m.fin > 0) {
            if (!fichier_.seek(m.debut + dans_courant_) || fichier_.read(data + lus, n) != n)
                return -1;
        } else if (n > 0) {
            std::memcpy(data + lus, m.octets.constData() + dans_courant_, static_cast<std::size_t>(n));
        }
        lus += n;
        dans_courant_ += n;
        if (dans_courant_ == longueur) {
            ++courant_;
            dans_courant_ = 0;
        }
    }
    return lus;
}
