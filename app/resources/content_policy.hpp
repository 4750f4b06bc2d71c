// The Content-Security-Policy of the page, sent with every embedded file by the window's
// "zev" scheme and by the served mode. The page may load code, styles and fonts only
// from its own origin, images also from data: addresses, and may connect only to itself.
#pragma once

#include <string_view>

namespace clarova::app {

inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "img-src 'self' data: asset: zev://app; "
    "style-src 'self'; "
    "script-src 'self'; "
    "connect-src 'self' ipc: zev://app";

}  // namespace clarova::app
