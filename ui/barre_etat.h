#pragma once
#include <QStatusBar>

class Libelle_raccourci;

// One simple panel whose text stays until the program replaces it (a temporary message
// would be wiped by menu hovering). Whoever sets the text says whether it is an alert: the
// text then stands on a red background, as long as the port does not work. A text too long for
// its panel is cut, whole in its tooltip: the bar never sets the window's width.
class Barre_etat : public QStatusBar {
    Q_OBJECT
public:
    explicit Barre_etat(QWidget* parent = nullptr);
    void definir_texte(const QString& texte, bool alerte);
    // The text alone: whether it is an alert stays as it was.
    void definir_texte(const QString& texte) { definir_texte(texte, alerte_); }
    QString texte() const;
    bool alerte() const { return alerte_; }
    // The folder in use, on the right, beside the port texts and never in their place.
    void montrer_dossier(const QString& chemin);
    // A second panel, made at the first note, for what the start-up has to say.
    void definir_note(const QString& note);
    QString note() const;
    // A panel of its own, made at the first warning, for the line too slow for the bursts.
    void definir_debit(const QString& texte);
    QString debit() const;

    // A panel of its own for the log, made at its first failure: red while the log cannot be
    // written, plain once it is written again.
    void definir_journal(const QString& texte, bool alerte);
    QString journal() const;
    bool journal_en_alerte() const;

    // A panel of its own for the outputs besides the serial port, made at the first text.
    void definir_sorties(const QString& texte);
    QString sorties() const;

    QSize minimumSizeHint() const override;

private:
    Libelle_raccourci* panneau_;
    Libelle_raccourci* note_ = nullptr;
    bool alerte_ = false;
    Libelle_raccourci* sorties_ = nullptr;
    Libelle_raccourci* debit_ = nullptr;
    Libelle_raccourci* journal_ = nullptr;
};
