/*
 * Builds the lease-price master-data form: a read-only year, four lease prices per square metre, a
 * residential fee and a public-charges price, all in four-decimal price format. The constructor
 * fills the fields from the stored prices and only then starts change tracking. speichern parses
 * the six fields in order into one Pachtpreise and writes them with a single call.
 */
#include "TFAbStammPacht.h"

#include "billing/Pacht.h"
#include "frame/AppContext.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelo::billing {

TFAbStammPacht::TFAbStammPacht(frame::AppContext &ctx, QWidget *parent)
    : Stammdatendialog(ctx, QStringLiteral("TFAbStammPacht"), QStringLiteral("Stammdaten Gartenpacht"),
                       QStringLiteral("VEREIN"), parent, QSize(420, 320))
{
    frame::Formular &f = formular();
    f.anzeige(QStringLiteral("Jahr"), QStringLiteral("Jahresrechnung "))->setText(QString::number(jahr()));
    // The currency shown in the heading is the one for the dialog's year, so all six price fields
    // are read in that currency.
    auto *kopf = new QLabel(QStringLiteral("Grundpreis pro qm (%1):").arg(ctx.currencyFor(jahr())), this);
    f.layout()->addRow(kopf);
    for (int i = 0; i < 4; ++i)
        m_pacht[i] = f.eingabe(QStringLiteral("Pachtpreis%1").arg(i + 1), QStringLiteral("Pacht %1").arg(i + 1),
                               frame::Format::Preis4);
    m_wohnpreis = f.eingabe(QStringLiteral("Wohnpreis"), QStringLiteral("Wohnnutzungsentgelt"), frame::Format::Preis4);
    m_grundsteuerpreis = f.eingabe(QStringLiteral("Grundsteuerpreis"), QStringLiteral("öffentlich rechtliche Lasten"),
                                   frame::Format::Preis4);

    const Read<Pachtpreise> preise = Pachtpreise_lesen(ctx.db);
    // A failed or empty read falls back to a default Pachtpreise, so the form still opens and the
    // user can enter prices from scratch.
    const Pachtpreise p = preise.valueOr({});
    for (int i = 0; i < 4; ++i)
        m_pacht[i]->setText(Preis_als_Text(p.pacht[i]));
    m_wohnpreis->setText(Preis_als_Text(p.wohnpreis));
    m_grundsteuerpreis->setText(Preis_als_Text(p.grundsteuerpreis));
    // Tracking starts after the stored values are written into the fields, so loading them is not
    // counted as an edit by the user.
    aenderungenVerfolgen();
}

store::Result TFAbStammPacht::speichern()
{
    Pachtpreise p;
    for (int i = 0; i < 4; ++i)
        ZELO_TRY(Preis_aus_Text(m_pacht[i]->text(), QStringLiteral("Pachtpreis%1").arg(i + 1), &p.pacht[i]));
    ZELO_TRY(Preis_aus_Text(m_wohnpreis->text(), QStringLiteral("Wohnpreis"), &p.wohnpreis));
    ZELO_TRY(Preis_aus_Text(m_grundsteuerpreis->text(), QStringLiteral("Grundsteuerpreis"), &p.grundsteuerpreis));
    ZELO_TRY(Pachtpreise_speichern(ctx().db, p));
    // The changed flag is cleared only after the write, so a failed save keeps the dialog marked
    // as changed.
    setGeaendert(false);
    return store::Result::success();
}

} // namespace zelo::billing
