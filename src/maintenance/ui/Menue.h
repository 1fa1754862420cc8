#pragma once

namespace zelo::frame {
class Menueregister;
}

namespace zelo::maintenance {

// The main-menu entries of the data-folder maintenance screens.
void menueEintragen(frame::Menueregister &register_);

} // namespace zelo::maintenance
