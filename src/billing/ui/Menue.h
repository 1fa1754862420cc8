#pragma once

namespace zelo::frame {
class Menueregister;
}

namespace zelo::billing {

// The main-menu entries of the billing screens.
void menueEintragen(frame::Menueregister &register_);

} // namespace zelo::billing
