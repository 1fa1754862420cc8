/*
 * Lets the user pick a person from all rows given by Suchpersonen_lesen, jumping through the list
 * while a name is typed. speichern then looks up that person's meter of the given kind with
 * Zaehler_suchen and keeps its number for gefundenerZaehler.
 */
#include "TFAbWasserSuchen.h"

#include "frame/AppContext.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelo::billing {

TFAbWasserSuchen::TFAbWasserSuchen(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("Suchen")),
                    art.wort + QStringLiteral("abrechnung: Zählernummer suchen"), {}, parent, QSize(560, 520)),
      m_art(art)
{
    QLineEdit *name = formular().eingabe(QStringLiteral("Name"), QStringLiteral("Name:"), frame::Format::Text);
    connect(name, &QLineEdit::textEdited, this, &TFAbWasserSuchen::EditNameChange);
    m_model = new frame::Listenmodell<Suchperson>(
        {{QStringLiteral("Name"), [](const Suchperson &p) { return p.name; }, Qt::AlignLeft, 180},
         {QStringLiteral("Vorname"), [](const Suchperson &p) { return p.vorname; }, Qt::AlignLeft, 150},
         {QStringLiteral("Garten"), [](const Suchperson &p) { return p.gbez; }, Qt::AlignRight}},
        this);
    m_dbGridPerson = new frame::Listenansicht(QStringLiteral("DBGridPerson"), this);
    m_dbGridPerson->setListenmodell(m_model);
    m_dbGridPerson->setAccessibleName(QStringLiteral("Personen"));
    m_dbGridPerson->setStandardaktion([this](int) { BitBtnOKClick(); });
    inhalt()->addWidget(m_dbGridPerson);
    const auto personen = Suchpersonen_lesen(ctx.db);
    if (!personen.ok())
        ctx.dialogs.error(personen.result.message);
    m_model->setZeilen(personen.value);
    m_dbGridPerson->setAktuelleZeile(m_model->anzahl() > 0 ? 0 : -1);
}

// Moves to the first name at or after the typed text.
void TFAbWasserSuchen::EditNameChange(const QString &text)
{
    const auto &zeilen = m_model->zeilen();
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (QString::compare(zeilen[std::size_t(i)].name, text, Qt::CaseInsensitive) >= 0) {
            m_dbGridPerson->setAktuelleZeile(i);
            return;
        }
    // When every name sorts before the text, the last row becomes current; on an empty list this
    // is -1, meaning no current row.
    m_dbGridPerson->setAktuelleZeile(m_model->anzahl() - 1);
}

store::Result TFAbWasserSuchen::speichern()
{
    const Suchperson *p = m_model->zeile(m_dbGridPerson->aktuelleZeile());
    if (!p)
        return store::Result::failure(QStringLiteral("Bitte eine Person wählen!"));
    const store::Read<qint64> z = Zaehler_suchen(m_ctx.db, m_art, p->pnr);
    // The lookup's failure is returned as it is, and m_izNr keeps its previous value.
    if (!z.ok())
        return z.result;
    m_izNr = z.value;
    return store::Result::success();
}

} // namespace zelo::billing
