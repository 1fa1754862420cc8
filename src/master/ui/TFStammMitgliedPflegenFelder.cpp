// The member screen's field checks on leaving a field, the garden of the
// member and the bank data offers.
#include "TFStammMitgliedPflegen.h"

#include "TFStammMitgliedGNr.h"
#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Feldpruefung.h"
#include "master/Bankdaten.h"
#include "master/Gartennummer.h"
#include "master/Gartenzuordnung.h"
#include "master/Personpruefung.h"

#include <QLineEdit>
#include <QPushButton>

namespace zelo::master {

using store::Result;

// Opens the free-garden chooser for this person and assigns the chosen key. If the read fails, the
// failure is reported and no dialog opens. A rejected dialog changes nothing.
void TFStammMitgliedPflegen::BitBtnGNrSuchenClick()
{
    Read<std::vector<FreierGarten>> frei = Freie_Gaerten(ctx().db, m_pnr);
    if (!frei.ok())
        return melden(frei.result);
    TFStammMitgliedGNr dialog(ctx(), std::move(frei.value), this);
    if (ctx().dialogs.exec(dialog) != QDialog::Accepted)
        return;
    // True when edit mode was off before this click. Only then is edit mode ended again after a
    // failed assignment, so an edit already under way is kept.
    const bool neu = !imBearbeiten();
    if (!bearbeitenBeginnen())
        return;
    // The key picked in the dialog is passed on, not the text typed in the field.
    const Result r = Garten_zuordnen_schluessel(ctx().db, m_pnr, dialog.gewaehlt());
    if (!r && neu)
        bearbeitenBeenden();
    melden(r);
    // The garden display is refreshed after success and failure alike.
    gartenAnzeigen();
}

void TFStammMitgliedPflegen::BitBtnGNrLoeschenClick()
{
    const Read<bool> gaerten = Gaerten_vorhanden(ctx().db);
    // A failed read reports its own result. A successful read that finds no gardens reports
    // KeineGaertenMeldung, tied to the field "GNr".
    if (!gaerten.ok() || !gaerten.value)
        return melden(gaerten.ok() ? Result::failure(KeineGaertenMeldung(), QStringLiteral("GNr")) : gaerten.result);
    // With no garden stored before, only the typed text is cleared and nothing is removed.
    if (m_gartenBisher.isEmpty()) {
        m_gnr->clear();
        return;
    }
    // Because of the short-circuit, edit mode is started only after the user confirms. A refusal
    // at either step puts the previous garden number back into the field.
    if (!ctx().dialogs.askDelete(GartenzuordnungLoeschenFrage()) || !bearbeitenBeginnen()) {
        m_gnr->setText(m_gartenBisher);
        return;
    }
    melden(Gartenzuordnung_entfernen(ctx().db, m_pnr));
    gartenAnzeigen();
}

// Returns whether the garden field may be left. Both the typed and the previous number are
// normalised before they are compared, the typed one as GNrVariante::Mitglied and the previous one
// as GNrVariante::Garten. This function is the only place that returns false, and only when an
// assignment fails.
bool TFStammMitgliedPflegen::gartenfeldVerlassen()
{
    const Gartenschluessel neu = GNr_normieren(m_gnr->text(), GNrVariante::Mitglied);
    const Gartenschluessel bisher = GNr_normieren(m_gartenBisher, GNrVariante::Garten);
    // An unchanged number, or a screen with no person (m_pnr 0), passes with no database work.
    if (neu.gnr == bisher.gnr || m_pnr == 0)
        return true;
    // A cleared field is handled like the delete button: confirm, start editing, remove the
    // assignment, or restore the old text.
    if (neu.leer()) {
        if (!ctx().dialogs.askDelete(GartenzuordnungLoeschenFrage()) || !bearbeitenBeginnen()) {
            m_gnr->setText(m_gartenBisher);
            return true;
        }
        melden(Gartenzuordnung_entfernen(ctx().db, m_pnr));
        gartenAnzeigen();
        return true;
    }
    const bool begonnen = !imBearbeiten();
    if (!bearbeitenBeginnen())
        return true;
    // Unlike the search button, this passes the raw text from the field to Garten_zuordnen.
    const Result r = Garten_zuordnen(ctx().db, m_pnr, m_gnr->text());
    if (!r) {
        if (begonnen)
            bearbeitenBeenden();
        // Meldungsart picks the kind of message from the result.
        ctx().dialogs.message(Meldungsart(r), r.message);
        return false;
    }
    gartenAnzeigen();
    return true;
}

// Shared by every field check: a successful result passes; a failed one shows its message and
// returns false.
bool TFStammMitgliedPflegen::feldPruefen(const Result &r)
{
    if (r)
        return true;
    ctx().dialogs.message(Meldungsart(r), r.message);
    return false;
}

// The check gets a copy of the text and today's date from the context, and may rewrite the text.
// The copy is written back only if it changed, and before the result is judged, so a rewritten
// text is kept even when the check fails.
bool TFStammMitgliedPflegen::datumsfeld(QLineEdit *feld, Result (*pruefen)(QString &, const QDate &))
{
    QString text = feld->text();
    const Result r = pruefen(text, ctx().today());
    if (text != feld->text())
        feld->setText(text);
    return feldPruefen(r);
}

// Builds an IBAN from BLZ and account number. An empty result asks for both fields first.
// Otherwise the display form is shown for confirmation.
void TFStammMitgliedPflegen::ibanAnbieten()
{
    const QString iban = IBAN_aus_Kontodaten(m_blz->text(), m_kontonr->text());
    if (iban.isEmpty()) {
        ctx().dialogs.information(QStringLiteral("Bitte zuerst Bankleitzahl (acht Ziffern) und Kontonummer eingeben."));
        return;
    }
    if (!ctx().dialogs.askYesNo(QStringLiteral("Aus Bankleitzahl und Kontonummer ergibt sich die IBAN\n\r") +
                                IBAN_anzeigen(iban) + QStringLiteral("\n\rSoll sie übernommen werden?")))
        return;
    // Edit mode starts only after a "yes", so declining leaves the record untouched.
    if (!bearbeitenBeginnen())
        return;
    m_iban->setText(IBAN_anzeigen(iban));
}

void TFStammMitgliedPflegen::feldpruefungenEinrichten()
{
    m_feldpruefung = new frame::Feldpruefung(this);
    m_feldpruefung->ausnehmen(m_abbrechen);
    // Fields are checked only while they are being edited; showing another
    // person (or disabling a page) is no leave of the user's.
    const auto beobachten = [this](QLineEdit *feld, std::function<bool()> pruefen) {
        m_feldpruefung->beobachten(feld, [this, pruefen = std::move(pruefen)] { return !imBearbeiten() || pruefen(); });
    };
    beobachten(m_name, [this] { return feldPruefen(Name_pruefen(m_name->text())); });
    beobachten(m_vorname, [this] { return feldPruefen(Vorname_pruefen(m_vorname->text())); });
    // The postcode is judged together with the country code, so the same digits can pass or fail
    // depending on m_lkz.
    beobachten(m_plz, [this] { return feldPruefen(PLZ_pruefen(m_plz->text(), m_lkz->text())); });
    beobachten(m_gebDat, [this] { return datumsfeld(m_gebDat, Geburtsdatum_pruefen); });
    beobachten(m_mandatsdatum, [this] { return datumsfeld(m_mandatsdatum, Mandatsdatum_pruefen); });
    beobachten(m_seit, [this] { return datumsfeld(m_seit, Partnerschaftsdatum_pruefen); });
    beobachten(m_bDatum, [this] { return datumsfeld(m_bDatum, Bewerbungsdatum_pruefen); });
    beobachten(m_eintrittsdatum, [this] {
        // A valid entry date also reruns knoepfeSetzen.
        const bool ok = datumsfeld(m_eintrittsdatum, Eintrittsdatum_pruefen);
        if (ok)
            knoepfeSetzen();
        return ok;
    });
    beobachten(m_iban, [this] {
        QString iban;
        // IBAN_pruefen fills iban. The field is rewritten in display form only after it passes, so
        // failing input stays as typed.
        if (!feldPruefen(IBAN_pruefen(m_iban->text(), &iban)))
            return false;
        m_iban->setText(IBAN_anzeigen(iban));
        return true;
    });
    beobachten(m_bic, [this] { return feldPruefen(BIC_pruefen(m_bic->text())); });
    beobachten(m_mandatsreferenz, [this] { return feldPruefen(Mandatsreferenz_pruefen(m_mandatsreferenz->text())); });
    beobachten(m_blz, [this] {
        if (!feldPruefen(BLZ_pruefen(m_blz->text())))
            return false;
        // After a valid BLZ, the bank is looked up only while editing and only if the field is not
        // empty.
        if (!imBearbeiten() || m_blz->text().isEmpty())
            return true;
        // The bank directory is dated: what it does not know is a warning only.
        const Bankauskunft bank = Bank_nachschlagen(m_blz->text());
        // A warning takes precedence. Otherwise a known bank fills the bank name only when that
        // field is blank, cut to 27 characters, the same limit set on m_bankname.
        if (!bank.warnung.isEmpty())
            ctx().dialogs.warning(bank.warnung);
        else if (bank.bankBekannt && m_bankname->text().trimmed().isEmpty())
            m_bankname->setText(bank.bankname.left(27));
        return true;
    });
    beobachten(m_kontonr, [this] {
        if (!feldPruefen(Kontonr_pruefen(m_kontonr->text())))
            return false;
        // The account is checked against the bank only when the BLZ has all 8 digits. A bad
        // account is only a warning and still returns true.
        if (!imBearbeiten() || m_kontonr->text().isEmpty() || m_blz->text().size() != 8)
            return true;
        const Bankauskunft bank = Bank_nachschlagen(m_blz->text(), m_kontonr->text());
        if (bank.bankBekannt && !bank.kontoGueltig)
            ctx().dialogs.warning(bank.warnung);
        // A blank IBAN field then gets the offer to compute one.
        if (m_iban->text().trimmed().isEmpty())
            ibanAnbieten();
        return true;
    });
    // Registered directly, not through the wrapper: gartenfeldVerlassen starts edit mode itself.
    // The search and delete buttons are passed in as the third argument.
    m_feldpruefung->beobachten(m_gnr, [this] { return gartenfeldVerlassen(); }, {m_gnrSuchen, m_gnrLoeschen});
}

} // namespace zelo::master
