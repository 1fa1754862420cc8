#pragma once
#include "frame/ui/Menueregister.h"
namespace zelo::maintenance {
void menueEintragen(frame::Menueregister &r); // the main-menu entries of the data-folder maintenance screens
}
