#include "liste_gabarits.h"

#include "champs_position.h"
#include "gabarits_config.h"
#include "valeurs_rafale.h"
#include "validation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The burst right after a validation with the window's start-up values, at noon.
const Valeurs_rafale& valeurs_exemple() {
    static const Valeurs_rafale v = [] {
        Etat_simulation e;
        Valider_position(e, Parametres_init{}, Parametres_vivants{},
                         Horloge([] { return std::string("12:00:00"); }));
        Decoupage_heure(e, "12:00:00");
        Champs_tick c;
        c.latitude = champs_latitude(e.Lat_courante);
        c.longitude = champs_longitude(e.Long_courante);
        c.autres = champs_trame(e);
        return valeurs_rafale(e, c, 1);
    }();
    return v;
}

} // namespace

Liste_gabarits::Liste_gabarits(QWidget* parent) : QGroupBox(parent) {
    setObjectName("Recepteur_gabarits");
    auto* colonne = new QVBoxLayout(this);
    saisie_ = new QPlainTextEdit(this);
    saisie_->setObjectName("Gabarits_saisie");
    saisie_->setLineWrapMode(QPlainTextEdit::NoWrap);
    saisie_->setMaximumHeight(90);
    verdict_ = new QLabel(this);
    verdict_->setObjectName("Gabarits_verdict");
    verdict_->setWordWrap(true);
    apercu_ = new QPlainTextEdit(this);
    apercu_->setObjectName("Gabarits_apercu");
    apercu_->setReadOnly(true);
    apercu_->setLineWrapMode(QPlainTextEdit::NoWrap);
    apercu_->setMaximumHeight(90);
    appliquer_ = new QPushButton(this);
    appliquer_->setObjectName("Gabarits_appliquer");
    for (QWidget* w : std::initializer_list<QWidget*>{saisie_, verdict_, apercu_, appliquer_})
        colonne->addWidget(w);
    connect(saisie_, &QPlainTextEdit::textChanged, this, &Liste_gabarits::verifier);
    connect(appliquer_, &QPushButton::clicked, this, [this] {
        appliques_ = lus_;
        appliquer_->setEnabled(false);
        emit appliques();
    });
    changer_langue(langue_);
}

void Liste_gabarits::definir(const std::vector<Gabarit>& gabarits, Somme_controle somme) {
    appliques_ = gabarits;
    somme_ = somme;
    const QSignalBlocker bloque(saisie_);
    saisie_->setPlainText(texte_gabarits(gabarits));
    verifier();
}

void Liste_gabarits::verifier() {
    const auto texte = [this](const char* francais, const char* anglais) {
        return en_langue(langue_, francais, anglais);
    };
    std::vector<Gabarit> lus;
    QStringList refus, avertis, apercu;
    const QStringList lignes = saisie_->toPlainText().split('\n');
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (lignes[i].isEmpty())
            continue;
        const QString rang = texte("ligne %1 : ", "line %1: ").arg(i + 1);
        std::variant<Gabarit, QString> g = lire_gabarit_texte(lignes[i]);
        if (const QString* r = std::get_if<QString>(&g)) {
            refus << rang + *r;
            continue;
        }
        Gabarit& lu = std::get<Gabarit>(g);
        if (const QString a = avertissement_gabarit(lu); !a.isEmpty())
            avertis << rang + a;
        apercu << QString::fromLatin1(composer_gabarit(lu, valeurs_exemple(), somme_));
        lus.push_back(std::move(lu));
    }
    const bool bons = refus.isEmpty();
    verdict_->setText(bons ? avertis.join('\n') : refus.join('\n'));
    verdict_->setStyleSheet(bons ? QString() : QStringLiteral("color: #b00000"));
    apercu_->setPlainText(bons ? apercu.join('\n') : QString());
    QStringList avant;
    for (const Gabarit& g : appliques_)
        avant << QString::fromLatin1(g.source);
    QStringList maintenant;
    for (const Gabarit& g : lus)
        maintenant << QString::fromLatin1(g.source);
    appliquer_->setEnabled(bons && avant != maintenant);
    lus_ = std::move(lus);
}

void Liste_gabarits::changer_langue(Langue langue) {
    langue_ = langue;
    setTitle(en_langue(langue, "Trames à soi (une par ligne, entre $ et *)",
                       "Sentences of your own (one a line, between $ and *)"));
    saisie_->setPlaceholderText(QStringLiteral("PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}"));
    apercu_->setPlaceholderText(en_langue(langue, "Aperçu, valeurs d'exemple", "Preview, example values"));
    appliquer_->setText(en_langue(langue, "Appliquer", "Apply"));
    verifier();
}
