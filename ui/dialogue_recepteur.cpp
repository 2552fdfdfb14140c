#include "dialogue_recepteur.h"

#include "liste_gabarits.h"
#include "table_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>

namespace {

QCheckBox* coche(QWidget* parent, const char* nom, const char* texte) {
    auto* c = new QCheckBox(QString::fromUtf8(texte), parent);
    c->setObjectName(nom);
    return c;
}

// The range of the option `option` in the table of options.
QSpinBox* nombre(QWidget* parent, const char* nom, const char* option) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(nom);
    const Option* o = trouver_option(QString::fromLatin1(option));
    s->setRange(o ? o->min : 0, o ? o->max : 0);
    // Typing 25 must not run the bench at every 2 sentences in between: the value counts once
    // typed (Enter, focus gone) or stepped.
    s->setKeyboardTracking(false);
    return s;
}

QLabel* legende(QWidget* parent, const char* nom) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    return l;
}

int rang_cadence(int32_t cadence) {
    for (size_t i = 0; i < std::size(cadences_offertes); ++i)
        if (cadences_offertes[i] == cadence)
            return static_cast<int>(i);
    return 0;
}

} // namespace

Dialogue_recepteur::Dialogue_recepteur(QWidget* parent) : QDialog(parent) {
    setObjectName("Recepteur");
    auto* colonne = new QVBoxLayout(this);

    auto* trames = new QGroupBox(this);
    trames->setObjectName("Recepteur_trames");
    auto* lignes_trames = new QHBoxLayout(trames);
    gsa_ = coche(trames, "CheckBox_GPGSA", "GSA");
    gsv_ = coche(trames, "CheckBox_GPGSV", "GSV");
    gll_ = coche(trames, "CheckBox_GPGLL", "GLL");
    zda_ = coche(trames, "CheckBox_GPZDA", "ZDA");
    hdt_ = coche(trames, "CheckBox_GPHDT", "HDT");
    gst_ = coche(trames, "CheckBox_GPGST", "GST");
    gns_ = coche(trames, "CheckBox_GPGNS", "GNS");
    txt_ = coche(trames, "CheckBox_GPTXT", "TXT");
    for (QCheckBox* c : {gsa_, gsv_, gll_, zda_, hdt_, gst_, gns_, txt_})
        lignes_trames->addWidget(c);
    colonne->addWidget(trames);

    auto* formulaire = new QFormLayout;
    talker_ = new QComboBox(this);
    talker_->setObjectName("ComboBox_talker");
    talker_->addItems({"GP", "GN"});
    formulaire->addRow(legende(this, "Recepteur_talker_legende"), talker_);
    cadence_ = new QComboBox(this);
    cadence_->setObjectName("ComboBox_cadence");
    for (int32_t c : cadences_offertes)
        cadence_->addItem(c == 0 ? QString() : QStringLiteral("%1 Hz").arg(c));
    formulaire->addRow(legende(this, "Recepteur_cadence_legende"), cadence_);
    aligne_ = coche(this, "CheckBox_aligne_seconde", "");
    formulaire->addRow(aligne_);
    version_ = new QComboBox(this);
    version_->setObjectName("ComboBox_version_nmea");
    version_->addItems({"2.3", "4.11"});
    formulaire->addRow(legende(this, "Recepteur_version_legende"), version_);
    colonne->addLayout(formulaire);

    auto* defauts = new QGroupBox(this);
    defauts->setObjectName("Groupe_defauts");
    auto* lignes_defauts = new QFormLayout(defauts);
    fix_perdu_ = coche(defauts, "CheckBox_fix_perdu", "");
    lignes_defauts->addRow(fix_perdu_);
    somme_fausse_ = nombre(defauts, "SpinBox_somme_fausse", "fault-checksum");
    lignes_defauts->addRow(legende(defauts, "Defauts_somme_legende"), somme_fausse_);
    coupee_ = nombre(defauts, "SpinBox_coupee", "fault-cut");
    lignes_defauts->addRow(legende(defauts, "Defauts_coupee_legende"), coupee_);
    supprimee_ = nombre(defauts, "SpinBox_supprimee", "fault-drop");
    lignes_defauts->addRow(legende(defauts, "Defauts_supprimee_legende"), supprimee_);
    retard_ = nombre(defauts, "SpinBox_retard", "fault-delay");
    lignes_defauts->addRow(legende(defauts, "Defauts_retard_legende"), retard_);
    colonne->addWidget(defauts);
    gabarits_ = new Liste_gabarits(this);
    colonne->addWidget(gabarits_);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    boutons->button(QDialogButtonBox::Close)->setObjectName("Recepteur_fermer");
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    colonne->addWidget(boutons);

    relier();
    changer_langue(Langue::francais);
    definir_options(Options_sortie{});
}

void Dialogue_recepteur::relier() {
    auto signaler = [this](const char* nom) {
        return [this, nom] {
            montrer_alignement();
            if (!en_cours_)
                emit option_changee(QString::fromLatin1(nom));
        };
    };
    for (QCheckBox* c : {gsa_, gsv_, gll_, zda_, hdt_, gst_, gns_, txt_})
        connect(c, &QCheckBox::toggled, this, signaler("sentences"));
    connect(version_, &QComboBox::currentIndexChanged, this, signaler("nmea-version"));
    connect(gabarits_, &Liste_gabarits::appliques, this, signaler("custom"));
    connect(talker_, &QComboBox::currentIndexChanged, this, signaler("talker"));
    connect(cadence_, &QComboBox::currentIndexChanged, this, signaler("rate"));
    connect(aligne_, &QCheckBox::toggled, this, [this](bool coche) {
        if (en_cours_ || !aligne_->isEnabled())
            return;
        aligne_choisi_ = coche;
        emit option_changee(QStringLiteral("align-second"));
    });
    connect(fix_perdu_, &QCheckBox::toggled, this, signaler("fault-nofix"));
    connect(somme_fausse_, &QSpinBox::valueChanged, this, signaler("fault-checksum"));
    connect(coupee_, &QSpinBox::valueChanged, this, signaler("fault-cut"));
    connect(supprimee_, &QSpinBox::valueChanged, this, signaler("fault-drop"));
    connect(retard_, &QSpinBox::valueChanged, this, signaler("fault-delay"));
}

void Dialogue_recepteur::definir_options(const Options_sortie& o) {
    en_cours_ = true;
    gsa_->setChecked(o.trames.GSA);
    gsv_->setChecked(o.trames.GSV);
    gll_->setChecked(o.trames.GLL);
    zda_->setChecked(o.trames.ZDA);
    hdt_->setChecked(o.trames.HDT);
    gst_->setChecked(o.trames.GST);
    gns_->setChecked(o.trames.GNS);
    txt_->setChecked(o.trames.TXT);
    version_->setCurrentIndex(o.version == Version_nmea::v4_11 ? 1 : 0);
    gabarits_->definir(o.gabarits, o.somme);
    talker_->setCurrentIndex(o.talker == Talker::GN ? 1 : 0);
    cadence_->setCurrentIndex(rang_cadence(o.cadence));
    aligne_choisi_ = o.aligne_seconde;
    fix_perdu_->setChecked(o.defauts.fix_perdu);
    somme_fausse_->setValue(o.defauts.somme_fausse);
    coupee_->setValue(o.defauts.coupee);
    supprimee_->setValue(o.defauts.supprimee);
    retard_->setValue(o.defauts.retard_ms);
    montrer_alignement();
    en_cours_ = false;
}

Options_sortie Dialogue_recepteur::lire(const Options_sortie& base) const {
    Options_sortie o = base;
    o.trames.GSA = gsa_->isChecked();
    o.trames.GSV = gsv_->isChecked();
    o.trames.GLL = gll_->isChecked();
    o.trames.ZDA = zda_->isChecked();
    o.trames.HDT = hdt_->isChecked();
    o.trames.GST = gst_->isChecked();
    o.trames.GNS = gns_->isChecked();
    o.trames.TXT = txt_->isChecked();
    o.version = version_->currentIndex() == 1 ? Version_nmea::v4_11 : Version_nmea::v2_3;
    o.gabarits = gabarits_->gabarits();
    o.talker = talker_->currentIndex() == 1 ? Talker::GN : Talker::GP;
    o.cadence = cadences_offertes[std::max(0, cadence_->currentIndex())];
    o.aligne_seconde = aligne_choisi_;
    o.defauts.fix_perdu = fix_perdu_->isChecked();
    o.defauts.somme_fausse = somme_fausse_->value();
    o.defauts.coupee = coupee_->value();
    o.defauts.supprimee = supprimee_->value();
    o.defauts.retard_ms = retard_->value();
    return o;
}

// A rate locks the schedule to the second by itself: the box shows it ticked and cannot be
// cleared; the operator's own choice comes back with the rate off.
void Dialogue_recepteur::montrer_alignement() {
    const bool cadence = cadence_->currentIndex() > 0;
    const bool avant = en_cours_;
    en_cours_ = true;
    aligne_->setEnabled(!cadence);
    aligne_->setChecked(cadence || aligne_choisi_);
    en_cours_ = avant;
}

void Dialogue_recepteur::changer_langue(Langue langue) {
    const auto texte = [langue](const char* francais, const char* anglais) {
        return en_langue(langue, francais, anglais);
    };
    setWindowTitle(texte("Récepteur", "Receiver"));
    findChild<QGroupBox*>("Recepteur_trames")->setTitle(texte("Trames en plus", "More sentences"));
    findChild<QLabel*>("Recepteur_talker_legende")->setText(texte("Émetteur (talker) :", "Talker:"));
    findChild<QLabel*>("Recepteur_cadence_legende")->setText(texte("Cadence :", "Rate:"));
    cadence_->setItemText(0, texte("arrêt (répétition en secondes)", "off (repetition in seconds)"));
    aligne_->setText(texte("Calé sur la seconde", "Second-aligned"));
    findChild<QGroupBox*>("Groupe_defauts")->setTitle(texte("Défauts", "Faults"));
    fix_perdu_->setText(texte("Fix perdu", "Fix lost"));
    findChild<QLabel*>("Defauts_somme_legende")
        ->setText(texte("Somme de contrôle fausse toutes les N trames (NMEA) :",
                        "Bad checksum every N sentences (NMEA):"));
    findChild<QLabel*>("Defauts_coupee_legende")
        ->setText(texte("Trame coupée toutes les N :", "Cut every N:"));
    findChild<QLabel*>("Defauts_supprimee_legende")
        ->setText(texte("Une trame supprimée sur N :", "Drop one sentence of N:"));
    findChild<QLabel*>("Defauts_retard_legende")
        ->setText(texte("Rafale retardée de (ms) :", "Burst delay (ms):"));
    for (QSpinBox* s : {somme_fausse_, coupee_, supprimee_})
        s->setSpecialValueText(texte("jamais", "never"));
    retard_->setSpecialValueText(texte("aucun", "none"));
    findChild<QPushButton*>("Recepteur_fermer")->setText(texte("Fermer", "Close"));
    findChild<QLabel*>("Recepteur_version_legende")->setText(texte("Version NMEA :", "NMEA version:"));
    gabarits_->changer_langue(langue);
}
