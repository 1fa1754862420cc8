/*
 * A year's screen for assigning one insurance or levy to every member of the checked contribution
 * classes, for removing it from all members, and for doing either for every insurance or levy at
 * once. The base class does the work for both kinds. The two subclasses only fix the
 * Zuordnungsart, the object name, the caption and the plural label. The list of definitions and
 * the list of Staffel rows sit beside the class checkboxes. The number of selected persons is
 * shown in a label and follows the checked classes.
 */
#pragma once

#include "billing/Jahreszuordnung.h"
#include "billing/Versicherung.h"
#include "frame/ui/Bildschirm.h"
#include "frame/ui/Liste.h"

#include <QHash>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zelo::billing {

// The mass assignment of one insurance (levy) of the year to the members of
// the checked contribution classes, its removal from all members, and both
// for every insurance (levy) at once.
class TFAbJahresZuordnungZuordnen : public frame::Bildschirm
{
    Q_OBJECT

public:
    TFAbJahresZuordnungZuordnen(frame::AppContext &ctx, const Zuordnungsart &art, const QString &name,
                                const QString &caption, const QString &mehrzahl, int jahr, QWidget *parent);
    // The destructor is declared out of line so that the unique_ptr to the incomplete Balken can
    // be destroyed where Balken is a complete type.
    ~TFAbJahresZuordnungZuordnen() override;

    void BitBtnZuordnenClick();
    void BitBtnAufhebenClick();
    void BitBtnAlleClick();
    void MenuGesamtZuordnenClick();
    void MenuGesamtAufhebenClick();

    frame::Listenansicht *liste() const { return m_liste; }
    frame::Listenansicht *staffeln() const { return m_staffeln; }
    // QHash::value gives a null pointer for a code that has no checkbox.
    QCheckBox *klasse(const QString &code) const { return m_klassen.value(code); }
    QLabel *anzahlText() const { return m_anzahl; }
    // The persons of the checked classes.
    qint64 ausgewaehlt() const;

private:
    void definitionZeigen(int zeile);
    void anzahlZeigen();
    QStringList gewaehlteKlassen() const;

    class Balken;
    // Only a reference is held, so the Zuordnungsart must outlive the screen; the subclasses pass
    // Versicherungszuordnung or Umlagenzuordnung.
    const Zuordnungsart &m_art;
    int m_jahr;
    std::vector<Versicherung> m_definitionen; // levies fill eintrag and beitrag only
    frame::Listenmodell<Versicherung> *m_modell = nullptr;
    frame::Listenansicht *m_liste = nullptr;
    QGroupBox *m_beitragBox = nullptr;
    QLabel *m_beitrag = nullptr;
    frame::Listenmodell<Staffel> *m_staffelModell = nullptr;
    frame::Listenansicht *m_staffeln = nullptr;
    QHash<QString, QCheckBox *> m_klassen;
    // Kept beside m_klassen under the same class codes.
    QHash<QString, qint64> m_zahlen;
    QLabel *m_anzahl = nullptr;
    QPushButton *m_zuordnen = nullptr;
    QPushButton *m_aufheben = nullptr;
    QProgressBar *m_balkenWidget = nullptr;
    std::unique_ptr<Balken> m_balken;
};

class TFAbJahresVersicherungZuordnen : public TFAbJahresZuordnungZuordnen
{
    Q_OBJECT

public:
    // The ampersand in the plural label marks the keyboard mnemonic of the text it labels.
    TFAbJahresVersicherungZuordnen(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr)
        : TFAbJahresZuordnungZuordnen(ctx, Versicherungszuordnung, QStringLiteral("TFAbJahresVersicherungZuordnen"),
                                      QStringLiteral("Jahresrechnung: Versicherungen einheitlich zuordnen"),
                                      QStringLiteral("&Versicherungen"), jahr, parent)
    {
    }
};

class TFAbJahresUmlageZuordnen : public TFAbJahresZuordnungZuordnen
{
    Q_OBJECT

public:
    TFAbJahresUmlageZuordnen(frame::AppContext &ctx, int jahr, QWidget *parent = nullptr)
        : TFAbJahresZuordnungZuordnen(ctx, Umlagenzuordnung, QStringLiteral("TFAbJahresUmlageZuordnen"),
                                      QStringLiteral("Jahresrechnung: Umlagen einheitlich zuordnen"),
                                      QStringLiteral("&Umlagen"), jahr, parent)
    {
    }
};

} // namespace zelo::billing
