/*
 * Asks for the number of a new garden in one text field of at most 12 characters; OK passes the
 * text to Gartennummer_pruefen, which fills the key the caller reads back.
 */
#include "TFStammGartenNummer.h"

#include "frame/AppContext.h"
#include "master/Garten.h"

#include <QLineEdit>

namespace zelo::master {

TFStammGartenNummer::TFStammGartenNummer(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammGartenNummer"), QStringLiteral("Neuer Garten"), {}, parent,
                    QSize(320, 130))
{
    m_edit = formular().eingabe(QStringLiteral("GBez"), QStringLiteral("&Garten Nr.:"), frame::Format::Text);
    m_edit->setObjectName(QStringLiteral("DBEditGBez"));
    m_edit->setMaxLength(12);
}

store::Result TFStammGartenNummer::speichern()
{
    store::Result r = Gartennummer_pruefen(ctx().db, m_edit->text(), &m_schluessel);
    // A failure named "GNr" is renamed to "GBez", the name this dialog's only input was made with.
    if (!r && r.field == QLatin1String("GNr"))
        r.field = QStringLiteral("GBez");
    return r;
}

} // namespace zelo::master
