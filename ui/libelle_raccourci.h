#pragma once
#include <QLabel>

// A one-line text cut at its end with "…" when its room is short, the whole text then in the
// tooltip. Its size hint is the whole text; its minimum is at most `caracteres_min` average
// characters, so a long text gives way instead of widening the window.
class Libelle_raccourci : public QLabel {
    Q_OBJECT
public:
    explicit Libelle_raccourci(int caracteres_min, QWidget* parent = nullptr);
    void definir(const QString& texte);
    QString texte_complet() const { return complet_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    int largeur_complete() const;
    void raccourcir();
    QString complet_;
    int caracteres_min_;
};
