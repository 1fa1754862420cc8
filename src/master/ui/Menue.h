#pragma once
#include "frame/ui/Menueregister.h"
namespace zelo::master {
void menueEintragen(frame::Menueregister &r); // the main-menu entries of the member, garden, colony and association screens
}
