/*
 * Records one yearly or intermediate reading for the given meter. The constructor shows the meter,
 * its garden, the newer of its last yearly and intermediate readings, and the latest consumption
 * of the yearly reading's year. speichern parses the reading and passes date, type and value to
 * Zaehlerstand_erfassen. The date field starts with the date of the last successful entry, which a
 * function-local static shares across all instances.
 */
#include "TFAbWasserZStErf.h"

#include "Zahleneingabe.h"
#include "billing/Zaehler.h"
#include "frame/Allgemein.h"
#include "frame/AppContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelo::billing {

namespace {
// The date of the reading entered last since the program started: the
// treasurer enters a whole round of readings of one day.
QString &letztesAblesedatum()
{
    // Created on first use and kept until the program ends; it stays empty until the first
    // successful save.
    static QString datum;
    return datum;
}
} // namespace

TFAbWasserZStErf::TFAbWasserZStErf(frame::AppContext &ctx, const Zaehlerart &art, const Zaehlerliste &zaehler,
                                   QWidget *parent)
    : Eingabedialog(ctx, art.bildschirm(QStringLiteral("ZStErf")), art.wort + QStringLiteral(": Zählerstand erfassen"),
                    {}, parent, QSize(460, 340)),
      m_art(art), m_izNr(zaehler.izNr)
{
    frame::Formular &f = formular();
    f.anzeige(QStringLiteral("ZBez"), QStringLiteral("Zähler:"))->setText(zaehler.zbez);
    f.anzeige(QStringLiteral("GBez"), QStringLiteral("Garten:"))
        ->setText(QStringLiteral("%1 (Kolonie %2)").arg(zaehler.gbez).arg(zaehler.kolonie));
    // The intermediate reading is shown when it exists and is not older than the yearly one, e.g.
    // zDatum 15.06.2024 over jDatum 30.11.2023.
    const bool zwischenZuletzt =
        !zaehler.zDatum.isEmpty() && QDate::fromString(zaehler.zDatum, QStringLiteral("dd.MM.yyyy")) >=
                                         QDate::fromString(zaehler.jDatum, QStringLiteral("dd.MM.yyyy"));
    f.anzeige(QStringLiteral("Letzte"), QStringLiteral("Letzte Ablesung:"))
        ->setText(zwischenZuletzt ? QStringLiteral("%1: %2").arg(zaehler.zDatum, zahlText(zaehler.zStand))
                                  : QStringLiteral("%1: %2").arg(zaehler.jDatum, zahlText(zaehler.jStand)));
    // The year is the last four characters of the yearly date, e.g. 2023 from 30.11.2023.
    const int jahr = zaehler.jDatum.right(4).toInt();
    const store::Read<QVariant> vorjahr =
        ctx.db.read(QStringLiteral("SELECT Verbrauch FROM %1 WHERE ZNr = ? AND Jahr = ? ORDER BY ENr DESC LIMIT 1")
                        .arg(art.verbrauch),
                    {zaehler.izNr, jahr});
    f.anzeige(QStringLiteral("Vorjahr"), QStringLiteral("Verbrauch %1:").arg(jahr))
        ->setText(vorjahr.found ? zahlText(vorjahr.value.toDouble()) + QLatin1Char(' ') +
                                      Einheit_lesen(ctx.db, art).valueOr(art.einheit)
                                : QString());

    auto *gruppe = new QGroupBox(QStringLiteral("Ablesung"), this);
    gruppe->setObjectName(QStringLiteral("RadioGroupAblesung"));
    auto *l = new QHBoxLayout(gruppe);
    m_jaehrlich = new QRadioButton(QStringLiteral("&jährliche Ablesung"), gruppe);
    m_jaehrlich->setObjectName(QStringLiteral("RadioJaehrlich"));
    m_jaehrlich->setChecked(true);
    m_zwischen = new QRadioButton(QStringLiteral("&Zwischenablesung"), gruppe);
    m_zwischen->setObjectName(QStringLiteral("RadioZwischen"));
    l->addWidget(m_jaehrlich);
    l->addWidget(m_zwischen);
    inhalt()->addWidget(gruppe);
    auto *eingaben = new QWidget(this);
    // Date and reading sit in a second Formular on their own widget, so they appear below the
    // radio group.
    frame::Formular e(eingaben);
    eingaben->setLayout(e.layout());
    e.layout()->setContentsMargins(0, 0, 0, 0);
    m_datum = e.eingabe(QStringLiteral("Ablesedatum"), QStringLiteral("Ablese&datum:"), frame::Format::Datum);
    m_datum->setText(letztesAblesedatum());
    m_stand = e.eingabe(QStringLiteral("Stand"), QStringLiteral("Zähler&stand:"), frame::Format::Text);
    inhalt()->addWidget(eingaben);
    pruefenBeimVerlassen(m_datum, std::function<bool()>([this] {
                             QString text = m_datum->text();
                             // Datum_pruefen gets the text by reference and may change it; the
                             // changed text is put back only when the check passes.
                             if (!frame::Datum_pruefen(m_ctx, text))
                                 return false;
                             m_datum->setText(text);
                             return true;
                         }),
                         {});
}

store::Result TFAbWasserZStErf::speichern()
{
    Ablesung a;
    a.datum = m_datum->text();
    a.art = m_jaehrlich->isChecked() ? QStringLiteral("j") : QStringLiteral("z");
    ZELO_TRY(zahlLesen(m_stand->text(), QStringLiteral("Stand"), &a.stand));
    const store::Result r = Zaehlerstand_erfassen(m_ctx.db, m_art, m_izNr, a, m_ctx.today());
    if (r)
        letztesAblesedatum() = a.datum;
    return r;
}

} // namespace zelo::billing
