#pragma once
// The Outputs dialog: each output besides the serial port turned on or off, its link path,
// address or port, and its state read live from the running outputs.
#include "langues.h"
#include "reglages_sorties.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <optional>

class Groupe_sorties;
class QCheckBox;
class QLabel;
class QLineEdit;

class Dialogue_sorties : public QDialog {
    Q_OBJECT
public:
    explicit Dialogue_sorties(QWidget* parent = nullptr);

    // Puts the settings in force into the fields.
    void definir_reglages(const Reglages_sorties& r);
    // The outputs whose state is shown; null shows every output as off.
    void suivre(Groupe_sorties* groupe);
    void changer_langue(Langue langue);

    // The fields read into settings, or nothing with the reason shown in the dialog and the
    // focus on the field at fault; the fields keep what was typed.
    std::optional<Reglages_sorties> lire();
    QString message() const;

signals:
    // Apply or OK with fields that read well.
    void reglages_choisis(const Reglages_sorties& r);

private:
    struct Ligne {
        QLabel* etat = nullptr;
        QLabel* erreur = nullptr;
    };
    bool appliquer();
    void refuser(QLineEdit* champ, const QString& texte);
    void afficher_etats();

    Langue langue_ = Langue::francais;
    QPointer<Groupe_sorties> groupe_;
    QTimer rafraichir_; // states redrawn once per burst of changes, outside the emission

    QCheckBox *pty_, *tcp_, *udp_;
    QLineEdit *chemin_pty_, *adresse_tcp_, *port_tcp_, *hote_udp_, *port_udp_;
    Ligne ligne_pty_, ligne_tcp_, ligne_udp_;
    QLabel* message_;
};
