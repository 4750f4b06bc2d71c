// Serving the embedded page at zev://app/ with its Content-Security-Policy, as a secure scheme.
#include "app/window/page_scheme.hpp"

#include <string>

#include "app/resources/content_policy.hpp"
#include "app/resources/embedded_files.hpp"

namespace clarova::app {

namespace {

// Finishes each request exactly once, either with an error or with a 200 response whose body is
// streamed from memory.
void serve_page_file(WebKitURISchemeRequest* request, gpointer) {
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  const std::string prefix = std::string(kPageOrigin) + "/";
  auto file =
      uri.starts_with(prefix) ? find_embedded(page_files, webkit_uri_scheme_request_get_path(request)) : std::nullopt;
  if (!file) {
    // The request does not take the error over, so it is freed here after the call.
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "introuvable : %s", uri.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const gsize size = file->body.size();
  // g_bytes_new copies the body, so the stream stays valid after `file` goes out of scope, even if
  // WebKit reads it later.
  GBytes* bytes = g_bytes_new(file->body.data(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, file->mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", std::string(kContentSecurityPolicy).c_str());
  soup_message_headers_append(headers, "Content-Type", file->mime.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership of headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  // Drops only this function's references; the request, response and stream hold their own for as
  // long as they need them.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

// Call before the first page load in `context`, or the scheme is still unknown. The handler needs
// no user data, hence the null pointers.
void register_page_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve_page_file, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
}

}  // namespace clarova::app
