#pragma once
// The Outputs dialog: each kind of output besides the serial port turned on or off, its fields
// (link path, address, port), and its state read live from the running outputs; one row per
// kind of genres_sorties(), made from the kind's description.
#include "langues.h"
#include "reglages_sorties.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

class Groupe_sorties;
struct Genre_sortie;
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
    // One kind's row: its check box, fields, note and live state.
    struct Ligne {
        const Genre_sortie* genre = nullptr;
        QCheckBox* coche = nullptr;
        std::vector<QLabel*> legendes;
        std::vector<QLineEdit*> champs;
        QLabel* note = nullptr;
        QLabel* etat = nullptr;
        QLabel* erreur = nullptr;
    };
    bool appliquer();
    void refuser(QLineEdit* champ, const QString& texte);
    void afficher_etats();

    Langue langue_ = Langue::francais;
    QPointer<Groupe_sorties> groupe_;
    QTimer rafraichir_; // states redrawn once per burst of changes, outside the emission

    std::vector<Ligne> lignes_; // in genres_sorties()'s order
    QLabel* message_;
};
