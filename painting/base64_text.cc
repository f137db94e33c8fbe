/*
 * Encodes through GLib, copying the text into a std::string before freeing GLib's buffer.
 */
#include "painting/base64_text.h"

#include <glib.h>

namespace polydiv {

std::string Base64(std::string_view bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string result(text);
  g_free(text);
  return result;
}

}  // namespace polydiv
