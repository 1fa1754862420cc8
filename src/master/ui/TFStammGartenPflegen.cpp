/*
 * Maintains the garden master data: a grid of garden numbers on the left, an editing panel on the
 * right, and buttons for create, delete, OK, cancel and three lookup dialogs. In Blaettern each
 * row change reads the garden with Garten_lesen and fills the panel through anzeigen. The first
 * user edit switches to Aendern, and Anlegen switches to Neu after the number dialog. OK reads the
 * fields with ausFeldern, checks and stores them, then reloads the grid on the saved garden;
 * Abbrechen reads the current row again. m_laedt keeps programmatic filling from counting as an
 * edit, and knoepfeSetzen derives every enabled state from the state, display mode and current
 * garden.
 */
#include "TFStammGartenPflegen.h"

#include "TFStammGartenKolonie.h"
#include "TFStammGartenListeAuswahl.h"
#include "TFStammGartenNummer.h"
#include "TFStammGartenPaechter.h"
#include "frame/ui/Steuerzeichen.h"
#include "frame/AppContext.h"
#include "frame/ui/Eingabedialog.h"
#include "frame/ui/Formular.h"
#include "master/Personen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::master {

namespace {

QString flaecheText(const std::optional<double> &v)
{
    return v ? QLocale(QLocale::German).toString(*v, 'f', 2) : QString();
}

// A labelled input in a row of its own, so that the row can be hidden with
// its label when the mode does not use it.
QWidget *beschriftet(QWidget *fenster, const QString &text, QWidget *feld, QWidget *zusatz = nullptr)
{
    auto *zeile = new QWidget(fenster);
    auto *l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(frame::mitKuerzel(fenster, text), zeile);
    label->setBuddy(feld);
    label->setMinimumWidth(110);
    feld->setAccessibleName(frame::ohneKuerzel(text));
    feld->setParent(zeile);
    l->addWidget(label);
    l->addWidget(feld, 1);
    if (zusatz) {
        zusatz->setParent(zeile);
        l->addWidget(zusatz, 1);
    }
    return zeile;
}

// Every line edit on the panel is made here, 110 pixels wide at most unless a width is given (the
// colony field uses 70).
QLineEdit *eingabe(QWidget *eltern, const QString &name, frame::Format format, int breite = 110)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(name);
    frame::formatSetzen(e, format);
    e->setMaximumWidth(breite);
    return e;
}

// The residential fee and the public charges are each by area or a flat
// amount: one group of two modes and the two inputs, the unused one hidden.
struct Entgeltnamen
{
    QString titel, gruppe, modus, flaeche, betrag, flaecheText, betragText;
};

struct Entgeltwahl
{
    QGroupBox *gruppe;
    QRadioButton *qm, *pauschal;
    QLineEdit *flaeche, *betrag;
    QWidget *zeileFlaeche, *zeileBetrag;
};

Entgeltwahl entgeltwahl(QWidget *eltern, const Entgeltnamen &n, const QString &waehrung)
{
    // Value-initialised, so every pointer is null until it is set below.
    Entgeltwahl e{};
    e.gruppe = new QGroupBox(n.titel, eltern);
    // Object names are built from the name parts; e.g. modus "WG" gives "RadioButtonWGqm" and
    // "RadioButtonWGpauschal", and gruppe "Wohnentgelt" gives "GroupBoxWohnentgelt".
    e.gruppe->setObjectName(QStringLiteral("GroupBox") + n.gruppe);
    auto *layout = new QVBoxLayout(e.gruppe);
    e.qm = new QRadioButton(frame::mitKuerzel(eltern, QStringLiteral("qm-abhängig")), e.gruppe);
    e.qm->setObjectName(QStringLiteral("RadioButton") + n.modus + QStringLiteral("qm"));
    e.pauschal = new QRadioButton(frame::mitKuerzel(eltern, QStringLiteral("pauschal")), e.gruppe);
    e.pauschal->setObjectName(QStringLiteral("RadioButton") + n.modus + QStringLiteral("pauschal"));
    auto *modi = new QHBoxLayout;
    modi->addWidget(e.qm);
    modi->addWidget(e.pauschal);
    modi->addStretch();
    layout->addLayout(modi);
    e.flaeche = eingabe(e.gruppe, QStringLiteral("DBEdit") + n.flaeche, frame::Format::Preis4);
    e.betrag = eingabe(e.gruppe, QStringLiteral("DBEdit") + n.betrag, frame::Format::Betrag);
    // The labelled rows are made against the top-level window of eltern, not the group box. Only
    // the amount row gets the currency label as its extra widget.
    e.zeileFlaeche = beschriftet(eltern->window(), n.flaecheText, e.flaeche);
    e.zeileBetrag = beschriftet(eltern->window(), n.betragText, e.betrag, new QLabel(waehrung));
    layout->addWidget(e.zeileFlaeche);
    layout->addWidget(e.zeileBetrag);
    return e;
}

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text, const QString &hinweis = {})
{
    auto *b = new QPushButton(frame::mitKuerzel(eltern, text), eltern);
    b->setObjectName(name);
    // autoDefault is off so that a focused button does not become the default one that Enter
    // presses.
    b->setAutoDefault(false);
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    return b;
}

} // namespace

TFStammGartenPflegen::TFStammGartenPflegen(frame::AppContext &ctx, QWidget *parent)
    : Bildschirm(ctx, QStringLiteral("TFStammGartenPflegen"), QStringLiteral("Stammdaten Gärten"), parent,
                 QSize(820, 620))
{
    // aufbauen must run first because knoepfeSetzen touches every button. With the model still
    // empty, no garden is current, so the panel and the garden-specific buttons start disabled.
    aufbauen();
    knoepfeSetzen();
}

void TFStammGartenPflegen::aufbauen()
{
    // The buttons below the panel are always shown: their letters come first.
    frame::kuerzelVormerken(this, {QStringLiteral("&Anlegen"), QStringLiteral("&Löschen"), QStringLiteral("&OK"),
                                   QStringLiteral("A&bbrechen"), QStringLiteral("&Pächter"), QStringLiteral("&Kolonie"),
                                   QStringLiteral("Ü&bersicht")});
    // A single column shows gbez, but rows are found and stored by gnr (see gehezu and
    // aktuellerGarten).
    m_modell = new frame::Listenmodell<GartenZeile>(
        {{QStringLiteral("Garten Nr."), [](const GartenZeile &z) { return z.gbez; }, Qt::AlignLeft}}, this);
    m_grid = new frame::Listenansicht(QStringLiteral("DBGridGarten"), this);
    m_grid->setListenmodell(m_modell);
    m_grid->setToolTip(QStringLiteral("Übersicht über die bereits vorhandenen Gartennummern"));
    m_grid->setAccessibleName(QStringLiteral("Gartennummern"));
    m_grid->setMaximumWidth(160);
    connect(m_grid, &frame::Listenansicht::aktuelleZeileGeaendert, this, &TFStammGartenPflegen::zeileGewechselt);

    m_panel = new QGroupBox(QStringLiteral("Garten"), this);
    m_panel->setObjectName(QStringLiteral("PanelDaten"));
    auto *p = new QVBoxLayout(m_panel);

    m_gbez = new QLabel(m_panel);
    m_gbez->setObjectName(QStringLiteral("DBTextGBez"));
    QFont fett = m_gbez->font();
    fett.setBold(true);
    m_gbez->setFont(fett);
    m_name = new QLabel(m_panel);
    m_name->setObjectName(QStringLiteral("DBTextName"));
    m_vorname = new QLabel(m_panel);
    m_vorname->setObjectName(QStringLiteral("DBTextVorname"));
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Garten Nr.:"), m_panel));
    kopf->addWidget(m_gbez);
    kopf->addSpacing(20);
    kopf->addWidget(new QLabel(QStringLiteral("Pächter:"), m_panel));
    kopf->addWidget(m_name);
    kopf->addWidget(m_vorname);
    kopf->addStretch();
    p->addLayout(kopf);

    m_flaeche = eingabe(m_panel, QStringLiteral("DBEditFlaeche"), frame::Format::Preis4);
    m_flaeche->setToolTip(QStringLiteral("Gartenfläche in qm"));
    m_pachtpreis = new QComboBox(m_panel);
    m_pachtpreis->setObjectName(QStringLiteral("DBRadioGroupPachtpreis"));
    // Item data runs from 1 to 4 for the price class; the combo index is class minus 1, the
    // mapping that anzeigen and ausFeldern use.
    for (int i = 1; i <= 4; ++i)
        m_pachtpreis->addItem(QStringLiteral("Pachtpreis %1").arg(i), i);
    m_pachtpreis->setAccessibleName(QStringLiteral("Pachtpreis"));
    p->addWidget(beschriftet(m_panel, QStringLiteral("&Fläche:"), m_flaeche, m_pachtpreis));

    // The names are in Entgeltnamen order: title, group, mode, area field, amount field, area
    // label, amount label. They give e.g. DBEditWohnflaeche and DBEditWohnpauschal.
    const Entgeltwahl wohn =
        entgeltwahl(m_panel,
                    {QStringLiteral("Wohnentgelt"), QStringLiteral("Wohnentgelt"), QStringLiteral("WG"),
                     QStringLiteral("Wohnflaeche"), QStringLiteral("Wohnpauschal"), QStringLiteral("Wohnfläche:"),
                     QStringLiteral("Wohnentgelt:")},
                    m_ctx.currencySymbol);
    m_wgQm = wohn.qm;
    m_wgPauschal = wohn.pauschal;
    m_wohnflaeche = wohn.flaeche;
    m_wohnpauschal = wohn.betrag;
    m_zeileWohnflaeche = wohn.zeileFlaeche;
    m_zeileWohnpauschal = wohn.zeileBetrag;
    p->addWidget(wohn.gruppe);

    m_kolonie = eingabe(m_panel, QStringLiteral("DBEditKolonie"), frame::Format::Ganzzahl, 70);
    m_kolonie->setMaxLength(5);
    m_kolonieText = new QLabel(m_panel);
    m_kolonieText->setObjectName(QStringLiteral("DBTextKolonie"));
    p->addWidget(beschriftet(m_panel, QStringLiteral("Kolonie Nr.:"), m_kolonie, m_kolonieText));

    const Entgeltwahl lasten =
        entgeltwahl(m_panel,
                    {QStringLiteral("öffentll. rechtl. Lasten"), QStringLiteral("Lasten"), QStringLiteral("G"),
                     QStringLiteral("Grundflaeche"), QStringLiteral("GrundPauschal"), QStringLiteral("Fläche:"),
                     QStringLiteral("Pauschalbetrag:")},
                    m_ctx.currencySymbol);
    m_gQm = lasten.qm;
    m_gPauschal = lasten.pauschal;
    m_grundflaeche = lasten.flaeche;
    m_grundPauschal = lasten.betrag;
    m_zeileGrundflaeche = lasten.zeileFlaeche;
    m_zeileGrundPauschal = lasten.zeileBetrag;
    p->addWidget(lasten.gruppe);

    m_text = new QPlainTextEdit(m_panel);
    m_text->setObjectName(QStringLiteral("DBMemoText"));
    // Tab moves the focus on instead of inserting a tab into the remarks.
    m_text->setTabChangesFocus(true);
    m_text->setMaximumHeight(70);
    p->addWidget(beschriftet(m_panel, QStringLiteral("Bemerkungen:"), m_text));

    m_anlegen = knopf(this, QStringLiteral("BitBtnAnlegen"), QStringLiteral("&Anlegen"));
    m_loeschen = knopf(this, QStringLiteral("BitBtnLoeschen"), QStringLiteral("&Löschen"));
    m_ok = knopf(this, QStringLiteral("BitBtnOK"), QStringLiteral("&OK"));
    m_abbrechen = knopf(this, QStringLiteral("BitBtnAbbrechen"), QStringLiteral("A&bbrechen"));
    m_paechter = knopf(this, QStringLiteral("BitBtnPaechter"), QStringLiteral("&Pächter"),
                       QStringLiteral("Zugriff über den Pächter"));
    m_kolonieKnopf = knopf(this, QStringLiteral("BitBtnKolonie"), QStringLiteral("&Kolonie"),
                           QStringLiteral("Zugriff über die Kolonie"));
    m_uebersicht = knopf(this, QStringLiteral("BitBtnUebersicht"), QStringLiteral("Ü&bersicht"));

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(m_grid);
    mitte->addWidget(m_panel, 1);
    auto *zugriff = new QHBoxLayout;
    zugriff->addWidget(m_paechter);
    zugriff->addWidget(m_kolonieKnopf);
    zugriff->addWidget(m_uebersicht);
    zugriff->addStretch();
    zugriff->addWidget(m_anlegen);
    zugriff->addWidget(m_loeschen);
    zugriff->addWidget(m_ok);
    zugriff->addWidget(m_abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mitte, 1);
    layout->addLayout(zugriff);

    connect(m_anlegen, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnAnlegenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnLoeschenClick);
    connect(m_ok, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnOKClick);
    connect(m_abbrechen, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnAbbrechenClick);
    connect(m_paechter, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnPaechterClick);
    connect(m_kolonieKnopf, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnKolonieClick);
    connect(m_uebersicht, &QPushButton::clicked, this, &TFStammGartenPflegen::BitBtnUebersichtClick);

    // The first change of any field starts the edit.
    for (QLineEdit *e : {m_flaeche, m_wohnflaeche, m_wohnpauschal, m_kolonie, m_grundflaeche, m_grundPauschal})
        connect(e, &QLineEdit::textEdited, this, &TFStammGartenPflegen::bearbeitungBeginnen);
    // The colony label follows every typed change, whatever the edit state.
    connect(m_kolonie, &QLineEdit::textEdited, this, &TFStammGartenPflegen::kolonieTextZeigen);
    // textChanged also fires on setPlainText in anzeigen, so loading is filtered out here. The
    // line edits use textEdited and the combo uses activated, which react only to the user.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_laedt)
            bearbeitungBeginnen();
    });
    connect(m_pachtpreis, &QComboBox::activated, this, &TFStammGartenPflegen::bearbeitungBeginnen);
    // Switching a mode is an edit and also swaps which of the group's two input rows is visible.
    for (QRadioButton *r : {m_wgQm, m_wgPauschal, m_gQm, m_gPauschal})
        connect(r, &QRadioButton::clicked, this, [this] {
            bearbeitungBeginnen();
            modiZeigen();
        });
}

void TFStammGartenPflegen::FormShow()
{
    // Display mode is read before the list is loaded; on failure the error is shown and
    // anzeige.value is used anyway.
    const Read<bool> anzeige = Anzeigemodus(m_ctx.db);
    if (!anzeige.ok())
        fehler(anzeige.result);
    m_anzeigemodus = anzeige.value;
    if (m_anzeigemodus)
        m_ctx.dialogs.information(AnzeigemodusMeldung());
    laden();
}

void TFStammGartenPflegen::laden(const QString &gnr)
{
    const Read<std::vector<GartenZeile>> liste = Gartenliste_lesen(m_ctx.db);
    if (!liste.ok())
        fehler(liste.result);
    m_modell->setZeilen(liste.value);
    // With a listed key, that garden becomes current; otherwise the first row does, or none. An
    // empty list calls zeileGewechselt(-1) directly, which clears the panel and sets the buttons.
    if (!gnr.isEmpty() && gehezu(gnr))
        return;
    m_grid->setAktuelleZeile(m_modell->anzahl() > 0 ? 0 : -1);
    if (m_modell->anzahl() == 0)
        zeileGewechselt(-1);
}

QString TFStammGartenPflegen::aktuellerGarten() const
{
    const GartenZeile *z = m_modell->zeile(m_grid->aktuelleZeile());
    return z ? z->gnr : QString();
}

bool TFStammGartenPflegen::gehezu(const QString &gnr)
{
    const auto &zeilen = m_modell->zeilen();
    // The list is in key order: a binary search finds the garden at once.
    const auto it = std::lower_bound(zeilen.begin(), zeilen.end(), gnr,
                                     [](const GartenZeile &z, const QString &k) { return z.gnr < k; });
    // lower_bound gives the first row whose key is not less, so equality must be checked. E.g. for
    // keys "A1" and "A3", looking for "A2" lands on "A3" and returns false. The list must be
    // sorted by the same QString order.
    if (it == zeilen.end() || it->gnr != gnr)
        return false;
    m_grid->setAktuelleZeile(int(it - zeilen.begin()));
    return true;
}

void TFStammGartenPflegen::zeileGewechselt(int zeile)
{
    // Outside Blaettern a row change is ignored, so unsaved input is not overwritten;
    // knoepfeSetzen also disables the grid then.
    if (m_zustand != Zustand::Blaettern)
        return;
    const GartenZeile *z = m_modell->zeile(zeile);
    GartenSatz g;
    // Without a row, a default GartenSatz blanks the panel; after a failed read, r.value is still
    // shown.
    if (z) {
        const Read<GartenSatz> r = Garten_lesen(m_ctx.db, z->gnr);
        if (!r.ok())
            fehler(r.result);
        g = r.value;
    }
    anzeigen(g);
    knoepfeSetzen();
}

void TFStammGartenPflegen::anzeigen(const GartenSatz &g)
{
    // m_laedt stays set for the whole fill so that the signals it triggers do not start an edit;
    // it must be cleared at the end.
    m_laedt = true;
    m_garten = g;
    m_gbez->setText(g.gbez);
    m_name->setText(g.paechterName);
    m_vorname->setText(g.paechterVorname);
    m_flaeche->setText(flaecheText(g.flaeche));
    // Classes 1 to 4 map to indexes 0 to 3. Any other value, e.g. 0 or 5, shows no selection, and
    // ausFeldern then keeps the stored class.
    m_pachtpreis->setCurrentIndex(g.pachtpreis >= 1 && g.pachtpreis <= 4 ? g.pachtpreis - 1 : -1);
    // Every value other than "q", an empty one included, is shown as flat mode.
    m_wgQm->setChecked(g.wgBerechnung == QLatin1String("q"));
    m_wgPauschal->setChecked(g.wgBerechnung != QLatin1String("q"));
    m_wohnflaeche->setText(flaecheText(g.wohnflaeche));
    m_wohnpauschal->setText(g.wohnpauschal.toText());
    m_kolonie->setText(g.kolonie ? QString::number(*g.kolonie) : QString());
    m_kolonieText->setText(g.kolonieText);
    m_gQm->setChecked(g.gBerechnung == QLatin1String("q"));
    m_gPauschal->setChecked(g.gBerechnung != QLatin1String("q"));
    m_grundflaeche->setText(flaecheText(g.grundflaeche));
    m_grundPauschal->setText(g.grundPauschal.toText());
    m_text->setPlainText(g.text);
    modiZeigen();
    m_laedt = false;
}

void TFStammGartenPflegen::modiZeigen()
{
    m_zeileWohnflaeche->setVisible(m_wgQm->isChecked());
    m_zeileWohnpauschal->setVisible(!m_wgQm->isChecked());
    m_zeileGrundflaeche->setVisible(m_gQm->isChecked());
    m_zeileGrundPauschal->setVisible(!m_gQm->isChecked());
}

void TFStammGartenPflegen::kolonieTextZeigen()
{
    bool ok = false;
    // Empty or non-numeric text runs no query and clears the label, as does a number with no
    // KOLONIE row.
    const int nr = m_kolonie->text().toInt(&ok);
    const Read<QVariant> t = ok ? m_ctx.db.read(QStringLiteral("SELECT Text FROM KOLONIE WHERE KolonieNr = ?"), {nr})
                                : Read<QVariant>::none();
    m_kolonieText->setText(t.found ? t.value.toString() : QString());
}

void TFStammGartenPflegen::bearbeitungBeginnen()
{
    // Nothing starts while loading, in display mode, or when already in Neu or Aendern; nor
    // without a current garden.
    if (m_laedt || m_anzeigemodus || m_zustand != Zustand::Blaettern)
        return;
    if (aktuellerGarten().isEmpty())
        return;
    m_zustand = Zustand::Aendern;
    knoepfeSetzen();
}

void TFStammGartenPflegen::knoepfeSetzen()
{
    // E.g. Blaettern with a current garden outside display mode enables the panel, grid, Anlegen,
    // Löschen, Pächter, Kolonie and Übersicht, but not OK or Abbrechen. Neu or Aendern enables
    // only the panel, OK and Abbrechen. Display mode leaves only the grid and Übersicht to follow
    // the state.
    const bool blaettern = m_zustand == Zustand::Blaettern;
    const bool garten = m_zustand == Zustand::Neu || !aktuellerGarten().isEmpty();
    const bool aktiv = !m_anzeigemodus;
    m_panel->setEnabled(aktiv && garten);
    m_ok->setEnabled(aktiv && !blaettern);
    m_abbrechen->setEnabled(aktiv && !blaettern);
    m_anlegen->setEnabled(aktiv && blaettern);
    m_loeschen->setEnabled(aktiv && blaettern && garten);
    m_grid->setEnabled(blaettern);
    m_paechter->setEnabled(aktiv && blaettern && garten);
    m_kolonieKnopf->setEnabled(aktiv && blaettern && garten);
    m_uebersicht->setEnabled(blaettern);
}

void TFStammGartenPflegen::fehler(const Result &r)
{
    m_ctx.dialogs.error(r.message);
    // Known field names map to their widgets. "Wohnflaeche" goes to whichever input of the
    // residential group is visible, since flat mode hides the area row. Any other name is looked
    // up as an object name, and focus moves only when a widget is found.
    QWidget *feld = nullptr;
    if (r.field == QLatin1String("Flaeche"))
        feld = m_flaeche;
    else if (r.field == QLatin1String("Wohnflaeche"))
        feld = m_wgQm->isChecked() ? m_wohnflaeche : m_wohnpauschal;
    else if (r.field == QLatin1String("Wohnpauschal"))
        feld = m_wohnpauschal;
    else if (r.field == QLatin1String("Kolonie"))
        feld = m_kolonie;
    else if (r.field == QLatin1String("Grundflaeche"))
        feld = m_grundflaeche;
    else if (r.field == QLatin1String("GrundPauschal"))
        feld = m_grundPauschal;
    else if (!r.field.isEmpty())
        feld = findChild<QWidget *>(r.field);
    if (feld)
        frame::fokussieren(feld);
}

Result TFStammGartenPflegen::ausFeldern(GartenSatz &g) const
{
    // Starting from the shown record keeps values that have no field here, such as gnr, gbez and
    // the tenant.
    g = m_garten;
    // The fields show two decimals; a value the user left as shown keeps all
    // of its stored ones.
    const auto flaeche = [](QLineEdit *e, const QString &feld, std::optional<double> *wert) {
        // E.g. a stored 312.456 is shown as "312,46". Leaving that text unchanged keeps 312.456,
        // while any other text is parsed by Flaeche_lesen. Amounts work the same way through
        // toText.
        return e->text() == flaecheText(*wert) ? Result::success() : Flaeche_lesen(e->text(), feld, wert);
    };
    const auto betrag = [](QLineEdit *e, const QString &feld, store::Currency *wert) {
        return e->text() == wert->toText() ? Result::success() : Betrag_lesen(e->text(), feld, wert);
    };
    ZELO_TRY(flaeche(m_flaeche, QStringLiteral("Flaeche"), &g.flaeche));
    ZELO_TRY(flaeche(m_wohnflaeche, QStringLiteral("Wohnflaeche"), &g.wohnflaeche));
    ZELO_TRY(flaeche(m_grundflaeche, QStringLiteral("Grundflaeche"), &g.grundflaeche));
    ZELO_TRY(betrag(m_wohnpauschal, QStringLiteral("Wohnpauschal"), &g.wohnpauschal));
    ZELO_TRY(betrag(m_grundPauschal, QStringLiteral("GrundPauschal"), &g.grundPauschal));
    // A flat fee needs no residential area; it is stored as 0 then, as the
    // table requires one.
    if (!g.wohnflaeche && m_wgPauschal->isChecked())
        g.wohnflaeche = 0.0;
    // Reset first, so an empty colony field stores no colony.
    g.kolonie.reset();
    if (!m_kolonie->text().trimmed().isEmpty()) {
        bool ok = false;
        // Surrounding blanks are ignored, so " 12 " gives 12. "12a" fails with the field
        // "Kolonie", and fehler then focuses the colony input.
        const int nr = m_kolonie->text().trimmed().toInt(&ok);
        if (!ok)
            return Result::failure(QStringLiteral("Die Kolonienummer muss eine ganze Zahl sein."),
                                   QStringLiteral("Kolonie"));
        g.kolonie = nr;
    }
    // A price class outside 1 to 4 set elsewhere stays as it is until the
    // user chooses one here.
    if (m_pachtpreis->currentIndex() >= 0)
        g.pachtpreis = m_pachtpreis->currentIndex() + 1;
    // "q" stands for area-based and "p" for flat, matching anzeigen, which treats anything but "q"
    // as flat.
    g.wgBerechnung = m_wgQm->isChecked() ? QStringLiteral("q") : QStringLiteral("p");
    g.gBerechnung = m_gQm->isChecked() ? QStringLiteral("q") : QStringLiteral("p");
    g.text = m_text->toPlainText();
    return Result::success();
}

void TFStammGartenPflegen::BitBtnAnlegenClick()
{
    // The slot is public, so the state is checked again here and not only through the disabled
    // button.
    if (m_anzeigemodus || m_zustand != Zustand::Blaettern)
        return;
    TFStammGartenNummer dialog(m_ctx, this);
    // On cancel the state stays Blaettern and only the buttons are refreshed.
    if (m_ctx.dialogs.exec(dialog) != QDialog::Accepted) {
        knoepfeSetzen();
        return;
    }
    GartenSatz g;
    // The new record holds only the key from the dialog. The grid keeps its row, and the new
    // garden appears in it only once OK reloads the list.
    g.gnr = dialog.schluessel().gnr;
    g.gbez = dialog.schluessel().gbez;
    anzeigen(g);
    m_zustand = Zustand::Neu;
    knoepfeSetzen();
    frame::fokussieren(m_flaeche);
}

void TFStammGartenPflegen::BitBtnOKClick()
{
    if (m_zustand == Zustand::Blaettern)
        return;
    GartenSatz g;
    // Each step runs only if the one before succeeded. The first failure goes to fehler and the
    // state stays, so the user can correct the input and press OK again.
    Result r = frame::Steuerzeichen_pruefen(*this);
    if (r)
        r = ausFeldern(g);
    if (r)
        r = Garten_pruefen(g);
    if (r)
        r = Garten_speichern(m_ctx.db, g, m_zustand == Zustand::Neu);
    if (!r) {
        fehler(r);
        return;
    }
    // neu is taken before the reset. The state must be Blaettern before laden and zeileGewechselt,
    // since zeileGewechselt ignores rows in any other state.
    const bool neu = m_zustand == Zustand::Neu;
    m_zustand = Zustand::Blaettern;
    laden(g.gnr);
    // Called explicitly so the panel shows the stored record even when the current row did not
    // change.
    zeileGewechselt(m_grid->aktuelleZeile());
    if (neu)
        m_anlegen->setFocus();
}

void TFStammGartenPflegen::BitBtnAbbrechenClick()
{
    if (m_zustand == Zustand::Blaettern)
        return;
    // Returning to Blaettern and reading the current row again discards the input; after Neu this
    // shows the garden that was current before.
    m_zustand = Zustand::Blaettern;
    zeileGewechselt(m_grid->aktuelleZeile());
}

void TFStammGartenPflegen::BitBtnLoeschenClick()
{
    const QString gnr = aktuellerGarten();
    if (gnr.isEmpty() || m_anzeigemodus || m_zustand != Zustand::Blaettern)
        return;
    const Result pruefung = Garten_loeschen_pruefen(m_ctx.db, gnr);
    // A refused pre-check is shown as information, with no field focused.
    if (!pruefung) {
        m_ctx.dialogs.information(pruefung.message);
        return;
    }
    if (!m_ctx.dialogs.askDelete(GartenMeldung::LoeschenFrage))
        return;
    const Result r = Garten_loeschen(m_ctx.db, gnr);
    if (!r) {
        fehler(r);
        return;
    }
    // Stays on the same index, clamped to the last row. E.g. deleting index 5 of 6 rows gives
    // min(5, 4) = 4, and deleting the only row gives min(0, -1) = -1.
    const int zeile = m_grid->aktuelleZeile();
    laden();
    m_grid->setAktuelleZeile(std::min(zeile, m_modell->anzahl() - 1));
}

void TFStammGartenPflegen::BitBtnPaechterClick()
{
    // With no gardens listed, nothing happens and no message is shown.
    if (m_modell->anzahl() == 0)
        return;
    if (m_zustand != Zustand::Blaettern) {
        m_ctx.dialogs.information(m_zustand == Zustand::Neu ? GartenMeldung::ErstEingabeBeenden
                                                            : GartenMeldung::ErstAenderungBeenden);
        return;
    }
    TFStammGartenPaechter dialog(m_ctx, this);
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        gehezu(dialog.gewaehlterGarten());
}

void TFStammGartenPflegen::BitBtnKolonieClick()
{
    if (m_modell->anzahl() == 0)
        return;
    if (m_zustand != Zustand::Blaettern) {
        m_ctx.dialogs.information(m_zustand == Zustand::Neu ? GartenMeldung::ErstEingabeBeenden
                                                            : GartenMeldung::ErstAenderungBeenden);
        return;
    }
    TFStammGartenKolonie dialog(m_ctx, this);
    if (m_ctx.dialogs.exec(dialog) == QDialog::Accepted)
        gehezu(dialog.gewaehlterGarten());
}

void TFStammGartenPflegen::BitBtnUebersichtClick()
{
    TFStammGartenListeAuswahl dialog(m_ctx, this);
    // The result is not used; this screen does nothing after the list dialog closes.
    m_ctx.dialogs.exec(dialog);
}

bool TFStammGartenPflegen::schliessenErlaubt()
{
    // Escape or closing during an edit ends the edit as Abbrechen does.
    if (m_zustand != Zustand::Blaettern) {
        // The close is refused this time; once the state is Blaettern again, the next close goes
        // through.
        BitBtnAbbrechenClick();
        return false;
    }
    return true;
}

} // namespace zelo::master
