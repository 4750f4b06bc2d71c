#include "engine/records.hpp"
