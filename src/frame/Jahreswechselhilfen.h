#pragma once

// Helpers the year-change steps of every area share; not for use elsewhere.

#include "frame/Progress.h"
#include "store/Database.h"
#include "store/Result.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace zelo::frame::jahreswechsel {

// The progress window of one step: shown when made, closed when the step ends,
// also when it ends early with an error.
class Fortschrittsfenster
{
public:
    Fortschrittsfenster(Progress &progress, const QString &caption, const QString &text) : m_progress(progress)
    {
        m_progress.show(caption, text);
    }
    ~Fortschrittsfenster() { m_progress.close(); }
    Fortschrittsfenster(const Fortschrittsfenster &) = delete;
    Fortschrittsfenster &operator=(const Fortschrittsfenster &) = delete;

    void text(const QString &t) { m_progress.setText(t); }

private:
    Progress &m_progress;
};

// Runs a prepared statement with the values bound in order.
inline store::Result ausfuehren(const store::Database &db, QSqlQuery &q, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    return db.exec(q);
}

// Runs a prepared statement with an AutoInc key and hands back the new key.
inline store::Result einfuegen(const store::Database &db, QSqlQuery &q, const QVariantList &binds, qint64 &neu)
{
    const store::Result r = ausfuehren(db, q, binds);
    if (r)
        neu = q.lastInsertId().toLongLong();
    return r;
}

// The progress text of the assignment copies: a dot every 20 rows while the
// text is shorter than maxLaenge, then it starts again from the base text.
class Punktfortschritt
{
public:
    Punktfortschritt(Progress &progress, const QString &basis, int maxLaenge)
        : m_progress(progress), m_basis(basis), m_text(basis), m_maxLaenge(maxLaenge)
    {
    }

    void zeile()
    {
        if (++m_zeilen % 20 != 0)
            return;
        if (m_text.size() < m_maxLaenge)
            m_text += QLatin1Char('.');
        else
            m_text = m_basis;
        m_progress.setText(m_text);
    }

private:
    Progress &m_progress;
    QString m_basis;
    QString m_text;
    int m_maxLaenge;
    int m_zeilen = 0;
};

} // namespace zelo::frame::jahreswechsel
