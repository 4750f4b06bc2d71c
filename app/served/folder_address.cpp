// The served address carrying a folder: the folder percent-encoded after the token.
#include "app/served/folder_address.hpp"

namespace clarova::app {

namespace {

// Builds the address one byte at a time, so a UTF-8 letter of two bytes becomes two escapes.
bool kept_as_is(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string address_opening(std::string address, std::string_view folder) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  address += '&';
  address += kFolderParameter;
  address += '=';
  for (const char byte : folder) {
    // A plain char may be negative, and its shift would index outside kHex; as unsigned, 0xE9
    // gives 14 and 9, hence "%E9".
    const auto c = static_cast<unsigned char>(byte);
    if (kept_as_is(c)) {
      address += byte;
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 0x0F];
    }
  }
  return address;
}

}  // namespace clarova::app
