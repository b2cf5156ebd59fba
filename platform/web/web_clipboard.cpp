/*
 * Builds the link in page script and returns without waiting for the clipboard's answer.
 */
#include "platform/web/web_clipboard.h"

#include <emscripten.h>

namespace dos {
namespace {

EM_JS(int, zv_js_copy_link, (const char* fragment), {
  var link = location.href.split('#')[0] + UTF8ToString(fragment);
  window.zorbCopiedLink = link;
  try {
    // A refusal comes later through the promise, out of the try block's reach, so it needs its own
    // catch.
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(link).catch(function () {});
  } catch (e) { /* kept in zorbCopiedLink */ }
  return 1;
});

}  // namespace

bool CopyPageLink(const std::string& fragment) { return zv_js_copy_link(fragment.c_str()) != 0; }

}  // namespace dos
