#pragma once

namespace zelo::frame {
class Menueregister;
}

namespace zelo::lists {

// The main-menu entries of the lists.
void menueEintragen(frame::Menueregister &register_);

} // namespace zelo::lists
