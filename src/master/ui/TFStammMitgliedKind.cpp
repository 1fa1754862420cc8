/*
 * Holds two dialogs: one picks an existing child for a person, the other asks for the relationship
 * text for that child. In the picker, ordnen reloads the candidates from Kinder_zur_Auswahl in the
 * requested order and remembers that order. suchen moves the current row by the sort key of the
 * column for that order. speichern copies the current row into m_gewaehlt for the caller, while
 * Neu anlegen ends the dialog with NeuAnlegen instead. The second dialog reads the child's full
 * name for display and stores the relation through Kind_zuordnen on OK.
 */
#include "TFStammMitgliedKind.h"

#include "frame/AppContext.h"
#include "master/Personen.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zelo::master {

TFStammMitgliedKind::TFStammMitgliedKind(frame::AppContext &ctx, qint64 pnr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedKind"), QStringLiteral("Stammdaten: Kind zuordnen"), {}, parent,
                    QSize(480, 460)),
      m_pnr(pnr)
{
    auto *suche = formular().eingabe(QStringLiteral("EditName"), QStringLiteral("&Suche:"));
    suche->setObjectName(QStringLiteral("EditName"));
    m_modell = new frame::Listenmodell<Kinddaten>(
        {{QStringLiteral("Name"), [](const Kinddaten &k) { return k.name; }, Qt::AlignLeft, 150},
         {QStringLiteral("Vorname"), [](const Kinddaten &k) { return k.vorname; }, Qt::AlignLeft, 140},
         {QStringLiteral("geboren am"), [](const Kinddaten &k) { return k.gebDat; }}},
        this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridKind"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_grid, 1);
    auto *neu = new QPushButton(frame::mitKuerzel(this, QStringLiteral("&Neu anlegen")), this);
    neu->setObjectName(QStringLiteral("BitBtnNeu"));
    neu->setAutoDefault(false);
    inhalt()->addWidget(neu, 0, Qt::AlignLeft);
    // done(NeuAnlegen) skips speichern, so m_gewaehlt stays unset; the caller tells this case
    // apart by the result code.
    connect(neu, &QPushButton::clicked, this, [this] { done(NeuAnlegen); });
    connect(suche, &QLineEdit::textEdited, this, &TFStammMitgliedKind::suchen);
    // Only the first two columns sort the list: column 0 by surname, column 1 by first name; a
    // click on the birth-date column does nothing.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte <= 1)
            ordnen(spalte == 1);
    });
    ordnen(false);
}

void TFStammMitgliedKind::ordnen(bool nachVorname)
{
    m_nachVorname = nachVorname;
    // The order is changed by reloading from the store rather than sorting in place; the first row
    // is then current again.
    store::Read<std::vector<Kinddaten>> r = Kinder_zur_Auswahl(ctx().db, m_pnr, nachVorname);
    if (!r.ok())
        ctx().dialogs.error(r.result.message);
    m_modell->setZeilen(std::move(r.value));
    m_grid->setAktuelleZeile(0);
    bitBtnOK()->setEnabled(m_modell->anzahl() > 0);
}

void TFStammMitgliedKind::suchen(const QString &text)
{
    // The list is short (the association's children); the first entry not
    // before the typed text is the nearest one.
    const QString gesucht = Sortierschluessel(text);
    const auto &zeilen = m_modell->zeilen();
    // Example: with keys in the order Bauer, Meier, Schulz, a typed key between Bauer and Meier
    // selects Meier; a key after Schulz matches nothing and selects the last row, Schulz.
    const auto it = std::find_if(zeilen.begin(), zeilen.end(), [&](const Kinddaten &k) {
        return Sortierschluessel(m_nachVorname ? k.vorname : k.name) >= gesucht;
    });
    if (!zeilen.empty())
        m_grid->setAktuelleZeile(it == zeilen.end() ? int(zeilen.size()) - 1 : int(it - zeilen.begin()));
}

store::Result TFStammMitgliedKind::speichern()
{
    const Kinddaten *k = m_modell->zeile(m_grid->aktuelleZeile());
    if (!k)
        return store::Result::failure(QStringLiteral("Bitte ein Kind auswählen."));
    m_gewaehlt = *k;
    return store::Result::success();
}

TFStammMitgliedKindBez::TFStammMitgliedKindBez(frame::AppContext &ctx, qint64 pnr, const QString &personText,
                                               qint64 kindNr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedKindBez"), QStringLiteral("Beziehung vom Kind zu"),
                    QStringLiteral("BEZIEHUNG"), parent, QSize(420, 200)),
      m_pnr(pnr), m_kindNr(kindNr)
{
    auto *person = new QLabel(personText, this);
    person->setObjectName(QStringLiteral("LabelPerson"));
    formular().zeile(QStringLiteral("Person:"), person);
    // If the read yields no value, toString gives an empty label text.
    const QString kind =
        ctx.db.read(QStringLiteral("SELECT Vorname || ' ' || Name FROM KIND WHERE KindNr = ?"), {kindNr})
            .value.toString();
    auto *kindLabel = new QLabel(kind, this);
    kindLabel->setObjectName(QStringLiteral("LabelKind"));
    formular().zeile(QStringLiteral("Kind:"), kindLabel);
    m_bezeichnung = formular().eingabe(QStringLiteral("Bezeichnung"), QStringLiteral("&Beziehung:"));
}

store::Result TFStammMitgliedKindBez::speichern()
{
    // The relationship text is passed as typed, including an empty one.
    return Kind_zuordnen(ctx().db, m_pnr, m_kindNr, m_bezeichnung->text());
}

} // namespace zelo::master
