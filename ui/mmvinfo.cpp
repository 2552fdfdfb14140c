#include "mmvinfo.h"

#include "icone.h"
#include "libelle_chemin.h"

#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <span>

namespace {

const char* const notes_francaises[] = {
    "Configuration port serie dans le fichier RS232.cfg ",
    "La premiére ligne indique le numéro du port de 1 à 4",
    "La deuxiéme ligne indique la vitesse de transmission",
    "2 stop bit, pas de parite et pas de controle",
    "Si pas de fichier RS232.cfg , par default COM1 et 4800",
};

const char* const notes_anglaises[] = {
    "Serial port configuration in the RS232.cfg file.", "The first ligne gives the port number from 1 to 4",
    "The second ligne gives the transmission speed",    "2 stop bits, no party, no handshake",
    "IF no RS323.cfg file, by default, COM1 and 4800",
};

// A green check mark for the OK button, drawn here.
QIcon coche() {
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(2, 8, 6, 12);
    p.drawLine(6, 12, 13, 3);
    p.end();
    return QIcon(image);
}

QLabel* ligne(QWidget* parent, const QString& nom, const QString& texte) {
    auto* label = new QLabel(texte, parent);
    label->setObjectName(nom);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// One label a note, 16 pixels apart from `y` down, named after `prefixe` and its rank from 1.
void poser_notes(QWidget* parent, std::span<const char* const> notes, const char* prefixe, int y) {
    int n = 1;
    for (const char* note : notes) {
        auto* label = new QLabel(QString::fromUtf8(note), parent);
        label->setObjectName(QLatin1String(prefixe) + QString::number(n++));
        label->move(104, y);
        label->adjustSize();
        y += 16;
    }
}

} // namespace

Tinfo::Tinfo(QWidget* parent) : QDialog(parent) {
    setObjectName("info");
    setWindowTitle("A propos de...");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(444, 382);
    setWindowIcon(icone_programme());
    QFont police("MS Sans Serif");
    police.setPointSize(8);
    setFont(police);

    auto* identification = new QFrame(this);
    identification->setObjectName("Panel1");
    identification->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    identification->setLineWidth(2);
    identification->setGeometry(120, 16, 185, 137);
    auto* colonne = new QVBoxLayout(identification);
    colonne->setContentsMargins(4, 6, 4, 6);
    colonne->setSpacing(2);
    colonne->addWidget(ligne(identification, "ProductName", "Simulateur de GPS NMEA"));
    auto* image = ligne(identification, "ProgramIcon", QString());
    image->setPixmap(image_programme());
    colonne->addWidget(image);
    colonne->addWidget(ligne(identification, "Copyright", "Équipe simulateur GPS"));
    colonne->addWidget(ligne(identification, "Contact", "Contact : suivi du projet"));
    colonne->addWidget(ligne(identification, "Version",
                             QStringLiteral("Version ") + SIMU_VERSION + " du " + SIMU_VERSION_DATE));

    auto* ok = new QPushButton(coche(), "OK", this);
    ok->setObjectName("OKButton");
    ok->setGeometry(176, 168, 75, 25);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    poser_notes(this, notes_francaises, "Note_fr", 200);
    poser_notes(this, notes_anglaises, "Note_en", 296);
    // Where those files are looked for, between the two columns of notes.
    auto* dossier =
        new Libelle_chemin({"Dossier de travail : ", "Working folder: "}, QDir::currentPath(), this);
    dossier->setObjectName("Dossier");
    dossier->setGeometry(104, 280, 444 - 104 - 8, 16);
    ok->setFocus();
}

void Tinfo::keyPressEvent(QKeyEvent* evenement) {
    // No cancel button: Escape is not a way out.
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void Tinfo::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    if (const QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());
    if (auto* ok = findChild<QPushButton*>("OKButton"))
        ok->setFocus();
}

#include "moc_mmvinfo.cpp"
