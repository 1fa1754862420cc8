#pragma once

#include <QString>

namespace zelo::frame {

// What a long run tells the user while it works. The progress window TFMeldung
// shows it; UI-free runs and tests take a NullProgress.
class Progress
{
public:
    virtual ~Progress() = default;
    // Caption and text line; the window is shown and repainted.
    virtual void show(const QString &caption, const QString &text) = 0;
    virtual void setText(const QString &text) = 0;
    // A bar over n rows, advanced in steps of n / 10 rows.
    virtual void startBar(int rows) = 0;
    // Called after each row; moves the bar when a step is complete.
    virtual void row() = 0;
    virtual void finishBar() = 0;
    virtual void close() = 0;

    // Runs that commit in portions can stop between two portions. While the
    // offer stands the window shows "Abbrechen"; cancelRequested() lets it
    // take a pending click and tells whether the user asked to stop.
    virtual void offerCancel(bool on) { (void)on; }
    virtual bool cancelRequested() { return false; }
};

class NullProgress : public Progress
{
public:
    void show(const QString &, const QString &) override {}
    void setText(const QString &) override {}
    void startBar(int) override {}
    void row() override {}
    void finishBar() override {}
    void close() override {}
};

} // namespace zelo::frame
