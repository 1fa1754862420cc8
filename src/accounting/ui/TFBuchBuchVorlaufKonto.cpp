/*
 * Account picker with two columns, number and description, filled from one year's accounts in the
 * constructor. speichern copies the current row's number into m_kNr. Activating a row calls
 * BitBtnOKClick, so it takes the same path as the OK button.
 */
#include "TFBuchBuchVorlaufKonto.h"

#include "accounting/Konten.h"
#include "frame/AppContext.h"

#include <QSqlQuery>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchBuchVorlaufKonto::TFBuchBuchVorlaufKonto(frame::AppContext &ctx, int jahr, const QString &name,
                                               const QString &caption, QWidget *parent)
    : Eingabedialog(ctx, name, caption, {}, parent, QSize(480, 520))
{
    m_modell = new frame::Listenmodell<Konto>(
        {{QStringLiteral("KNr."), [](const Konto &k) { return k.kNr; }, Qt::AlignRight, 70},
         {QStringLiteral("Bezeichnung"), [](const Konto &k) { return k.bezeichnung; }}},
        this);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridKonto"), this);
    m_liste->setListenmodell(m_modell);
    m_liste->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_liste, 1);

    // The carry-forward accounts take no vouchers and are not offered.
    std::vector<Konto> konten;
    // The bind values fill the three placeholders in order: year, then the three excluded account
    // numbers. ORDER BY KNr keeps the list in account order.
    QSqlQuery q = ctx.db.prepare(
        QStringLiteral("SELECT KNr, Bezeichnung FROM KONTO WHERE Jahr = ? AND KNr NOT IN (?, ?, ?) ORDER BY KNr"));
    q.addBindValue(jahr);
    q.addBindValue(KontoSaldenvortrag);
    q.addBindValue(KontoVortrag);
    q.addBindValue(KontoGruppensumme);
    // A failed query is not reported; the list just stays empty.
    if (q.exec())
        while (q.next())
            konten.push_back({q.value(0).toInt(), q.value(1).toString()});
    m_modell->setZeilen(std::move(konten));
    // Standing on the first row lets OK succeed without a click.
    m_liste->setAktuelleZeile(0);
}

store::Result TFBuchBuchVorlaufKonto::speichern()
{
    // With no current row, for example on an empty list, the failure names DBGridKonto as the
    // field concerned.
    const Konto *k = m_modell->zeile(m_liste->aktuelleZeile());
    if (!k)
        return store::Result::failure(QStringLiteral("Bitte ein Konto auswählen!"), QStringLiteral("DBGridKonto"));
    m_kNr = k->kNr;
    return store::Result::success();
}

} // namespace zelo::accounting
