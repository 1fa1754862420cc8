#include "Konten.h"

namespace zelo::accounting {

static Result notYet()
{
    return Result::failure(QStringLiteral("Noch nicht verfügbar"));
}

Result Kontobelasten(Database &, qint64, const QString &, Buchungsmodus, Currency) { return notYet(); }
Result Kontenbuchen(Database &, qint64) { return notYet(); }
Result Kontenentlasten(Database &, qint64) { return notYet(); }
qint64 GetIPNr(Database &, const QString &, int, int) { return 0; }
qint64 GetEIKNr(Database &, const QString &, int, int) { return 0; }
Result RechnungspostenFuellen(Database &, int) { return notYet(); }
Result RPEintrag(Database &, const QString &, int) { return notYet(); }
Result VortragKontoAnlegen(Database &, int, int) { return notYet(); }
Result Kontenrahmen_akt(Database &, int, const QString &) { return notYet(); }

} // namespace zelo::accounting
