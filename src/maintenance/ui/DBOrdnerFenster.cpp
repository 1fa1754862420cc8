/*
 * Provides the window shared by the copy and import screens, built around a DBOrdnerLauf it owns.
 * The constructor makes one light per name the run reports and hooks the run's lichtGeaendert
 * callback so the lights repaint. FormShow prepares the run once and fills the path with the
 * subclass's proposal. OK runs the subclass's ausfuehren and, unless nothing started, locks the
 * screen down to Beenden. Whatever closes the screen, done finishes the run once before the
 * subclass's geschlossen hook.
 */
#include "DBOrdnerFenster.h"

#include "TFVerzeichnis.h"
#include "frame/AppContext.h"
#include "frame/ui/Menueregister.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::maintenance {

namespace {

// Any light other than yellow, green or red, Schwarz included, is painted black.
QString farbe(Licht l)
{
    switch (l) {
    case Licht::Gelb:
        return QStringLiteral("#f2c400");
    case Licht::Gruen:
        return QStringLiteral("#1f9d3a");
    case Licht::Rot:
        return QStringLiteral("#d01c1c");
    case Licht::Schwarz:
        break;
    }
    return QStringLiteral("#000000");
}

// Same fallback as farbe, so the colour and its name always agree.
QString farbname(Licht l)
{
    switch (l) {
    case Licht::Gelb:
        return QStringLiteral("gelb");
    case Licht::Gruen:
        return QStringLiteral("grün");
    case Licht::Rot:
        return QStringLiteral("rot");
    case Licht::Schwarz:
        break;
    }
    return QStringLiteral("schwarz");
}

} // namespace

DBOrdnerFenster::DBOrdnerFenster(frame::AppContext &ctx, const QString &name, const QString &ueberschrift,
                                 std::unique_ptr<DBOrdnerLauf> lauf, QWidget *parent)
    : Bildschirm(ctx, name, QStringLiteral("ZELO Version ") + DBOrdnerNamen::version(), parent, QSize(620, 420)),
      m_lauf(std::move(lauf))
{
    auto *layout = new QVBoxLayout(this);
    m_ueberschrift = new QLabel(ueberschrift, this);
    m_ueberschrift->setObjectName(QStringLiteral("LabelDBOrdnerVersion"));
    QFont f = m_ueberschrift->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    m_ueberschrift->setFont(f);
    layout->addWidget(m_ueberschrift);

    auto *pfadZeile = new QHBoxLayout;
    auto *pfadLabel = new QLabel(QStringLiteral("&Pfad:"), this);
    m_pfad = new QLineEdit(this);
    m_pfad->setObjectName(QStringLiteral("EditPfad"));
    m_pfad->setToolTip(QStringLiteral("Pfad zum zu importierenden Datenordner"));
    pfadLabel->setBuddy(m_pfad);
    m_durchsuchen = new QPushButton(QStringLiteral("&Durchsuchen ..."), this);
    m_durchsuchen->setObjectName(QStringLiteral("BitBtnDurchsuchen"));
    // With auto-default off, Enter in the path field triggers OK, the default button, and not the
    // browse dialog.
    m_durchsuchen->setAutoDefault(false);
    pfadZeile->addWidget(pfadLabel);
    pfadZeile->addWidget(m_pfad, 1);
    pfadZeile->addWidget(m_durchsuchen);
    layout->addLayout(pfadZeile);

    auto *lichter = new QGridLayout;
    // One round light per step name; lichterZeigen later reads the run's lights by the same index,
    // so lichter() must hold at least as many entries as lichtnamen().
    for (int i = 0; i < m_lauf->lichtnamen().size(); ++i) {
        auto *licht = new QLabel(this);
        licht->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        licht->setFixedSize(18, 18);
        auto *text = new QLabel(m_lauf->lichtnamen().at(i), this);
        text->setObjectName(QStringLiteral("LabelShape%1").arg(i + 1));
        lichter->addWidget(licht, i, 0);
        lichter->addWidget(text, i, 1);
        m_lichter << licht;
    }
    lichter->setColumnStretch(1, 1);
    layout->addLayout(lichter);
    m_ergebnis = new QLabel(this);
    m_ergebnis->setObjectName(QStringLiteral("LabelErgebnis"));
    m_ergebnis->setWordWrap(true);
    m_ergebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ergebnis->hide();
    layout->addWidget(m_ergebnis);
    layout->addStretch();

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtnOK"));
    m_ok->setDefault(true);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    m_beenden = new QPushButton(QStringLiteral("&Beenden"), this);
    m_beenden->setObjectName(QStringLiteral("BitBtnBeenden"));
    // Beenden stays hidden until a started run has been reported, see BitBtnOKClick.
    m_beenden->hide();
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_beenden);
    layout->addLayout(knoepfe);

    connect(m_ok, &QPushButton::clicked, this, &DBOrdnerFenster::BitBtnOKClick);
    // Abbrechen goes through reject and so through done, which finishes the run just as Beenden
    // does.
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_beenden, &QPushButton::clicked, this, &DBOrdnerFenster::BitBtnBeendenClick);
    connect(m_durchsuchen, &QPushButton::clicked, this, &DBOrdnerFenster::BitBtnDurchsuchenClick);
    m_lauf->lichtGeaendert = [this] { lichterZeigen(); };
    lichterZeigen();
}

DBOrdnerFenster::~DBOrdnerFenster()
{
    // Cleared before m_lauf is destroyed with the members, so the run holds no callback into a
    // window that is being torn down.
    m_lauf->lichtGeaendert = {};
}

void DBOrdnerFenster::FormShow()
{
    // The guard keeps a second show, or OK calling this, from preparing twice or overwriting a
    // path the user typed.
    if (m_vorbereitet)
        return;
    m_vorbereitet = true;
    m_lauf->vorbereiten();
    m_pfad->setText(vorschlag());
}

void DBOrdnerFenster::lichterZeigen()
{
    for (int i = 0; i < m_lichter.size(); ++i) {
        const Licht l = m_lauf->lichter().at(i);
        m_lichter[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid #404040; border-radius: 9px;").arg(farbe(l)));
        m_lichter[i]->setProperty("licht", farbname(l));
        m_lichter[i]->setAccessibleName(m_lauf->lichtnamen().at(i) + QStringLiteral(": ") + farbname(l));
    }
    // The run works on this thread; the lights show each step as it starts.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DBOrdnerFenster::BitBtnOKClick()
{
    // Prepares the run if the screen was never shown; in that case the path is first set to the
    // proposal, and that is the path the run gets.
    FormShow();
    Ausgang a;
    {
        // The wait cursor ends with this block, before the subclass reports the outcome.
        frame::Wartecursor warten;
        a = ausfuehren(m_pfad->text());
    }
    // NichtGestartet leaves everything enabled so the user can correct the path and press OK
    // again; ausgang() keeps its previous value.
    if (a == Ausgang::NichtGestartet)
        return;
    m_ausgang = a;
    ausgefuehrt(a);
    // After any started run only Beenden stays usable, and it accepts the screen.
    m_ok->setEnabled(false);
    m_abbrechen->setEnabled(false);
    m_beenden->show();
    m_beenden->setDefault(true);
    m_beenden->setFocus();
}

void DBOrdnerFenster::ergebnisZeigen(const QString &text)
{
    m_ergebnis->setText(text);
    m_ergebnis->setAccessibleName(text);
    m_ergebnis->show();
}

void DBOrdnerFenster::BitBtnDurchsuchenClick()
{
    TFVerzeichnis auswahl(m_ctx, m_pfad->text(), this);
    // The path changes only when the picker is accepted with a folder; cancelling keeps the typed
    // text.
    if (m_ctx.dialogs.exec(auswahl) == QDialog::Accepted && !auswahl.verzeichnis().isEmpty())
        m_pfad->setText(auswahl.verzeichnis());
}

void DBOrdnerFenster::done(int result)
{
    // done can be reached more than once (Beenden, Abbrechen, closing the window); the flag lets
    // abschliessen and geschlossen run only the first time.
    if (!m_abgeschlossen) {
        m_abgeschlossen = true;
        const store::Result r = m_lauf->abschliessen();
        // A failing abschliessen is shown, but the screen still closes.
        if (!r)
            m_ctx.dialogs.error(r.message);
        geschlossen();
    }
    Bildschirm::done(result);
}

} // namespace zelo::maintenance
