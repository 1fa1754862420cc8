#pragma once

#include <QValidator>
#include <functional>

class QLineEdit;

namespace zelo::frame {

// The validator of every amount, price and area field: it takes what the
// program's number reader (Zahl_lesen) reads, so that a value shown as
// "1.234,50" can be edited as it stands. Typing that may still become a number,
// or that the reader refuses with a message ("350.5"), is let through; only a
// character or a digit the field can never take is refused.
class Zahlvalidator : public QValidator
{
public:
    Zahlvalidator(int vorkomma, int nachkomma, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    int vorkomma() const { return m_vorkomma; }
    int nachkomma() const { return m_nachkomma; }

private:
    int m_vorkomma;
    int m_nachkomma;
};

// Calls fertig when the user ends the edit of a number field with Enter or by
// leaving it, also when its text is no finished number: QLineEdit's
// editingFinished skips such a text ("70.5"), which would leave the field
// showing a value the program never took. So the reader gets to say why.
void eingabeBeendet(QLineEdit *feld, std::function<void()> fertig);

} // namespace zelo::frame
