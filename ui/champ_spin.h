#pragma once
#include <QAbstractSpinBox>

#include <cstdint>

// One-line whole-number field with arrows. Its value is the number written in its text (a text
// that is not a whole number reads as the minimum); typed values outside the range stay until
// the field loses the focus; every change of the text is signalled at once. The wheel steps it
// only while it has the keyboard focus.
class Champ_spin : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit Champ_spin(QWidget* parent = nullptr);

    void setRange(int32_t minimum, int32_t maximum);
    int32_t minimum() const { return minimum_; }
    int32_t maximum() const { return maximum_; }
    void setSingleStep(int32_t pas) { pas_ = pas; }
    int32_t singleStep() const { return pas_; }

    int32_t value() const;
    // Brought into the range; signals only when the text changes.
    void setValue(int32_t valeur);
    QString texte() const;

    void stepBy(int steps) override;

    // Reading rule of the text, shared with whoever needs it.
    static int32_t valeur_du_texte(const QString& texte, int32_t minimum);

signals:
    void changement();
    // A keystroke was refused (the beep has sounded).
    void refus();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override {}
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    void refuser();

    int32_t minimum_ = 0;
    int32_t maximum_ = 99;
    int32_t pas_ = 1;
};
