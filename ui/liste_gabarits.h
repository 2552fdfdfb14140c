#pragma once
// The operator's sentence templates in the Receiver dialog: typed one a line, checked and shown
// filled in with example values at each keystroke, handed on only when all are good and the
// operator applies them.
#include "gabarit.h"
#include "langues.h"
#include "trames.h"

#include <QGroupBox>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Liste_gabarits : public QGroupBox {
    Q_OBJECT
public:
    explicit Liste_gabarits(QWidget* parent = nullptr);

    // The templates in force, and the checksum the preview closes them with; hands nothing on.
    void definir(const std::vector<Gabarit>& gabarits, Somme_controle somme);
    // The templates last applied.
    const std::vector<Gabarit>& gabarits() const { return appliques_; }
    void changer_langue(Langue langue);

signals:
    void appliques();

private:
    // Reads what is typed: the verdict, the preview, and whether it may be applied.
    void verifier();

    QPlainTextEdit* saisie_;
    QLabel* verdict_;
    QPlainTextEdit* apercu_;
    QPushButton* appliquer_;
    std::vector<Gabarit> appliques_, lus_;
    Somme_controle somme_ = Somme_controle::CS;
    Langue langue_ = Langue::francais;
};
