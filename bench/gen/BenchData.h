#pragma once

#include "store/Database.h"
#include "store/Result.h"

#include <QString>

namespace zelo::bench {

// Fills an open data folder with an association of the given size for the
// business year: colonies of 100 gardens, one garden per member with a water
// and an electricity meter and three yearly readings, partners for every
// third member, insurances (one uniform, one tiered), a levy and community
// work assigned to every member. The same size always gives the same data.
store::Result fillAssociation(store::Database &db, int members, int year);

// A new data folder at dataFolder, started as on first use in `year`, then
// filled as above.
store::Result createBenchDataFolder(const QString &dataFolder, int members, int year);

} // namespace zelo::bench
