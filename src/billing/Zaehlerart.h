#pragma once

#include <QString>

namespace zelo::billing {

// Water and electricity meters work alike; everything that differs between the
// two kinds is named here, and every meter function takes the kind.
struct Zaehlerart
{
    QString kennzeichen;  // settings row of VERBRAUCHSABRECHNUNG: "w" or "s"
    QString register_;    // WASSERZAEHLER / STROMZAEHLER
    QString gartenfeld;   // GARTEN.Wasserzaehler / GARTEN.Stromzaehler
    QString staende;      // WZAEHLERSTAND / SZAEHLERSTAND
    QString verbrauch;    // WVERBRAUCH / SVERBRAUCH
    QString zeitraum;     // WZEITRAUM / SZEITRAUM
    QString abrechnung;   // WABRECHNUNG / SABRECHNUNG
    QString preisfeld;    // CbmPreis / KwhPreis of the bill
    QString grundfeld;    // Grund_HWW / Grund_HEW of the bill
    QString wort;         // "Wasser" / "Strom", as captions begin
    QString einheit;      // "cbm" / "kWh" when the settings row names none
    QString zaehlerwort;  // "Wasserzähler" / "Stromzähler"
    QString preiswort;    // "cbm-Preis" / "kWh-Preis"
    QString grundwort;    // "Grundbetrag Wasserwerke" / "Grundbetrag Hauptzähler"
    QString hauptzaehler; // caption of the main meter dialog
    QString freiePosten;  // menu text of the free bill items
    QString keinZaehler;  // search: the garden has no meter of the kind

    static const Zaehlerart &wasser();
    static const Zaehlerart &strom();
    // Screen names: "TFAbWasser" + suffix, "TFAbStrom" + suffix.
    QString bildschirm(const QString &suffix) const { return QStringLiteral("TFAb") + wort + suffix; }
    bool istWasser() const { return kennzeichen == QLatin1String("w"); }
};

} // namespace zelo::billing
