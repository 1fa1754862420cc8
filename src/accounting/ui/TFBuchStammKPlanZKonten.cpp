/*
 * Sets up the payment accounts for the annual invoices of the calendar year, with one row per
 * Zahlungsweg: a number field, a search button and a name label. FormShow loads the offered
 * accounts into m_angebot and fills the fields from the stored numbers. m_angebot then feeds both
 * the name labels and the search dialog. Each field is checked when it is left, and speichern
 * checks every field again before storing. When the accounts were never set up, FormShow first
 * offers to close outdated invoices through TFBuchStammKPlanZKJR.
 */
#include "TFBuchStammKPlanZKonten.h"

#include "TFBuchStammKPlanZKJR.h"
#include "TFBuchStammKPlanZKontenWahl.h"
#include "accounting/KontenplanListe.h"
#include "frame/AppContext.h"
#include "frame/Programmstatus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelo::accounting {

namespace {

QString feldname(Zahlungsweg weg)
{
    // The Zahlungsweg text with its spaces removed, used only to build object names.
    return Zahlungsweg_text(weg).remove(QLatin1Char(' '));
}

} // namespace

TFBuchStammKPlanZKonten::TFBuchStammKPlanZKonten(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanZKonten"),
                    QStringLiteral("Zahlungskonten für die Jahresrechnungen"), QString(), parent, QSize(560, 250)),
      m_kalenderjahr(frame::Programmstatus_lesen(ctx.db).kalenderjahr)
{
    // A stored calendar year of 0 falls back to the year of today's date.
    if (m_kalenderjahr == 0)
        m_kalenderjahr = ctx.today().year();

    auto *panel = new QGroupBox(QStringLiteral("Konten des Kalenderjahres ") + QString::number(m_kalenderjahr), this);
    panel->setObjectName(QStringLiteral("PanelKonten"));
    auto *grid = new QGridLayout(panel);
    for (Zahlungsweg weg : AlleZahlungswege) {
        const int i = index(weg);
        Feld &f = m_felder[i];
        f.edit = new QLineEdit(panel);
        f.edit->setObjectName(QStringLiteral("DBEdit") + feldname(weg));
        // Only whole numbers from 0 to 99999 can be typed. Whether the number is an offered
        // account is decided when the field is left.
        f.edit->setValidator(new QIntValidator(0, 99999, f.edit));
        f.edit->setMaximumWidth(70);
        f.suche = new QPushButton(QStringLiteral("…"), panel);
        f.suche->setObjectName(QStringLiteral("SpeedButton") + feldname(weg));
        f.suche->setToolTip(QStringLiteral("Zahlungskonto auswählen"));
        f.suche->setAccessibleName(QStringLiteral("Zahlungskonto auswählen: ") + Zahlungsweg_text(weg));
        f.suche->setFixedWidth(32);
        f.name = new QLabel(panel);
        f.name->setObjectName(QStringLiteral("Label") + feldname(weg) + QStringLiteral("Name"));
        f.name->setMinimumWidth(260);
        auto *label = new QLabel(frame::mitKuerzel(this, Zahlungsweg_text(weg)), panel);
        label->setBuddy(f.edit);
        f.edit->setAccessibleName(Zahlungsweg_text(weg));
        grid->addWidget(label, i, 0);
        grid->addWidget(f.edit, i, 1);
        grid->addWidget(f.suche, i, 2);
        grid->addWidget(f.name, i, 3);
        // Every text change, including setText from FormShow, the search dialog or Voreinstellung,
        // refreshes the name label from m_angebot.
        connect(f.edit, &QLineEdit::textChanged, this, [this, i] { nameZeigen(i); });
        connect(f.suche, &QPushButton::clicked, this, [this, weg] { SpeedButtonClick(weg); });
    }
    grid->setColumnStretch(3, 1);

    m_bitBtnVoreinstellung = knopf(QStringLiteral("BitBtnVoreinstellung"), QStringLiteral("&Voreinstellung"));
    connect(m_bitBtnVoreinstellung, &QPushButton::clicked, this, &TFBuchStammKPlanZKonten::BitBtnVoreinstellungClick);

    // Moving to "Abbrechen", "Voreinstellung" or a field's own search button
    // does not check the field.
    vonPruefungAusnehmen(m_bitBtnVoreinstellung);
    for (Zahlungsweg weg : AlleZahlungswege) {
        const Feld &f = m_felder[index(weg)];
        pruefenBeimVerlassen(f.edit, std::function<bool()>([this, weg] { return DBEditExit(weg); }), {f.suche});
    }
    inhalt()->addWidget(panel);
}

void TFBuchStammKPlanZKonten::FormShow()
{
    // The offer has to be read before the fields are filled, because setText triggers nameZeigen,
    // which looks names up in m_angebot.
    m_angebot = Zahlungskonten_Angebot(m_ctx.db, m_kalenderjahr).value;
    const Zahlungskontonummern nummern = Zahlungskonten_lesen(m_ctx.db).value;
    for (int i = 0; i < int(m_felder.size()); ++i) {
        // Both 0 and the not-set-up marker show as an empty field.
        const bool gewaehlt = nummern[i] != 0 && nummern[i] != ZahlungskontoNichtEingerichtet;
        m_felder[i].edit->setText(gewaehlt ? QString::number(nummern[i]) : QString());
    }
    if (m_angebot.empty())
        m_ctx.dialogs.information(Meldung::KeineZahlungskonten);

    // The first stored number decides whether payment accounts were ever set up. Only then is
    // closing outdated invoices offered, and the range check below is skipped.
    if (nummern[0] == ZahlungskontoNichtEingerichtet) {
        if (Alte_Jahresrechnung_Vorhanden(m_ctx.db, m_kalenderjahr).valueOr(0) > 0) {
            TFBuchStammKPlanZKJR zkjr(m_ctx, m_kalenderjahr, this);
            m_ctx.dialogs.exec(zkjr);
        }
        m_felder[0].edit->setFocus();
        return;
    }
    bool geleert = false;
    for (int i = 0; i < int(m_felder.size()); ++i) {
        // Stored numbers outside ErstesZahlungskonto..LetztesZahlungskonto are cleared. The error
        // appears only when a cleared number was non-zero, since 0 already showed as empty.
        if (nummern[i] < ErstesZahlungskonto || nummern[i] > LetztesZahlungskonto) {
            geleert = geleert || nummern[i] != 0;
            m_felder[i].edit->clear();
        }
    }
    if (geleert)
        m_ctx.dialogs.error(Meldung::ZahlungskontenAusserhalb);
}

void TFBuchStammKPlanZKonten::nameZeigen(int i)
{
    const int kNr = m_felder[i].edit->text().toInt();
    QString name;
    // With no match the label stays empty; if the offer holds a number twice, the last entry's
    // name wins.
    for (const Zahlungskonto &k : m_angebot)
        if (k.kNr == kNr)
            name = k.bezeichnung;
    m_felder[i].name->setText(name);
}

bool TFBuchStammKPlanZKonten::DBEditExit(Zahlungsweg weg)
{
    QLineEdit *edit = m_felder[index(weg)].edit;
    const store::Read<Zahlungskontopruefung> pruefung = Zahlungskonto_pruefen(m_ctx.db, m_kalenderjahr, edit->text());
    // A failed check shows its message and then counts as NichtAngeboten, so leaving the field is
    // refused.
    if (!pruefung.ok())
        m_ctx.dialogs.error(pruefung.result.message);
    switch (pruefung.valueOr(Zahlungskontopruefung::NichtAngeboten)) {
    case Zahlungskontopruefung::Gueltig:
        return true;
    // An empty field gets an information and a number that is not offered gets an error, both with
    // the same text. In either case focus returns to the field and false is returned.
    case Zahlungskontopruefung::Leer:
        m_ctx.dialogs.information(Meldung::ZahlungskontoEingeben);
        break;
    case Zahlungskontopruefung::NichtAngeboten:
        m_ctx.dialogs.error(Meldung::ZahlungskontoEingeben);
        break;
    }
    edit->setFocus();
    return false;
}

void TFBuchStammKPlanZKonten::SpeedButtonClick(Zahlungsweg weg)
{
    Feld &f = m_felder[index(weg)];
    // The search dialog opens on the current number; text that is not a number gives 0. Only an
    // accepted choice above 0 replaces the field.
    TFBuchStammKPlanZKontenWahl wahl(m_ctx, m_angebot, Zahlungsweg_text(weg), f.edit->text().toInt(), this);
    if (m_ctx.dialogs.exec(wahl) == QDialog::Accepted && wahl.gewaehlt() > 0)
        f.edit->setText(QString::number(wahl.gewaehlt()));
    f.edit->setFocus();
}

void TFBuchStammKPlanZKonten::BitBtnVoreinstellungClick()
{
    std::array<QString, 4> texte;
    for (int i = 0; i < int(m_felder.size()); ++i)
        texte[i] = m_felder[i].edit->text();
    const Result r = Zahlungskonten_voreinstellen(m_ctx.db, m_kalenderjahr, texte);
    if (!r) {
        m_ctx.dialogs.error(r.message);
        return;
    }
    // The fields are rewritten only after the offer is reloaded, so their textChanged look-ups
    // find names in the fresh offer.
    m_angebot = Zahlungskonten_Angebot(m_ctx.db, m_kalenderjahr).value;
    for (int i = 0; i < int(m_felder.size()); ++i)
        m_felder[i].edit->setText(texte[i]);
}

store::Result TFBuchStammKPlanZKonten::speichern()
{
    std::array<QString, 4> texte;
    for (int i = 0; i < int(m_felder.size()); ++i) {
        texte[i] = m_felder[i].edit->text();
        // Every field is checked again, and a failed read counts as refused. The first refused
        // field ends the save, and its object name goes with the failure.
        if (Zahlungskonto_pruefen(m_ctx.db, m_kalenderjahr, texte[i]).valueOr(Zahlungskontopruefung::NichtAngeboten) !=
            Zahlungskontopruefung::Gueltig)
            return store::Result::failure(Meldung::ZahlungskontoEingeben, m_felder[i].edit->objectName());
    }
    // Reached only when every field was Gueltig.
    return Zahlungskonten_speichern(m_ctx.db, m_kalenderjahr, texte);
}

} // namespace zelo::accounting
