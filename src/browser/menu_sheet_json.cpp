// Writes the menu sheet as JSON for the page.
#include "browser/menu_sheet_json.h"

#include <cstdio>

namespace zen {

namespace {

void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // The menu texts are ASCII: a control byte is escaped, a byte beyond ASCII (code page
      // 437, not the page's UTF-8) shows as the replacement mark.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte < 0x20 ? byte : 0xfffd);
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string MenuSheetJson(const MenuSheet& sheet) {
  std::string out = "[";
  for (std::size_t m = 0; m < sheet.size(); ++m) {
    const MenuSheetMenu& menu = sheet[m];
    if (m > 0) out += ',';
    out += "{\"title\":";
    AppendString(out, menu.title);
    out += ",\"menu\":" + std::to_string(menu.menu) + ",\"items\":[";
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
      const MenuSheetItem& item = menu.items[i];
      if (i > 0) out += ',';
      out += "{\"text\":";
      AppendString(out, item.text);
      out += ",\"item\":" + std::to_string(item.item) + ",\"grey\":" + Bool(item.grey) +
             ",\"checked\":" + Bool(item.checked) + "}";
    }
    out += "]}";
  }
  out += "]";
  return out;
}

}  // namespace zen
