/*
 * A dialog that chooses the warden of one colony from the members. The constructor shows the
 * colony number read-only, fills the combo with member texts carrying each person number as data,
 * and preselects the current warden. speichern then stores the selected person number for that
 * colony.
 */
#include "TFStammObmannAendern.h"

#include "frame/AppContext.h"
#include "master/Funktionstraeger.h"

#include <QComboBox>
#include <QLabel>

namespace zelo::master {

TFStammObmannAendern::TFStammObmannAendern(frame::AppContext &ctx, const Kolonie &kolonie, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammObmannAendern"), QStringLiteral("Stammdaten Kolonie: Obmann ändern"),
                    QStringLiteral("KOLONIE"), parent, QSize(420, 160)),
      m_nr(kolonie.kolonieNr)
{
    formular().anzeige(QStringLiteral("KolonieNr"), QStringLiteral("Kolonie Nr. "))->setText(QString::number(m_nr));
    m_obmann = formular().auswahl(QStringLiteral("MNr"), QStringLiteral("&Obmann:"));
    const Read<std::vector<Mitgliedswahl>> mitglieder = Mitgliederauswahl_lesen(ctx.db);
    // On a failed read the error is shown, but the dialog still opens with whatever entries were
    // returned.
    if (!mitglieder.ok())
        ctx.dialogs.error(mitglieder.result.message);
    for (const Mitgliedswahl &m : mitglieder.value)
        m_obmann->addItem(m.text, m.pnr);
    // findData gives -1 when the current warden is not in the list, leaving nothing selected.
    m_obmann->setCurrentIndex(m_obmann->findData(kolonie.obmann));
}

store::Result TFStammObmannAendern::speichern()
{
    // With nothing selected, saving is refused and the message is tied to the field "MNr".
    if (m_obmann->currentIndex() < 0)
        return store::Result::failure(QStringLiteral("Bitte einen Obmann auswählen!"), QStringLiteral("MNr"));
    return Obmann_setzen(m_ctx.db, m_nr, m_obmann->currentData().toLongLong());
}

} // namespace zelo::master
