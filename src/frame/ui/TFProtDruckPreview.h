#pragma once

class QWidget;

namespace zelo::frame {

class AppContext;

// Shows the protocol report TFProtDruck in the report preview, from where the
// user prints it or saves it as PDF. A protocol that cannot be read is
// reported as an error and nothing is shown.
void showTFProtDruck(AppContext &ctx, QWidget *parent = nullptr);

} // namespace zelo::frame
