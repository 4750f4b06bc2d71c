// Who the program is: names and version shown by the window and by --version.
#pragma once

#include <string_view>

namespace clarova::app {

inline constexpr std::string_view kProductName = "ZEV Clarova";
inline constexpr std::string_view kVersion = "0.6.2";
inline constexpr std::string_view kDescription = "ZEV Clarova — rangement sûr du Bureau et des Téléchargements";
inline constexpr std::string_view kIdentifier = "fr.zev-software.clarova";
inline constexpr std::string_view kProgramName = "zev-clarova";

}  // namespace clarova::app
