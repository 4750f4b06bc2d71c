// The "zev" URI scheme: serves the embedded page files at zev://app/... with the page's
// Content-Security-Policy. Registered once per web context, as a secure scheme.
#pragma once

#include <webkit2/webkit2.h>

namespace clarova::app {

inline constexpr const char* kPageScheme = "zev";
inline constexpr const char* kPageOrigin = "zev://app";
inline constexpr const char* kPageStart = "zev://app/index.html";

void register_page_scheme(WebKitWebContext* context);

}  // namespace clarova::app
