// The served page's address carrying a folder to open: the fragment "#token=TOKEN" gains
// "&dossier=FOLDER", the folder's bytes percent-encoded (letters, digits, "-._~" and "/"
// kept as they are), so the page reads it back with the standard decoding of the address
// and opens that folder's analysis and preview.
#pragma once

#include <string>
#include <string_view>

namespace clarova::app {

inline constexpr std::string_view kFolderParameter = "dossier";

// `address` (whose fragment already holds the token) with the folder added.
std::string address_opening(std::string address, std::string_view folder);

}  // namespace clarova::app
