#pragma once
#include <QLabel>

// A folder shown after a caption, whole when it fits, cut in the middle otherwise (its end is
// what tells folders apart); the tooltip keeps it whole. A long path never widens the window.
class Libelle_chemin : public QLabel {
    Q_OBJECT
public:
    Libelle_chemin(const QString& legende, const QString& chemin, QWidget* parent = nullptr);
    QString texte_complet() const { return complet_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void raccourcir();
    QString complet_;
};
