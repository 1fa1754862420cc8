/*
 * Runs the mass assignment of one definition of the year to the members of the checked classes,
 * and its removal, plus assigning or removing everything of the year. The constructor loads the
 * definitions once, either insurances with their contribution kind or levies turned into the same
 * row type, along with the member count of each class. Moving through the definition list shows
 * the uniform amount, the tiers or individuell. Zuordnen passes the chosen tier and a callback
 * that asks for an individual amount per person. Runs report progress on the screen's own bar
 * through the Balken adapter.
 */
#include "TFAbJahresZuordnungZuordnen.h"

#include "TFAbJahresVersicherungBeitragInd.h"
#include "billing/Gemeinschaftsarbeit.h"
#include "billing/Umlage.h"
#include "frame/AppContext.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace zelo::billing {

// The screen's own progress bar as the runs' progress.
class TFAbJahresZuordnungZuordnen::Balken : public frame::Progress
{
public:
    explicit Balken(QProgressBar *bar) : m_bar(bar) {}
    // Window and text calls are ignored; only the bar itself shows progress.
    void show(const QString &, const QString &) override {}
    void setText(const QString &) override {}
    void startBar(int rows) override
    {
        // A range of at least 0..1 keeps a zero-row run from turning the bar into Qt's busy
        // indicator.
        m_bar->setRange(0, std::max(rows, 1));
        m_bar->setValue(0);
        // The bar moves about every hundredth row: 2500 rows give a step of 25, and 50 rows a step
        // of 1.
        m_schritt = std::max(rows / 100, 1);
        m_zeilen = 0;
    }
    void row() override
    {
        // The value is clamped to the maximum in case more rows arrive than were announced. Events
        // other than user input are processed, so the bar repaints without letting clicks reach
        // the screen mid-run.
        if (++m_zeilen % m_schritt == 0) {
            m_bar->setValue(std::min(m_zeilen, m_bar->maximum()));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    void finishBar() override { m_bar->setValue(m_bar->maximum()); }
    void close() override {}

private:
    QProgressBar *m_bar;
    int m_schritt = 1;
    int m_zeilen = 0;
};

namespace {

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(name);
    // Not auto-default, so pressing Enter while the button has focus does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFAbJahresZuordnungZuordnen::TFAbJahresZuordnungZuordnen(frame::AppContext &ctx, const Zuordnungsart &art,
                                                         const QString &name, const QString &caption,
                                                         const QString &mehrzahl, int jahr, QWidget *parent)
    : Bildschirm(ctx, name, caption, parent, QSize(620, 560)), m_art(art), m_jahr(jahr)
{
    auto *menue = new QMenuBar(this);
    QMenu *gesamt = menue->addMenu(mehrzahl);
    gesamt->setObjectName(QStringLiteral("MenuGesamt"));
    QAction *gesamtZuordnen = gesamt->addAction(QStringLiteral("gesamt zuordnen"));
    gesamtZuordnen->setObjectName(QStringLiteral("MenuGesamtZuordnen"));
    QAction *gesamtAufheben = gesamt->addAction(QStringLiteral("gesamt aufheben"));
    gesamtAufheben->setObjectName(QStringLiteral("MenuGesamtAufheben"));

    // Maps each Kennzeichen of VERSICHERUNGSART to its Bezeichnung for the Beitrag column; if the
    // query fails, the map stays empty and that column shows blanks.
    QHash<QString, QString> artNamen;
    if (art.mitBetrag) {
        QSqlQuery q = ctx.db.prepare(QStringLiteral("SELECT Kennzeichen, Bezeichnung FROM VERSICHERUNGSART"));
        if (q.exec())
            while (q.next())
                artNamen.insert(q.value(0).toString(), q.value(1).toString());
        // A failed read leaves no definitions, which later disables all actions.
        m_definitionen = Versicherungen_lesen(ctx.db, jahr).valueOr({});
    } else {
        // Each levy becomes a Versicherung row built from its entry and amount, so one model and
        // one set of columns serve both kinds.
        for (const Umlage &u : Umlagen_lesen(ctx.db, jahr).valueOr({}))
            m_definitionen.push_back({u.eintrag, {}, u.betrag});
    }
    const bool mitBetrag = art.mitBetrag;
    m_modell = new frame::Listenmodell<Versicherung>(
        {{QStringLiteral("Nr."), [](const Versicherung &v) { return v.eintrag.nummer; }, Qt::AlignRight, 40},
         {QStringLiteral("Bezeichnung"), [](const Versicherung &v) { return v.eintrag.bezeichnung; }},
         {mitBetrag ? QStringLiteral("Beitrag") : QStringLiteral("Betrag"),
          [artNamen, mitBetrag](const Versicherung &v) {
              return mitBetrag ? artNamen.value(v.beitragsart) : v.beitrag.toText(true);
          },
          mitBetrag ? Qt::AlignLeft : Qt::AlignRight, 110}},
        this);
    // m_definitionen is also kept on its own for the empty checks of the Gesamt actions.
    m_modell->setZeilen(m_definitionen);
    m_liste = new frame::Listenansicht(QStringLiteral("DBGridDefinition"), this);
    m_liste->setListenmodell(m_modell);

    m_beitragBox = new QGroupBox(QStringLiteral("Beitrag"), this);
    m_beitragBox->setObjectName(QStringLiteral("GroupBoxBeitrag"));
    auto *beitragLayout = new QVBoxLayout(m_beitragBox);
    m_beitrag = new QLabel(m_beitragBox);
    m_beitrag->setObjectName(QStringLiteral("LabelBeitrag"));
    beitragLayout->addWidget(m_beitrag);
    m_staffelModell = new frame::Listenmodell<Staffel>(
        {{QStringLiteral("Nr."), [](const Staffel &s) { return s.snr; }, Qt::AlignRight, 40},
         {QStringLiteral("Bezeichnung"), [](const Staffel &s) { return s.bezeichnung; }},
         {QStringLiteral("Betrag"), [](const Staffel &s) { return s.betrag.toText(true); }, Qt::AlignRight, 90}},
        this);
    m_staffeln = new frame::Listenansicht(QStringLiteral("DBGridStaffel"), m_beitragBox);
    m_staffeln->setListenmodell(m_staffelModell);
    beitragLayout->addWidget(m_staffeln);
    // The contribution box is shown only for kinds with amounts.
    m_beitragBox->setVisible(art.mitBetrag);

    auto *klassenBox = new QGroupBox(QStringLiteral("Mitglieder nach Beitragstatus"), this);
    auto *klassenLayout = new QHBoxLayout(klassenBox);
    const std::pair<QString, QString> klassen[] = {{Mitgliederklasse::Aktiv, QStringLiteral("Ak&tiv")},
                                                   {Mitgliederklasse::Foerdernd, QStringLiteral("&Fördernd")},
                                                   {Mitgliederklasse::Beitragsfrei, QStringLiteral("&Beitragsfrei")},
                                                   {Mitgliederklasse::Partner, QStringLiteral("&Partnerbeitrag")}};
    // The object names are taken in the same order as klassen, counted by i.
    const QStringList namen{QStringLiteral("CheckBoxAktiv"), QStringLiteral("CheckBoxFoerdernd"),
                            QStringLiteral("CheckBoxBeitragsfrei"), QStringLiteral("CheckBoxPartner")};
    int i = 0;
    for (const auto &[code, text] : klassen) {
        auto *box = new QCheckBox(text, klassenBox);
        box->setObjectName(namen.at(i++));
        // Only Aktiv starts checked.
        box->setChecked(code == Mitgliederklasse::Aktiv);
        m_klassen.insert(code, box);
        // Each class's member count is read once here; a failed count is 0, and later runs do not
        // refresh it.
        m_zahlen.insert(code, Mitglieder_zaehlen(ctx.db, code).valueOr(0));
        klassenLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TFAbJahresZuordnungZuordnen::anzahlZeigen);
    }
    QPushButton *alle = knopf(klassenBox, QStringLiteral("BitBtnAlle"), QStringLiteral("&Alle"));
    klassenLayout->addWidget(alle);
    m_anzahl = new QLabel(klassenBox);
    m_anzahl->setObjectName(QStringLiteral("LabelAnzahl"));
    klassenLayout->addWidget(m_anzahl);
    klassenLayout->addStretch();

    m_balkenWidget = new QProgressBar(this);
    m_balkenWidget->setObjectName(QStringLiteral("ProgressBar"));
    m_balkenWidget->setValue(0);
    // m_balken owns the adapter; the bar widget it draws on belongs to the screen as its Qt
    // parent.
    m_balken = std::make_unique<Balken>(m_balkenWidget);

    m_zuordnen = knopf(this, QStringLiteral("BitBtnZuordnen"), QStringLiteral("&Zuordnen"));
    m_aufheben = knopf(this, QStringLiteral("BitBtnAufheben"), QStringLiteral("Auf&heben"));
    QPushButton *schliessen = knopf(this, QStringLiteral("BitBtnSchliessen"), QStringLiteral("S&chließen"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_zuordnen);
    knoepfe->addWidget(m_aufheben);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menue);
    layout->addWidget(m_liste, 1);
    layout->addWidget(m_beitragBox, 1);
    layout->addWidget(klassenBox);
    layout->addWidget(m_balkenWidget);
    layout->addLayout(knoepfe);

    connect(m_liste, &frame::Listenansicht::aktuelleZeileGeaendert, this,
            &TFAbJahresZuordnungZuordnen::definitionZeigen);
    connect(alle, &QPushButton::clicked, this, &TFAbJahresZuordnungZuordnen::BitBtnAlleClick);
    connect(m_zuordnen, &QPushButton::clicked, this, &TFAbJahresZuordnungZuordnen::BitBtnZuordnenClick);
    connect(m_aufheben, &QPushButton::clicked, this, &TFAbJahresZuordnungZuordnen::BitBtnAufhebenClick);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(gesamtZuordnen, &QAction::triggered, this, &TFAbJahresZuordnungZuordnen::MenuGesamtZuordnenClick);
    connect(gesamtAufheben, &QAction::triggered, this, &TFAbJahresZuordnungZuordnen::MenuGesamtAufhebenClick);

    // With no definitions, both buttons and the Gesamt menu are disabled and the current row is
    // -1, so definitionZeigen clears the contribution box.
    const bool vorhanden = !m_definitionen.empty();
    m_zuordnen->setEnabled(vorhanden);
    m_aufheben->setEnabled(vorhanden);
    gesamt->setEnabled(vorhanden);
    m_liste->setAktuelleZeile(vorhanden ? 0 : -1);
    definitionZeigen(m_liste->aktuelleZeile());
    anzahlZeigen();
}

TFAbJahresZuordnungZuordnen::~TFAbJahresZuordnungZuordnen() = default;

// For an insurance, a uniform kind shows its amount with the year's currency, a tiered kind loads
// its tiers, and any other kind shows individuell. For levies or when no row is current, the label
// and the tiers are cleared. Each part is hidden while empty, and the first tier is preselected.
void TFAbJahresZuordnungZuordnen::definitionZeigen(int zeile)
{
    const Versicherung *v = m_modell->zeile(zeile);
    std::vector<Staffel> staffeln;
    QString text;
    if (v && m_art.mitBetrag) {
        if (v->beitragsart == Beitragsart::Einheitlich)
            text = QStringLiteral("einheitlich  ") + v->beitrag.toText(true) + QLatin1Char(' ') +
                   frame::AppContext::currencyFor(m_jahr);
        else if (v->beitragsart == Beitragsart::Gestaffelt)
            staffeln = Staffeln_lesen(ctx().db, v->eintrag.nr).valueOr({});
        else
            text = QStringLiteral("individuell");
    }
    m_beitrag->setText(text);
    m_beitrag->setVisible(!text.isEmpty());
    m_staffelModell->setZeilen(std::move(staffeln));
    m_staffeln->setVisible(m_staffelModell->anzahl() > 0);
    m_staffeln->setAktuelleZeile(m_staffelModell->anzahl() > 0 ? 0 : -1);
}

// Returns the checked class codes in the order of Mitgliederklasse::Alle.
QStringList TFAbJahresZuordnungZuordnen::gewaehlteKlassen() const
{
    QStringList k;
    for (const QString &code : Mitgliederklasse::Alle)
        if (m_klassen.value(code)->isChecked())
            k << code;
    return k;
}

// Sums the stored counts of the checked classes: with Aktiv at 120 and Partner at 15 checked, the
// result is 135.
qint64 TFAbJahresZuordnungZuordnen::ausgewaehlt() const
{
    qint64 n = 0;
    for (const QString &code : gewaehlteKlassen())
        n += m_zahlen.value(code);
    return n;
}

void TFAbJahresZuordnungZuordnen::anzahlZeigen()
{
    m_anzahl->setText(QString::number(ausgewaehlt()) + QStringLiteral(" Personen"));
}

// Each box that changes emits toggled, so the shown count updates as the boxes are checked.
void TFAbJahresZuordnungZuordnen::BitBtnAlleClick()
{
    for (QCheckBox *b : std::as_const(m_klassen))
        b->setChecked(true);
}

void TFAbJahresZuordnungZuordnen::BitBtnZuordnenClick()
{
    const Versicherung *v = m_modell->zeile(m_liste->aktuelleZeile());
    if (!v)
        return;
    // With no class checked nobody is selected; the run would otherwise
    // reach every member while the screen shows "0 Personen".
    const QStringList klassen = gewaehlteKlassen();
    if (klassen.isEmpty()) {
        ctx().dialogs.information(KeineMitgliederAusgewaehlt);
        return;
    }
    qint64 staffelNr = 0;
    // Only a tiered insurance needs a chosen tier; its enr is passed, and every other case passes
    // 0.
    if (m_art.mitBetrag && v->beitragsart == Beitragsart::Gestaffelt) {
        const Staffel *s = m_staffelModell->zeile(m_staffeln->aktuelleZeile());
        if (!s) {
            ctx().dialogs.information(QStringLiteral("Bitte einen Staffelbeitrag auswählen!"));
            return;
        }
        staffelNr = s->enr;
    }
    const QString name = v->eintrag.bezeichnung;
    // The callback opens the individual amount dialog for one person. On accept it returns
    // Zuordnen with the entered amount; otherwise it asks whether to cancel the whole run, where
    // yes gives Abbrechen and no gives Auslassen.
    const Individualfrage frage = [this, name](const Massenperson &p, Currency *betrag) {
        TFAbJahresVersicherungBeitragInd dialog(ctx(), name, p.name + QStringLiteral(", ") + p.vorname, this);
        if (ctx().dialogs.exec(dialog) == QDialog::Accepted) {
            *betrag = dialog.betrag();
            return Individualantwort::Zuordnen;
        }
        return ctx().dialogs.askYesNo(QStringLiteral("Wollen Sie die Zuordnung ganz abbrechen?"))
                   ? Individualantwort::Abbrechen
                   : Individualantwort::Auslassen;
    };
    // n receives the count from the run and fills the kind's success message.
    int n = 0;
    const store::Result r =
        Mitgliedern_zuordnen(ctx().db, *m_balken, m_art, m_jahr, v->eintrag.nr, klassen, staffelNr, frage, &n);
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    ctx().dialogs.information(m_art.zugeordnetMeldung.arg(n));
}

void TFAbJahresZuordnungZuordnen::BitBtnAufhebenClick()
{
    const Versicherung *v = m_modell->zeile(m_liste->aktuelleZeile());
    // Removing this definition's assignments needs a current row and a confirmation; the number
    // removed is reported afterwards.
    if (!v || !ctx().dialogs.askDelete(m_art.aufhebenFrage))
        return;
    int n = 0;
    const store::Result r = Zuordnung_aufheben(ctx().db, *m_balken, m_art, v->eintrag.nr, &n);
    if (!r) {
        ctx().dialogs.error(r.message);
        return;
    }
    ctx().dialogs.information(m_art.aufgehobenMeldung.arg(n));
}

void TFAbJahresZuordnungZuordnen::MenuGesamtZuordnenClick()
{
    // Assigning everything needs at least one definition and an OK; only a failure is reported,
    // and success shows nothing.
    if (m_definitionen.empty() || !ctx().dialogs.askOkCancel(m_art.gesamtZuordnenFrage))
        return;
    const store::Result r = Gesamt_zuordnen(ctx().db, *m_balken, m_art, m_jahr);
    if (!r)
        ctx().dialogs.error(r.message);
}

void TFAbJahresZuordnungZuordnen::MenuGesamtAufhebenClick()
{
    // Removing everything uses the delete confirmation, and as with assigning, success is silent.
    if (m_definitionen.empty() || !ctx().dialogs.askDelete(m_art.gesamtAufhebenFrage))
        return;
    const store::Result r = Gesamt_aufheben(ctx().db, *m_balken, m_art, m_jahr);
    if (!r)
        ctx().dialogs.error(r.message);
}

} // namespace zelo::billing
