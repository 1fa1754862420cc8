#pragma once
#include "frame/ui/Menueregister.h"
namespace zelo::lists {
void menueEintragen(frame::Menueregister &r); // the main-menu entries of the lists
}
