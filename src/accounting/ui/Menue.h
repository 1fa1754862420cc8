#pragma once

namespace zelo::frame {
class Menueregister;
}

namespace zelo::accounting {

// The main-menu entries of the accounting screens.
void menueEintragen(frame::Menueregister &register_);

} // namespace zelo::accounting
