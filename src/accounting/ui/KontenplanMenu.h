#pragma once

class QWidget;

namespace zelo::frame {
class AppContext;
}

namespace zelo::accounting {

// The two entries of "Buchhaltung" → "Stammdaten" that this area opens:
// "Kontenplan" (TFBuchStammKPlan) and "Steuersätze" (TFBuchStammSteuer),
// each modal through the context's Dialogs.
void openKontenplan(frame::AppContext &ctx, QWidget *parent = nullptr);
void openSteuersaetze(frame::AppContext &ctx, QWidget *parent = nullptr);

} // namespace zelo::accounting
