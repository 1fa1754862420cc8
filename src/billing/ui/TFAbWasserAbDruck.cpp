/*
 * Prints bills for one meter kind. The dialog offers the current year and the four before it, plus
 * four print orders; OK previews and Drucken prints. Both buttons go through briefe: auswaehlen
 * marks the bills in the database by year and order, and for a single print the bill is picked in
 * a selection dialog first. TFAbWasserAbDruckForm::create gets no selection argument, so what it
 * prints depends on that marking. The static markierteBriefe previews already marked bills, and
 * einzelbrief marks one bill, previews it and clears the marking again.
 */
#include "TFAbWasserAbDruck.h"

#include "TFAbWasserAbDruckAuswahl.h"
#include "billing/TFAbWasserAbDruckForm.h"
#include "frame/AppContext.h"
#include "frame/ui/Formular.h"
#include "reports/ui/ReportPreview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::billing {

using store::Result;

TFAbWasserAbDruck::TFAbWasserAbDruck(frame::AppContext &ctx, const Zaehlerart &art, int jahr, QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("AbDruck")), art.wort + QStringLiteral("abrechnungen drucken"),
                    {}, parent, QSize(420, 300)),
      m_art(art)
{
    m_comboBoxJahr = formular().auswahl(QStringLiteral("Jahr"), QStringLiteral("&Jahr:"));
    m_comboBoxJahr->setObjectName(QStringLiteral("ComboBoxJahr"));
    // Five years counting down from jahr (jahr, jahr-1 … jahr-4), each with the year number as
    // item data, which gewaehltesJahr reads back.
    for (int j = jahr; j > jahr - 5; --j)
        m_comboBoxJahr->addItem(QString::number(j), j);

    auto *gruppe = new QGroupBox(QStringLiteral("Auswahl"), this);
    gruppe->setObjectName(QStringLiteral("RadioGroupAuswahl"));
    auto *l = new QVBoxLayout(gruppe);
    const QString texte[4] = {QStringLiteral("Gesamtdruck, sortiert nach &Name, Vorname"),
                              QStringLiteral("Gesamtdruck, sortiert nach &Kolonie, Garten"),
                              QStringLiteral("Gesamtdruck, sortiert nach &Postleitzahl"),
                              QStringLiteral("&Einzeldruck")};
    const char *namen[4] = {"RadioButtonName", "RadioButtonKolonie", "RadioButtonPLZ", "RadioButtonEinzel"};
    // The button index is cast straight to Druckfolge in folge(), so the order of these texts must
    // match the enum's order.
    for (int i = 0; i < 4; ++i) {
        m_folge[i] = new QRadioButton(texte[i], gruppe);
        m_folge[i]->setObjectName(QLatin1String(namen[i]));
        l->addWidget(m_folge[i]);
    }
    m_folge[0]->setChecked(true);
    inhalt()->addWidget(gruppe);
    inhalt()->addStretch(1);

    setOkText(QStringLiteral("&Vorschau"));
    bitBtnOK()->setObjectName(QStringLiteral("BitBtnVorschau"));
    QPushButton *drucken = knopf(QStringLiteral("BitBtnDrucken"), QStringLiteral("&Drucken"));
    connect(drucken, &QPushButton::clicked, this, &TFAbWasserAbDruck::BitBtnDruckenClick);
    bitBtnAbbrechen()->setText(QStringLiteral("Schl&ießen"));
}

Druckfolge TFAbWasserAbDruck::folge() const
{
    for (int i = 0; i < 4; ++i)
        if (m_folge[i]->isChecked())
            return Druckfolge(i);
    // Falls back to Name when no button is checked.
    return Druckfolge::Name;
}

int TFAbWasserAbDruck::gewaehltesJahr() const
{
    return m_comboBoxJahr->currentData().toInt();
}

bool TFAbWasserAbDruck::auswaehlen(Result &fehler)
{
    const int jahr = gewaehltesJahr();
    qint64 einzel = 0;
    // Only a single print needs a bill picked first: an empty list is reported and a cancelled
    // pick ends without error.
    if (folge() == Druckfolge::Einzeln) {
        const store::Read<std::vector<Abrechnungswahl>> wahl = Abrechnungswahl_lesen(ctx().db, m_art, jahr);
        if (!wahl.ok()) {
            fehler = wahl.result;
            return false;
        }
        if (wahl.value.empty()) {
            ctx().dialogs.information(KeineAbrechnungsdaten);
            return false;
        }
        TFAbWasserAbDruckAuswahl auswahl(ctx(), m_art, wahl.value, this);
        if (ctx().dialogs.exec(auswahl) != QDialog::Accepted)
            return false;
        einzel = auswahl.gewaehlteRechnung();
    }
    int anzahl = 0;
    // einzel stays 0 for the three full prints.
    fehler = Abrechnungen_auswaehlen(ctx().db, m_art, jahr, folge(), einzel, &anzahl);
    if (!fehler)
        return false;
    // Nothing matched, so the user is told and no report is built.
    if (anzahl == 0) {
        ctx().dialogs.information(KeineAbrechnungsdaten);
        return false;
    }
    return true;
}

Result TFAbWasserAbDruck::briefe(bool vorschau)
{
    // fehler starts as success, so a refusal without an error makes briefe return success and
    // nothing further is shown.
    Result fehler = Result::success();
    if (!auswaehlen(fehler))
        return fehler;
    reports::Report report;
    ZELO_TRY(TFAbWasserAbDruckForm::create(ctx().db, m_art, ctx().now(), report));
    if (vorschau)
        reports::showReport(ctx(), report, this);
    else
        reports::printReport(ctx(), report, this);
    return Result::success();
}

Result TFAbWasserAbDruck::speichern()
{
    // OK is captioned Vorschau, so saving means previewing the letters.
    return briefe(true);
}

void TFAbWasserAbDruck::BitBtnDruckenClick()
{
    if (const Result r = briefe(false); !r)
        fehlerZeigen(r);
}

void TFAbWasserAbDruck::markierteBriefe(frame::AppContext &ctx, const Zaehlerart &art, QWidget *parent)
{
    reports::Report report;
    if (const Result r = TFAbWasserAbDruckForm::create(ctx.db, art, ctx.now(), report); !r) {
        ctx.dialogs.error(r.message);
        return;
    }
    reports::showReport(ctx, report, parent);
}

void TFAbWasserAbDruck::einzelbrief(frame::AppContext &ctx, const Zaehlerart &art, qint64 rnr, QWidget *parent)
{
    // Order matters: mark the one bill, preview it, then clear the marking. If marking fails,
    // nothing is shown; if clearing fails, only its error appears.
    if (const Result r = Abrechnung_markieren(ctx.db, art, rnr); !r) {
        ctx.dialogs.error(r.message);
        return;
    }
    markierteBriefe(ctx, art, parent);
    if (const Result r = Auswahl_aufheben(ctx.db, art); !r)
        ctx.dialogs.error(r.message);
}

} // namespace zelo::billing
