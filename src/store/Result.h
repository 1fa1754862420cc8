#pragma once

#include <QString>

namespace zelo::store {

// The outcome of an operation: success, or failure with a German message that a
// screen can show as it stands.
struct Result
{
    bool ok = true;
    QString message;

    static Result success() { return {}; }
    static Result failure(const QString &msg) { return {false, msg}; }
    explicit operator bool() const { return ok; }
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
