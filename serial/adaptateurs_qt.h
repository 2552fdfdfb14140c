#pragma once
// The engine's transmit pane and send operation over the window's widgets and our component.
#include "emission.h"

class CommPortDriver;
class QPlainTextEdit;

// Lines are the pane's blocks; an empty pane has no line. Texts are Windows-1252.
class Panneau_qt : public Panneau_texte {
public:
    explicit Panneau_qt(QPlainTextEdit& memo) : memo_(memo) {}
    int nombre_lignes() const override;
    void effacer() override;
    void ajouter_ligne(const std::string& ligne) override;
    std::string derniere_ligne() const override;

private:
    QPlainTextEdit& memo_;
};

class Port_qt : public Port_envoi {
public:
    explicit Port_qt(CommPortDriver& port) : port_(port) {}
    int32_t envoyer(const char* octets, int32_t nombre) override;

private:
    CommPortDriver& port_;
};
