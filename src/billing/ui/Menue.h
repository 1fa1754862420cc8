#pragma once
#include "frame/ui/Menueregister.h"
namespace zelo::billing {
void menueEintragen(frame::Menueregister &r); // the main-menu entries of the billing screens
}
