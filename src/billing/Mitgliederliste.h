#pragma once

#include "master/Personen.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QString>
#include <vector>

namespace zelo::billing {

// One person in the member lists of the yearly assignment screens.
struct Mitgliedzeile
{
    qint64 pnr = 0;
    QString name;
    QString vorname;
    QString garten; // GBez of the person's gardens
};

// The persons of a selection of the member screen, in the order a German
// reader expects (surname, then first name), with their gardens, and the
// type-ahead search by surname. Read in two statements, so that a list of
// 30,000 persons opens at once.
class Mitgliederliste
{
public:
    store::Result lesen(store::Database &db, master::Personenauswahl auswahl);
    const std::vector<Mitgliedzeile> &zeilen() const { return m_zeilen; }
    // The row of the first person whose surname is not before the text (the
    // last row when every surname is before it); -1 for an empty list.
    int suchen(const QString &name) const;

private:
    std::vector<Mitgliedzeile> m_zeilen;
    master::Personenliste m_liste;
};

} // namespace zelo::billing
