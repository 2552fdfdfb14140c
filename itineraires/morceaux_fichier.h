#pragma once
// A device that reads pieces one after the other: bytes given, or a span of a file. It lets a
// reader see part of a file with something before, between or after.
#include <QFile>
#include <QIODevice>

#include <vector>

class Morceaux_fichier : public QIODevice {
public:
    struct Morceau {
        QByteArray octets;         // these bytes, when `fin` is 0
        qint64 debut = 0, fin = 0; // else the file's bytes [debut, fin)
    };

    Morceaux_fichier(const QString& chemin, std::vector<Morceau> morceaux);

    // Read only; opens the file.
    bool open(OpenMode mode) override;
    void close() override;
    qint64 size() const override { return taille_; }

protected:
    qint64 readData(char* data, qint64 max) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile fichier_;
    std::vector<Morceau> morceaux_;
    std::size_t courant_ = 0;
    qint64 dans_courant_ = 0; // bytes of the current piece already read
    qint64 taille_ = 0;
};
