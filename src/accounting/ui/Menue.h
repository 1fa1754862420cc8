#pragma once
#include "frame/ui/Menueregister.h"
namespace zelo::accounting {
void menueEintragen(frame::Menueregister &r); // the main-menu entries of the accounting screens
}
