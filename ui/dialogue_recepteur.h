#pragma once
// The Receiver dialog: the sentences beyond the three, the talker, the rate, the second-locked
// schedule, the faults, the NMEA layout and the sentences of one's own. Each change is handed on at once and
// takes effect at the next tick.
#include "langues.h"
#include "options.h"

#include <QDialog>

class Liste_gabarits;
class QCheckBox;
class QComboBox;
class QSpinBox;

class Dialogue_recepteur : public QDialog {
    Q_OBJECT
public:
    explicit Dialogue_recepteur(QWidget* parent = nullptr);

    // Puts the options in force into the controls; hands nothing on.
    void definir_options(const Options_sortie& options);
    // The controls read over `base`, which keeps what the dialog does not show.
    Options_sortie lire(const Options_sortie& base) const;
    void changer_langue(Langue langue);

signals:
    // After a change by the operator; `nom` names the option changed (as on the command line).
    void option_changee(const QString& nom);

private:
    void relier();
    void montrer_alignement();

    bool en_cours_ = false; // the controls are being set by the program
    QCheckBox *gsa_, *gsv_, *gll_, *zda_;
    QCheckBox *hdt_, *gst_, *gns_, *txt_;
    QComboBox* version_;
    Liste_gabarits* gabarits_;
    QComboBox *talker_, *cadence_;
    QCheckBox* aligne_;
    bool aligne_choisi_ = false; // the box as the operator left it, shown while no rate is on
    QCheckBox* fix_perdu_;
    QSpinBox *somme_fausse_, *coupee_, *supprimee_, *retard_;
};

// The rates offered, in the order of the list (0: off).
inline constexpr int32_t cadences_offertes[] = {0, 1, 2, 5, 10};
