// Locations and categories: which folders can be tidied and how items are grouped.
#include "app/command_table.hpp"

namespace clarova::app {

void add_location_commands(CommandTable&) {}

}  // namespace clarova::app
