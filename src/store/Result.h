#pragma once

#include <QString>
#include <utility>

namespace zelo::store {

// The outcome of an operation: success, or failure with a German message that a
// screen can show as it stands. A failure caused by one input names that
// field (the table's field name, e.g. "GebDat"), so that the screen can put
// the focus there without looking at the message text.
struct Result
{
    bool ok = true;
    QString message;
    QString field;

    static Result success() { return {}; }
    static Result failure(const QString &msg, const QString &fieldName = {}) { return {false, msg, fieldName}; }
    explicit operator bool() const { return ok; }
};

// What a read found: a value, no row at all, or the failure of the query.
// A check that cannot read must not take a failed read for "none".
template <class T> struct Read
{
    T value{};
    bool found = false;
    Result result;

    static Read of(T v) { return {std::move(v), true, {}}; }
    static Read none() { return {}; }
    static Read failed(const Result &r) { return {T{}, false, r}; }
    bool ok() const { return result.ok; }
    // The value, or the fallback when there was no row (or the read failed).
    T valueOr(T fallback) const { return found ? value : fallback; }
};

} // namespace zelo::store

// Returns a failed Result from the enclosing function; for runs of steps
// that each may fail.
#define ZELO_TRY(expr)                                                                                                 \
    do {                                                                                                               \
        const ::zelo::store::Result zeloTryResult = (expr);                                                            \
        if (!zeloTryResult)                                                                                            \
            return zeloTryResult;                                                                                      \
    } while (0)
