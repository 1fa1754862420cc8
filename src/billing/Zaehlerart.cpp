/*
 * Builds the two kinds of meter as function-local statics, so each is constructed once, on its
 * first call, and every caller shares that instance by reference. The string lists fill
 * Zaehlerart's fields by position, from the settings key through table and field names to the
 * screen captions and the search message.
 */
#include "Zaehlerart.h"

namespace zelo::billing {

const Zaehlerart &Zaehlerart::wasser()
{
    // The initializers are positional, so their order must match the member order of Zaehlerart;
    // adding or moving a field there means editing both lists here, or a table name would land in
    // a caption field without any compile error.
    static const Zaehlerart w{QStringLiteral("w"),
                              QStringLiteral("WASSERZAEHLER"),
                              QStringLiteral("Wasserzaehler"),
                              QStringLiteral("WZAEHLERSTAND"),
                              QStringLiteral("WVERBRAUCH"),
                              QStringLiteral("WZEITRAUM"),
                              QStringLiteral("WABRECHNUNG"),
                              QStringLiteral("CbmPreis"),
                              QStringLiteral("Grund_HWW"),
                              QStringLiteral("Wasser"),
                              QStringLiteral("cbm"),
                              QStringLiteral("Wasserzähler"),
                              QStringLiteral("cbm-Preis"),
                              QStringLiteral("Grundbetrag Wasserwerke"),
                              QStringLiteral("Hauptzähler Wasserwerke"),
                              QStringLiteral("Freie Abrechnungsposten"),
                              QStringLiteral("Kein Wasserzähler zugeordnet!")};
    return w;
}

const Zaehlerart &Zaehlerart::strom()
{
    // Same field order as the water kind; the leading "s" is what istWasser compares against "w",
    // so only the instance from wasser() answers true.
    static const Zaehlerart s{QStringLiteral("s"),
                              QStringLiteral("STROMZAEHLER"),
                              QStringLiteral("Stromzaehler"),
                              QStringLiteral("SZAEHLERSTAND"),
                              QStringLiteral("SVERBRAUCH"),
                              QStringLiteral("SZEITRAUM"),
                              QStringLiteral("SABRECHNUNG"),
                              QStringLiteral("KwhPreis"),
                              QStringLiteral("Grund_HEW"),
                              QStringLiteral("Strom"),
                              QStringLiteral("kWh"),
                              QStringLiteral("Stromzähler"),
                              QStringLiteral("kWh-Preis"),
                              QStringLiteral("Grundbetrag Hauptzähler"),
                              QStringLiteral("Hauptzähler Stromversorgungsunternehmen"),
                              QStringLiteral("Freie Rechnungsposten"),
                              QStringLiteral("Kein Stromzaehler zugeordnet!")};
    return s;
}

} // namespace zelo::billing
