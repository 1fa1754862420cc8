/*
 * Shows the opening balances of the balance-sheet accounts. FormShow reads the program status,
 * calls EBKonten_oeffnen and offers the closing year and the year after it. laden reads the rows
 * of the chosen year through EBKonten_lesen. A move in the list fills the detail labels and
 * enables or disables the buttons. Setzen and Zurücksetzen first ask EBWert_setzbar or
 * EBWert_ruecksetzbar, then open a dialog for the row's ikNr and reload when it is accepted.
 */
#include "TFBuchBuchEBWert.h"

#include "TFBuchBuchEBWertDatum.h"
#include "TFBuchBuchEBWertSetzen.h"
#include "frame/AppContext.h"
#include "frame/Dialogs.h"
#include "frame/Programmstatus.h"
#include "frame/ui/Formular.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchBuchEBWert::TFBuchBuchEBWert(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFBuchBuchEBWert"),
                 QStringLiteral("Eröffnungsbilanzwerte: Saldovorträge Sachkonten"), parent, QSize(640, 560))
{
    auto *layout = new QVBoxLayout(this);
    frame::Formular kopf(this, QStringLiteral("KONTO"));
    m_jahr = kopf.auswahl(QStringLiteral("Jahr"), QStringLiteral("Jahr:"));
    m_jahr->setObjectName(QStringLiteral("ComboBoxJahr"));
    layout->addLayout(kopf.layout());

    m_modell = new frame::Listenmodell<EBKontozeile>(
        {{QStringLiteral("KNr."), [](const EBKontozeile &k) { return k.kNr; }, Qt::AlignRight, 60},
         {QStringLiteral("Bezeichnung"), [](const EBKontozeile &k) { return k.bezeichnung; }, Qt::AlignLeft, 260},
         {QStringLiteral("Saldo"), [](const EBKontozeile &k) { return k.saldo.toText(true); }, Qt::AlignRight, 90},
         {QStringLiteral("EB-Wert"), [](const EBKontozeile &k) { return k.ebWert.toText(true); }, Qt::AlignRight, 90},
         {QStringLiteral("S/H"), [](const EBKontozeile &k) { return k.ebWertKz; }, Qt::AlignCenter}},
        this);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridKonten"), this);
    m_liste->setListenmodell(m_modell);
    layout->addWidget(m_liste, 1);

    frame::Formular details(this, QStringLiteral("KONTO"));
    m_bezeichnung = details.anzeige(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));
    m_saldo = details.anzeige(QStringLiteral("Saldo"), QStringLiteral("Saldo:"));
    m_ebWert = details.anzeige(QStringLiteral("EBWert"), QStringLiteral("EB-Wert:"));
    layout->addLayout(details.layout());

    auto *knoepfe = new QDialogButtonBox(this);
    m_setzen = knoepfe->addButton(QStringLiteral("&Setzen"), QDialogButtonBox::ActionRole);
    m_setzen->setObjectName(QStringLiteral("BitBtnSetzen"));
    m_zuruecksetzen = knoepfe->addButton(QStringLiteral("&Zurücksetzen"), QDialogButtonBox::ActionRole);
    m_zuruecksetzen->setObjectName(QStringLiteral("BitBtnZuruecksetzen"));
    auto *schliessen = knoepfe->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("BitBtnSchliessen"));
    layout->addWidget(knoepfe);

    connect(m_setzen, &QPushButton::clicked, this, &TFBuchBuchEBWert::BitBtnSetzenClick);
    connect(m_zuruecksetzen, &QPushButton::clicked, this, &TFBuchBuchEBWert::BitBtnZuruecksetzenClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_liste, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFBuchBuchEBWert::aktuelleZeigen);
    // Each change of year reloads; FormShow blocks this signal while filling the box, so laden
    // runs only once there.
    connect(m_jahr, &QComboBox::currentIndexChanged, this, [this] { laden(); });
    // With no row yet the labels are empty and both buttons are disabled.
    aktuelleZeigen(-1);
}

void TFBuchBuchEBWert::FormShow()
{
    store::Result r;
    const frame::Programmstatus status = frame::Programmstatus_lesen(ctx().db, &r);
    // EBKonten_oeffnen runs only when the status was read; either failure lands in r.
    if (r)
        r = EBKonten_oeffnen(ctx().db, status.jahresabschluss, status.kalenderjahr);
    // On failure the screen closes before the year box is filled.
    if (!r) {
        ctx().dialogs.error(r.message);
        reject();
        return;
    }
    const QSignalBlocker block(m_jahr);
    m_jahr->clear();
    // For a closing year J the box offers J and J+1, each with the year as its item data.
    m_jahr->addItem(QString::number(status.jahresabschluss), status.jahresabschluss);
    m_jahr->addItem(QString::number(status.jahresabschluss + 1), status.jahresabschluss + 1);
    m_jahr->setCurrentIndex(0);
    laden();
}

void TFBuchBuchEBWert::laden()
{
    // The row position is kept across the reload: row 5 stays row 5, and -1 becomes 0 through
    // qMax.
    const int aktuell = m_liste->aktuelleZeile();
    std::vector<EBKontozeile> zeilen;
    const store::Result r = EBKonten_lesen(ctx().db, m_jahr->currentData().toInt(), zeilen);
    // An error is shown, but the list is still replaced with whatever zeilen holds.
    if (!r)
        ctx().dialogs.error(r.message);
    m_modell->setZeilen(std::move(zeilen));
    m_liste->setAktuelleZeile(qMax(0, aktuell));
}

const EBKontozeile *TFBuchBuchEBWert::aktuelles() const
{
    return m_modell->zeile(m_liste->aktuelleZeile());
}

void TFBuchBuchEBWert::aktuelleZeigen(int zeile)
{
    const EBKontozeile *k = m_modell->zeile(zeile);
    // The currency follows the year chosen in the box, not the row.
    const QString waehrung = frame::AppContext::currencyFor(m_jahr->currentData().toInt());
    m_bezeichnung->setText(k ? k->bezeichnung : QString());
    m_saldo->setText(k ? QStringLiteral("%1 %2 %3").arg(k->saldo.toText(true), waehrung, k->saldoText) : QString());
    m_ebWert->setText(k ? QStringLiteral("%1 %2 %3").arg(k->ebWert.toText(true), waehrung, k->ebWertKz) : QString());
    // Both buttons are usable only while a row is current.
    m_setzen->setEnabled(k);
    m_zuruecksetzen->setEnabled(k);
}

void TFBuchBuchEBWert::BitBtnSetzenClick()
{
    const EBKontozeile *k = aktuelles();
    if (!k)
        return;
    // A refusal is shown as information and opens no dialog.
    const store::Result r = EBWert_setzbar(ctx().db, k->ikNr);
    if (!r) {
        ctx().dialogs.information(r.message);
        return;
    }
    TFBuchBuchEBWertSetzen dialog(ctx(), k->ikNr, this);
    if (ctx().dialogs.exec(dialog) == QDialog::Accepted)
        laden();
}

void TFBuchBuchEBWert::BitBtnZuruecksetzenClick()
{
    const EBKontozeile *k = aktuelles();
    if (!k)
        return;
    const store::Result r = EBWert_ruecksetzbar(ctx().db, k->ikNr);
    if (!r) {
        ctx().dialogs.information(r.message);
        return;
    }
    // The reset asks first; only a yes leads to the date dialog, and only its acceptance reloads.
    if (!ctx().dialogs.askYesNo(QStringLiteral("Soll der EB-Wert wirklich zurückgesetzt werden?")))
        return;
    TFBuchBuchEBWertDatum dialog(ctx(), k->ikNr, this);
    if (ctx().dialogs.exec(dialog) == QDialog::Accepted)
        laden();
}

} // namespace zelo::accounting
