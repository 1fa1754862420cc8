/*
 * A base screen for editing one member at a time: a member grid on the left and, on the right, the
 * detail layout m_detail with OK and Abbrechen. Code built on it calls beobachten for its edits,
 * and these methods call zeigen, sichern and zustandSetzen. A user edit sets m_bearbeitet; while
 * it is set, switching members is undone, OK saves, Abbrechen and Escape discard the edit, and
 * closing the window asks whether to save.
 */
#include "Mitgliedbearbeitung.h"

#include "Mitgliedergitter.h"
#include "billing/Blockdefinition.h"
#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::billing {

Mitgliedbearbeitung::Mitgliedbearbeitung(frame::AppContext &ctx, const QString &name, const QString &caption,
                                         QWidget *parent)
    : Bildschirm(ctx, name, caption, parent, QSize(820, 560))
{
    // The business year becomes 0 when it cannot be read.
    m_jahr = Geschaeftsjahr(ctx.db).valueOr(0);
    const Read<bool> anzeige = Anzeigemodus(ctx.db);
    // The screen is read-only both in display mode and when the mode cannot be read.
    m_nurLesen = !anzeige.ok() || anzeige.value;

    m_personen = new Mitgliedergitter(this);
    m_detail = new QVBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtnOK"));
    m_ok->setDefault(true);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    // With auto-default off, Enter goes to OK rather than Abbrechen.
    m_abbrechen->setAutoDefault(false);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbrechen);
    auto *rechts = new QVBoxLayout;
    rechts->addLayout(m_detail, 1);
    rechts->addLayout(knoepfe);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_personen, 1);
    layout->addLayout(rechts, 1);

    connect(m_personen, &Mitgliedergitter::personGewechselt, this, &Mitgliedbearbeitung::personGewechselt);
    connect(m_ok, &QPushButton::clicked, this, &Mitgliedbearbeitung::BitBtnOKClick);
    connect(m_abbrechen, &QPushButton::clicked, this, &Mitgliedbearbeitung::BitBtnAbbrechenClick);
}

Mitgliedbearbeitung::~Mitgliedbearbeitung() = default;

void Mitgliedbearbeitung::starten()
{
    const store::Result r = m_personen->laden(ctx().db, master::Personenauswahl::Mitglieder);
    if (!r)
        ctx().dialogs.error(r.message);
}

void Mitgliedbearbeitung::FormShow()
{
    if (m_nurLesen)
        ctx().dialogs.information(AnzeigemodusMeldung);
}

// textEdited fires only on user input, not on setText, so filling the fields through zeigen does
// not mark an edit. An edit counts only while a member is selected.
void Mitgliedbearbeitung::beobachten(QLineEdit *edit)
{
    edit->setReadOnly(m_nurLesen);
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (!m_nurLesen && m_pnr != 0)
            m_bearbeitet = true;
        zustandSetzen();
    });
}

void Mitgliedbearbeitung::personGewechselt(qint64 pnr)
{
    // waehlen below can raise personGewechselt again, and this flag makes that nested call return
    // at once.
    if (m_zurueck)
        return;
    if (m_bearbeitet && pnr != m_pnr) {
        // The pending edit belongs to the member it was typed for.
        m_zurueck = true;
        m_personen->waehlen(m_pnr);
        m_zurueck = false;
        ctx().dialogs.information(QStringLiteral("Bitte erst Eingaben bestätigen!"));
        m_ok->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_pnr = pnr;
    zeigen(pnr);
    zustandSetzen();
}

// On failure the message is shown and the widget named "DBEdit" plus the failing field gets the
// focus; the pending edit stays.
bool Mitgliedbearbeitung::speichern()
{
    const store::Result r = sichern(m_pnr);
    if (!r) {
        ctx().dialogs.error(r.message);
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("DBEdit") + r.field))
            frame::fokussieren(w);
        return false;
    }
    m_bearbeitet = false;
    zeigen(m_pnr);
    zustandSetzen();
    return true;
}

void Mitgliedbearbeitung::verwerfen()
{
    m_bearbeitet = false;
    zeigen(m_pnr);
    zustandSetzen();
}

void Mitgliedbearbeitung::BitBtnOKClick()
{
    if (!m_bearbeitet) {
        accept();
        return;
    }
    speichern();
}

void Mitgliedbearbeitung::BitBtnAbbrechenClick()
{
    if (!m_bearbeitet) {
        reject();
        return;
    }
    verwerfen();
}

// Without a pending edit, closing is allowed. Escape discards the edit and keeps the screen open.
// Closing the window asks whether to save, and a failed save keeps the window open.
bool Mitgliedbearbeitung::schliessenErlaubt()
{
    if (!m_bearbeitet)
        return true;
    if (!m_fensterSchliessen) {
        // Escape works as Abbrechen: it discards the edit, the screen stays.
        verwerfen();
        return false;
    }
    if (ctx().dialogs.askYesNo(QStringLiteral("Wollen Sie die Änderungen speichern?")))
        return speichern();
    verwerfen();
    return true;
}

// The flag lets schliessenErlaubt tell a window close from an Escape while the base class
// processes the event.
void Mitgliedbearbeitung::closeEvent(QCloseEvent *event)
{
    m_fensterSchliessen = true;
    Bildschirm::closeEvent(event);
    m_fensterSchliessen = false;
}

} // namespace zelo::billing
