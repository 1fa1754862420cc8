/*
 * Edits a business year's invoice texts: two community-work texts in a form, and a list of text
 * kinds beside a block of RechnungstextZeilen line fields. Both sets are read in the constructor,
 * and edits are held in memory until speichern. m_gezeigt names the kind whose lines are in the
 * fields. Changing rows copies those lines back into m_texte with textUebernehmen and then loads
 * the new row with textZeigen. speichern copies the last shown kind back and writes both texts and
 * all kinds in one call.
 */
#include "TFAbStammRechnungstexte.h"

#include "frame/AppContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbStammRechnungstexte::TFAbStammRechnungstexte(frame::AppContext &ctx, QWidget *parent)
    : Stammdatendialog(ctx, QStringLiteral("TFAbStammRechnungstexte"), QStringLiteral("Stammdaten Rechnungstexte"),
                       QStringLiteral("VEREIN"), parent, QSize(900, 560))
{
    // A year's kinds are created the first time its texts are looked at.
    if (!nurLesen())
        Rechnungstexte_anlegen(ctx.db, jahr());
    // m_texte is the working copy. Line edits for every kind collect here and reach the database
    // only through speichern.
    m_texte = Rechnungstexte_lesen(ctx.db, jahr()).valueOr({});
    const Gemeinschaftsarbeitstexte gemArbeit = Gemeinschaftsarbeitstexte_lesen(ctx.db).valueOr({});

    frame::Formular &f = formular();
    f.anzeige(QStringLiteral("Jahr"), QStringLiteral("Jahresrechnung "))->setText(QString::number(jahr()));
    m_textGemArbeit =
        f.eingabe(QStringLiteral("TextGemArbeit"), QStringLiteral("Rechnungstext für Gemeinschaftsarbeit: "));
    m_kurztextGemArbeit =
        f.eingabe(QStringLiteral("KurztextGemArbeit"), QStringLiteral("Tabellenüberschrift Hebeliste: "));
    m_textGemArbeit->setText(gemArbeit.text);
    m_kurztextGemArbeit->setText(gemArbeit.kurztext);
    // Both texts are required; leaving one empty is answered with information.
    auto hinweis = [this](const store::Result &r) {
        if (!r)
            this->ctx().dialogs.information(r.message);
        return r.ok;
    };
    pruefenBeimVerlassen(m_textGemArbeit,
                         [this, hinweis] { return hinweis(Gemeinschaftsarbeitstext_pruefen(m_textGemArbeit->text())); },
                         {});
    pruefenBeimVerlassen(
        m_kurztextGemArbeit,
        [this, hinweis] { return hinweis(Gemeinschaftsarbeitskurztext_pruefen(m_kurztextGemArbeit->text())); }, {});

    m_modell = new frame::Listenmodell<Rechnungstext>(
        {{QStringLiteral("Rechnungstext für "), [](const Rechnungstext &t) { return t.bezeichnung; }}}, this);
    m_modell->setZeilen(m_texte);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridRechnungstext"), this);
    m_liste->setListenmodell(m_modell);
    m_liste->setMaximumWidth(180);

    auto *zeilenBox = new QWidget(this);
    frame::Formular z(zeilenBox, QStringLiteral("RECHNUNGSTEXT"));
    for (int i = 0; i < RechnungstextZeilen; ++i) {
        m_zeilen[i] = z.eingabe(QStringLiteral("Zeile%1").arg(i + 1), QStringLiteral("Zeile %1").arg(i + 1));
        m_zeilen[i]->setMaxLength(RechnungstextZeilenlaenge);
    }
    zeilenBox->setLayout(z.layout());

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(m_liste);
    zeile->addWidget(zeilenBox, 1);
    inhalt()->addLayout(zeile, 1);

    connect(m_liste, &frame::Listenansicht::aktuelleZeileGeaendert, this, [this](int z) {
        // A repeated signal for the row already shown would copy the fields back and load them
        // again unchanged. This check skips that round trip.
        if (z == m_gezeigt)
            return;
        textUebernehmen();
        textZeigen(z);
    });
    aenderungenVerfolgen();
    // This fires the row handler. Because m_gezeigt still starts at -1, textUebernehmen returns at
    // once and row 0 is shown.
    m_liste->setAktuelleZeile(0);
}

void TFAbStammRechnungstexte::textZeigen(int zeile)
{
    m_gezeigt = zeile;
    // A row outside m_texte, such as -1 for an empty list, clears and disables every line field.
    const bool da = zeile >= 0 && zeile < int(m_texte.size());
    for (int i = 0; i < RechnungstextZeilen; ++i) {
        m_zeilen[i]->setText(da ? m_texte[zeile].zeilen.value(i) : QString());
        m_zeilen[i]->setEnabled(da);
    }
}

void TFAbStammRechnungstexte::textUebernehmen()
{
    // Nothing is copied back when no row is shown, when the index no longer fits m_texte, or when
    // the dialog is read-only.
    if (m_gezeigt < 0 || m_gezeigt >= int(m_texte.size()) || nurLesen())
        return;
    Rechnungstext &t = m_texte[m_gezeigt];
    for (int i = 0; i < RechnungstextZeilen; ++i)
        t.zeilen[i] = m_zeilen[i]->text();
}

void TFAbStammRechnungstexte::nurLesenSetzen()
{
    Stammdatendialog::nurLesenSetzen();
    // The line fields sit in their own Formular on zeilenBox, so they are set read-only here as
    // well as through the base call.
    for (QLineEdit *e : m_zeilen)
        e->setReadOnly(true);
}

store::Result TFAbStammRechnungstexte::speichern()
{
    // Copies the kind still on screen first. Without this, edits to the last shown kind would be
    // missing from the save.
    textUebernehmen();
    ZELO_TRY(
        Rechnungstexte_speichern(ctx().db, jahr(), {m_textGemArbeit->text(), m_kurztextGemArbeit->text()}, m_texte));
    setGeaendert(false);
    return store::Result::success();
}

} // namespace zelo::billing
