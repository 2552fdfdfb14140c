#include "puits_serie.h"

#include "comm_port_driver.h"
#include "langue_texte.h"

Puits_serie::Puits_serie(QObject* parent) : Puits(parent), port_(new CommPortDriver(this)), envoi_(*port_) {
    port_->setObjectName("CommPortDriver");
    connect(port_, &CommPortDriver::OnReceiveData, this, &Puits::recu);
}

QString Puits_serie::nom() const {
    return QStringLiteral("COM") + QString::number(port_->comPort());
}

bool Puits_serie::ouvrir() {
    const bool ok = port_->Connect();
    erreur_ = ok ? QString() : QStringLiteral("Erreur: ne peut se connecter. Verifier config port");
    emit etat_change();
    return ok;
}

void Puits_serie::fermer() {
    port_->Disconnect();
    emit etat_change();
}

bool Puits_serie::ouvert() const {
    return port_->connected();
}

bool Puits_serie::envoyer(const QByteArray& trame) {
    // The same three sends as the emission: the line, then CR, then LF; after a short piece
    // the rest stays off the wire.
    const bool termine = trame.endsWith("\r\n");
    const auto corps = static_cast<int32_t>(termine ? trame.size() - 2 : trame.size());
    if (!ouvert() || port_->SendData(trame.constData(), corps) != corps)
        return false;
    return !termine || (port_->SendData("\r", 1) == 1 && port_->SendData("\n", 1) == 1);
}

QString Puits_serie::etat() const {
    return nom() + QStringLiteral("  ") + QString::number(port_->comPortSpeed()) +
           (ouvert() ? texte_fr_en(" ouvert", " open") : texte_fr_en(" fermé", " closed"));
}

#include "moc_puits_serie.cpp"
