/*
 * Runs the levy master-data screen on the TFAbStammBlock list/detail frame, adding one amount
 * field to the name fields. zeilenLesen puts each levy's formatted amount into the extra column,
 * and detailZeigen refills the field from that column. anlegen and aendern parse the field before
 * they pass the amount on to the store, and a parse error is returned in place of the store call.
 * uebersicht prints the year's levy report.
 */
#include "TFAbStammUmlage.h"

#include "billing/Blockuebersicht.h"
#include "billing/Pacht.h"
#include "billing/Umlage.h"
#include "frame/AppContext.h"
#include "reports/ui/ReportPreview.h"

#include <QLineEdit>

namespace zelo::billing {

TFAbStammUmlage::TFAbStammUmlage(frame::AppContext &ctx, QWidget *parent)
    : TFAbStammBlock(ctx, Umlagen, QStringLiteral("TFAbStammUmlage"), QStringLiteral("Stammdaten Umlagen"),
                     QStringLiteral("Betrag"), parent)
{
    bezeichnung()->setToolTip(QStringLiteral("Umlagenname in der Jahresrechnung"));
    m_betrag = detail().eingabe(QStringLiteral("Betrag"), QStringLiteral("Be&trag"));
    m_betrag->setToolTip(QStringLiteral("Höhe der Umlage"));
    setTabOrder(kurzbezeichnung(), m_betrag);
    // Typing in the amount starts editing the current row, just as an edit of the block's own
    // fields would.
    connect(m_betrag, &QLineEdit::textEdited, this, &TFAbStammUmlage::bearbeitungBeginnen);
    // When the field is left, a parse error is returned unchanged. Otherwise the parsed amount
    // goes on to Umlagebetrag_pruefen.
    pruefenBeimVerlassen(m_betrag, [this]() -> store::Result {
        store::Currency betrag;
        ZELO_TRY(betragLesen(&betrag));
        return Umlagebetrag_pruefen(betrag);
    });
    // Called last, after the amount field and its check exist.
    starten();
}

store::Result TFAbStammUmlage::betragLesen(store::Currency *betrag) const
{
    return Betrag_aus_Text(m_betrag->text(), QStringLiteral("Betrag"), betrag);
}

std::vector<Blockzeile> TFAbStammUmlage::zeilenLesen()
{
    std::vector<Blockzeile> zeilen;
    for (const Umlage &u : Umlagen_lesen(ctx().db, jahr()).valueOr({}))
        zeilen.push_back({u.eintrag, u.betrag.toText(true)});
    return zeilen;
}

void TFAbStammUmlage::detailZeigen(qint64 nr)
{
    for (const Blockzeile &z : zeilen())
        if (z.eintrag.nr == nr) {
            // The extra column holds the display text, and its dots are removed before it goes
            // back into the edit field. For example, a text 1.250,00 becomes 1250,00.
            m_betrag->setText(QString(z.zusatz).remove(QLatin1Char('.')));
            return;
        }
    // When no row has this nr, including nr 0, the field is left empty.
    m_betrag->clear();
}

void TFAbStammUmlage::neuVorbelegen()
{
    m_betrag->clear();
}

store::Result TFAbStammUmlage::anlegen(const QString &bezeichnung, const QString &kurz, qint64 *nr)
{
    store::Currency betrag;
    ZELO_TRY(betragLesen(&betrag));
    return Umlage_anlegen(ctx().db, jahr(), bezeichnung, kurz, betrag, nr);
}

store::Result TFAbStammUmlage::aendern(qint64 nr, const QString &bezeichnung, const QString &kurz)
{
    store::Currency betrag;
    ZELO_TRY(betragLesen(&betrag));
    return Umlage_aendern(ctx().db, nr, bezeichnung, kurz, betrag);
}

store::Result TFAbStammUmlage::loeschen(qint64 nr)
{
    return Umlage_loeschen(ctx().db, nr);
}

void TFAbStammUmlage::uebersicht()
{
    std::vector<reports::Row> rows;
    const store::Result r = Umlagenuebersicht_zeilen(ctx().db, jahr(), rows);
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    // The association name is read from VEREIN for the report. A failed read gives an empty name
    // instead of stopping the report.
    const QString verein = ctx().db.read(QStringLiteral("SELECT Name FROM VEREIN")).valueOr({}).toString();
    reports::showReport(ctx(), Umlagenuebersicht(std::move(rows), jahr(), verein, ctx().now()), this);
}

} // namespace zelo::billing
