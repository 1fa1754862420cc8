/*
 * Kindfelder adds a child's form rows to a given dialog and converts between them and a Kinddaten
 * value, so the dialogs for a new child and for an existing one share the same fields. Each dialog
 * builds its Kindfelder member in its initializer, after the Eingabedialog base exists, so the
 * rows join that dialog's formular before the constructor body runs. TFStammMitgliedKindNeu saves
 * through Kind_neu with child number 0. TFStammMitgliedKindPflegen shows the existing child and
 * relation, lists the child's other relations and saves through Kind_aendern by the relation's
 * enr. Both pass today's date to the store.
 */
#include "TFStammMitgliedKindNeu.h"

#include "frame/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelo::master {

Kindfelder::Kindfelder(frame::Eingabedialog &dialog)
{
    frame::Formular &f = dialog.formular();
    m_name = f.eingabe(QStringLiteral("Name"), QStringLiteral("Name:"));
    m_vorname = f.eingabe(QStringLiteral("Vorname"), QStringLiteral("Vorname:"));
    m_gebDat = f.eingabe(QStringLiteral("GebDat"), QStringLiteral("geboren am:"), frame::Format::Datum);
    m_text = f.eingabe(QStringLiteral("Text"), QStringLiteral("Text:"));
    // Both radio buttons share one parent widget, which makes them mutually exclusive under Qt's
    // auto-exclusive rule; the row has no label text.
    auto *geschlecht = new QWidget(&dialog);
    auto *l = new QHBoxLayout(geschlecht);
    l->setContentsMargins(0, 0, 0, 0);
    m_maedchen = new QRadioButton(frame::mitKuerzel(&dialog, QStringLiteral("Mädchen")), geschlecht);
    m_maedchen->setObjectName(QStringLiteral("RadioButtonMaedchen"));
    m_junge = new QRadioButton(frame::mitKuerzel(&dialog, QStringLiteral("Junge")), geschlecht);
    m_junge->setObjectName(QStringLiteral("RadioButtonJunge"));
    l->addWidget(m_maedchen);
    l->addWidget(m_junge);
    l->addStretch();
    f.zeile(QString(), geschlecht, QStringLiteral("Geschlecht"));
    m_bezeichnung = new QLineEdit(&dialog);
    m_bezeichnung->setObjectName(QStringLiteral("DBEditBezeichnung"));
    m_bezeichnung->setMaxLength(30);
    f.zeile(QStringLiteral("Beziehung:"), m_bezeichnung, QStringLiteral("Bezeichnung"));
    // Starts from an empty child, which checks Mädchen because any value other than "m" counts as
    // a girl.
    zeigen(Kinddaten{}, {});
}

void Kindfelder::zeigen(const Kinddaten &kind, const QString &bezeichnung)
{
    m_name->setText(kind.name);
    m_vorname->setText(kind.vorname);
    m_gebDat->setText(kind.gebDat);
    m_text->setText(kind.text);
    // Any geschlecht other than "m", the empty one included, is shown as Mädchen, so exactly one
    // button is checked.
    m_maedchen->setChecked(kind.geschlecht != QLatin1String("m"));
    m_junge->setChecked(kind.geschlecht == QLatin1String("m"));
    m_bezeichnung->setText(bezeichnung);
}

Kinddaten Kindfelder::kind(qint64 kindNr) const
{
    Kinddaten k;
    k.kindNr = kindNr;
    k.name = m_name->text();
    k.vorname = m_vorname->text();
    k.gebDat = m_gebDat->text();
    k.text = m_text->text();
    // Writing back yields only "m" or "w"; a value other than these two that zeigen received comes
    // back as "w".
    k.geschlecht = m_junge->isChecked() ? QStringLiteral("m") : QStringLiteral("w");
    return k;
}

QString Kindfelder::bezeichnung() const
{
    return m_bezeichnung->text();
}

TFStammMitgliedKindNeu::TFStammMitgliedKindNeu(frame::AppContext &ctx, qint64 pnr, const QString &personText,
                                               QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedKindNeu"), QStringLiteral("Kind: Neuen Datensatz anlegen"),
                    QStringLiteral("KIND"), parent, QSize(440, 300)),
      m_pnr(pnr), m_felder(*this)
{
    auto *zeile = new QLabel(QStringLiteral("Beziehung zu ") + personText, this);
    zeile->setObjectName(QStringLiteral("LabelBeziehung"));
    // Index 0 places the line above everything already in the content, the Kindfelder rows
    // included.
    inhalt()->insertWidget(0, zeile);
}

store::Result TFStammMitgliedKindNeu::speichern()
{
    // 0 stands for a child that has no number yet; the relationship text goes to Kind_neu
    // separately.
    Kinddaten k = m_felder.kind(0);
    return Kind_neu(ctx().db, m_pnr, k, m_felder.bezeichnung(), ctx().today());
}

TFStammMitgliedKindPflegen::TFStammMitgliedKindPflegen(frame::AppContext &ctx, const Kindbeziehung &beziehung,
                                                       QWidget *parent)
    : Eingabedialog(ctx, QStringLiteral("TFStammMitgliedKindPflegen"), QStringLiteral("Stammdaten Kind"),
                    QStringLiteral("KIND"), parent, QSize(460, 440)),
      m_beziehung(beziehung), m_felder(*this)
{
    m_felder.zeigen(beziehung.kind, beziehung.bezeichnung);
    auto *titel = new QLabel(QStringLiteral("Weitere Beziehungen"), this);
    inhalt()->addWidget(titel);
    auto *modell = new frame::Listenmodell<WeitereBeziehung>(
        {{QStringLiteral("Name"), [](const WeitereBeziehung &w) { return w.name; }, Qt::AlignLeft, 130},
         {QStringLiteral("Vorname"), [](const WeitereBeziehung &w) { return w.vorname; }, Qt::AlignLeft, 120},
         {QStringLiteral("Beziehung"), [](const WeitereBeziehung &w) { return w.bezeichnung; }}},
        this);
    // Read by child and person number; a failure is reported, and the grid gets whatever rows came
    // back.
    store::Read<std::vector<WeitereBeziehung>> r = Weitere_Beziehungen(ctx.db, beziehung.kind.kindNr, beziehung.pnr);
    if (!r.ok())
        ctx.dialogs.error(r.result.message);
    modell->setZeilen(std::move(r.value));
    // No default action is set, so this list is for display only.
    m_weitere = new frame::Listenansicht(QStringLiteral("DBGridWeitere"), this);
    m_weitere->setListenmodell(modell);
    inhalt()->addWidget(m_weitere, 1);
}

store::Result TFStammMitgliedKindPflegen::speichern()
{
    // Keeps the child's existing number; the relation is addressed by enr rather than by person
    // and child.
    Kinddaten k = m_felder.kind(m_beziehung.kind.kindNr);
    return Kind_aendern(ctx().db, m_beziehung.enr, k, m_felder.bezeichnung(), ctx().today());
}

} // namespace zelo::master
