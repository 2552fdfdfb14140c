#include "adaptateurs_qt.h"

#include "comm_port_driver.h"
#include "windows1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>

int Panneau_qt::nombre_lignes() const {
    const QTextDocument& doc = *memo_.document();
    return doc.isEmpty() ? 0 : doc.blockCount();
}

void Panneau_qt::effacer() {
    memo_.clear();
}

void Panneau_qt::ajouter_ligne(const std::string& ligne) {
    // Starts a block of its own even after text typed without a line break.
    memo_.appendPlainText(depuis_windows1252(ligne));
}

std::string Panneau_qt::derniere_ligne() const {
    return vers_windows1252(memo_.document()->lastBlock().text());
}

int32_t Port_qt::envoyer(const char* octets, int32_t nombre) {
    return port_.SendData(octets, nombre);
}
