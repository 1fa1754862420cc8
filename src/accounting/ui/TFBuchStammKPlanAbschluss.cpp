/*
 * Dialog that sets a year's closing procedure, stored as "b" for the Bilanz button and "e" for
 * EAÜ. The year combo lists the years Abschlussjahre returns for the program's year-end, plus the
 * requested year if it is missing and positive. standZeigen reads the year's state: it sets the
 * radio buttons, locks them when tax is posted, explains the state and, through
 * steuerkontenZeigen, lists the tax accounts for the chosen procedure. speichern fixes the
 * procedure, and Abschlussform_OK offers this dialog as the callback of Abschlussform_pruefen.
 */
#include "TFBuchStammKPlanAbschluss.h"

#include "frame/AppContext.h"
#include "frame/Programmstatus.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace zelo::accounting {

TFBuchStammKPlanAbschluss::TFBuchStammKPlanAbschluss(frame::AppContext &ctx, int jahr, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFBuchStammKPlanAbschluss"), QStringLiteral("Abschlußsteuerung"),
                    QStringLiteral("ABSCHLUSSSTEUERUNG"), parent, QSize(560, 360))
{
    m_comboBoxJahr = formular().auswahl(QStringLiteral("Jahr"), QStringLiteral("&Jahr:"));
    m_comboBoxJahr->setObjectName(QStringLiteral("ComboBoxJahr"));
    const Read<std::vector<int>> jahre = Abschlussjahre(ctx.db, frame::Programmstatus_lesen(ctx.db).jahresabschluss);
    for (int j : jahre.value)
        m_comboBoxJahr->addItem(QString::number(j), j);
    // A requested year of 0 or below is not added. findData then gives -1, nothing is current,
    // jahr() returns 0 and speichern refuses.
    if (m_comboBoxJahr->findData(jahr) < 0 && jahr > 0)
        m_comboBoxJahr->addItem(QString::number(jahr), jahr);
    // This runs before the currentIndexChanged connection below, so filling the combo does not yet
    // call standZeigen.
    m_comboBoxJahr->setCurrentIndex(m_comboBoxJahr->findData(jahr));

    m_radioGroup = new QGroupBox(QStringLiteral("Abschlußverfahren"), this);
    m_radioGroup->setObjectName(QStringLiteral("RadioGroupAbschlussverfahren"));
    m_radioGroup->setToolTip(QStringLiteral("Konten für Steuerbuchungen"));
    auto *radios = new QVBoxLayout(m_radioGroup);
    m_radioBilanz = new QRadioButton(frame::mitKuerzel(this, QStringLiteral("&Bilanz")), m_radioGroup);
    m_radioBilanz->setObjectName(QStringLiteral("RadioBilanz"));
    m_radioEAUe = new QRadioButton(
        frame::mitKuerzel(this, QStringLiteral("&Einnahmen-Ausgaben-Überschußrechnung (EAÜ)")), m_radioGroup);
    m_radioEAUe->setObjectName(QStringLiteral("RadioEAUe"));
    radios->addWidget(m_radioBilanz);
    radios->addWidget(m_radioEAUe);
    inhalt()->addWidget(m_radioGroup);

    auto *konten = new QGroupBox(QStringLiteral("Steuerkonten des Jahres"), this);
    konten->setObjectName(QStringLiteral("PanelSteuerkonten"));
    auto *kontenLayout = new QVBoxLayout(konten);
    m_labelSteuerkonten = new QLabel(konten);
    m_labelSteuerkonten->setObjectName(QStringLiteral("LabelSteuerkonten"));
    m_labelSteuerkonten->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labelStand = new QLabel(konten);
    m_labelStand->setObjectName(QStringLiteral("LabelStand"));
    m_labelStand->setWordWrap(true);
    kontenLayout->addWidget(m_labelSteuerkonten);
    kontenLayout->addWidget(m_labelStand);
    inhalt()->addWidget(konten);

    connect(m_comboBoxJahr, &QComboBox::currentIndexChanged, this, &TFBuchStammKPlanAbschluss::ComboBoxJahrChange);
    // With only two buttons, the Bilanz button toggles on every switch in either direction, so
    // this one connection refreshes the tax account list for both.
    connect(m_radioBilanz, &QRadioButton::toggled, this, &TFBuchStammKPlanAbschluss::steuerkontenZeigen);
    setFehlerfeld(m_radioBilanz);
    // The constructor reads the state silently. FormShow repeats the read with melden set, so any
    // notice appears once the dialog is visible.
    standZeigen(false);
}

void TFBuchStammKPlanAbschluss::FormShow()
{
    standZeigen(true);
}

int TFBuchStammKPlanAbschluss::jahr() const
{
    return m_comboBoxJahr->currentData().toInt();
}

void TFBuchStammKPlanAbschluss::setJahr(int jahr)
{
    const int index = m_comboBoxJahr->findData(jahr);
    if (index >= 0)
        m_comboBoxJahr->setCurrentIndex(index);
}

QString TFBuchStammKPlanAbschluss::verfahren() const
{
    // Anything but a checked EAÜ button counts as "b".
    return m_radioEAUe->isChecked() ? QStringLiteral("e") : QStringLiteral("b");
}

void TFBuchStammKPlanAbschluss::ComboBoxJahrChange()
{
    standZeigen(true);
}

// The procedure of the shown year; a year frozen by posted tax is only shown
// (and says so when melden).
void TFBuchStammKPlanAbschluss::standZeigen(bool melden)
{
    // A failed read shows its message, and the dialog goes on with a default-constructed
    // Abschlussstand.
    const Read<Abschlussstand> stand = Abschlussstand_lesen(m_ctx.db, jahr());
    if (!stand.ok())
        m_ctx.dialogs.error(stand.result.message);
    m_stand = stand.valueOr(Abschlussstand{});
    (m_stand.verfahren == QLatin1String("e") ? m_radioEAUe : m_radioBilanz)->setChecked(true);
    // Once tax is posted, the procedure can only be looked at.
    m_radioGroup->setEnabled(!m_stand.gebucht);
    if (m_stand.gebucht)
        m_labelStand->setText(Meldung::NurAnzeige);
    else if (m_stand.bestaetigt)
        m_labelStand->setText(QStringLiteral("Das Abschlußverfahren ist bestätigt."));
    else
        m_labelStand->setText(QStringLiteral("Das Abschlußverfahren ist noch nicht bestätigt: OK bestätigt es und "
                                             "eröffnet die Steuerkonten."));
    // This explicit call covers a year switch with the same procedure. setChecked on an already
    // checked button emits no toggled signal.
    steuerkontenZeigen();
    if (melden && m_stand.gebucht)
        m_ctx.dialogs.information(Meldung::NurAnzeige);
}

void TFBuchStammKPlanAbschluss::steuerkontenZeigen()
{
    const Read<std::vector<Steuerkontozuordnung>> konten = Steuerkonten_lesen(m_ctx.db, jahr(), verfahren());
    QStringList zeilen;
    for (const Steuerkontozuordnung &k : konten.value)
        zeilen << QStringLiteral("%1: %2 %3%4")
                      .arg(k.schluesselText)
                      .arg(k.kNr)
                      .arg(k.bezeichnung, k.vorhanden ? QString() : QStringLiteral(" (wird eröffnet)"));
    // On a failed read the error message replaces the list.
    m_labelSteuerkonten->setText(konten.ok() ? zeilen.join(QLatin1Char('\n')) : konten.result.message);
}

store::Result TFBuchStammKPlanAbschluss::speichern()
{
    // jahr() is 0 when no combo item is current.
    if (jahr() <= 0)
        return store::Result::failure(QStringLiteral("Bitte ein Jahr auswählen!"), QStringLiteral("ComboBoxJahr"));
    return Abschlussverfahren_festlegen(m_ctx.db, jahr(), verfahren());
}

bool Abschlussform_OK(frame::AppContext &ctx, QWidget *eltern, int jahr)
{
    // The callback opens this dialog modally for the year Abschlussform_pruefen passes. The bool
    // result comes from Abschlussform_pruefen alone.
    return Abschlussform_pruefen(
        ctx,
        [&ctx, eltern](int j) {
            TFBuchStammKPlanAbschluss screen(ctx, j, eltern);
            ctx.dialogs.exec(screen);
        },
        jahr);
}

} // namespace zelo::accounting
