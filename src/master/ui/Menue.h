#pragma once

namespace zelo::frame {
class Menueregister;
}

namespace zelo::master {

// The main-menu entries of the member, garden, colony and association screens.
void menueEintragen(frame::Menueregister &register_);

} // namespace zelo::master
