// The maker's web pages that `open_link` opens, in one place. "produit" and "logiciels"
// have an English and a Spanish page; every other language gets the French one.
#pragma once

#include <string_view>

namespace clarova::app::maker_links {

inline constexpr std::string_view kSite = "https://www.zev-software.fr/";

inline constexpr std::string_view kProductFr = "https://www.zev-software.fr/clarova";
inline constexpr std::string_view kProductEn = "https://www.zev-software.fr/en/clarova";
inline constexpr std::string_view kProductEs = "https://www.zev-software.fr/es/clarova";

inline constexpr std::string_view kSoftwareFr = "https://www.zev-software.fr/logiciels";
inline constexpr std::string_view kSoftwareEn = "https://www.zev-software.fr/en/software";
inline constexpr std::string_view kSoftwareEs = "https://www.zev-software.fr/es/software";

}  // namespace clarova::app::maker_links
