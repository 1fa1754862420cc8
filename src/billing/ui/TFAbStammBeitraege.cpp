/*
 * A dialog that edits four yearly amounts (Verein, Verband, Beitrag 1, Beitrag 2) for each
 * contribution class. All classes are read into m_klassen once. The inputs show the class of row
 * m_gezeigt, and leaving a row converts the texts back into that class. A row change is refused
 * while an input is no valid amount. speichern stores the whole vector in one call. The labels of
 * Beitrag 1 and 2 come from the stored contribution texts and are read again after the names
 * dialog closes.
 */
#include "TFAbStammBeitraege.h"

#include "TFAbStammBeitraegeText.h"
#include "billing/Pacht.h"
#include "frame/AppContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbStammBeitraege::TFAbStammBeitraege(frame::AppContext &ctx, QWidget *parent)
    : Stammdatendialog(ctx, QStringLiteral("TFAbStammBeitraege"), QStringLiteral("Stammdaten Beiträge"),
                       QStringLiteral("BEITRAGSSTATUS"), parent, QSize(560, 400))
{
    // Unnamed free contributions get their names before they label anything.
    if (!nurLesen())
        Beitragstexte_vorbelegen(ctx.db);
    // A failed read leaves no classes; the inputs are then disabled by klasseZeigen.
    m_klassen = Beitragsklassen_lesen(ctx.db).valueOr({});

    frame::Formular &f = formular();
    f.anzeige(QStringLiteral("Jahr"), QStringLiteral("Jahresrechnung "))->setText(QString::number(jahr()));

    m_modell = new frame::Listenmodell<Beitragsklasse>(
        {{QStringLiteral("Bezeichnung"), [](const Beitragsklasse &k) { return k.bezeichnung; }}}, this);
    m_modell->setZeilen(m_klassen);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridBeitragsstatus"), this);
    m_liste->setListenmodell(m_modell);

    auto *betraege = new QWidget(this);
    frame::Formular b(betraege, QStringLiteral("BEITRAGSSTATUS"));
    m_verein = b.eingabe(QStringLiteral("BeitragVerein"), QStringLiteral("Verein"));
    m_land = b.eingabe(QStringLiteral("BeitragLand"), QStringLiteral("Verband"));
    m_beitrag1 = b.eingabe(QStringLiteral("Beitrag1"), QStringLiteral("Beitrag 1"));
    m_beitrag2 = b.eingabe(QStringLiteral("Beitrag2"), QStringLiteral("Beitrag 2"));
    // The currency is looked up for the shown year, so the note matches the year being edited.
    b.layout()->addRow(new QLabel(QStringLiteral("Beträge in %1 pro Jahr").arg(ctx.currencyFor(jahr())), betraege));
    betraege->setLayout(b.layout());

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(m_liste, 1);
    zeile->addWidget(betraege, 1);
    inhalt()->addLayout(zeile, 1);

    m_bezeichnungen = new QPushButton(QStringLiteral("&Bezeichnungen"), this);
    m_bezeichnungen->setObjectName(QStringLiteral("BitBtnBezeichnungen"));
    m_bezeichnungen->setAutoDefault(false);
    inhalt()->addWidget(m_bezeichnungen, 0, Qt::AlignLeft);
    connect(m_bezeichnungen, &QPushButton::clicked, this, &TFAbStammBeitraege::BitBtnBezeichnungenClick);

    // A row change first commits the inputs of the row being left; only when that succeeds does
    // the new row get shown.
    connect(m_liste, &frame::Listenansicht::aktuelleZeileGeaendert, this, [this](int z) {
        // Skips re-selecting the row already shown, so its inputs are not converted a second time.
        if (z == m_gezeigt)
            return;
        const store::Result r = klasseUebernehmen();
        if (!r) {
            // The list stays on the class with the wrong amount.
            const int zurueck = m_gezeigt;
            // With m_gezeigt at -1, a change signal caused by moving back makes klasseUebernehmen
            // succeed at once, and klasseZeigen then shows zurueck again and restores m_gezeigt.
            m_gezeigt = -1;
            m_liste->setAktuelleZeile(zurueck);
            fehlerZeigen(r);
            return;
        }
        klasseZeigen(z);
    });
    beschriftungenSetzen();
    aenderungenVerfolgen();
    // m_gezeigt is still -1 here, so the handler takes nothing over and fills the inputs from row
    // 0.
    m_liste->setAktuelleZeile(0);
}

void TFAbStammBeitraege::beschriftungenSetzen()
{
    // When the texts cannot be read, both labels and accessible names become empty.
    const Beitragstexte t = Beitragstexte_lesen(ctx().db).valueOr({});
    const std::pair<QLineEdit *, QString> felder[] = {{m_beitrag1, t.text1}, {m_beitrag2, t.text2}};
    for (const auto &[feld, text] : felder) {
        // The label is found through the form layout of the field's parent; a field outside a
        // QFormLayout keeps its label and only gets the accessible name.
        auto *f = qobject_cast<QFormLayout *>(feld->parentWidget()->layout());
        if (auto *label = qobject_cast<QLabel *>(f ? f->labelForField(feld) : nullptr))
            label->setText(frame::mitKuerzel(this, text));
        feld->setAccessibleName(text);
    }
}

void TFAbStammBeitraege::klasseZeigen(int zeile)
{
    m_gezeigt = zeile;
    // Row -1, or any row of an empty list, shows a default class with all four inputs disabled.
    const bool da = zeile >= 0 && zeile < int(m_klassen.size());
    const Beitragsklasse k = da ? m_klassen[zeile] : Beitragsklasse{};
    m_verein->setText(k.verein.toText());
    m_land->setText(k.land.toText());
    m_beitrag1->setText(k.beitrag1.toText());
    m_beitrag2->setText(k.beitrag2.toText());
    for (QLineEdit *e : {m_verein, m_land, m_beitrag1, m_beitrag2})
        e->setEnabled(da);
}

store::Result TFAbStammBeitraege::klasseUebernehmen()
{
    // With no class shown, or in read-only mode, there is nothing to take over, and a row change
    // is never blocked.
    if (m_gezeigt < 0 || m_gezeigt >= int(m_klassen.size()) || nurLesen())
        return store::Result::success();
    // Works on a copy, so m_klassen changes only after all four texts have been converted.
    Beitragsklasse k = m_klassen[m_gezeigt];
    ZELO_TRY(Betrag_aus_Text(m_verein->text(), QStringLiteral("BeitragVerein"), &k.verein));
    ZELO_TRY(Betrag_aus_Text(m_land->text(), QStringLiteral("BeitragLand"), &k.land));
    ZELO_TRY(Betrag_aus_Text(m_beitrag1->text(), QStringLiteral("Beitrag1"), &k.beitrag1));
    ZELO_TRY(Betrag_aus_Text(m_beitrag2->text(), QStringLiteral("Beitrag2"), &k.beitrag2));
    m_klassen[m_gezeigt] = k;
    return store::Result::success();
}

void TFAbStammBeitraege::nurLesenSetzen()
{
    Stammdatendialog::nurLesenSetzen();
    // Read-only instead of disabled keeps the amounts readable and selectable.
    for (QLineEdit *e : {m_verein, m_land, m_beitrag1, m_beitrag2})
        e->setReadOnly(true);
    m_bezeichnungen->setEnabled(false);
}

void TFAbStammBeitraege::BitBtnBezeichnungenClick()
{
    TFAbStammBeitraegeText dialog(ctx(), this);
    ctx().dialogs.exec(dialog);
    // The labels are read again whether the names dialog was confirmed or cancelled.
    beschriftungenSetzen();
}

store::Result TFAbStammBeitraege::speichern()
{
    // The inputs of the shown class are taken over first, or the last edits would not be stored;
    // if that fails, nothing is written and the changed flag stays set.
    ZELO_TRY(klasseUebernehmen());
    ZELO_TRY(Beitraege_speichern(ctx().db, m_klassen));
    setGeaendert(false);
    return store::Result::success();
}

} // namespace zelo::billing
