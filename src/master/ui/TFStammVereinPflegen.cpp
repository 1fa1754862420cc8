/*
 * Edits the association's single record in three groups: address, bank connection and invoice
 * printing. The constructor reads the record into m_daten, creates every text input through feld,
 * which also sets m_geaendert on any user edit, and then fills the inputs by their object names.
 * speichern reads the inputs back by the same names into a copy of m_daten, asks before replacing
 * a name that is already set, stores the record and, on success, makes the copy the new baseline.
 * closeEvent and schliessenErlaubt make only a window close with unsaved edits ask whether to
 * save.
 */
#include "TFStammVereinPflegen.h"

#include "frame/AppContext.h"
#include "master/Bankdaten.h"
#include "master/Funktionstraeger.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace zelo::master {

TFStammVereinPflegen::TFStammVereinPflegen(frame::AppContext &ctx, QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammVereinPflegen"), QStringLiteral("Stammdaten Verein"),
                    QStringLiteral("VEREIN"), parent, QSize(560, 600))
{
    const Read<Vereinsdaten> v = Verein_lesen(ctx.db);
    // A failed read shows the error, but the dialog still opens, filled from whatever v.value
    // holds.
    if (!v.ok())
        ctx.dialogs.error(v.result.message);
    m_daten = v.value;

    auto *anschrift = new QGroupBox(QStringLiteral("Anschrift"), this);
    anschrift->setObjectName(QStringLiteral("GroupBoxAnschrift"));
    formularIn(anschrift);
    QLineEdit *name = feld(formular(), QStringLiteral("Name"), QStringLiteral("&Name:"));
    name->setToolTip(QStringLiteral("Vereinsname, erscheint in Rechnungen, Tabellenüberschriften"));
    feld(formular(), QStringLiteral("Strasse"), QStringLiteral("&Strasse:"));
    feld(formular(), QStringLiteral("PLZ"), QStringLiteral("&PLZ:"))->setMaximumWidth(80);
    feld(formular(), QStringLiteral("Ort"), QStringLiteral("&Ort:"));

    auto *bank = new QGroupBox(QStringLiteral("Bankverbindung"), this);
    bank->setObjectName(QStringLiteral("GroupBoxBankverbindung"));
    m_bank = new frame::Formular(bank, QStringLiteral("VEREIN"));
    (new QVBoxLayout(bank))->addLayout(m_bank->layout());
    feld(*m_bank, QStringLiteral("Bankname"), QStringLiteral("&Bankname:"), 27);
    feld(*m_bank, QStringLiteral("BLZ"), QStringLiteral("B&LZ:"), 8)->setMaximumWidth(110);
    feld(*m_bank, QStringLiteral("Kontonr"), QStringLiteral("&Kontonummer:"))->setMaximumWidth(130);
    QLineEdit *kurz = feld(*m_bank, QStringLiteral("Kurzname"), QStringLiteral("&Vereinsname:"), 27);
    kurz->setToolTip(QStringLiteral("Kundenname des Vereins für den Zahlungsverkehr mit der Bank (max. 27 Zeichen)"));
    // The read-only state is decided once from the value read at opening, so a short name typed in
    // now stays editable until the dialog is opened again.
    kurz->setReadOnly(!m_daten.kurzname.isEmpty());
    feld(*m_bank, QStringLiteral("IBAN"), QStringLiteral("&IBAN:"), 42);
    feld(*m_bank, QStringLiteral("BIC"), QStringLiteral("BI&C:"), BIC_Eingabelaenge)->setMaximumWidth(130);
    feld(*m_bank, QStringLiteral("GlaeubigerID"), QStringLiteral("&Gläubiger-ID:"), 40)
        ->setToolTip(QStringLiteral("Gläubiger-Identifikationsnummer für Lastschriften"));

    auto *druck = new QGroupBox(QStringLiteral("Rechnungsdruck"), this);
    druck->setObjectName(QStringLiteral("GroupBoxRechnungsdruck"));
    m_druck = new frame::Formular(druck, QStringLiteral("VEREIN"));
    (new QVBoxLayout(druck))->addLayout(m_druck->layout());
    feld(*m_druck, QStringLiteral("Absender"), QStringLiteral("&Absender:"))
        ->setToolTip(QStringLiteral("Absenderzeile über der Anschrift im Rechnungsdruck"));
    m_kopf = m_druck->schalter(QStringLiteral("Jahresrechnungskopf"), QStringLiteral("Vereinsname als Seiten&kopf"));
    m_kopf->setChecked(m_daten.jahresrechnungskopf);
    // The check box is not created through feld, so it needs its own connection to mark the record
    // as changed.
    connect(m_kopf, &QCheckBox::toggled, this, [this] { m_geaendert = true; });

    inhalt()->addWidget(anschrift);
    inhalt()->addWidget(bank);
    inhalt()->addWidget(druck);

    // The lookup expects each input's object name to be "DBEdit" followed by its field name; an
    // entry with no such child is skipped. The IBAN is shown formatted by IBAN_anzeigen, and
    // speichern later reads back the text as displayed.
    const std::pair<const char *, QString> werte[] = {
        {"Name", m_daten.name},       {"Strasse", m_daten.strasse},           {"PLZ", m_daten.plz},
        {"Ort", m_daten.ort},         {"Bankname", m_daten.bankname},         {"BLZ", m_daten.blz},
        {"Kontonr", m_daten.kontonr}, {"Kurzname", m_daten.kurzname},         {"IBAN", IBAN_anzeigen(m_daten.iban)},
        {"BIC", m_daten.bic},         {"GlaeubigerID", m_daten.glaeubigerId}, {"Absender", m_daten.absender}};
    for (const auto &[f, wert] : werte)
        if (auto *e = findChild<QLineEdit *>(QStringLiteral("DBEdit") + QLatin1String(f)))
            e->setText(wert);
}

QLineEdit *TFStammVereinPflegen::feld(frame::Formular &f, const QString &name, const QString &text, int laenge)
{
    QLineEdit *e = f.eingabe(name, text, frame::Format::AusTabelle);
    // The default laenge of 0 leaves the input's maximum length unchanged.
    if (laenge > 0)
        e->setMaxLength(laenge);
    // textEdited fires only on user edits and not on setText, so filling the inputs in the
    // constructor leaves m_geaendert false.
    connect(e, &QLineEdit::textEdited, this, [this] { m_geaendert = true; });
    return e;
}

store::Result TFStammVereinPflegen::speichern()
{
    auto text = [this](const char *f) {
        auto *e = findChild<QLineEdit *>(QStringLiteral("DBEdit") + QLatin1String(f));
        // A missing input yields an empty string, and every value is stored trimmed.
        return e ? e->text().trimmed() : QString();
    };
    // The copy starts from m_daten, so any member not on the form keeps its stored value.
    Vereinsdaten v = m_daten;
    v.name = text("Name");
    v.strasse = text("Strasse");
    v.plz = text("PLZ");
    v.ort = text("Ort");
    v.bankname = text("Bankname");
    v.blz = text("BLZ");
    v.kontonr = text("Kontonr");
    v.kurzname = text("Kurzname");
    v.iban = text("IBAN");
    v.bic = text("BIC");
    v.glaeubigerId = text("GlaeubigerID");
    v.absender = text("Absender");
    v.jahresrechnungskopf = m_kopf->isChecked();
    // Only changing a name that is already set asks. A first name, or an unchanged one, is stored
    // without a question. Declining marks the name input and returns a failure with an empty
    // message and field "Name".
    if (!m_daten.name.isEmpty() && v.name != m_daten.name && !m_ctx.dialogs.askYesNo(NamensaenderungFrage)) {
        setFehlerfeld(findChild<QWidget *>(QStringLiteral("DBEditName")));
        return Result::failure(QString(), QStringLiteral("Name"));
    }
    const Result r = Verein_speichern(m_ctx.db, v);
    // The failing input is found from r.field by the same naming the inputs were filled with;
    // success clears any earlier mark.
    setFehlerfeld(r ? nullptr : findChild<QWidget *>(QStringLiteral("DBEdit") + r.field));
    if (r) {
        m_geaendert = false;
        // The stored values become the baseline, so the next name check compares against what is
        // now in the store.
        m_daten = v;
    }
    return r;
}

void TFStammVereinPflegen::closeEvent(QCloseEvent *event)
{
    m_fensterSchliesst = true;
    Eingabedialog::closeEvent(event);
    m_fensterSchliesst = false;
}

bool TFStammVereinPflegen::schliessenErlaubt()
{
    // Abbrechen and Escape drop the changes; only closing the window asks.
    if (!m_fensterSchliesst || !m_geaendert)
        return true;
    // No drops the edits and lets the window close. Yes saves: a failed save shows the error at
    // its field and keeps the window open.
    if (!m_ctx.dialogs.askYesNo(SpeichernFrage)) {
        m_geaendert = false;
        return true;
    }
    const Result r = speichern();
    if (!r) {
        fehlerZeigen(r, findChild<QWidget *>(QStringLiteral("DBEdit") + r.field));
        return false;
    }
    return true;
}

} // namespace zelo::master
