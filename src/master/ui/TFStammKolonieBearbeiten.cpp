/*
 * Edits one colony's name and target area and lets the user run a recalculation that is held in
 * memory, not stored. The constructor reads the colony, fills the fields and calls zeigen. zeigen
 * shows the stored values until BitBtnNeuBerechnenClick has put a calculation into m_berechnung.
 * After that, actual area, count and date come from the calculation, and the difference is worked
 * out again from the target in the field. sollLesen turns the target field into a number and is
 * shared by zeigen, the recalculation and speichern; speichern passes name, target and the
 * optional calculation to Kolonie_speichern.
 */
#include "TFStammKolonieBearbeiten.h"

#include "frame/AppContext.h"
#include "master/Garten.h"
#include "master/Listendruck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelo::master {

TFStammKolonieBearbeiten::TFStammKolonieBearbeiten(frame::AppContext &ctx, int kolonieNr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammKolonieBearbeiten"), QStringLiteral("Kolonie bearbeiten"),
                    QStringLiteral("KOLONIE"), parent, QSize(420, 300)),
      m_nr(kolonieNr)
{
    const Read<Kolonie> k = Kolonie_lesen(ctx.db, kolonieNr);
    if (!k.ok())
        ctx.dialogs.error(k.result.message);
    m_kolonie = k.value;
    // The number is set from the argument, so it is right even if the read failed.
    m_kolonie.kolonieNr = kolonieNr;

    formular()
        .anzeige(QStringLiteral("KolonieNr"), QStringLiteral("Kolonie Nr.:"))
        ->setText(QString::number(kolonieNr));
    m_text = formular().eingabe(QStringLiteral("Text"), QStringLiteral("&Name:"), frame::Format::Text);
    // The field holds 50 characters, the lists print 20.
    m_text->setMaxLength(20);
    m_text->setToolTip(QStringLiteral("Name der Kolonie (Max. 20 Zeichen)"));
    m_soll = formular().eingabe(QStringLiteral("QMSoll"), QStringLiteral("&Sollfläche:"));
    m_ist = formular().anzeige(QStringLiteral("QMSumme"), QStringLiteral("Istfläche:"));
    m_differenz = formular().anzeige(QStringLiteral("Differenz"), QStringLiteral("Differenz:"));
    m_gaerten = formular().anzeige(QStringLiteral("Gaerten"), QStringLiteral("Anzahl Gärten:"));
    m_berDatum = formular().anzeige(QStringLiteral("BerDatum"), QStringLiteral("Berechnung vom:"));
    QPushButton *neu = knopf(QStringLiteral("BitBtnNeuBerechnen"), QStringLiteral("Neu &Berechnen"));
    connect(neu, &QPushButton::clicked, this, &TFStammKolonieBearbeiten::BitBtnNeuBerechnenClick);

    m_text->setText(m_kolonie.text);
    m_soll->setText(sollText());
    zeigen();
}

void TFStammKolonieBearbeiten::zeigen()
{
    // Example: target 500 and a calculated qmSumme of 480 show Differenz 20; without a calculation
    // the stored difference is shown as it is.
    const double ist = m_berechnung ? m_berechnung->qmSumme : m_kolonie.qmSumme;
    double soll = m_kolonie.qmSoll;
    // The returned Result is not checked here; a bad entry is reported by the recalculation button
    // and by speichern.
    sollLesen(&soll);
    m_ist->setText(Zahltext(ist));
    m_differenz->setText(Zahltext(m_berechnung ? soll - ist : m_kolonie.differenz));
    m_gaerten->setText(QString::number(m_berechnung ? m_berechnung->gaerten : m_kolonie.gaerten));
    m_berDatum->setText(m_berechnung ? m_berechnung->berDatum : m_kolonie.berDatum);
}

QString TFStammKolonieBearbeiten::sollText() const
{
    // The constructor fills the field with this same text, so sollLesen can tell whether the user
    // changed it.
    return Zahltext(m_kolonie.qmSoll, 2).remove(QLatin1Char('.'));
}

Result TFStammKolonieBearbeiten::sollLesen(double *soll) const
{
    // The field shows two decimals; left as shown, the stored area keeps all of its own.
    if (m_soll->text() == sollText()) {
        *soll = m_kolonie.qmSoll;
        return Result::success();
    }
    std::optional<double> wert;
    // When Flaeche_lesen gives no value, the target becomes 0.
    ZELO_TRY(Flaeche_lesen(m_soll->text(), QStringLiteral("QMSoll"), &wert));
    *soll = wert.value_or(0.0);
    return Result::success();
}

void TFStammKolonieBearbeiten::BitBtnNeuBerechnenClick()
{
    double soll = 0;
    const Result s = sollLesen(&soll);
    if (!s) {
        fehlerZeigen(s);
        return;
    }
    // Uses the target from the field rather than the stored one, and today's date; the result is
    // kept only in m_berechnung until OK.
    const Read<Kolonieberechnung> b = Kolonie_berechnen(m_ctx.db, m_nr, soll, m_ctx.today());
    if (!b.ok()) {
        fehlerZeigen(b.result);
        return;
    }
    m_berechnung = b.value;
    zeigen();
}

store::Result TFStammKolonieBearbeiten::speichern()
{
    double soll = 0;
    // A failing sollLesen result is returned instead of saving.
    ZELO_TRY(sollLesen(&soll));
    return Kolonie_speichern(m_ctx.db, m_nr, m_text->text(), soll, m_berechnung);
}

} // namespace zelo::master
