#pragma once
#include <QStatusBar>

class QLabel;

// One simple panel whose text stays until the program replaces it (a temporary message
// would be wiped by menu hovering).
class Barre_etat : public QStatusBar {
    Q_OBJECT
public:
    explicit Barre_etat(QWidget* parent = nullptr);
    void definir_texte(const QString& texte);
    QString texte() const;

private:
    QLabel* panneau_;
};
