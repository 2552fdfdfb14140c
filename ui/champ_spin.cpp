#include "champ_spin.h"

#include "molette_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Optional sign then decimal digits; beyond 32 bits the value saturates, so an overlong
// typed number is out of range like any other and is brought back on leaving the field.
std::optional<int64_t> entier(const QString& texte) {
    qsizetype i = 0;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    if (i == texte.size())
        return std::nullopt;
    constexpr int64_t plafond = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t v = 0;
    for (; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = std::min(v * 10 + (c - u'0'), plafond);
    }
    return negatif ? -v : v;
}

int32_t borne(int64_t v, int32_t minimum, int32_t maximum) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, minimum, std::max(minimum, maximum)));
}

bool touche_admise(const QString& texte) {
    const QString separateur = QLocale::system().decimalPoint();
    for (const QChar c : texte) {
        const bool chiffre = c >= u'0' && c <= u'9';
        const bool controle = !c.isPrint() && c != u'\r' && c != u'\n';
        if (!chiffre && !controle && c != u'+' && c != u'-' && !separateur.contains(c))
            return false;
    }
    return true;
}

} // namespace

Champ_spin::Champ_spin(QWidget* parent) : QAbstractSpinBox(parent) {
    // The base class must not interpret the text on its own.
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, &Champ_spin::changement);
    Molette_focus::installer(this);
}

void Champ_spin::setRange(int32_t minimum, int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

int32_t Champ_spin::valeur_du_texte(const QString& texte, int32_t minimum) {
    const std::optional<int64_t> v = entier(texte);
    if (!v)
        return minimum;
    return borne(*v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

int32_t Champ_spin::value() const {
    return valeur_du_texte(lineEdit()->text(), minimum_);
}

QString Champ_spin::texte() const {
    return lineEdit()->text();
}

void Champ_spin::setValue(int32_t valeur) {
    const QString texte = QString::number(borne(valeur, minimum_, maximum_));
    if (lineEdit()->text() != texte)
        lineEdit()->setText(texte);
}

void Champ_spin::stepBy(int steps) {
    setValue(borne(int64_t{value()} + int64_t{steps} * pas_, minimum_, maximum_));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled Champ_spin::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void Champ_spin::refuser() {
    QApplication::beep();
    emit refus();
}

void Champ_spin::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        refuser();
        evenement->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only the arrows and the up and down keys step.
        evenement->accept();
        return;
    default:
        break;
    }
    const bool raccourci =
        evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!raccourci && !evenement->text().isEmpty() && !touche_admise(evenement->text())) {
        refuser();
        evenement->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(evenement);
}

void Champ_spin::focusOutEvent(QFocusEvent* evenement) {
    QAbstractSpinBox::focusOutEvent(evenement);
    // A text that is not a number stays as it is: it already reads as the minimum.
    if (entier(lineEdit()->text())) {
        const int32_t v = value();
        if (v < minimum_ || v > maximum_)
            setValue(v);
    }
}

#include "moc_champ_spin.cpp"
